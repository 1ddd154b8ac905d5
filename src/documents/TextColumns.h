// SPDX-License-Identifier: Apache-2.0
#pragma once
// Fixed-width columns of document lines. Documents are UTF-8 and are read in a fixed-pitch font,
// so widths count characters (code points), not bytes: "Общий азот (N)" is 14 wide, and a cut
// never splits a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace mixtal::documents {

// Characters of a UTF-8 text; a byte that is not valid UTF-8 counts as one character.
std::size_t CharCount(std::string_view text);

// The first `count` characters of the text (all of it when it is shorter).
std::string FirstChars(std::string_view text, std::size_t count);

// The text after its first `count` characters.
std::string AfterChars(std::string_view text, std::size_t count);

// The text with `fill` appended (PadRightTo) or put in front (PadLeftTo) up to `width`
// characters; a longer text is kept whole.
std::string PadRightTo(std::string_view text, std::size_t width, char fill = ' ');
std::string PadLeftTo(std::string_view text, std::size_t width, char fill = ' ');

// Cut to its first `width` characters when longer, then padded with spaces to `width`: on the
// right when `left` is set (left-aligned), otherwise on the left (right-aligned).
std::string PadText(std::string_view text, std::size_t width, bool left);

// A number column: as PadText, except that a cut that would drop a digit of the whole part of
// the number (the first `wholeChars` characters of the text) is not made and the text is kept
// whole, so a column may grow but never shows a wrong number.
std::string PadNumberText(std::string_view text, std::size_t width, std::size_t wholeChars);

// Spaces and tabs removed at both ends.
std::string TrimSpaces(std::string_view text);

bool IsBlank(std::string_view text);

}  // namespace mixtal::documents

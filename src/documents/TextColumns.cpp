// SPDX-License-Identifier: Apache-2.0
#include "documents/TextColumns.h"

namespace mixtal::documents {

namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Length in bytes of the UTF-8 sequence that starts with `lead`, or 1 for a byte that starts
// none.
std::size_t SequenceLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte >= 0xF0 && byte <= 0xF4) {
        return 4;
    }
    if (byte >= 0xE0) {
        return byte <= 0xEF ? 3 : 1;
    }
    if (byte >= 0xC2) {
        return 2;
    }
    return 1;
}

// Bytes of the next character at `pos`: a whole sequence when its continuation bytes are all
// there, else the one byte.
std::size_t CharBytes(std::string_view text, std::size_t pos) {
    const std::size_t length = SequenceLength(text[pos]);
    if (length == 1 || pos + length > text.size()) {
        return 1;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (!IsContinuationByte(text[pos + k])) {
            return 1;
        }
    }
    return length;
}

// Byte offset of the character number `count` (the text's size when it has fewer).
std::size_t ByteOffsetOfChar(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t seen = 0; seen < count && pos < text.size(); ++seen) {
        pos += CharBytes(text, pos);
    }
    return pos;
}

bool IsSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::size_t CharCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += CharBytes(text, pos)) {
        ++count;
    }
    return count;
}

std::string FirstChars(std::string_view text, std::size_t count) {
    return std::string(text.substr(0, ByteOffsetOfChar(text, count)));
}

std::string AfterChars(std::string_view text, std::size_t count) {
    return std::string(text.substr(ByteOffsetOfChar(text, count)));
}

std::string PadRightTo(std::string_view text, std::size_t width, char fill) {
    std::string padded(text);
    const std::size_t length = CharCount(text);
    if (length < width) {
        padded.append(width - length, fill);
    }
    return padded;
}

std::string PadLeftTo(std::string_view text, std::size_t width, char fill) {
    const std::size_t length = CharCount(text);
    std::string padded = length < width ? std::string(width - length, fill) : std::string();
    padded.append(text);
    return padded;
}

std::string PadText(std::string_view text, std::size_t width, bool left) {
    const std::string cut = FirstChars(text, width);
    return left ? PadRightTo(cut, width) : PadLeftTo(cut, width);
}

std::string PadNumberText(std::string_view text, std::size_t width, std::size_t wholeChars) {
    if (CharCount(text) > width && wholeChars > width) {
        return std::string(text);
    }
    return PadText(text, width, false);
}

std::string TrimSpaces(std::string_view text) {
    while (!text.empty() && IsSpaceOrTab(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpaceOrTab(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

bool IsBlank(std::string_view text) {
    return TrimSpaces(text).empty();
}

}  // namespace mixtal::documents

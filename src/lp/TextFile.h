// SPDX-License-Identifier: Apache-2.0
#pragma once
// Whole text files as lists of lines: read with LF or CR LF, UTF-8 or (where a file is not valid
// UTF-8) Windows-1252; written atomically with CR LF line ends in UTF-8.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mixtal::lp {

// Splits a text into lines; LF and CR LF both end a line, a final line end adds no empty line,
// a UTF-8 byte-order mark is dropped and text that is not valid UTF-8 is taken as Windows-1252.
std::vector<std::string> SplitTextLines(std::string_view text);

// Lines of an already decoded text as views into it (LF or CR LF end a line).
std::vector<std::string_view> SplitLineViews(std::string_view text);

// A whole file as UTF-8 text (byte-order mark dropped, Windows-1252 converted). Throws FileError,
// which says why the file could not be read (no such file, permission denied ...).
std::string ReadTextFile(const std::filesystem::path& path);

// A whole file's bytes as they are, only a UTF-8 byte-order mark dropped. Throws FileError.
std::string ReadFileBytes(const std::filesystem::path& path);

// A file's lines as the file holds them (LF or CR LF split, byte-order mark dropped, nothing
// converted): what the model-file reader cuts its fixed columns from. Throws FileError.
std::vector<std::string> ReadByteLines(const std::filesystem::path& path);

// Lines of one text as UTF-8: unchanged when they all are valid UTF-8, else every line taken as
// Windows-1252, as a file is read.
std::vector<std::string> LinesAsUtf8(std::vector<std::string> lines);

// Reads a whole file as lines (see SplitTextLines). Throws FileError when it cannot be read.
std::vector<std::string> ReadTextLines(const std::filesystem::path& path);

// The lines as one text, every line ended by CR LF (also the last): what WriteTextLines writes.
std::string JoinTextLines(const std::vector<std::string>& lines);

// Writes the text to a temporary file in the same folder and renames it over `path`, so the
// file is either the old one or the whole new one. Throws FileError.
void WriteTextFile(const std::filesystem::path& path, std::string_view text);

// WriteTextFile of JoinTextLines.
void WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

bool IsValidUtf8(std::string_view text);

// Byte position of the first control character of a text (a tab, a NUL, the other C0 and C1
// controls, DEL) in UTF-8 or, with `windows1252`, in that encoding; npos when there is none.
std::size_t FirstControlCharacter(std::string_view text, bool windows1252);
std::string Windows1252ToUtf8(std::string_view text);

}  // namespace mixtal::lp

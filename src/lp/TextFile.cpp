// SPDX-License-Identifier: Apache-2.0
#include "lp/TextFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <system_error>

#include "lp/LpErrors.h"

namespace mixtal::lp {

namespace {

void AppendUtf8(std::string& out, unsigned codePoint) {
    // Encodes in one to three bytes. For example, 0xE9 becomes 0xC3 (0xC0|3) followed by 0xA9
    // (0x80|0x29).
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// Code points of Windows-1252 bytes 0x80..0x9F; the rest of the upper half equals Latin-1.
constexpr std::array<unsigned, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Numbers temporary file names so that writes from one process, on any thread, do not share a
// name.
std::atomic<unsigned> gTemporaryCounter{0};

}  // namespace

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Plain ASCII, the bulk of a model file, eight bytes at a time.
        while (i + 8 <= text.size()) {
            std::uint64_t block = 0;
            std::memcpy(&block, text.data() + i, 8);
            // A set high bit in any of the eight bytes sends the scan to the byte-by-byte loop
            // below.
            if ((block & 0x8080808080808080ULL) != 0) {
                break;
            }
            i += 8;
        }
        while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
        }
        if (i >= text.size()) {
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned minimum = 0;
        unsigned codePoint = 0;
        // The lead byte fixes the sequence length. A continuation byte (10xxxxxx), or a byte from
        // 0xF8 up, cannot start a sequence and fails.
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            minimum = 0x80;
            codePoint = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            minimum = 0x800;
            codePoint = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            minimum = 0x10000;
            codePoint = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Rejects overlong forms (C0 80 decodes to 0, below its minimum of 0x80), values past
        // U+10FFFF, and UTF-16 surrogates.
        if (codePoint < minimum || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::size_t FirstControlCharacter(std::string_view line, bool windows1252) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        // Tab and DEL count as control characters here.
        if (c < 0x20 || c == 0x7F) {
            return i;
        }
        // In Windows-1252 mode the check catches the five listed bytes. In UTF-8 mode it catches a
        // C2 lead followed by 0x80..0x9F, the two-byte form of U+0080..U+009F.
        if (windows1252 ? (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
                        : (c == 0xC2 && i + 1 < line.size() &&
                           static_cast<unsigned char>(line[i + 1]) >= 0x80 &&
                           static_cast<unsigned char>(line[i + 1]) <= 0x9F)) {
            return i;
        }
    }
    return std::string_view::npos;
}

std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Every byte maps to a code point, so conversion cannot fail. Bytes from 0xA0 up are their
        // own code point.
        if (c < 0x80) {
            out.push_back(ch);
        } else if (c < 0xA0) {
            AppendUtf8(out, kHighControls[c - 0x80]);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

namespace {

std::string WithoutByteOrderMark(std::string bytes) {
    // Only a UTF-8 mark at the very start is dropped.
    if (bytes.size() >= 3 && std::string_view(bytes).substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.erase(0, 3);
    }
    return bytes;
}

// UTF-8 text of a file's bytes: the byte-order mark dropped, Windows-1252 converted.
std::string AsUtf8(std::string bytes) {
    bytes = WithoutByteOrderMark(std::move(bytes));
    // The choice covers the whole text: one invalid sequence anywhere makes every byte be
    // converted as Windows-1252.
    return IsValidUtf8(bytes) ? std::move(bytes) : Windows1252ToUtf8(bytes);
}

std::string SystemReason(int error) {
    // errno can be 0 when a stream fails without a system error, hence the fallback text.
    return error != 0 ? std::strerror(error) : "the system gave no reason";
}

// Every byte of a file. Plain POSIX calls: opening a file through a stream costs more than
// reading a group's whole model.
std::string ReadWholeFile(const std::filesystem::path& path) {
    // O_CLOEXEC keeps the descriptor from passing to child processes.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        throw FileError(path.string(), "cannot open the file for reading: " + SystemReason(errno));
    }
    std::string bytes;
    struct stat status {};
    if (::fstat(descriptor, &status) == 0) {
        // Opening a directory read-only can succeed, so a directory is refused here with EISDIR's
        // text.
        if (S_ISDIR(status.st_mode)) {
            ::close(descriptor);
            throw FileError(path.string(),
                            "cannot open the file for reading: " + SystemReason(EISDIR));
        }
        // The size only reserves memory. The loop reads until end of file, so the file still reads
        // whole if fstat fails or the file grows.
        if (status.st_size > 0) {
            bytes.reserve(static_cast<std::size_t>(status.st_size));
        }
    }
    char buffer[65536];
    for (;;) {
        const ::ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            const int error = errno;
            ::close(descriptor);
            throw FileError(path.string(), "cannot read the file: " + SystemReason(error));
        }
        if (count == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    return bytes;
}

// The views point into text, so they are copied into strings before the caller's buffer goes away.
std::vector<std::string> OwnedLines(std::string_view text) {
    const std::vector<std::string_view> views = SplitLineViews(text);
    return std::vector<std::string>(views.begin(), views.end());
}

}  // namespace

// The lines are views into text, which must outlive them. The text is split on LF, dropping one CR
// before it: "a\r\nb\n" gives "a" and "b", with no empty line after the final newline. "a\n\nb"
// keeps its empty middle line, and empty text gives no lines.
std::vector<std::string_view> SplitLineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    lines.reserve(text.size() / 40 + 1);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) {
            end = text.size();
        }
        std::size_t stop = end;
        // Only a CR directly before the LF is dropped; a CR elsewhere in the line stays.
        if (stop > start && text[stop - 1] == '\r') {
            --stop;
        }
        lines.push_back(text.substr(start, stop - start));
        start = last ? text.size() : end + 1;
    }
    return lines;
}

std::vector<std::string> SplitTextLines(std::string_view text) {
    // AsUtf8's result lives until the end of this statement, long enough for OwnedLines to copy
    // the lines out of it.
    return OwnedLines(AsUtf8(std::string(text)));
}

std::string ReadTextFile(const std::filesystem::path& path) {
    return AsUtf8(ReadWholeFile(path));
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    // The bytes are not converted, so fixed columns can be cut before any text is decoded.
    return WithoutByteOrderMark(ReadWholeFile(path));
}

std::vector<std::string> ReadTextLines(const std::filesystem::path& path) {
    return OwnedLines(ReadTextFile(path));
}

std::vector<std::string> ReadByteLines(const std::filesystem::path& path) {
    return OwnedLines(ReadFileBytes(path));
}

std::vector<std::string> LinesAsUtf8(std::vector<std::string> lines) {
    // The test covers all lines at once: if any line is invalid UTF-8, every line is converted,
    // valid ones included.
    const bool utf8 = std::all_of(lines.begin(), lines.end(),
                                  [](const std::string& line) { return IsValidUtf8(line); });
    if (!utf8) {
        for (std::string& line : lines) {
            line = Windows1252ToUtf8(line);
        }
    }
    return lines;
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        // CR LF ends every line, the last one too, so an empty list gives empty text.
        text += "\r\n";
    }
    return text;
}

void WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    WriteTextFile(path, JoinTextLines(lines));
}

void WriteTextFile(const std::filesystem::path& path, std::string_view text) {
    const std::filesystem::path target = path;
    std::filesystem::path temporary = target;
    // The temporary sits beside the target so the rename stays within one folder. The process id
    // plus the counter keep concurrent writers apart.
    temporary +=
        ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(gTemporaryCounter.fetch_add(1));
    {
        // Cleared so that SystemReason reports no reason, rather than a stale errno, if the stream
        // fails without setting it.
        errno = 0;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            throw FileError(target.string(),
                            "cannot create a file in its folder: " + SystemReason(errno));
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        errno = 0;
        // Flushing reports a failed write while the stream is still open. On failure the temporary
        // is removed, so no partial file is left behind.
        out.flush();
        if (!out) {
            const int error = errno;
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw FileError(target.string(), "cannot write the file: " + SystemReason(error));
        }
    }
    std::error_code error;
    // The stream closed at the end of the block above, so the temporary holds the whole text
    // before rename replaces the target. If rename fails, the target stays as it was and the
    // temporary is removed.
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw FileError(target.string(), "cannot replace the file: " + error.message());
    }
}

}  // namespace mixtal::lp

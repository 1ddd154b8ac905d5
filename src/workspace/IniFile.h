#pragma once
// A settings file in INI form: "[Section]" lines and "Key=Value" lines. Section and key names
// are matched without regard to letter case; sections, keys and lines the program does not know
// are kept as they were when the file is written back.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mixtal::workspace {

class IniFile {
  public:
    // Reads the file; a missing or unreadable file gives an empty one (every key its default).
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& Path() const { return path_; }

    std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           const std::string& fallback) const;
    // Booleans are stored as whole numbers: any value other than 0 is true. A missing key or a
    // value that is not a whole number gives the fallback.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    // Written as 1 or 0.
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // Writes the whole file at once (temporary file, then renamed over the old one), CR LF line
    // ends. Throws lp::FileError naming the file when it cannot be written.
    void UpdateFile() const;

  private:
    struct Line {
        std::string text;     // the line as read or written
        std::string section;  // the section it belongs to
        std::string key;      // empty for section headers, comments and blank lines
    };
    std::optional<std::size_t> FindKey(std::string_view section, std::string_view key) const;

    std::filesystem::path path_;
    std::vector<Line> lines_;
};

}  // namespace mixtal::workspace

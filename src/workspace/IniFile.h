// SPDX-License-Identifier: Apache-2.0
#pragma once
// A small INI file: sections of "key=value" lines, names matched without regard to letter
// case. Read whole at construction, written whole and atomically by UpdateFile (UTF-8, CR LF).

#include <filesystem>
#include <string>
#include <vector>

namespace mixtal::workspace {

class IniFile {
  public:
    // A missing file reads as empty; it comes into being at the first UpdateFile.
    explicit IniFile(std::filesystem::path file);

    const std::filesystem::path& FileName() const { return file_; }

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // A value that is not a whole number gives the default.
    int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
    // Read as an integer: any value but 0 is true.
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

    // Line breaks in a value are written as blanks: a value is one line.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    // Written as 1 or 0.
    void WriteBool(const std::string& section, const std::string& key, bool value);

    // Writes the file now (throws FileWriteError).
    void UpdateFile() const;

  private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    const Entry* Find(const std::string& section, const std::string& key) const;

    std::filesystem::path file_;
    std::vector<Section> sections_;
};

}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
#pragma once
// Helpers shared by the data tests: a temporary folder removed at the end of a test, an
// environment variable set for the length of a scope, a data root of a test's own, and rows
// appended by field name.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/Table.h"
#include "data/Value.h"

namespace mixtal::testing {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mixtal-test-XXXXXX").string();
        // No folder, no test: an empty path would send $MIXTAL_HOME to the user's own data.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder could be made in " +
                                     std::filesystem::temp_directory_path().string());
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// A data root of its own, empty at first: $MIXTAL_HOME points at a fresh temporary folder for
// the life of the object.
class ScopedHome {
  public:
    ScopedHome() : env_("MIXTAL_HOME", folder_.Path().string()) {}

    const std::filesystem::path& Path() const { return folder_.Path(); }
    std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }
    std::filesystem::path Shared() const { return Path() / "TarvSoftware" / "Mixtal"; }
    std::filesystem::path Community() const { return Shared() / "Community"; }
    std::filesystem::path Company() const { return Shared() / "Company"; }
    std::filesystem::path Example() const { return Shared() / "Example"; }

  private:
    TempFolder folder_;
    ScopedEnv env_;
};

inline void WriteTextFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadTextFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Appends a row with these values by field name and posts it.
inline void AppendRow(data::Table& table,
                      const std::vector<std::pair<std::string, data::Value>>& values) {
    table.Append();
    for (const auto& [field, value] : values)
        table.FieldByName(field).SetValue(value);
    table.Post();
}

// The same through a cursor of its own, so that no link or filter of the table's cursor gets in
// the way.
inline void AppendRowThroughClone(data::Table& table,
                                  const std::vector<std::pair<std::string, data::Value>>& values) {
    data::Table cursor;
    cursor.CloneCursor(table);
    AppendRow(cursor, values);
}

}  // namespace mixtal::testing

namespace mixtal::data {

// Readable values in test failure messages.
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << (value.IsNull() ? "null" : "\"" + ValueToText(value) + "\"");
}

}  // namespace mixtal::data

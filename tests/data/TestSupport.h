// SPDX-License-Identifier: Apache-2.0
#pragma once
// Helpers shared by the data tests: a temporary folder removed at the end of a test, an
// environment variable set for the length of a scope, a data root of a test's own, rows
// appended by field name, and a program run in a child process.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

// A program in a child process, for the tests of two programs on one data folder. The child runs
// `body`, which may tell the parent a line of text (Tell) and wait until the parent lets it go on
// (AwaitParent); the parent reads the lines in order (Heard), lets the child go on (Release) and
// waits for its end (Finish) or kills it as a crash would (Kill; also at destruction). A body
// that throws ends the child with status 1, after telling "exception: " and the error.
class ChildProcess {
  public:
    explicit ChildProcess(const std::function<void(ChildProcess&)>& body) {
        if (::pipe(toParent_) != 0 || ::pipe(toChild_) != 0)
            throw std::runtime_error("no pipe for a child process");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toParent_[0]);
            ::close(toChild_[1]);
            int status = 0;
            try {
                body(*this);
            } catch (const std::exception& error) {
                Tell(std::string("exception: ") + error.what());
                status = 1;
            }
            ::_exit(status);
        }
        ::close(toParent_[1]);
        ::close(toChild_[0]);
    }
    ~ChildProcess() {
        Kill();
        ::close(toParent_[0]);
        ::close(toChild_[1]);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }

    // ---- In the child ----
    void Tell(const std::string& text) {
        const std::string line = text + "\n";
        if (::write(toParent_[1], line.data(), line.size()) < 0)
            ::_exit(3);
    }
    void AwaitParent() {
        char go = 0;
        if (::read(toChild_[0], &go, 1) != 1)
            ::_exit(4);
    }

    // ---- In the parent ----
    // The next line the child told; empty when it ended first.
    std::string Heard() {
        std::string line;
        char c = 0;
        while (::read(toParent_[0], &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    bool Release() {
        const char go = 'g';
        return ::write(toChild_[1], &go, 1) == 1;
    }
    // The child's exit status, or 128 + the signal that ended it.
    int Finish() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    void Kill() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        Finish();
    }

  private:
    pid_t pid_ = 0;
    int toParent_[2] = {-1, -1};
    int toChild_[2] = {-1, -1};
};

}  // namespace mixtal::testing

namespace mixtal::data {

// Readable values in test failure messages.
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << (value.IsNull() ? "null" : "\"" + ValueToText(value) + "\"");
}

}  // namespace mixtal::data

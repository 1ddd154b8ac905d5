// SPDX-License-Identifier: Apache-2.0
#include "data/DataFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace mixtal::data {

namespace {

// An unset variable and one set to an empty value both give an empty text, so callers treat them
// alike.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Keeps a lone "/" so the root stays the root; "/home/u//" becomes "/home/u".
std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// An empty text becomes "/".
std::string WithSeparator(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// An empty HOME counts as unset and falls back to the password entry; the result is empty when
// both fail.
std::string HomeFolder() {
    std::string home = Environment("HOME");
    if (home.empty()) {
        if (const passwd* entry = ::getpwuid(::getuid()))
            home = entry->pw_dir ? entry->pw_dir : "";
    }
    return WithoutTrailingSeparator(home);
}

// Reads XDG_DOCUMENTS_DIR="$HOME/Documents" from user-dirs.dirs, as xdg-user-dirs writes it.
std::string DocumentsFromUserDirs(const std::string& home) {
    std::string config = Environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask.
    if (config.empty() || config.front() != '/')
        config = home + "/.config";
    std::ifstream file(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(file, line)) {
        // rfind with position 0 is a prefix test, so indented or commented-out lines are skipped.
        if (line.rfind(key, 0) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // Only a leading $HOME is expanded: "$HOME/Docs" becomes home + "/Docs"; the first line
        // giving an absolute path wins, and relative values are passed over.
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        if (!value.empty() && value.front() == '/')
            return WithoutTrailingSeparator(value);
    }
    return {};
}

std::string AppFolderBelow(const std::string& base) {
    return base + "/TarvSoftware/" + DataFolders::kAppName + "/";
}

}  // namespace

std::string DataFolders::DataRoot() {
    // MIXTAL_HOME is taken as it stands, even when relative, while XDG_DATA_HOME below must be
    // absolute.
    const std::string home = Environment("MIXTAL_HOME");
    if (!home.empty())
        return WithoutTrailingSeparator(home);
    const std::string xdg = Environment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/')
        return WithoutTrailingSeparator(xdg);
    const std::string user = HomeFolder();
    return user.empty() ? std::string() : user + "/.local/share";
}

std::string DataFolders::PersonalDocuments() {
    // MIXTAL_HOME overrides user-dirs.dirs here too, so one variable moves both the data and the
    // documents.
    const std::string mixtalHome = Environment("MIXTAL_HOME");
    if (!mixtalHome.empty())
        return WithoutTrailingSeparator(mixtalHome) + "/Documents";
    const std::string home = HomeFolder();
    const std::string configured = DocumentsFromUserDirs(home);
    if (!configured.empty())
        return configured;
    return home.empty() ? std::string() : home + "/Documents";
}

std::string DataFolders::DocumentsPath() {
    return AppFolderBelow(PersonalDocuments());
}

std::string DataFolders::SharedDocumentsPath() {
    return AppFolderBelow(DataRoot());
}

std::string DataFolders::PublicPath() {
    return AppFolderBelow(DataRoot() + "/Public");
}

std::string DataFolders::AppPath() {
    // SharedDocumentsPath already ends with "/", so "Community" is appended directly.
    return WithSeparator(SharedDocumentsPath() + "Community");
}

std::string DataFolders::DataFolder(bool example) {
    return WithSeparator(SharedDocumentsPath() + (example ? "Example" : "Company"));
}

}  // namespace mixtal::data

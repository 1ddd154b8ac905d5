// SPDX-License-Identifier: Apache-2.0
#include "workspace/LeftoverFiles.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <system_error>

#include "data/ProcessIdentity.h"
#include "data/Value.h"

namespace mixtal::workspace {

namespace {

bool AllDigits(std::string_view text) {
    // The text must be non-empty, at most ten characters long and all digits, so any value it
    // parses to fits easily in an int64.
    return !text.empty() && text.size() <= 10 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

std::optional<std::int64_t> Pid(std::string_view digits) {
    if (!AllDigits(digits))
        return std::nullopt;
    return data::ParseInteger(digits);
}

// "NAME.tmpPID-SUFFIX": the text files' atomic saves.
std::optional<std::int64_t> TextFileWriter(const std::string& name) {
    // rfind makes the last ".tmp" count. A match at position 0 is refused, because a name that is
    // nothing but the suffix has no file name in front of it.
    const std::size_t tmp = name.rfind(".tmp");
    if (tmp == std::string::npos || tmp == 0)
        return std::nullopt;
    // For "BLEND.MPS.tmp4242-0", tmp is 9 and dash is 17. The suffix "0" must be non-empty and
    // alphanumeric, and the process id is the 17 - 9 - 4 = 4 characters "4242".
    const std::size_t dash = name.find('-', tmp);
    if (dash == std::string::npos || dash + 1 == name.size())
        return std::nullopt;
    const std::string_view suffix = std::string_view(name).substr(dash + 1);
    if (!std::all_of(suffix.begin(), suffix.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
        return std::nullopt;
    }
    return Pid(std::string_view(name).substr(tmp + 4, dash - tmp - 4));
}

// ".NAME.PID.tmp": the table files' atomic writes.
std::optional<std::int64_t> TableFileWriter(const std::string& name) {
    constexpr std::string_view kEnd = ".tmp";
    // For ".Item.cds.4242.tmp", the stem is ".Item.cds.4242" and its last dot sets off "4242". A
    // dot at 0, as in ".4242.tmp", leaves no file name and is refused.
    if (name.size() < 2 || name.front() != '.' || !name.ends_with(kEnd))
        return std::nullopt;
    const std::string_view stem = std::string_view(name).substr(0, name.size() - kEnd.size());
    const std::size_t dot = stem.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    return Pid(stem.substr(dot + 1));
}

// ".Community.install-PID": the staging folder of a first install.
std::optional<std::int64_t> InstallWriter(const std::string& name) {
    constexpr std::string_view kStart = ".Community.install-";
    if (!name.starts_with(kStart))
        return std::nullopt;
    // Everything after the prefix must be digits, so ".Community.install-" with nothing after it
    // gives no process id.
    return Pid(std::string_view(name).substr(kStart.size()));
}

}  // namespace

std::optional<std::int64_t> LeftoverWriter(const std::string& name) {
    // The three patterns are tried in this order, and the first one that yields a process id wins.
    for (auto writer : {TextFileWriter, TableFileWriter, InstallWriter}) {
        if (const auto pid = writer(name))
            return pid;
    }
    return std::nullopt;
}

std::vector<std::filesystem::path> RemoveLeftoverFiles(const std::filesystem::path& sharedFolder) {
    std::vector<std::filesystem::path> removed;
    // Only these four folders are scanned; their subfolders are not searched.
    for (const std::filesystem::path& folder :
         {sharedFolder, sharedFolder / "Community", sharedFolder / "Company",
          sharedFolder / "Example"}) {
        std::vector<std::filesystem::path> stale;
        std::error_code ec;
        // A folder that is missing or cannot be read ends its loop quietly through ec, and the
        // next folder is scanned.
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            const auto pid = LeftoverWriter(it->path().filename().string());
            // An entry counts as stale only when its name carries a process id and that process is
            // no longer running.
            if (pid && !data::ProcessIdRunning(*pid))
                stale.push_back(it->path());
        }
        // Removal waits until the listing is complete, so the folder is not changed while it is
        // being iterated.
        for (const std::filesystem::path& path : stale) {
            std::error_code removal;
            // A path is reported only when something was deleted and no error was raised, so a
            // partial removal is not listed as removed.
            if (std::filesystem::remove_all(path, removal) > 0 && !removal)
                removed.push_back(path);
        }
    }
    return removed;
}

}  // namespace mixtal::workspace

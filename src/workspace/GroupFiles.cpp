// SPDX-License-Identifier: Apache-2.0
#include "workspace/GroupFiles.h"

#include <algorithm>
#include <system_error>

#include "data/FileNames.h"
#include "lp/NumberText.h"

namespace mixtal::workspace {

// The quoted name is cut to 60 bytes, with "..." added when longer. The checks run in this order:
// blank, then length (in bytes, not characters), separators, "..", control characters.
std::optional<std::string> GroupNameProblem(std::string_view name) {
    const std::string quoted =
        "\"" + std::string(name.substr(0, 60)) + (name.size() > 60 ? "..." : "") + "\"";
    if (lp::Trim(name).empty()) {
        return std::string("Please give the group a name: it can not be empty.");
    }
    if (name.size() > kMaxGroupNameBytes) {
        return "The group name " + quoted + " is too long (at most " +
               std::to_string(kMaxGroupNameBytes) + " characters).";
    }
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
        return "The group name " + quoted +
               " can not be used: it holds a path separator (/ or \\).";
    }
    // ".." anywhere is refused, so "a..b" is refused too.
    if (name.find("..") != std::string_view::npos) {
        return "The group name " + quoted + " can not be used: it holds \"..\".";
    }
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        return "The group name " + quoted + " can not be used: it holds a control character.";
    }
    return std::nullopt;
}

std::vector<std::string> ListGroupNames(const std::filesystem::path& folder, bool keepEmpty) {
    std::vector<std::string> names;
    std::error_code ec;
    // An unreadable folder, or an error partway through the listing, ends the loop with the names
    // gathered so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeError;
        // An entry whose type cannot be read counts as not a regular file and is skipped.
        if (!it->is_regular_file(typeError)) {
            continue;
        }
        const std::string file = it->path().filename().string();
        // "Feed.mps" gives "Feed". A file named just ".MPS" gives "", which is kept only with
        // keepEmpty.
        if (file.size() < kModelFileExtension.size() ||
            !lp::EqualsIgnoringCase(file.substr(file.size() - kModelFileExtension.size()),
                                    kModelFileExtension)) {
            continue;
        }
        std::string name = file.substr(0, file.size() - kModelFileExtension.size());
        if (!name.empty() || keepEmpty) {
            names.push_back(std::move(name));
        }
    }
    // The order is by upper-cased name, with ties broken by byte order. For example, "b", "a" and
    // "A" sort as "A", "a", "b".
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string upperA = lp::UpperCase(a);
        const std::string upperB = lp::UpperCase(b);
        return upperA != upperB ? upperA < upperB : a < b;
    });
    return names;
}

std::string GroupFileText(const std::string& folder, const std::string& name) {
    return folder + name + std::string(kModelFileExtension);
}

std::filesystem::path ResolveGroupFile(const std::string& fileText) {
    return data::ResolveFileNoCase(fileText);
}

std::filesystem::path MoveGroupFileToTrash(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const fs::path trash = file.parent_path() / kTrashFolderName;
    // create_directories does nothing when the trash folder already exists.
    fs::create_directories(trash);
    const std::string stem = file.stem().string();
    const std::string extension = file.extension().string();
    fs::path target = trash / file.filename();
    // The numbered names use the file's own stem and extension. "Feed.MPS" becomes "Feed (2).MPS",
    // then "Feed (3).MPS", and so on up to the first free name.
    for (int copy = 2; fs::exists(target); ++copy) {
        target = trash / (stem + " (" + std::to_string(copy) + ")" + extension);
    }
    fs::rename(file, target);
    return target;
}

}  // namespace mixtal::workspace

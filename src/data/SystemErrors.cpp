// SPDX-License-Identifier: Apache-2.0
#include "data/SystemErrors.h"

#include <cctype>
#include <system_error>

namespace mixtal::data {

std::string SystemErrorText(int error) {
    // generic_category gives the standard text for the number; only its first letter is lowered so
    // it reads mid-sentence, e.g. "Permission denied" becomes "permission denied".
    std::string text = std::generic_category().message(error);
    if (!text.empty())
        text.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
    return text;
}

std::string FolderName(const std::filesystem::path& folder) {
    // An empty path shows as "./". A "/" is appended only when missing, so "data" and "data/" both
    // show as "data/".
    std::string name = folder.empty() ? std::string(".") : folder.string();
    if (name.back() != '/')
        name += '/';
    return name;
}

std::string CannotWriteInFolder(const std::filesystem::path& folder, int error) {
    return FolderName(folder) + ": cannot write in the folder (" + SystemErrorText(error) + ")";
}

}  // namespace mixtal::data

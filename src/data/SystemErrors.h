// SPDX-License-Identifier: Apache-2.0
#pragma once
// The system's error numbers in the words a message shows them with.

#include <filesystem>
#include <string>

namespace mixtal::data {

// The system's text for an error number, as part of a sentence: "permission denied".
std::string SystemErrorText(int error);

// The folder's name as messages show it, ending in "/".
std::string FolderName(const std::filesystem::path& folder);

// "FOLDER: cannot write in the folder (permission denied)"
std::string CannotWriteInFolder(const std::filesystem::path& folder, int error);

}  // namespace mixtal::data

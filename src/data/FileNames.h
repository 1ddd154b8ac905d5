// SPDX-License-Identifier: Apache-2.0
#pragma once
// File names inside the data folders are matched without regard to letter case: "Firm.CDS" and
// "FIRM.CDS" name one file.

#include <filesystem>
#include <optional>

namespace mixtal::data {

// The existing file in the same folder whose name equals the path's file name without regard to
// case (an exact match first); nullopt when there is none.
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& path);
// The existing file of that name in any letter case, else the path as given.
std::filesystem::path ResolveFileNoCase(const std::filesystem::path& path);
bool FileExistsNoCase(const std::filesystem::path& path);
// Deletes the file of that name in any letter case; true when a file was deleted.
bool DeleteFileNoCase(const std::filesystem::path& path);
// Renames the file `from` (any letter case) to `to`, replacing a file named `to` in any case;
// true on success.
bool RenameFileNoCase(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace mixtal::data

// SPDX-License-Identifier: Apache-2.0
#pragma once
// Material groups on disk: one model file per group, named group name + ".MPS", in the group
// folder. Names come from the folder listing or from the user; a name the user gives must name
// a file inside the group folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mixtal::workspace {

inline constexpr std::string_view kModelFileExtension = ".MPS";

// Said when the data folder holds no group model file: the two steps that make one, in order.
inline constexpr const char* kNoGroupsMessage =
    "No Groups available! Go to \"Community\" to import your materials (tick \"Include\", "
    "press \"Import\"), then to \"Build Group\" (tick them, press \"Build\", then \"Save\").";
// Longest group name that still gives a file name every common file system takes.
inline constexpr std::size_t kMaxGroupNameBytes = 200;

// Why a name given by the user cannot be a group name (empty or blank, a path separator, "..",
// a control character, too long), as the message the user sees; nothing for a usable name.
std::optional<std::string> GroupNameProblem(std::string_view name);

// The group names of a folder: every regular file whose name ends in ".MPS" in any letter case
// gives its name less those four characters. Sorted without regard to case (the folder listing
// has no order of its own); with keepEmpty false a file named just ".MPS" is left out. A folder
// that cannot be read gives no names.
std::vector<std::string> ListGroupNames(const std::filesystem::path& folder, bool keepEmpty);

// folder + name + ".MPS" as text (the folder text ends with its separator).
std::string GroupFileText(const std::string& folder, const std::string& name);

// The file to read or replace for a group file text: an existing file of that name in any
// letter case, else the text as given.
std::filesystem::path ResolveGroupFile(const std::string& fileText);

// The folder inside a group folder that deleted groups are moved to; the group list does not
// look into it, and a group comes back by moving its file out again.
inline constexpr std::string_view kTrashFolderName = "Trash";

// Moves a group's file into the trash folder of its folder (made when missing), under its own
// name or, when the trash holds that name already, with " (2)", " (3)" ... before ".MPS".
// Returns the file's new place; throws std::filesystem::filesystem_error when it cannot move.
std::filesystem::path MoveGroupFileToTrash(const std::filesystem::path& file);

}  // namespace mixtal::workspace

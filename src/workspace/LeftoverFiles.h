// SPDX-License-Identifier: Apache-2.0
#pragma once
// What writers killed in the middle of their work leave in the data folder tree: the temporary
// files of an atomic save ("BLEND.MPS.tmp4242-0", ".Item.cds.4242.tmp",
// ".Items.jnl.tmp4242-a1B2c3") and the staging folder of a first install
// (".Community.install-4242"). Each name carries its writer's process id, so that a start can
// remove what belongs to writers that no longer run and leave alone what a running one is still
// writing.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mixtal::workspace {

// The process id a leftover's name carries; nothing when the name is not one of a leftover.
std::optional<std::int64_t> LeftoverWriter(const std::string& name);

// Removes the leftovers of writers that no longer run from `sharedFolder` and its "Community",
// "Company" and "Example" folders; returns what was removed. What cannot be removed stays.
std::vector<std::filesystem::path> RemoveLeftoverFiles(const std::filesystem::path& sharedFolder);

}  // namespace mixtal::workspace

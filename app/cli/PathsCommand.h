// SPDX-License-Identifier: Apache-2.0
#pragma once
// `mixtal-cli paths`: runs the program's start without a window and prints the five lines of the
// "Paths" button, so that a user can see where the data live.

#include <ostream>
#include <string>
#include <vector>

namespace mixtal::cli {

// Messages of the start (a missing catalogue, a table that did not open) go to `err`, the five
// lines to `out`. Returns the exit status: 0, or kExitBadInput when the start failed (the
// catalogue could not be opened; the lines are still printed, to show where it was looked for).
int RunPathsCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);

}  // namespace mixtal::cli

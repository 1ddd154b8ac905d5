// SPDX-License-Identifier: Apache-2.0
#pragma once
// "mixtal-cli tickets": the tickets of the blends sold (newest first, narrowed by dates and
// customer), a ticket's four documents written again byte for byte as they were printed, and a
// ticket voided with its reason.

#include <iosfwd>
#include <string>
#include <vector>

namespace mixtal::cli {

// Returns the exit status: 0, or kExitBadInput with one line on `err`.
int RunTicketsCommand(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err);

}  // namespace mixtal::cli

// SPDX-License-Identifier: Apache-2.0
#pragma once
// "mixtal-cli tonnage": builds the tonnage records of a reporting period from the tickets
// (replacing the period's records) and prints the report of every state sold into, or the
// records as JSON or as a CSV file.

#include <iosfwd>
#include <string>
#include <vector>

namespace mixtal::cli {

// Returns the exit status: 0, or kExitBadInput with one line on `err`.
int RunTonnageCommand(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err);

}  // namespace mixtal::cli

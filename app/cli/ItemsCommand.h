// SPDX-License-Identifier: Apache-2.0
#pragma once
// "mixtal-cli items": the items with their costs and prices out to a CSV file, and a supplier's
// price list read into the items' blend costs (previewed, then applied in one transaction).

#include <iosfwd>
#include <string>
#include <vector>

namespace mixtal::cli {

// Returns the exit status: 0, or kExitBadInput with one line on `err`.
int RunItemsCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);

}  // namespace mixtal::cli

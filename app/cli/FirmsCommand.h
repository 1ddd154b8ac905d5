// SPDX-License-Identifier: Apache-2.0
#pragma once
// "mixtal-cli firms": the firm list of the company (or the example) data, the customers a blend
// can be sold to among them, as a table or as JSON.

#include <iosfwd>
#include <string>
#include <vector>

namespace mixtal::cli {

// Returns the exit status: 0, or kExitBadInput with one line on `err`.
int RunFirmsCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);

}  // namespace mixtal::cli

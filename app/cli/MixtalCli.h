// SPDX-License-Identifier: Apache-2.0
#pragma once
// The whole of mixtal-cli: the first argument names the command (solve, blend, paths, firms,
// tickets, tonnage, items), the rest are that command's; --help and --version before any
// command.

#include <iosfwd>
#include <string>
#include <vector>

#include "documents/RegionalSettings.h"

namespace mixtal::cli {

// `arguments` without the program name. Returns the exit status.
int RunMixtalCli(const std::vector<std::string>& arguments,
                 const documents::RegionalSettings& settings, std::istream& in, std::ostream& out,
                 std::ostream& err);

}  // namespace mixtal::cli

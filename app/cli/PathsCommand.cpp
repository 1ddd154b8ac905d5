// SPDX-License-Identifier: Apache-2.0
#include "cli/PathsCommand.h"

#include "workspace/Startup.h"

namespace mixtal::cli {

int RunPathsCommand(std::ostream& out, std::ostream& err) {
    // Only reads: beside a window that holds the data it prints the same folders.
    workspace::Startup start({}, {}, workspace::DataUse::ReadingCommand);
    for (const std::string& message : start.Messages())
        err << message << '\n';
    for (const std::string& line : start.PathsLines())
        out << line << '\n';
    return 0;
}

}  // namespace mixtal::cli

// SPDX-License-Identifier: Apache-2.0
#include "cli/PathsCommand.h"

#include "workspace/Startup.h"

namespace mixtal::cli {

int RunPathsCommand(std::ostream& out, std::ostream& err) {
    workspace::Startup start;
    for (const std::string& message : start.Messages())
        err << message << '\n';
    for (const std::string& line : start.PathsLines())
        out << line << '\n';
    return 0;
}

}  // namespace mixtal::cli

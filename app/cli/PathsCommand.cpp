// SPDX-License-Identifier: Apache-2.0
#include "cli/PathsCommand.h"

#include <CLI/CLI.hpp>

#include "cli/CliError.h"
#include "cli/CommandLine.h"
#include "data/DataModule1.h"
#include "data/StoreError.h"
#include "workspace/Startup.h"

namespace mixtal::cli {

// Parses the arguments, starts the data for reading, and prints the start's messages to `err` and
// the folder lines to `out`.
int RunPathsCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
    const std::unique_ptr<CLI::App> parser = CommandParser(
        "paths",
        "Starts as the desktop program does (installing the shipped data on a first start) and "
        "prints the five folders of the Paths button: documents, shared documents, public, the "
        "company data (UsrPath) and the catalogue (AppPath). Exit status: 0, or 2 when the start "
        "failed (the catalogue could not be opened).");
    // A returned status means parsing already finished the command (help or an error); empty means
    // carry on.
    if (const std::optional<int> status = ParseCommand(*parser, arguments, out, err)) {
        return *status;
    }
    try {
        // Only reads: beside a window that holds the data it prints the same folders.
        workspace::Startup start({}, {}, workspace::DataUse::ReadingCommand);
        // Messages go to `err` with the command's prefix, which keeps `out` limited to the folder
        // lines.
        for (const std::string& message : start.Messages()) {
            err << MessagePrefix(*parser) << message << '\n';
        }
        for (const std::string& line : start.PathsLines()) {
            out << line << '\n';
        }
        // The lines have already been printed by this point; the catalogue being open decides only
        // the exit status.
        return start.DataModule1().CatalogueOpen() ? kExitSolved : kExitBadInput;
    } catch (const std::exception& error) {
        // A failure during the start becomes one line on `err`, then falls through to
        // kExitBadInput.
        err << MessagePrefix(*parser) << error.what() << '\n';
    }
    return kExitBadInput;
}

}  // namespace mixtal::cli

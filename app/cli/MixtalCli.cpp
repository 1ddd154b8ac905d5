// SPDX-License-Identifier: Apache-2.0
#include "cli/MixtalCli.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <ostream>
#include <sstream>

#include "cli/BlendCommand.h"
#include "cli/CliError.h"
#include "cli/CommandLine.h"
#include "cli/FirmsCommand.h"
#include "cli/ItemsCommand.h"
#include "cli/PathsCommand.h"
#include "cli/SolveCommand.h"
#include "cli/TicketsCommand.h"
#include "cli/TonnageCommand.h"

namespace mixtal::cli {

namespace {

using CommandRunner = std::function<int(const std::vector<std::string>&)>;

// `name` must match the first command-line word exactly; `summary` goes into the help footer;
// `run` receives the arguments after the name.
struct Command {
    const char* name;
    const char* summary;
    CommandRunner run;
};

// The usage line names the command, which the parser itself does not know of.
class ProgramFormatter : public CLI::Formatter {
  public:
    // Replaces the default usage line so the help shows where COMMAND and its options go.
    std::string make_usage(const CLI::App*, std::string name) const override {
        return "Usage: " + name + " [OPTIONS] COMMAND [COMMAND OPTIONS]\n";
    }
};

// The program's own options come before the command; the first other argument names the
// command, and everything after it is left to the command's own parser untouched (so that
// "mixtal-cli solve --help" is the command's help and "--" reaches the command).
std::unique_ptr<CLI::App> ProgramParser(const std::vector<Command>& commands) {
    auto parser = std::make_unique<CLI::App>(
        "Least-cost fertilizer blends from the command line, on the same libraries and data as "
        "the desktop program mixtal.",
        kProgramName);
    // Parsing stops at the first positional argument; that argument and everything after it are
    // left for remaining().
    parser->prefix_command();
    parser->set_help_flag("-h,--help", "Print this help and exit.");
    parser->set_version_flag("--version", VersionLine(), "Print the version and exit.");
    parser->formatter(std::make_shared<ProgramFormatter>());
    parser->get_formatter()->column_width(kHelpColumn);
    std::ostringstream footer;
    footer << "Commands:\n";
    for (const Command& command : commands) {
        // Uses the same column width as the options, so the command list lines up with them in the
        // help.
        CLI::detail::format_help(footer, command.name, command.summary, kHelpColumn);
    }
    footer << "\n"
              "Each command explains its options: mixtal-cli COMMAND --help.\n"
              "Numbers on the command line use \".\" as the decimal point whatever the locale.\n"
              "Exit status: 0 solved, 1 the solve failed, 2 bad input (one line on standard "
              "error).\n"
              "Environment: MIXTAL_HOME (data root), MIXTAL_DATA_DIR (the shipped data to "
              "install from).";
    parser->footer(footer.str());
    return parser;
}

}  // namespace

int RunMixtalCli(const std::vector<std::string>& arguments,
                 const documents::RegionalSettings& settings, std::istream& in, std::ostream& out,
                 std::ostream& err) {
    // This one table drives both the help footer and dispatch, so adding an entry adds the command
    // to both. The lambdas capture the streams and settings by reference and are used only within
    // this call.
    const std::vector<Command> commands{
        {"solve", "Solve a model file and print the solution (text or JSON).",
         [&](const std::vector<std::string>& rest) { return RunSolveCommand(rest, in, out, err); }},
        {"blend", "Solve a group and print its mix sheet, legal tag, invoice and file copy.",
         [&](const std::vector<std::string>& rest) {
             return RunBlendCommand(rest, settings, out, err);
         }},
        {"paths", "Print where the data live.",
         [&](const std::vector<std::string>& rest) { return RunPathsCommand(rest, out, err); }},
        {"firms", "List the state offices, customers and stores.",
         [&](const std::vector<std::string>& rest) { return RunFirmsCommand(rest, out, err); }},
        {"tickets", "List the tickets sold, reprint or void one.",
         [&](const std::vector<std::string>& rest) { return RunTicketsCommand(rest, out, err); }},
        {"tonnage", "Build and print the tonnage report of a period (or its records).",
         [&](const std::vector<std::string>& rest) { return RunTonnageCommand(rest, out, err); }},
        {"items", "Export the items, or read a supplier's price list into their costs.",
         [&](const std::vector<std::string>& rest) { return RunItemsCommand(rest, out, err); }},
    };
    const std::unique_ptr<CLI::App> parser = ProgramParser(commands);
    // CLI11's vector overload of parse takes the arguments in reverse order, popping them from the
    // back.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        parser->parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << parser->help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        out << VersionLine() << '\n';
        return 0;
    } catch (const CLI::ParseError& error) {
        err << kProgramName << ": " << error.what() << '\n';
        return kExitBadInput;
    }
    std::vector<std::string> left = parser->remaining();
    // A leading "--" is dropped, so "mixtal-cli -- solve ..." still names the command.
    if (!left.empty() && left.front() == "--") {
        left.erase(left.begin());
    }
    // With no command given, the help goes to `err` and the status is kExitBadInput.
    if (left.empty()) {
        err << parser->help();
        return kExitBadInput;
    }
    const std::string name = left.front();
    left.erase(left.begin());
    for (const Command& command : commands) {
        if (name == command.name) {
            return command.run(left);
        }
    }
    // Checked only after the table, so "help" prints the same text as --help and exits with 0.
    if (name == "help") {
        out << parser->help();
        return 0;
    }
    // A word of two or more characters starting with '-' is reported as an option, anything else
    // as a command. For example "--quiet" gives "unknown option '--quiet'", and a lone "-" counts
    // as a command name.
    const bool option = name.size() > 1 && name[0] == '-';
    err << kProgramName << ": unknown " << (option ? "option" : "command") << " '" << name
        << "'; see " << kProgramName << " --help\n";
    return kExitBadInput;
}

}  // namespace mixtal::cli

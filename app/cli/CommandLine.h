// SPDX-License-Identifier: Apache-2.0
#pragma once
// The conventions every command of mixtal-cli follows: options parsed by CLI11 ("--opt value"
// and "--opt=value", "--" ends the options), "--help" on every command, bad input told in one
// line "mixtal-cli COMMAND: problem" on standard error with status 2, and numbers read with "."
// whatever the locale, so that a script gives the same request on every machine.

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace mixtal::cli {

inline constexpr const char* kProgramName = "mixtal-cli";
// Where option descriptions start in the help.
inline constexpr std::size_t kHelpColumn = 30;

// "mixtal-cli 0.1.0": what --version prints.
std::string VersionLine();

// A number given on the command line: digits with "." as the decimal separator, an optional sign
// and exponent, blanks at either end; no thousands separators, whatever the locale.
std::optional<double> CommandLineNumber(std::string_view text);

// The option parser of one command; its help names it "mixtal-cli COMMAND".
std::unique_ptr<CLI::App> CommandParser(const std::string& command, const std::string& description);

// A repeatable option (its values taken one by one, in order), or a single-valued one that
// may be given again (the last one counts). Both return the option for further settings.
CLI::Option* Repeatable(CLI::Option* option);
CLI::Option* LastCounts(CLI::Option* option);

// Parses `arguments` into what the options of `parser` are bound to. Returns the exit status
// when the command ends here: 0 after printing the help that --help asks for on `out`, or
// kExitBadInput after one line naming the problem on `err` (an unknown option, a missing value,
// an argument left over, or a CliError thrown by an option's check). Nothing: run the command.
std::optional<int> ParseCommand(CLI::App& parser, const std::vector<std::string>& arguments,
                                std::ostream& out, std::ostream& err);

// The prefix of the command's messages: "mixtal-cli solve: ".
std::string MessagePrefix(const CLI::App& parser);

}  // namespace mixtal::cli

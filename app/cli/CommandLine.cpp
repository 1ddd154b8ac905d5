// SPDX-License-Identifier: Apache-2.0
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <ostream>
#include <sstream>

#include "cli/CliError.h"
#include "documents/NumberDisplay.h"
#include "documents/RegionalSettings.h"

namespace mixtal::cli {

namespace {

// How wide option descriptions may run in the help.
constexpr std::size_t kDescriptionWidth = 68;

// The text broken into lines of at most `width` characters at blanks; line ends already in the
// text are kept.
std::string Wrapped(const std::string& text, std::size_t width) {
    std::string result;
    std::istringstream paragraphs(text);
    bool firstParagraph = true;
    // Each line of the text, split by getline at '\n', is wrapped on its own and the lines are
    // joined again with '\n'. An empty line stays empty, but a final line end is dropped, since
    // getline yields no line after it.
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        if (!firstParagraph) {
            result += '\n';
        }
        firstParagraph = false;
        std::istringstream words(paragraph);
        std::size_t lineLength = 0;
        // Words are read with >>, so runs of blanks collapse to one, and a word longer than width
        // stands alone on its line. With width 10, "aaaa bbbb cc" gives "aaaa bbbb" (4+1+4=9) and
        // then "cc", since 9+1+2=12 exceeds 10.
        for (std::string word; words >> word;) {
            if (lineLength > 0 && lineLength + 1 + word.size() > width) {
                result += '\n';
                lineLength = 0;
            } else if (lineLength > 0) {
                result += ' ';
                ++lineLength;
            }
            result += word;
            lineLength += word.size();
        }
    }
    return result;
}

void WrapDescriptions(CLI::App& parser) {
    // The command's description gets the full 30+68=98 characters. Option descriptions get only
    // 68, because the help prints them from column kHelpColumn, which CommandParser sets as the
    // formatter's column width.
    parser.description(Wrapped(parser.get_description(), kHelpColumn + kDescriptionWidth));
    for (CLI::Option* option : parser.get_options()) {
        option->description(Wrapped(option->get_description(), kDescriptionWidth));
    }
    // The filter accepts every subcommand, so the options of every nested app are wrapped too.
    for (CLI::App* group : parser.get_subcommands([](CLI::App*) { return true; })) {
        WrapDescriptions(*group);
    }
}

std::string HelpText(CLI::App& parser) {
    WrapDescriptions(parser);
    return parser.help();
}

// What was left over after the options: an option nobody knows, or an argument too many.
void RefuseLeftOvers(const CLI::App& parser) {
    std::vector<std::string> left = parser.remaining();
    // A "--" only ends the options and is no left-over, so it is removed before the check. Only
    // the first remaining word is named in the error.
    std::erase(left, "--");
    if (left.empty()) {
        return;
    }
    const std::string& first = left.front();
    // A word of two or more characters starting with '-' is taken for an option. A lone "-" or any
    // other word is an argument too many.
    if (first.size() > 1 && first[0] == '-') {
        throw CliError("unknown option '" + first + "'; see " + parser.get_name() + " --help");
    }
    throw CliError("unexpected argument '" + first + "'; see " + parser.get_name() + " --help");
}

// CLI11 words a missing value "--set: 1 required CODE>=V missing"; said plainly here.
std::string ParseErrorText(const CLI::App& parser, const CLI::ParseError& error) {
    const std::string text = error.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) == nullptr ||
        text.find(" missing") == std::string::npos) {
        return text;
    }
    // The option's name is the text before the first ':'. For example, "--set" from "--set: 1
    // required CODE>=V missing" gives "option --set needs a value (CODE>=V)". A name the parser
    // does not know leaves CLI11's text as it is.
    const std::string name = text.substr(0, text.find(':'));
    const CLI::Option* option = parser.get_option_no_throw(name);
    if (option == nullptr) {
        return text;
    }
    return "option " + name + " needs a value (" + option->get_type_name() + ")";
}

}  // namespace

std::string VersionLine() {
    return std::string(kProgramName) + " " + MIXTAL_VERSION;
}

std::optional<double> CommandLineNumber(std::string_view text) {
    // The en-US settings are used whatever settings the documents follow, so "." is always the
    // decimal point and thousands separators are not taken.
    return documents::ParseNumber(text, documents::EnUsRegionalSettings());
}

std::unique_ptr<CLI::App> CommandParser(const std::string& command,
                                        const std::string& description) {
    auto parser =
        std::make_unique<CLI::App>(description, std::string(kProgramName) + " " + command);
    // allow_extras makes CLI11 keep unknown options and extra arguments in remaining() instead of
    // failing, so RefuseLeftOvers can word them itself.
    parser->allow_extras();
    parser->get_formatter()->column_width(kHelpColumn);
    parser->get_formatter()->label("REQUIRED", "(required)");
    parser->set_help_flag("-h,--help", "Print this help and exit.");
    return parser;
}

CLI::Option* Repeatable(CLI::Option* option) {
    // TakeAll keeps every occurrence's value in order. allow_extra_args(false) lets each
    // occurrence take just one value, so a word after it is not swallowed.
    return option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)->allow_extra_args(false);
}

CLI::Option* LastCounts(CLI::Option* option) {
    return option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

std::string MessagePrefix(const CLI::App& parser) {
    return parser.get_name() + ": ";
}

std::optional<int> ParseCommand(CLI::App& parser, const std::vector<std::string>& arguments,
                                std::ostream& out, std::ostream& err) {
    // CLI11's parse of a vector takes the arguments last first, popping them from the back, hence
    // the reversed copy.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        parser.parse(reversed);
        RefuseLeftOvers(parser);
        return std::nullopt;
    } catch (const CLI::CallForHelp&) {
        out << HelpText(parser);
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out << HelpText(parser);
        return 0;
    } catch (const CLI::ParseError& error) {
        err << MessagePrefix(parser) << ParseErrorText(parser, error) << '\n';
    } catch (const CliError& error) {
        err << MessagePrefix(parser) << error.what() << '\n';
    }
    return kExitBadInput;
}

}  // namespace mixtal::cli

// SPDX-License-Identifier: Apache-2.0
// The conventions of the whole mixtal-cli program: --version and --help, every option of every
// command explained, "--opt=value", "--" and "-" for standard input, numbers read with "."
// whatever the regional settings, and `paths` failing with status 2 when the start fails.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>

#include "TestSupport.h"
#include "cli/CliError.h"
#include "cli/CommandLine.h"
#include "cli/MixtalCli.h"
#include "lp/NumberText.h"

namespace mixtal::cli {
namespace {

namespace fs = std::filesystem;
using mixtal::testing::ScopedEnv;
using mixtal::testing::ScopedHome;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Runs the program in-process through the MixtalCli helper, which feeds a string as standard input
// and captures the exit status and both output streams, so every test checks the command-line
// conventions against the same runner. Several tests solve the BLEND.MPS model under kModels with
// different argument spellings and compare each result with a reference run. OptionDescriptions
// turns each command's help into option/description pairs so the help can be checked against a
// fixed list. CommaLocale swaps the decimal separator the lp number reader uses for one scope and
// puts '.' back when it ends.
const fs::path kModels = fs::path(MIXTAL_SOURCE_DATA_DIR) / "models";

// Result of one run: the exit status plus everything the program wrote to its output and error
// streams.
struct CliRun {
    int status = 0;
    std::string out;
    std::string err;
};

// Passes in-memory streams in place of the process's own, so input is what a "-" model argument
// reads and nothing reaches the console; the default regional settings are en-US.
CliRun MixtalCli(const std::vector<std::string>& arguments, const std::string& input = {},
                 const documents::RegionalSettings& settings = documents::EnUsRegionalSettings()) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunMixtalCli(arguments, settings, in, out, err);
    return {status, out.str(), err.str()};
}

std::string ReadFile(const fs::path& file) {
    // Binary mode hands the model's bytes to standard input unchanged, so a "-" run sees exactly
    // what a file run reads.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Blend() {
    return (kModels / "BLEND.MPS").string();
}

// What the program does under a locale whose decimal separator is ",": model files may use it
// (as main sets it from the locale), documents follow the regional settings.
class CommaLocale {
  public:
    // The destructor restores '.', not whatever separator was set before, so tests assume '.' is
    // in effect outside this scope; copying is deleted so only one object can restore it.
    CommaLocale() { lp::SetDecimalSeparator(','); }
    ~CommaLocale() { lp::SetDecimalSeparator('.'); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
};

TEST(CommandLineTest, VersionAndHelpEndWithStatusZero) {
    const CliRun version = MixtalCli({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version line must equal VersionLine() and be "mixtal-cli" followed by three
    // dot-separated numbers, e.g. "mixtal-cli 1.4.0\n".
    EXPECT_EQ(version.out, VersionLine() + "\n");
    EXPECT_TRUE(std::regex_match(version.out, std::regex("mixtal-cli [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;

    const CliRun help = MixtalCli({"--help"});
    EXPECT_EQ(help.status, 0);
    // Each command must appear at the start of a line indented by two spaces, followed by spaces
    // and then description text, e.g. "\n  solve   Solve ...".
    for (const char* command : {"solve", "blend", "paths"}) {
        EXPECT_TRUE(
            std::regex_search(help.out, std::regex(std::string("\n  ") + command + " +\\S")))
            << command << "\n"
            << help.out;
    }
}

// Each option line of a command's help: "  --name [TYPE]   description", the description
// perhaps on the next line when the name is long.
std::map<std::string, std::string> OptionDescriptions(const std::string& help) {
    // Group 1 is the option name and group 2 the description after an optional value word; e.g. "
    // --set CODE>=V   Require a level" gives "--set" -> "Require a level". A "-h," prefix must
    // come directly before "--".
    std::map<std::string, std::string> options;
    std::istringstream lines(help);
    std::string pending;
    const std::regex optionLine("^ +(?:-h,)?(--[a-z-]+)[^ ]*(?: [^ ]+)? *(.*)$");
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, optionLine)) {
            // An empty description means a long name, so the name is kept and the next line that
            // is not itself an option line becomes its description, leading spaces included. Lines
            // matching nothing, such as the usage line, are ignored, and a name seen twice keeps
            // its last description.
            pending = match[2].str().empty() ? match[1].str() : std::string();
            options[match[1].str()] = match[2].str();
        } else if (!pending.empty()) {
            options[pending] = line;
            pending.clear();
        }
    }
    return options;
}

// Each command's help must list exactly these options, none missing and none extra, and the usage
// line must name the command.
TEST(CommandLineTest, EveryOptionOfEveryCommandIsExplainedInItsHelp) {
    const std::map<std::string, std::vector<std::string>> commands{
        {"solve",
         {"--help", "--grade", "--acre", "--set", "--then", "--max-grade", "--trace", "--json",
          "--design-temp", "--material-system", "--cap-salt-out"}},
        {"blend",
         {"--help", "--example", "--group", "--grade", "--acre", "--acres", "--language", "--print",
          "--max-batch", "--max-volume", "--density", "--metric", "--json", "--design-temp",
          "--material-system", "--cap-salt-out", "--sell", "--store", "--date"}},
        {"paths", {"--help"}},
        {"firms", {"--help", "--example", "--json"}},
        {"tickets",
         {"--help", "--example", "--json", "--from", "--to", "--customer", "--store", "--reprint",
          "--print", "--void", "--reason"}},
        {"tonnage", {"--help", "--example", "--year", "--period", "--state", "--json", "--csv"}},
        {"items", {"--help", "--example", "--export", "--import-costs", "--dry-run"}},
    };
    for (const auto& [command, expected] : commands) {
        const CliRun help = MixtalCli({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_THAT(help.out, HasSubstr("Usage: mixtal-cli " + command)) << command;
        const std::map<std::string, std::string> options = OptionDescriptions(help.out);
        std::vector<std::string> listed;
        for (const auto& [option, description] : options) {
            listed.push_back(option);
            // Wrapped descriptions keep their indentation, so these ten characters include the
            // leading spaces of a continuation line.
            EXPECT_GT(description.size(), 10u) << command << " " << option << ":\n" << help.out;
        }
        // The map keys are unique, so an option listed twice in the help counts once here.
        EXPECT_THAT(listed, ::testing::UnorderedElementsAreArray(expected)) << help.out;
    }
}

// The same request written by each convention gives the same answer.
TEST(CommandLineTest, OptionFormsAndStandardInputGiveTheSameSolve) {
    const std::string model = ReadFile(Blend());
    // Reference run with the model as a file argument and "--set" as a separate word; a goal of 12
    // shows up as level 0.12 in the JSON.
    const CliRun reference = MixtalCli({"solve", Blend(), "--set", "N>=12", "--json"});
    // ASSERT stops the test here, so the loop never compares against a failed reference.
    ASSERT_EQ(reference.status, kExitSolved) << reference.err;
    ASSERT_THAT(reference.out,
                HasSubstr("\"code\": \"N\", \"name\": \"Nitrogen\", \"level\": 0.12"));

    const struct {
        const char* name;
        std::vector<std::string> arguments;
        // Only the "-" forms get the model text as input; the others get empty input, so a form
        // that read standard input by mistake would not solve.
        bool modelOnStandardInput;
    } forms[] = {
        {"--opt=value", {"solve", Blend(), "--set=N>=12", "--json"}, false},
        {"options first", {"solve", "--json", "--set", "N>=12", Blend()}, false},
        {"-- before the model", {"solve", "--json", "--set=N>=12", "--", Blend()}, false},
        {"-- before the command", {"--", "solve", Blend(), "--set=N>=12", "--json"}, false},
        {"- for standard input", {"solve", "-", "--set=N>=12", "--json"}, true},
        {"- after --", {"solve", "--set", "N>=12", "--json", "--", "-"}, true},
    };
    // "--" ends option parsing, so a path or "-" after it is taken as the model even when it
    // follows the options.
    for (const auto& form : forms) {
        const CliRun run = MixtalCli(form.arguments, form.modelOnStandardInput ? model : "");
        EXPECT_EQ(run.status, kExitSolved) << form.name << ": " << run.err;
        EXPECT_EQ(run.out, reference.out) << form.name;
    }
}

TEST(CommandLineTest, AModelOnStandardInputIsCheckedAsAFileIs) {
    const CliRun bad = MixtalCli({"solve", "-"},
                                 "ROWS\n G  N\nCOLUMNS\n    UREA      N          0.46\n"
                                 "    UREA      COST       abc\nENDATA\n");
    EXPECT_EQ(bad.status, kExitBadInput);
    EXPECT_THAT(bad.err, StartsWith("mixtal-cli solve: standard input: line 5: 'abc'"));
    // The error must be a single line, with nothing written to standard output.
    EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
    EXPECT_EQ(bad.out, "");

    // Empty input is also refused as bad input rather than treated as an empty model.
    const CliRun empty = MixtalCli({"solve", "-"}, "");
    EXPECT_EQ(empty.status, kExitBadInput) << empty.out;
    EXPECT_THAT(empty.err, StartsWith("mixtal-cli solve: standard input: "));
}

TEST(CommandLineTest, NumbersAreReadWithAPointWhateverTheRegionalSettings) {
    const struct {
        const char* name;
        documents::RegionalSettings settings;
        bool commaLocale;
    } regions[] = {
        {"C", documents::EnUsRegionalSettings(), false},
        {"de_DE", documents::DeDeRegionalSettings(), true},
    };
    for (const auto& region : regions) {
        // In the de_DE region CommaLocale is also in force; the optional ends each iteration and
        // restores '.', so the next region starts clean.
        std::optional<CommaLocale> comma;
        if (region.commaLocale) {
            comma.emplace();
        }
        // "N>=12.5" must be read with the point in both regions and gives level 0.125 in the JSON.
        const CliRun point =
            MixtalCli({"solve", Blend(), "--set", "N>=12.5", "--json"}, "", region.settings);
        EXPECT_EQ(point.status, kExitSolved) << region.name << ": " << point.err;
        EXPECT_THAT(point.out,
                    HasSubstr("\"code\": \"N\", \"name\": \"Nitrogen\", \"level\": 0.125"))
            << region.name;

        // Every option that takes a number refuses a comma, each with the message of its own value
        // type: a plain number, a temperature or a grade percentage.
        const struct {
            std::vector<std::string> arguments;
            const char* refused;
        } commas[] = {
            {{"solve", Blend(), "--set", "N>=12,5"}, "'12,5' is not a valid floating point value"},
            {{"solve", Blend(), "--then", "N>=12,5"}, "'12,5' is not a valid floating point value"},
            {{"solve", Blend(), "--design-temp", "32,5"}, "'32,5' is not a temperature"},
            {{"blend", "--group", "BLEND", "--grade", "10,5-10-10"}, "'10,5' is not a percentage"},
            {{"blend", "--group", "BLEND", "--grade", "1-1-1", "--acres", "2,5"},
             "'2,5' is not a valid floating point value"},
        };
        for (const auto& test : commas) {
            const CliRun run = MixtalCli(test.arguments, "", region.settings);
            EXPECT_EQ(run.status, kExitBadInput) << region.name << ": " << test.refused;
            EXPECT_THAT(run.err, HasSubstr(test.refused)) << region.name;
        }
    }
}

TEST(CommandLineTest, PathsEndsWithStatusTwoWhenTheStartFails) {
    // MIXTAL_DATA_DIR points at a folder under the scoped home that is never created, so the
    // program's start cannot find its data.
    ScopedHome home;
    ScopedEnv noData{"MIXTAL_DATA_DIR", (home.Path() / "no-such-folder").string()};
    const CliRun run = MixtalCli({"paths"});
    EXPECT_EQ(run.status, kExitBadInput);
    // The paths report is still printed to standard output, then the start failure is reported on
    // the error stream with the command name and a bad-input status.
    EXPECT_THAT(run.out, HasSubstr("AppPath"));
    EXPECT_THAT(run.err, StartsWith("mixtal-cli paths: "));
}

TEST(CommandLineTest, UnknownCommandsAndOptionsEndWithOneLineAndStatusTwo) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"frob"}, "mixtal-cli: unknown command 'frob'"},
        {{"--frob"}, "mixtal-cli: unknown option '--frob'"},
        {{"solve", Blend(), "--fast"}, "mixtal-cli solve: unknown option '--fast'"},
        {{"solve", Blend(), "--set"}, "mixtal-cli solve: option --set needs a value (CODE>=V)"},
        {{"solve", Blend(), "--grade", "--acre"}, "mixtal-cli solve: give --grade or --acre"},
        {{"paths", "extra"}, "mixtal-cli paths: unexpected argument 'extra'"},
        {{"blend", "--group"}, "mixtal-cli blend: option --group needs a value (NAME)"},
    };
    for (const auto& test : cases) {
        const CliRun run = MixtalCli(test.arguments);
        EXPECT_EQ(run.status, kExitBadInput) << test.message;
        EXPECT_THAT(run.err, StartsWith(test.message));
        // Each refusal is exactly one line on the error stream, and nothing is written to standard
        // output.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "") << test.message;
    }
    // With no arguments at all, the usage text goes to the error stream and the run ends with the
    // bad-input status.
    const CliRun nothing = MixtalCli({});
    EXPECT_EQ(nothing.status, kExitBadInput);
    EXPECT_THAT(nothing.err, HasSubstr("Usage: mixtal-cli"));
}

}  // namespace
}  // namespace mixtal::cli

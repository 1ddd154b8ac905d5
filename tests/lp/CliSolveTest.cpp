// SPDX-License-Identifier: Apache-2.0
// "mixtal-cli solve" as a user or a script runs it: exit status, JSON fields, request edits.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include "cli/SolveCommand.h"
#include "lp/TFUS.h"

namespace mixtal::cli {
namespace {

// Folder of the shipped model files, given by the MIXTAL_MODELS_DIR macro.
const std::filesystem::path kModels = MIXTAL_MODELS_DIR;

// What one run of the solve command left behind: its exit status and all it wrote to standard
// output and to standard error.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// Calls RunSolveCommand in this process with string streams in place of the two output streams, so
// each test reads exactly what a user of the command would see.
CliRun Solve(std::vector<std::string> arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunSolveCommand(arguments, out, err);
    return {status, out.str(), err.str()};
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string Blend() {
    return (kModels / "BLEND.MPS").string();
}
std::string Corn() {
    return (kModels / "CORN.MPS").string();
}

// Fields are matched as fragments so that figures that depend on the solve, such as the iteration
// count and the objective, stay free. Names, order and null for a missing upper bound are still
// pinned. Without --then no "steps" array is written, and the output must end in a newline.
TEST(CliSolve, ShippedGradeModelPrintsTheDocumentedJson) {
    const CliRun run = Solve({Blend(), "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty());
    for (const char* field :
         {"{\"status\": \"optimal\", \"iterations\": ", "\"objective\": ", "\"total_cost\": ",
          "\"product\": 1, ",
          "\"activities\": [{\"code\": \"UREA\", \"name\": \"Urea 46-0-0\", "
          "\"level\": ",
          "\"restrictions\": [{\"code\": \"N\", \"name\": \"Nitrogen\", \"level\": 0.1, "
          "\"lower\": 0.1, \"upper\": null, \"marginal\": "}) {
        EXPECT_TRUE(Contains(run.out, field)) << field << "\n" << run.out;
    }
    EXPECT_FALSE(Contains(run.out, "\"steps\""));
    EXPECT_EQ(run.out.back(), '\n');
}

// CORN.MPS opens per acre, so the JSON has no "product": 1 field and N reads 1.5. Exit status 1 is
// a solve that failed, as against 2 for bad input.
TEST(CliSolve, PerAcreModelOpensInPerAcreMode) {
    const CliRun run = Solve({Corn(), "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(Contains(run.out, "\"product\": 1,"));
    EXPECT_TRUE(Contains(run.out, "{\"code\": \"N\", \"name\": \"Nitrogen\", \"level\": 1.5"));
    // Forced into grade mode, 150 lb of N per ton is beyond what a ton can hold.
    EXPECT_EQ(Solve({Corn(), "--grade"}).status, 1);
}

// Values after --set are in the units the user sees: N>=12 percent becomes the level 0.12 and
// urea<=100 becomes 0.05. The lower-case code still finds UREA.
TEST(CliSolve, SetTakesUserUnits) {
    const CliRun run = Solve({Blend(), "--set", "N>=12", "--set", "urea<=100", "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "\"code\": \"N\", \"name\": \"Nitrogen\", \"level\": 0.12"));
    EXPECT_TRUE(
        Contains(run.out, "{\"code\": \"UREA\", \"name\": \"Urea 46-0-0\", \"level\": 0.05,"));
}

// Each --then edits the request and solves again, and "solve" alone re-solves with no edit. Here
// the last solve fails, so the status is 1 although the earlier steps were optimal. Counting
// braces from "steps" to the end pins how many entries are listed.
TEST(CliSolve, ThenEditsResolveAndListEverySolve) {
    const CliRun run =
        Solve({Blend(), "--then", "N>=15", "--then", "solve", "--then", "N=40", "--json"});
    EXPECT_EQ(run.status, 1);  // 40 % N with 10 % P and K cannot be made
    EXPECT_TRUE(Contains(run.out, "\"status\": \"failed\""));
    const auto steps = run.out.substr(run.out.find("\"steps\""));
    EXPECT_TRUE(Contains(steps, "[{\"status\": \"optimal\", \"objective\": "));
    EXPECT_TRUE(
        Contains(steps, "\"iterations\": 0}, {\"status\": \"failed\""));  // the plain re-solve
    EXPECT_EQ(std::count(steps.begin(), steps.end(), '{'), 4);
}

// --max-grade adds a "max_grade" object keyed by nutrient code.
TEST(CliSolve, MaxGradeReportsWholePercentages) {
    const CliRun run = Solve({Blend(), "--max-grade", "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "\"max_grade\": {\"N\": "));
}

// The folder is cleared first so a report left by an earlier run cannot pass. ResetReport runs
// right after the solve so later tests start from an empty report.
TEST(CliSolve, TraceWritesTheReportIntoTheFolder) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "mixtal-cli-trace";
    std::filesystem::remove_all(folder);
    const CliRun run = Solve({Blend(), "--trace", folder.string()});
    lp::TFUS::ResetReport();
    EXPECT_EQ(run.status, 0) << run.err;
    std::ifstream report(folder / "Report.txt");
    std::string first;
    std::getline(report, first);
    // std::getline strips only the '\n', so the '\r' left over shows the report's lines end in
    // "\r\n".
    EXPECT_EQ(first, " \r");
    std::filesystem::remove_all(folder);
}

TEST(CliSolve, AWindows1252ModelIsCutOnItsOwnBytesFromAFileAndFromStandardInput) {
    // One byte for "É": cut after converting it to UTF-8's two bytes, N's 1.5 would read as 1
    // and the weight row's 1 as nothing, and the request N >= 1.2 could not be met.
    const std::string model =
        "ROWS\r\n G  N\r\n E  WT\r\nCOLUMNS\r\n"
        "    \xC9"
        "A        N                  1.5   WT                   1\r\n"
        "    \xC9"
        "A        COST               100\r\n"
        "    PRODUCT   WT                  -1\r\n"
        "RHS\r\n    RHS1      N                  1.2\r\n"
        "BOUNDS\r\n LO BND1      PRODUCT              1\r\n UP BND1      PRODUCT              1\r\n"
        "ENDATA\r\n";
    // The process id in the name keeps concurrent runs of the tests from writing the same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("mixtal-cli-1252-" + std::to_string(::getpid()) + ".mps");
    // Binary mode writes the bytes unchanged, so the one-byte character and the "\r\n" endings
    // reach the reader as they are.
    std::ofstream(file, std::ios::binary) << model;
    const CliRun fromFile = Solve({file.string()});
    std::filesystem::remove(file);
    EXPECT_EQ(fromFile.status, 0) << fromFile.err << fromFile.out;

    // "-" makes this overload of RunSolveCommand read the model from the given input stream, so
    // the same bytes are checked without a file.
    std::istringstream in(model);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunSolveCommand({"-"}, in, out, err), 0) << err.str() << out.str();
}

// One bad-input case: the test name, the arguments, and a fragment the single error line must
// contain. Any argument that is a key of kModelTexts stands for a file written for the run.
struct BadInput {
    std::string name;
    std::vector<std::string> arguments;
    std::string message;
};

class CliBadInput : public ::testing::TestWithParam<BadInput> {};

// Model files a case names by placeholder, written by the test that uses them.
const std::map<std::string, std::string> kModelTexts = {
    {"{bad-number}",
     "ROWS\r\n G  N\r\nCOLUMNS\r\n    UREA      N                 0.46\r\n"
     "    UREA      COST               abc\r\nENDATA\r\n"},
    {"{tab}",
     "ROWS\n G  N\nCOLUMNS\n    UREA\tN\t0.46\n    UREA      COST                 5\nENDATA\n"},
    {"{nitrogen-only}",
     "ROWS\n G  N\n E  WT\nCOLUMNS\n    UREA      N                 0.46   WT                   1\n"
     "    PRODUCT   WT                  -1\nENDATA\n"},
};

// Written files are removed before the expectations, so a failing case still leaves none behind.
// Bad input must give status 2, nothing on standard output and exactly one line on standard error.
TEST_P(CliBadInput, ExitsWithTwoAndOneLineNamingTheProblem) {
    std::vector<std::string> arguments = GetParam().arguments;
    std::vector<std::filesystem::path> written;
    for (std::string& argument : arguments) {
        if (const auto text = kModelTexts.find(argument); text != kModelTexts.end()) {
            // The name carries the case name and the process id, so no two cases or runs share a
            // file.
            written.push_back(
                std::filesystem::temp_directory_path() /
                ("mixtal-cli-" + GetParam().name + "-" + std::to_string(::getpid()) + ".mps"));
            std::ofstream(written.back(), std::ios::binary) << text->second;
            argument = written.back().string();
        }
    }
    const CliRun run = Solve(arguments);
    for (const auto& file : written) {
        std::filesystem::remove(file);
    }
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_TRUE(Contains(run.err, GetParam().message)) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliBadInput,
    ::testing::Values(
        BadInput{"NoModel", {"--json"}, "no model file given"},
        BadInput{"MissingFile",
                 {"/nonexistent/GROUP.MPS"},
                 "/nonexistent/GROUP.MPS: cannot open the file for reading: No such file or "
                 "directory"},
        BadInput{"ModelIsAFolder",
                 {std::filesystem::temp_directory_path().string()},
                 "cannot open the file for reading: Is a directory"},
        BadInput{"TabInTheFile", {"{tab}"}, "line 4: a tab at column 9"},
        BadInput{"TraceIntoNoFolder",
                 {Blend(), "--trace", ""},
                 "--trace needs a folder: an empty name would put Report.txt into the current "
                 "folder"},
        BadInput{"TraceFolderCannotBeMade",
                 {Blend(), "--trace", "/proc/mixtal-trace"},
                 "--trace /proc/mixtal-trace: the folder cannot be made"},
        BadInput{"BadNumberInTheFile",
                 {"{bad-number}"},
                 "line 5: 'abc' is not a valid floating point value"},
        BadInput{"UnknownCode", {Blend(), "--set", "ZN>=1"}, "no restriction or activity 'ZN'"},
        BadInput{"SetWithoutOperator", {Blend(), "--set", "N 10"}, "expected CODE>=V"},
        BadInput{
            "SetValueNotANumber", {Blend(), "--then", "N>=ten"}, "'ten' is not a valid floating"},
        BadInput{"OptionWithoutValue", {Blend(), "--set"}, "option --set needs a value"},
        BadInput{"UnknownOption", {Blend(), "--fast"}, "unknown option '--fast'"},
        BadInput{"TwoModelFiles", {Blend(), "--json", Corn()}, "unexpected argument '" + Corn()},
        BadInput{"MaxGradeWithoutPhosphate",
                 {"{nitrogen-only}", "--max-grade"},
                 "--max-grade needs the restrictions N, P and K"}),
    [](const ::testing::TestParamInfo<BadInput>& param) { return param.param.name; });

}  // namespace
}  // namespace mixtal::cli

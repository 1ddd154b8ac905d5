// SPDX-License-Identifier: Apache-2.0
// The command line's account of a blend beyond its documents: "solve" rates and caps a fluid
// grade at a design temperature, "blend" does the same before it prints the documents and
// explains a blend it cannot make; bad options end with one line and status 2.

#include <filesystem>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/BlendCommand.h"
#include "cli/CliError.h"
#include "cli/SolveCommand.h"
#include "TestHome.h"

namespace mixtal::cli {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Runs the solve and blend command-line entry points in-process, with standard output and error
// captured in string streams, so each test can check the exit status and the printed text. Solve
// is given a group file path under the example groups. Blend is given group names, which the
// fixture copies into a test home first. The tests cover JSON and text salt-out reports, one-line
// errors for bad options, and the diagnosis of a request that cannot be met.
const std::filesystem::path kGroups =
    std::filesystem::path(MIXTAL_SOURCE_DATA_DIR) / "example" / "groups";

// The result of one in-process run: the exit status plus everything written to out and err.
struct CliRun {
    int status = 0;
    std::string out;
    std::string err;
};

CliRun Solve(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunSolveCommand(arguments, out, err);
    return {status, out.str(), err.str()};
}

CliRun Blend(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    // Blend also takes regional settings; en-US is passed, and the expected figures below are
    // written in that form.
    const int status = RunBlendCommand(arguments, documents::EnUsRegionalSettings(), out, err);
    return {status, out.str(), err.str()};
}

std::string Fluid() {
    return (kGroups / "FLUID.MPS").string();
}

TEST(InsightCliTest, SolveRatesAndCapsAFluidGrade) {
    // In the JSON, levels are fractions, so 9 percent N shows as 0.09. The strongest grade,
    // 7.755-15.51-7.755, keeps the 1:2:1 ratio of 9-18-9.
    const CliRun rated = Solve({Fluid(), "--design-temp", "32", "--json"});
    EXPECT_EQ(rated.status, kExitSolved) << rated.err;
    EXPECT_THAT(rated.out,
                HasSubstr("\"salt_out\": {\"grade\": [9, 18, 9], \"material_system\": \"55% Poly "
                          "UAN\", \"design_temperature\": 32, \"temperature\": 55.15"));
    EXPECT_THAT(rated.out, HasSubstr("\"flagged\": true, \"strongest\": [7.755, 15.51, 7.755], "
                                     "\"capped\": false"));
    EXPECT_THAT(rated.out, HasSubstr("\"restrictions\": [{\"code\": \"N\", \"name\": \"Nitrogen\", "
                                     "\"level\": 0.09"));

    // With the cap, the request is solved at 7.755 percent N, so the N level reads 0.07755 instead
    // of 0.09.
    const CliRun capped = Solve({Fluid(), "--design-temp", "32", "--cap-salt-out", "--json"});
    EXPECT_EQ(capped.status, kExitSolved) << capped.err;
    EXPECT_THAT(capped.out, HasSubstr("\"capped\": true"));
    // Solved at the capped grade: the N row asks for and holds 7.755 percent.
    EXPECT_THAT(capped.out, HasSubstr("{\"code\": \"N\", \"name\": \"Nitrogen\", \"level\": "
                                      "0.07755"));
    EXPECT_THAT(capped.out, HasSubstr("\"nutrient_costs\": "));

    // At 70 F the grade stays in solution, so --cap-salt-out has nothing to cap and "capped" never
    // appears in the text.
    const CliRun text = Solve({Fluid(), "--design-temp", "70", "--cap-salt-out"});
    EXPECT_EQ(text.status, kExitSolved);
    EXPECT_THAT(text.out, HasSubstr("Salt-out: 9-18-9 salts out at 55 F: it stays in solution at "
                                    "the design temperature of 70 F\n"));
    EXPECT_THAT(text.out, Not(HasSubstr("capped")));

    // The material system is chosen by the value 2 and reported by its name.
    const CliRun system =
        Solve({Fluid(), "--design-temp", "40", "--material-system", "2", "--json"});
    EXPECT_THAT(system.out, HasSubstr("\"material_system\": \"No Poly UAN\""));
}

TEST(InsightCliTest, BadFluidOptionsEndWithOneLine) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{Fluid(), "--design-temp", "cold"}, "--design-temp 'cold' is not a temperature"},
        {{Fluid(), "--design-temp"}, "option --design-temp needs a value"},
        {{Fluid(), "--cap-salt-out"}, "--cap-salt-out and --material-system need --design-temp"},
        {{Fluid(), "--design-temp", "32", "--material-system", "Dry"},
         "expected a system with a salt-out model"},
        {{(kGroups / "CORN.MPS").string(), "--design-temp", "32"},
         "--design-temp rates a grade request"},
    };
    // Each bad option must end with the bad-input status, its message, and exactly one newline on
    // err, so the error is a single line.
    for (const auto& c : cases) {
        const CliRun run = Solve(c.arguments);
        EXPECT_EQ(run.status, kExitBadInput) << c.message;
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

class InsightBlendTest : public ::testing::Test {
  protected:
    // Both groups are copied before each test so that --group FLUID and --group BLEND can be
    // found.
    void SetUp() override {
        home.CopyExampleGroup("FLUID");
        home.CopyExampleGroup("BLEND");
    }
    testing::TestHome home;
};

TEST_F(InsightBlendTest, BlendCapsAFluidGradeBeforeItsDocuments) {
    const CliRun run =
        Blend({"--group", "FLUID", "--grade", "9-18-9", "--design-temp", "32", "--cap-salt-out"});
    EXPECT_EQ(run.status, kExitSolved) << run.err;
    EXPECT_THAT(run.out, HasSubstr("---- Salt-out ----\nSalt-out: 9-18-9 salts out at 55 F, above "
                                   "the design temperature of 32 F"));
    // The text report rounds the capped grade to two decimals, where the JSON gave 7.755.
    EXPECT_THAT(run.out, HasSubstr("Grade request capped to 7.75-15.51-7.75\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("Solve Failed!")));
}

TEST_F(InsightBlendTest, BlendExplainsABlendItCannotMake) {
    // 50 percent N is beyond the 46 percent the BLEND materials can reach, so the run ends with
    // the failed status and prints both a text and a JSON diagnosis.
    const CliRun run = Blend({"--group", "BLEND", "--grade", "50-10-10"});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_THAT(run.out, HasSubstr("Solve Failed!"));
    EXPECT_THAT(run.out, HasSubstr("---- Diagnosis ----\nN 50 percent is out of reach of the "
                                   "group's materials: the most N possible is 46 percent"));
    EXPECT_THAT(run.out, HasSubstr("{\"diagnosis\": {\"status\": \"requests_conflict\""));
}

}  // namespace
}  // namespace mixtal::cli

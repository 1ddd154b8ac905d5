// SPDX-License-Identifier: Apache-2.0
// The trace and solution report, and "Report.txt".

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lp/LpErrors.h"
#include "lp/NumberText.h"
#include "lp/TMPS.h"
#include "support/ModelText.h"

namespace mixtal::lp {
namespace {

// Per-acre with nothing asked: solved without a pivot.
const char* const kIdleModel = R"mps(
ROWS
 G  N
 E  WT
COLUMNS
    UREA      N                 0.46   WT                   1
    UREA      COST             25000
    PRODUCT   WT                  -1
BOUNDS
 UP BND1      PRODUCT           1000
ENDATA
)mps";

// PRODUCT is fixed at 1 by equal LO and UP bounds; N and K each need at least 0.10; FILLER carries
// only weight and cost.
const char* const kGradeModel = R"mps(
ROWS
 G  N
 G  K
 E  WT
COLUMNS
    UREA      N                 0.46   WT                   1
    UREA      COST               560
    MOP       K                  0.6   WT                   1
    MOP       COST               430
    FILLER    WT                   1   COST                25
    PRODUCT   WT                  -1
RHS
    RHS1      N                 0.10
    RHS1      K                 0.10
BOUNDS
 LO BND1      PRODUCT              1
 UP BND1      PRODUCT              1
ENDATA
)mps";

class Report : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random seed and the test name make the folder distinct for each test, so leftovers
        // from one test never reach another.
        folder_ =
            std::filesystem::temp_directory_path() /
            ("mixtal-report-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        // The report lines, folder and trace switch are shared statics on TFUS, so each test
        // resets them when it starts and again when it ends.
        TFUS::ResetReport();
        TFUS::SetReportFolder(folder_);
        TFUS::SetTrace(true);
    }
    void TearDown() override {
        TFUS::ResetReport();
        TFUS::SetReportFolder({});
        std::filesystem::remove_all(folder_);
    }
    // Read in binary so the CR LF line ends stay as written.
    std::string FileText() const {
        std::ifstream in(folder_ / "Report.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Counts report lines that start with the prefix, using rfind at position 0 as a starts-with
    // test.
    static long Count(const std::string& prefix) {
        const auto& lines = TFUS::ReportLines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }
    std::filesystem::path folder_;
};

// Right-aligns a value in the 14-column field the report uses for numbers.
std::string Field(const std::string& text) {
    return PadLeft(text, 14);
}

TEST_F(Report, FirstSolveWithoutPivotWritesTheFinalBlockAndBothParts) {
    TMPS model;
    testing::ReadModel(model, kIdleModel);
    model.SetProblem("BLEND");
    ASSERT_TRUE(model.Solve());
    const std::string zero = "   Zero       ";
    const std::string level = "      Zero    ";
    const std::string infinity = "    Infinity  ";
    const std::vector<std::string> expected = {
        " ",
        "",
        "Material Group Name: BLEND",
        "",
        "Iteration # =>0       ",
        " Final Matrix",
        "",
        "",
        "Restriction Name  Lower Bound      Level        Upper Bound   Marginal ",
        "UREA            " + zero + ">" + level + ">" + infinity + " " + Field("12.5"),
        "PRODUCT         " + zero + ">" + level + ">" + Field("1000") + " " + zero,
        "",
        "",
        "",
        " Activity Name    Lower Bound      Level        Upper Bound   Marginal ",
        "N               " + zero + ">" + level + ">" + infinity + " " + Field("0"),
        "WT              " + zero + ">" + level + ">" + Field("0") + " " + Field("0"),
    };
    EXPECT_EQ(TFUS::ReportLines(), expected);
    // A row is a 16-column name, then four 14-column fields with a one-character separator between
    // each: 16 + 14 + 3 × 15 = 75.
    EXPECT_EQ(expected[9].size(), 75u);
    std::string file;
    for (const std::string& line : expected) {
        // The file holds the same lines, each ended by CR LF.
        file += line + "\r\n";
    }
    EXPECT_EQ(FileText(), file);
}

TEST_F(Report, EveryPivotAddsATableauAndABlock) {
    TMPS model;
    testing::ReadModel(model, kGradeModel);
    ASSERT_TRUE(model.Solve());
    // Iteration counts the pivots of the solve.
    const long pivots = model.Iteration;
    ASSERT_GE(pivots, 2);
    // Each pivot writes one "Row: " line and one tableau header that starts with ten spaces.
    EXPECT_EQ(Count("Row: "), pivots);
    EXPECT_EQ(Count("          "), pivots);  // tableau headers
    EXPECT_EQ(Count(" Final Matrix"), 1);
    const auto& lines = TFUS::ReportLines();
    // The first tableau: the restrictions as headers, one row per activity.
    EXPECT_EQ(lines[1], "           _N      _K     _WT     ");
    EXPECT_EQ(lines[2], "UREA      0.4600  0.0000  1.0000");
    EXPECT_EQ(lines[5], "PRODUCT   0.0000  0.0000 -1.0000");
    // The first dual step of a fresh grade model takes the weight row, short by the whole product.
    const auto firstBlock = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("Row: ", 0) == 0;
    });
    ASSERT_NE(firstBlock, lines.end());
    // The first pivot's line ends with the column key "_WT", and the iteration line just before it
    // reads 1.
    EXPECT_EQ(firstBlock->substr(firstBlock->find("Col: ")), "Col: _WT");
    EXPECT_EQ(*(firstBlock - 1), "Iteration # =>1       ");
}

TEST_F(Report, SecondSolveAddsToTheSameReport) {
    TMPS model;
    testing::ReadModel(model, kIdleModel);
    ASSERT_TRUE(model.Solve());
    const std::string first = FileText();
    ASSERT_TRUE(model.Solve());
    const std::string second = FileText();
    // The first solve's file must be an unchanged prefix of the second, so a second solve appends
    // and never rewrites.
    EXPECT_EQ(second.substr(0, first.size()), first);
    EXPECT_GT(second.size(), first.size());
    EXPECT_EQ(Count(" Final Matrix"), 2);
}

TEST_F(Report, SwitchOffWritesNothing) {
    TFUS::SetTrace(false);
    TMPS model;
    testing::ReadModel(model, kGradeModel);
    ASSERT_TRUE(model.Solve());
    // With the trace off, the report holds only its opening " " line and no file is created.
    EXPECT_EQ(TFUS::ReportLines(), std::vector<std::string>{" "});
    EXPECT_FALSE(std::filesystem::exists(folder_ / "Report.txt"));
}

TEST_F(Report, UnwritableFolderReachesTheCallerAfterTheSolve) {
    TFUS::SetReportFolder(folder_ / "missing" / "deeper");
    TMPS model;
    testing::ReadModel(model, kGradeModel);
    // The write error comes out of Solve only after the model is solved, so the result is kept.
    EXPECT_THROW(model.Solve(), FileError);
    EXPECT_TRUE(model.IsSolved());
}

TEST_F(Report, NumbersUseTheRegionalSeparator) {
    SetDecimalSeparator(',');
    TMPS model;
    testing::ReadModel(model, kIdleModel);
    model.Solve();
    SetDecimalSeparator('.');
    // Column 61 starts the marginal field, 16 + 3 × 15 = 61, and that field must use the comma.
    EXPECT_EQ(TFUS::ReportLines()[9].substr(61), Field("12,5"));
}

}  // namespace
}  // namespace mixtal::lp

// SPDX-License-Identifier: Apache-2.0
// Solving small blends whose answers can be worked out by hand, and the solver's edge cases.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lp/LpErrors.h"
#include "lp/TMPS.h"
#include "support/GlpkOracle.h"
#include "support/ModelText.h"

namespace mixtal::lp {
namespace {

using testing::Lines;
using testing::ReadModel;

// Model fragments are joined into whole models. N, P and K are "at least" rows, WT is an equality
// row, and COST and PRICE are N rows, which carry no limit.
const std::string kRows = R"mps(
NAME          BLEND
ROWS
 G  N
 G  P
 G  K
 E  WT
 N  COST
 N  PRICE
)mps";

// Each material puts weight 1 in WT and PRODUCT puts -1, so the WT row holds the materials' total
// weight equal to the product's amount.
const std::string kColumns = R"mps(
COLUMNS
    UREA      N                 0.46   WT                   1
    UREA      COST               560
    DAP       N                 0.18   P                 0.46
    DAP       WT                   1   COST               720
    MOP       K                  0.6   WT                   1
    MOP       COST               430
    FILLER    WT                   1   COST                25
    PRODUCT   WT                  -1
)mps";

// With the product fixed at one unit, each nutrient row at 0.10 asks for at least 10% of N, P and
// K.
const std::string kRhs101010 = R"mps(
RHS
    RHS1      N                 0.10
    RHS1      P                 0.10
    RHS1      K                 0.10
)mps";

// The end of a grade-mode model: the product fixed at one unit.
const std::string kGradeEnd = R"mps(
BOUNDS
 LO BND1      PRODUCT              1
 UP BND1      PRODUCT              1
ENDATA
)mps";

// Built once and shared by the table and GradeModel, so the 10-10-10 grade model is the same text
// in both places.
const std::string kGrade101010 = kRhs101010 + kGradeEnd;

// The expected result of one table model. When solved is false, objective and levels are not read,
// and only the codes listed in levels are checked.
struct SolveCase {
    std::string name;
    std::string model;
    bool solved;
    double objective;
    std::map<std::string, double> levels;
};

// Later tests reuse entries by index: [3] is the fixed-urea model, [6] the chloride-limited credit
// and [9] the model that asks for nothing, so reordering this table changes those tests.
// Objectives are the cost divided by 2000. For the 10-10-10 blend, 0.1323·560 + 0.2174·720 +
// 0.1667·430 + 0.4836·25 ≈ 314.38, and 314.38/2000 ≈ 0.15719.
const SolveCase kSolveCases[] = {
    {"Grade101010",
     kRows + kColumns + kGrade101010,
     true,
     0.15719045368620035,
     {{"UREA", 0.13232514177693763},
      {"DAP", 0.21739130434782608},
      {"MOP", 0.16666666666666669},
      {"FILLER", 0.48361688720856966},
      {"PRODUCT", 1}}},
    {"Grade303030CannotBeMade",
     kRows + kColumns + R"mps(
RHS
    RHS1      N                 0.30
    RHS1      P                 0.30
    RHS1      K                 0.30
)mps" + kGradeEnd,
     false,
     0,
     {}},
    {"PerAcre",
     kRows + kColumns + R"mps(
RHS
    RHS1      N                  1.2
    RHS1      P                  0.5
    RHS1      K                  0.6
BOUNDS
 UP BND1      PRODUCT           1000
ENDATA
)mps",
     true,
     1.2176465028355388,
     {{"UREA", 2.1833648393194705},
      {"DAP", 1.0869565217391304},
      {"MOP", 1},
      {"FILLER", 0},
      {"PRODUCT", 4.270321361058601}}},
    {"FixedUreaTakesNitrogenFromDap",
     kRows + kColumns + kRhs101010 + R"mps(
BOUNDS
 LO BND1      PRODUCT              1
 UP BND1      PRODUCT              1
 FX BND1      UREA              0.05
ENDATA
)mps",
     true,
     0.2082777777777778,
     {{"UREA", 0.05},
      {"DAP", 0.42777777777777787},
      {"MOP", 0.16666666666666669},
      {"FILLER", 0.35555555555555546}}},
    {"EqualRow",
     R"mps(
ROWS
 G  N
 G  P
 E  K
 E  WT
)mps" + kColumns +
         R"mps(
RHS
    RHS1      N                 0.10
    RHS1      P                 0.10
    RHS1      K                 0.12
)mps" + kGradeEnd,
     true,
     0.1639404536862004,
     {{"MOP", 0.2}, {"FILLER", 0.4502835538752362}}},
    {"RangedRowAtItsLowerEnd",
     R"mps(
ROWS
 G  N
 G  P
 L  K
 E  WT
)mps" + kColumns +
         R"mps(
RHS
    RHS1      N                 0.10
    RHS1      P                 0.10
    RHS1      K                 0.12
RANGES
    RANGE1    K                -0.02
)mps" + kGradeEnd,
     true,
     0.15719045368620035,
     {{"MOP", 0.16666666666666669}}},
    // A by-product credited below cost, held back only by the chloride limit: the solve needs
    // primal steps, whose marginals must move with the entering entry's own reduced cost.
    {"CreditLimitedByChloride",
     R"mps(
ROWS
 G  N
 G  P
 G  K
 L  CL
 E  WT
)mps" + kColumns +
         R"mps(
    CREDIT    CL                0.40   WT                   1
    CREDIT    COST               -50
RHS
    RHS1      N                 0.10
    RHS1      P                 0.10
    RHS1      K                 0.10
    RHS1      CL                0.02
)mps" + kGradeEnd,
     true,
     0.15531545368620037,
     {{"CREDIT", 0.05}, {"FILLER", 0.43361688720856967}}},
    {"CostWithoutLowerLimit",
     R"mps(
ROWS
 G  N
COLUMNS
    UREA      N                 0.46   COST              560
    CREDIT    N                  0.1   COST              -50
RHS
    RHS1      N                    1
ENDATA
)mps",
     false,
     0,
     {}},
    {"SingleActivitySlot",
     R"mps(
ROWS
 G  N
COLUMNS
    UREA      N                 0.46   COST              560
RHS
    RHS1      N                  0.1
ENDATA
)mps",
     false,
     0,
     {}},
    {"NothingAskedNeedsNoPivot",
     kRows + kColumns + R"mps(
BOUNDS
 UP BND1      PRODUCT           1000
ENDATA
)mps",
     true,
     0,
     {{"UREA", 0}, {"PRODUCT", 0}}},
};

class SolveTable : public ::testing::TestWithParam<SolveCase> {};

// Levels and marginals must be finite even when the solve fails; the objective, levels and bounds
// are checked only when the solve succeeds, and to 1e-12.
TEST_P(SolveTable, GivesTheExpectedBlend) {
    const SolveCase& expected = GetParam();
    TMPS model;
    ReadModel(model, expected.model);
    const bool solved = model.Solve();
    ASSERT_EQ(solved, expected.solved);
    EXPECT_EQ(model.IsSolved(), expected.solved);
    for (const auto& [key, record] : model.ActRes) {
        EXPECT_TRUE(std::isfinite(record.Level) && std::isfinite(record.Marginal)) << key;
    }
    if (!solved) {
        return;
    }
    EXPECT_NEAR(model.GetObjValue(), expected.objective, 1e-12);
    // Seek makes a record current and GetLevel reads that record, so the order of the two calls
    // matters.
    for (const auto& [code, level] : expected.levels) {
        ASSERT_TRUE(model.Seek(code)) << code;
        EXPECT_NEAR(model.GetLevel(), level, 1e-12) << code;
    }
    // This also covers entries that expected.levels does not list, such as rows and unlisted
    // materials.
    EXPECT_LE(testing::LargestViolation(model), 1e-12);
}

// Case names become test names, so each must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Blends, SolveTable, ::testing::ValuesIn(kSolveCases),
                         [](const ::testing::TestParamInfo<SolveCase>& param) {
                             return param.param.name;
                         });

// Returns the 10-10-10 grade model unsolved, so each test chooses when its first solve happens.
TMPS GradeModel() {
    TMPS model;
    ReadModel(model, kRows + kColumns + kGrade101010);
    return model;
}

// Uses the credit model, whose first solve needs primal steps. Solving again from the basis it
// left must give the same cost and level and leave Iteration unchanged.
TEST(Solve, SecondSolveWithNothingChangedKeepsTheOptimumWithoutPivots) {
    TMPS model;
    ReadModel(model, kSolveCases[6].model);
    ASSERT_TRUE(model.Solve());
    const double cost = model.GetObjValue();
    const int pivots = model.Iteration;
    ASSERT_TRUE(model.Solve());
    EXPECT_NEAR(model.GetObjValue(), cost, 1e-15);
    EXPECT_EQ(model.Iteration, pivots);
    ASSERT_TRUE(model.Seek("CREDIT"));
    EXPECT_NEAR(model.GetLevel(), 0.05, 1e-15);
}

// One more unit of the K row takes 1/0.6 of MOP in place of as much filler: (430 − 25)/2000/0.6 =
// 0.3375.
TEST(Solve, MarginalsAreReducedCostsInTheFinalBasis) {
    TMPS model = GradeModel();
    ASSERT_TRUE(model.Solve());
    // A non-basic restriction's marginal is its shadow price: one more unit of K costs the
    // potash it takes minus the filler it displaces.
    EXPECT_TRUE(model.IsBasic("UREA"));
    ASSERT_TRUE(model.Seek("_K"));
    EXPECT_NEAR(model.GetMarginal(), (430.0 - 25.0) / 2000 / 0.6, 1e-12);
    // FILLER is in the basis here, so its marginal must be exactly 0, not merely close to it.
    model.Seek("FILLER");
    EXPECT_EQ(model.GetMarginal(), 0);  // basic
}

// Once the blend is solved, the total cost is the objective scaled back by 2000, for example
// 0.15719·2000 ≈ 314.38.
TEST(Solve, IterationCountsEveryPivotAndTotalsFollowTheSolution) {
    TMPS model = GradeModel();
    EXPECT_EQ(model.GetTotalCost(), 220);
    ASSERT_TRUE(model.Solve());
    EXPECT_GT(model.Iteration, 0);
    EXPECT_NEAR(model.GetTotalCost(), model.GetObjValue() * 2000, 1e-9);
}

// No nutrient is asked for, so the starting point of all zeros is already the cheapest blend: no
// pivot is made and every total stays 0.
TEST(Solve, TotalsDescribeASolutionThatNeededNoPivot) {
    TMPS model;
    ReadModel(model, kSolveCases[9].model);
    ASSERT_TRUE(model.Solve());
    EXPECT_EQ(model.Iteration, 0);
    EXPECT_EQ(model.GetTotalCost(), 0);
    EXPECT_EQ(model.GetTotalPrice(), 0);
    EXPECT_EQ(model.GetTotalMargin(), 0);
}

// UREA and UREA2 have the same column and cost, so their ratios tie. The test requires the slot
// listed first to enter the basis and the second to stay out.
TEST(Solve, EqualRatiosLetTheLowerSlotEnter) {
    TMPS model;
    ReadModel(model, kRows + R"mps(
COLUMNS
    UREA      N                 0.46   WT                   1
    UREA      COST               560
    UREA2     N                 0.46   WT                   1
    UREA2     COST               560
    FILLER    WT                   1   COST                25
    PRODUCT   WT                  -1
RHS
    RHS1      N                 0.10
)mps" + kGradeEnd);
    ASSERT_TRUE(model.Solve());
    EXPECT_TRUE(model.IsBasic("UREA"));
    EXPECT_FALSE(model.IsBasic("UREA2"));
}

// UREA is fixed at 0.05. GetLevel reads UREA here with no Seek, so the test relies on IsBasic
// leaving UREA as the current record.
TEST(Solve, FixedEntryIsNeverExchanged) {
    TMPS model;
    ReadModel(model, kSolveCases[3].model);
    ASSERT_TRUE(model.Solve());
    EXPECT_FALSE(model.IsBasic("UREA"));
    EXPECT_EQ(model.GetLevel(), 0.05);
}

// XA plus XB costs 600, the same as XAB, so two bases are cheapest at 600/2000 = 0.3. Exactly one
// entry stays out of the basis, and its marginal must read exactly 0.
TEST(Solve, RoundingLeftoverInAMarginalReadsAsZero) {
    // 0.3 - 0.1 - 0.2 is -5.55e-17 in doubles: the tie between the two ways to the blend must
    // show a marginal of exactly 0, not a price one pivot could "gain".
    TMPS model;
    ReadModel(model, R"mps(
ROWS
 G  A
 G  B
COLUMNS
    XA        A                    1   COST              200
    XB        B                    1   COST              400
    XAB       A                    1   B                    1
    XAB       COST               600
RHS
    RHS1      A                    1
    RHS1      B                    1
ENDATA
)mps");
    ASSERT_TRUE(model.Solve());
    EXPECT_NEAR(model.GetObjValue(), 0.3, 1e-15);
    int nonBasic = 0;
    for (const char* key : {"XA", "XB", "XAB"}) {
        if (!model.IsBasic(key)) {
            ++nonBasic;
            // As at the fixed-urea test, GetMarginal reads the record that IsBasic has just looked
            // up.
            EXPECT_EQ(model.GetMarginal(), 0) << key;
        }
    }
    EXPECT_EQ(nonBasic, 1);
}

TEST(Solve, FreeNonBasicEntryFailsWithFiniteLevels) {
    TMPS model = GradeModel();
    ASSERT_TRUE(model.Solve());
    // "_N" is out of the basis at its lower bound; without any bound it has nowhere to start.
    ASSERT_TRUE(model.IsBasic("_N"));  // for a restriction: it has left the basis
    model.Seek("_N");
    // Both bounds are removed, so "_N" has no bound to stand at. The solve must fail and still
    // leave every level finite.
    model.SetLower(-TFUS::GetBigNumber());
    model.SetUpper(TFUS::GetBigNumber());
    EXPECT_FALSE(model.Solve());
    for (const auto& [key, record] : model.ActRes) {
        EXPECT_TRUE(std::isfinite(record.Level)) << key;
    }
}

// With the chloride limit lifted, only the new cap of 0.2 holds back CREDIT, whose cost is
// negative. The re-solve must move CREDIT from its old level of 0.05 up to 0.2.
TEST(Solve, RaisingALimitToInfinityStartsFromTheOtherBound) {
    TMPS model;
    ReadModel(model, kSolveCases[6].model);
    ASSERT_TRUE(model.Solve());
    model.Seek("_CL");
    model.SetUpper(TFUS::GetBigNumber());
    model.Seek("CREDIT");
    model.SetUpper(0.2);
    ASSERT_TRUE(model.Solve());
    EXPECT_NEAR(model.GetLevel(), 0.2, 1e-12);
    EXPECT_LE(testing::LargestViolation(model), 1e-12);
}

// A NaN coefficient and then an infinite cost must each make Solve fail. Restoring 0.46 between
// the two steps means the second failure comes from the cost alone.
TEST(Solve, NumbersThatAreNotFiniteFailWithoutSpreading) {
    TMPS model = GradeModel();
    model.SetBB(0, 0, std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(model.Solve());
    model.SetBB(0, 0, 0.46);
    model.Seek("MOP");
    model.SetCost(std::numeric_limits<double>::infinity());
    EXPECT_FALSE(model.Solve());
    for (const auto& [key, record] : model.ActRes) {
        EXPECT_TRUE(std::isfinite(record.Level) && std::isfinite(record.Marginal)) << key;
    }
}

// A lower bound above the upper bound is reported as a blend that cannot be made.
TEST(Solve, LowerBoundAboveUpperBoundCannotBeMet) {
    TMPS model = GradeModel();
    model.Seek("MOP");
    model.SetLower(0.3);
    model.SetUpper(0.2);
    EXPECT_FALSE(model.Solve());
}

// A coefficient edited after a solve must change the model itself. The next solve has to agree
// with a fresh model given the same edit, to 1e-15.
TEST(Solve, CoefficientEditAfterASolveChangesTheModelNotATableauCell) {
    TMPS model = GradeModel();
    ASSERT_TRUE(model.Solve());
    model.SetB("UREA", "N", "0.40");
    EXPECT_TRUE(model.InModelOrder());
    ASSERT_TRUE(model.Solve());
    TMPS fresh = GradeModel();
    fresh.SetB("UREA", "N", "0.40");
    ASSERT_TRUE(fresh.Solve());
    EXPECT_NEAR(model.GetObjValue(), fresh.GetObjValue(), 1e-15);
}

// Solve must throw ItemNotFound when a slot has no record, rather than returning false.
TEST(Solve, MissingRecordForASlotThrowsItemNotFound) {
    TFUS model;
    model.SetLengths(2, 1);
    model.InitLP();
    model.AddData(true, "001", "N", "N", 0, 0, "G");
    model.AddData(false, "001", "UREA", "Urea", 0, 0, "");
    EXPECT_THROW(model.Solve(), ItemNotFound);
}

// InputTransform divides the cost by 2000 and raises the lower bound of -1 to 0. Calling it again
// after a solve must not divide the cost a second time.
TEST(Solve, InputTransformDividesCostsOnceBeforeTheFirstPivot) {
    TMPS model = GradeModel();
    model.Seek("UREA");
    model.SetCost(560);
    model.SetLower(-1);
    model.InputTransform();
    EXPECT_EQ(model.GetCost(), 560.0 / 2000);
    EXPECT_EQ(model.GetLower(), 0);
    ASSERT_TRUE(model.Solve());
    model.InputTransform();
    model.Seek("UREA");
    EXPECT_EQ(model.GetCost(), 560.0 / 2000);
}

// A working session on the example BLEND group: each edit re-solves from the basis the last solve
// left, as the request grid does. The arithmetic of those pivots leaves levels a hair off their
// bounds; a level within the feasibility tolerance of a bound must come out exactly at it, so
// that no document lists a material the blend does not hold.
TEST(Solve, LevelsWithinToleranceOfABoundStandExactlyAtIt) {
    TMPS model;
    model.ReadMPSFile(std::filesystem::path(MIXTAL_EXAMPLE_GROUPS_DIR) / "BLEND.MPS");
    const std::vector<std::pair<std::string, double>> edits = {
        {"_N", 10}, {"_P", 10}, {"_K", 10}, {"_N", 20}, {"_P", 20}, {"_N", 0}, {"_P", 0}, {"_K", 60}};
    for (std::size_t e = 0; e < edits.size(); ++e) {
        ASSERT_TRUE(model.Seek(edits[e].first));
        // GetScale converts a user figure into the model's units, so dividing by it turns the
        // typed value into a model bound.
        model.SetLower(edits[e].second / model.GetScale());
        // The first three edits are typed before the first solve.
        if (e < 2) {
            continue;
        }
        // Solving starts at e == 2, so the first solve already has all three 10% requests in
        // place. Every later edit re-solves from the basis the previous solve left.
        ASSERT_TRUE(model.Solve()) << "after edit " << e;
        for (const auto& [key, record] : model.ActRes) {
            for (const double bound : {record.LowerBound, record.UpperBound}) {
                // The tolerance is relative for bounds larger than 1 and absolute below that. For
                // a bound of 0, any level within kFeasibilityTolerance must be exactly 0.
                if (std::isfinite(bound) &&
                    std::fabs(record.Level - bound) <=
                        TFUS::kFeasibilityTolerance * std::max(1.0, std::fabs(bound))) {
                    EXPECT_EQ(record.Level, bound) << key << " after edit " << e;
                }
            }
        }
    }
    // LIMEPC must read as exactly 0, not a small leftover, after the whole sequence of edits.
    ASSERT_TRUE(model.Seek("LIMEPC"));
    EXPECT_EQ(model.GetLevel(), 0);
}

}  // namespace
}  // namespace mixtal::lp

// SPDX-License-Identifier: Apache-2.0
// The cost panel's figures against re-solves: each nutrient's cost of one more unit against the
// cost of the blend solved with the request a small step higher, each unused material's
// entering cost against solves just below and above it, and each used material's range against
// solves just inside (the blend stays a cheapest one) and just outside (its amount changes).
// On generated blends (many with ties and degenerate solutions) and on the shipped groups.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>

#include "lp/Requests.h"
#include "lp/Sensitivity.h"
#include "lp/TFUS.h"
#include "lp/TMPS.h"
#include "support/BlendModels.h"
#include "support/ModelText.h"
#include "support/ShippedBlends.h"

namespace mixtal::lp {
namespace {

constexpr double kLevelTolerance = 1e-9;

double Money(const TFUS& model) {
    return model.GetObjValue() * BlendCostFactor(model);
}

double Scale(const TFUS::DataType& record) {
    return record.InputScale != 0 ? record.InputScale : 1;
}

// Checks every figure of `costs` for the solved `model`.
void CheckFigures(const TFUS& model, const SolutionCosts& costs, const std::string& label) {
    const double baseCost = Money(model);
    const std::vector<RequestRef> requests = ListRequests(model);
    EXPECT_EQ(requests.size(), costs.nutrients.size()) << label;
    for (std::size_t r = 0; r < requests.size() && r < costs.nutrients.size(); ++r) {
        const NutrientCost& nutrient = costs.nutrients[r];
        const TFUS::DataType& record = model.ActRes.at(requests[r].key);
        const bool both =
            record.LowerPmt && record.UpperPmt && record.LowerBound == record.UpperBound;
        const std::string what = label + ", one more unit of " + nutrient.code +
                                 (nutrient.lower ? " (at least)" : " (at most)");
        if (nutrient.costPerUnit) {
            ASSERT_GT(nutrient.validFor, 0) << what;
        }
        const double small = 1e-3 * std::max(1.0, std::fabs(nutrient.asked));
        const double step = nutrient.costPerUnit ? std::min(nutrient.validFor * 0.5, small) : small;
        TFUS moved(model);
        TFUS::DataType& bound = moved.ActRes.at(requests[r].key);
        if (both || nutrient.lower) {
            bound.LowerBound += step / Scale(record);
        }
        if (both || !nutrient.lower) {
            bound.UpperBound += step / Scale(record);
        }
        const bool solved = moved.Solve();
        if (!nutrient.costPerUnit) {
            EXPECT_FALSE(solved) << what << ": said to be impossible, but a blend was made";
            continue;
        }
        ASSERT_TRUE(solved) << what;
        const double slope = (Money(moved) - baseCost) / step;
        EXPECT_NEAR(slope, *nutrient.costPerUnit, 1e-6 * std::max(1.0, std::fabs(slope)))
            << what << ": the re-solve's cost moved by " << slope << " per unit";
    }
    for (const MaterialRange& material : costs.materials) {
        const TFUS::DataType& record = model.ActRes.at(material.code);
        const double scale = Scale(record);
        const std::string what = label + ", material " + material.code;
        auto solveAt = [&](double userCost, double& level, double& objective) {
            TFUS priced(model);
            priced.ActRes.at(material.code).Cost = userCost / scale;
            const bool ok = priced.Solve();
            level = priced.ActRes.at(material.code).Level;
            objective = priced.GetObjValue();
            return ok;
        };
        double level = 0;
        double objective = 0;
        if (!material.used) {
            if (!material.enterCost) {
                TFUS forced(model);
                TFUS::DataType& entry = forced.ActRes.at(material.code);
                entry.LowerBound = std::min(1e-6, entry.UpperBound);
                EXPECT_TRUE(entry.UpperBound <= 0 || !forced.Solve())
                    << what << ": said never to enter, but a blend holds some of it";
                continue;
            }
            const double enter = *material.enterCost;
            EXPECT_LE(enter, material.cost + 1e-9 * std::max(1.0, material.cost)) << what;
            const double delta = 1e-4 * std::max(1.0, std::fabs(enter));
            // Below a cost of 0 a per-acre blend may take it without end: no blend, but it came in.
            if (solveAt(enter - delta, level, objective)) {
                EXPECT_GT(level, kLevelTolerance)
                    << what << ": not used just below its entering cost " << enter;
            } else {
                EXPECT_LT(enter - delta, 0) << what << ": no blend just below " << enter;
            }
            ASSERT_TRUE(solveAt(enter + delta, level, objective)) << what;
            EXPECT_LE(level, kLevelTolerance)
                << what << ": used just above its entering cost " << enter;
            continue;
        }
        const double amount = record.Level;
        EXPECT_LE(material.lowCost, material.cost + 1e-9 * std::max(1.0, material.cost)) << what;
        EXPECT_GE(material.highCost, material.cost - 1e-9 * std::max(1.0, material.cost)) << what;
        // Inside the range the blend found stays a cheapest one.
        for (const double end : {material.lowCost, material.highCost}) {
            const double inward = end < material.cost ? 1.0 : -1.0;
            double cost = std::isfinite(end) ? end + inward * 1e-4 * std::max(1.0, std::fabs(end))
                                             : material.cost - inward * 100;
            if ((cost - material.cost) * inward > 0) {
                cost = material.cost;  // a range of no width on this side
            }
            ASSERT_TRUE(solveAt(cost, level, objective)) << what;
            const double kept = model.GetObjValue() + (cost - material.cost) / scale * amount;
            EXPECT_NEAR(objective, kept, 1e-9 * std::max(1e-6, std::fabs(kept)))
                << what << ": at " << cost << " the blend found is no longer a cheapest one";
        }
        // Past either finite end its amount changes.
        if (std::isfinite(material.highCost)) {
            const double cost = material.highCost + 1e-4 * std::max(1.0, material.highCost);
            ASSERT_TRUE(solveAt(cost, level, objective)) << what;
            EXPECT_LT(level, amount - kLevelTolerance)
                << what << ": still " << level << " just above its range's top "
                << material.highCost;
        }
        if (std::isfinite(material.lowCost)) {
            const double cost =
                material.lowCost - 1e-4 * std::max(1.0, std::fabs(material.lowCost));
            if (solveAt(cost, level, objective)) {
                EXPECT_GT(level, amount + kLevelTolerance)
                    << what << ": still " << level << " just below its range's bottom "
                    << material.lowCost;
            } else {
                EXPECT_LT(cost, 0) << what << ": no blend just below " << material.lowCost;
            }
        }
    }
}

TEST(Sensitivity, ShippedGroupsMatchReSolves) {
    int solved = 0;
    testing::ForEachShippedRequest([&](const std::string& label, TMPS& model) {
        if (!model.Solve()) {
            return;
        }
        ++solved;
        const SolutionCosts costs = PriceSolution(model);
        CheckFigures(model, costs, label);
    });
    EXPECT_GE(solved, 10) << "too few of the shipped requests can be made to test the panel";
}

class SensitivityGenerated : public ::testing::TestWithParam<int> {};

// Generated blend number `index`, built into `model`; the same number always gives the same blend.
void BuildGeneratedBlend(int index, TFUS& model) {
    std::mt19937_64 random(104729u * static_cast<unsigned>(index) + 3u);
    testing::BlendOptions options;
    const int sizes[] = {4, 6, 8, 12, 16, 24};
    options.materials = sizes[index % 6];
    options.nutrients = 3 + index % 6;
    options.gradeMode = index % 2 == 0;
    options.duplicateShare = index % 3 == 0 ? 0.4 : 0.1;  // ties: degenerate solutions
    options.requestStrength = 0.8;
    testing::BuildModel(testing::GenerateBlend(random, options), model);
}

// Only the blends that can be made have figures to check.
std::vector<int> GeneratedBlendsThatSolve() {
    std::vector<int> indices;
    for (int index = 0; index < 120; ++index) {
        TFUS model;
        BuildGeneratedBlend(index, model);
        if (model.Solve()) indices.push_back(index);
    }
    return indices;
}

TEST_P(SensitivityGenerated, FiguresMatchReSolves) {
    const int index = GetParam();
    for (const SolveMethod method : {SolveMethod::Tableau, SolveMethod::Revised}) {
        TFUS model;
        BuildGeneratedBlend(index, model);
        model.SetSolveMethod(method);
        ASSERT_TRUE(model.Solve()) << "blend " << index;
        const std::string label = "generated blend " + std::to_string(index) +
                                  (method == SolveMethod::Tableau ? " (tableau)" : " (revised)");
        CheckFigures(model, PriceSolution(model), label);
    }
}

// Blends of a size where the solver works on the inverse of the basis, with requests made from
// a mix of three materials (most nutrients asked at 0, some exactly): a solution full of
// entries standing at their bounds, where most figures come from past a degenerate point.
TEST(Sensitivity, LargeDegenerateBlendsMatchReSolves) {
    int checked = 0;
    for (unsigned seed = 1; seed <= 12 && checked < 3; ++seed) {
        std::mt19937_64 random(seed * 7907u);
        testing::BlendOptions options;
        options.materials = 200;
        options.nutrients = 25;
        options.requestMixSize = 3;
        options.duplicateShare = 0.4;
        options.requestStrength = 1.0;
        options.fixedShare = 0;
        TFUS model;
        testing::BuildModel(testing::GenerateBlend(random, options), model);
        model.SetSolveMethod(SolveMethod::Revised);
        if (!model.Solve()) {
            continue;
        }
        ++checked;
        CheckFigures(model, PriceSolution(model), "large degenerate blend " + std::to_string(seed));
    }
    EXPECT_EQ(checked, 3) << "too few of the large blends can be made to test the panel";
}

INSTANTIATE_TEST_SUITE_P(GeneratedBlends, SensitivityGenerated,
                         ::testing::ValuesIn(GeneratedBlendsThatSolve()));

// The figures of a small grade-mode blend worked out by hand: urea (46-0-0, $565), DAP
// (18-46-0, $735), potash (0-0-60, $445) and filler ($32) for a 10-10-10.
TEST(Sensitivity, HandWorkedGradeBlend) {
    TMPS model;
    testing::ReadModel(model, R"mps(
NAME          HAND
ROWS
 G  N
 G  P
 G  K
 E  WT
 N  COST
COLUMNS
    UREA      N             0.460000   WT            1.000000
    UREA      COST        565.000000
    DAP       N             0.180000   P             0.460000
    DAP       WT            1.000000   COST        735.000000
    POTASH    K             0.600000   WT            1.000000
    POTASH    COST        445.000000
    FILLER    WT            1.000000   COST         32.000000
    PRODUCT   WT           -1.000000
RHS
    RHS1      N             0.100000   P             0.100000
    RHS1      K             0.100000
BOUNDS
 LO BND1      PRODUCT       1.000000
 UP BND1      PRODUCT       1.000000
ENDATA
ROWSCALE
    N         T   F     100.000000    00 Nitrogen
    P         T   F     100.000000    00 Phosphate
    K         T   F     100.000000    00 Potash
    WT        F   F       1.000000    00 Weight
COLSCALE
    UREA      F   F    2000.000000    00 Urea
    DAP       F   F    2000.000000    00 DAP
    POTASH    F   F    2000.000000    00 Potash
    FILLER    F   F    2000.000000    00 Filler
    PRODUCT   F   F       1.000000    00 Product
ENDSCALE
)mps");
    ASSERT_TRUE(model.Solve());
    const SolutionCosts costs = PriceSolution(model);
    ASSERT_EQ(costs.nutrients.size(), 3u);
    // One point of N: 1/46 ton of urea for 1/46 ton of filler, 20 lb each way per ton.
    EXPECT_NEAR(*costs.nutrients[0].costPerUnit, (565.0 - 32.0) / 46.0, 1e-9);
    // One point of P: 1/46 ton of DAP, whose nitrogen spares 18/46 of a point's urea.
    EXPECT_NEAR(*costs.nutrients[1].costPerUnit, (735.0 - 32.0) / 46.0 - 18.0 / 46.0 * 533.0 / 46.0,
                1e-9);
    EXPECT_NEAR(*costs.nutrients[2].costPerUnit, (445.0 - 32.0) / 60.0, 1e-9);
    EXPECT_EQ(costs.nutrients[0].unitText, "per point per ton");
    EXPECT_EQ(costs.blendCostUnit, "per ton");
    ASSERT_EQ(costs.materials.size(), 4u);
    for (const MaterialRange& material : costs.materials) {
        EXPECT_TRUE(material.used) << material.code;
    }
    // Filler only fills the ton: cheaper, there is no more room for it; dearer than potash,
    // potash fills the ton instead.
    EXPECT_EQ(costs.materials[3].lowCost, -std::numeric_limits<double>::infinity());
    EXPECT_NEAR(costs.materials[3].highCost, 445, 1e-9);
    CheckFigures(model, costs, "hand-worked blend");
}

TEST(Sensitivity, NeedsASolvedModel) {
    TFUS empty;
    EXPECT_THROW(PriceSolution(empty), std::logic_error);
}

}  // namespace
}  // namespace mixtal::lp

// SPDX-License-Identifier: Apache-2.0
// Every generated blend, and every edit of it re-solved from the basis the last solve left, must
// give GLPK's answer: the same outcome, the same least cost, and levels within their bounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <tuple>

#include "lp/TFUS.h"
#include "support/BlendModels.h"
#include "support/GlpkOracle.h"

namespace mixtal::lp {
namespace {

using testing::BlendDefinition;
using testing::BlendOptions;

constexpr double kCostTolerance = 1e-9;
constexpr double kBoundTolerance = 1e-9;

void ExpectGlpkAnswer(TFUS& model, const std::string& step) {
    const testing::OracleAnswer oracle = testing::SolveWithGlpk(model);
    const bool solved = model.Solve();
    ASSERT_EQ(solved, oracle.solved)
        << step << ": Solve and GLPK disagree on whether the blend can be made";
    ASSERT_EQ(model.IsSolved(), solved) << step;
    if (!solved) {
        return;
    }
    const double tolerance = kCostTolerance * std::max(std::fabs(oracle.objective), 1e-6);
    EXPECT_NEAR(model.GetObjValue(), oracle.objective, tolerance) << step << ": not the least cost";
    EXPECT_LE(testing::LargestViolation(model), kBoundTolerance)
        << step << ": a level or row is out of bounds";
}

BlendOptions OptionsFor(int index, std::mt19937_64& random) {
    BlendOptions options;
    // Mostly group-sized models, some large ones up to 300 materials.
    const int sizes[] = {5, 8, 12, 20, 30, 45, 60, 90, 150, 300};
    options.materials = sizes[index % 10];
    options.nutrients = std::uniform_int_distribution<int>(3, 14)(random);
    options.gradeMode = index % 2 == 0;
    options.duplicateShare = index % 3 == 0 ? 0.4 : 0.1;    // every third one full of ties
    options.requestStrength = index % 7 == 0 ? 1.6 : 0.85;  // some cannot be met
    return options;
}

// Every blend under both methods of the solver: the tableau one and the revised one.
class SolverOracle : public ::testing::TestWithParam<std::tuple<int, SolveMethod>> {};

TEST_P(SolverOracle, MatchesGlpkBeforeAndAfterEdits) {
    const auto [index, method] = GetParam();
    std::mt19937_64 random(7919u * static_cast<unsigned>(index) + 17u);
    const BlendOptions options = OptionsFor(index, random);
    const BlendDefinition blend = testing::GenerateBlend(random, options);
    TFUS model;
    testing::BuildModel(blend, model);
    model.SetSolveMethod(method);
    ExpectGlpkAnswer(model, "first solve");

    auto nutrient = [&](int k) -> TFUS::DataType& {
        return model.ActRes.at("_" + blend.nutrients[k].code);
    };
    auto material = [&](int i) -> TFUS::DataType& {
        return model.ActRes.at(blend.materials[i].code);
    };
    const int nutrients = static_cast<int>(blend.nutrients.size());
    const int materials = static_cast<int>(blend.materials.size());

    // Raise the requirement of N, P or K.
    TFUS::DataType& raised = nutrient(std::uniform_int_distribution<int>(0, 2)(random));
    raised.LowerBound =
        raised.LowerBound * std::uniform_real_distribution<double>(1.05, 1.3)(random) + 0.001;
    ExpectGlpkAnswer(model, "raised lower bound of " + raised.Code);

    // Lower a bound: a requirement eased, a limit tightened or lifted.
    TFUS::DataType& lowered =
        nutrient(std::uniform_int_distribution<int>(0, nutrients - 1)(random));
    if (std::isfinite(lowered.UpperBound) && lowered.UpperBound != lowered.LowerBound &&
        index % 4 == 1) {
        lowered.UpperBound = TFUS::GetBigNumber();
    } else if (std::isfinite(lowered.UpperBound)) {
        lowered.UpperBound *= 0.8;
        lowered.LowerBound = std::min(lowered.LowerBound, lowered.UpperBound);
    } else {
        lowered.LowerBound *= 0.7;
    }
    ExpectGlpkAnswer(model, "lowered a bound of " + lowered.Code);

    // Fix a material that the blend uses at part of its level (or an unused one at a little).
    int fixed = std::uniform_int_distribution<int>(0, materials - 1)(random);
    for (int i = 0; i < materials; ++i) {
        if (material(i).Level > 1e-6) {
            fixed = i;
            break;
        }
    }
    TFUS::DataType& fixedMaterial = material(fixed);
    const double level = fixedMaterial.Level > 1e-6 ? fixedMaterial.Level * 0.6 : 0.01;
    fixedMaterial.LowerBound = fixedMaterial.UpperBound = std::round(level * 1e4) / 1e4;
    ExpectGlpkAnswer(model, "fixed material " + fixedMaterial.Code);

    ExpectGlpkAnswer(model, "solve again with nothing changed");

    // Release the material again and ease the raised requirement.
    fixedMaterial.LowerBound = 0;
    fixedMaterial.UpperBound = TFUS::GetBigNumber();
    raised.LowerBound *= 0.9;
    ExpectGlpkAnswer(model, "released " + fixedMaterial.Code);
}

INSTANTIATE_TEST_SUITE_P(GeneratedBlends, SolverOracle,
                         ::testing::Combine(::testing::Range(0, 240),
                                            ::testing::Values(SolveMethod::Tableau,
                                                              SolveMethod::Revised)),
                         [](const ::testing::TestParamInfo<SolverOracle::ParamType>& param) {
                             return std::to_string(std::get<0>(param.param)) +
                                    (std::get<1>(param.param) == SolveMethod::Tableau
                                         ? "_Tableau"
                                         : "_Revised");
                         });

// The generated models must hold both outcomes in fair numbers, or the oracle proves little.
TEST(SolverOracleModels, IncludeBlendsThatCanAndCannotBeMade) {
    int solvable = 0;
    int unsolvable = 0;
    for (int index = 0; index < 240; ++index) {
        std::mt19937_64 random(7919u * static_cast<unsigned>(index) + 17u);
        const BlendOptions options = OptionsFor(index, random);
        TFUS model;
        testing::BuildModel(testing::GenerateBlend(random, options), model);
        (testing::SolveWithGlpk(model).solved ? solvable : unsolvable) += 1;
    }
    EXPECT_GE(solvable, 120);
    EXPECT_GE(unsolvable, 24);
}

}  // namespace
}  // namespace mixtal::lp

// SPDX-License-Identifier: Apache-2.0
#pragma once
// Blend models generated from a seed, for the oracle tests and the benchmarks: materials whose
// analyses follow real fertilizer materials (urea, DAP, potash ...), nutrient rows of every kind.

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "lp/TFUS.h"

namespace mixtal::lp::testing {

inline constexpr double kInf = std::numeric_limits<double>::infinity();

struct BlendDefinition {
    struct Nutrient {
        std::string code;
        std::string type;  // "G", "L" or "E"
        double lower = 0;
        double upper = kInf;
    };
    struct Material {
        std::string code;
        std::string name;
        std::vector<double> analysis;  // fraction per nutrient, in the order of `nutrients`
        double costPerTon = 0;
        double lower = 0;
        double upper = kInf;
    };
    bool gradeMode = true;
    std::vector<Nutrient> nutrients;
    std::vector<Material> materials;
};

struct BlendOptions {
    int materials = 20;
    int nutrients = 8;
    bool gradeMode = true;
    double duplicateShare = 0.1;     // exact copies of an earlier material (ties)
    double boundedShare = 0.1;       // materials with an upper limit
    double fixedShare = 0.03;        // materials fixed at a level
    double requestStrength = 0.8;    // how close the requests come to what the materials allow
    bool rangedAndEqualRows = true;  // besides "G" rows, some "L", "E" and ranged ones
    // The requests are what a mix of this many materials holds (0: of about 30% of them). A
    // mix of a few materials leaves most nutrients asked at 0, met exactly by a blend without
    // them: rows standing at their bound in the basis, a degenerate solution.
    int requestMixSize = 0;
};

BlendDefinition GenerateBlend(std::mt19937_64& random, const BlendOptions& options);

// Builds the model through the solver's own operations: SetLengths, InitLP, AddData for every
// entry, InitLPData, SetBB for the coefficients, bounds and costs through Seek and the
// accessors. Costs go in per model unit (cost per ton / 2000).
void BuildModel(const BlendDefinition& blend, TFUS& model);

}  // namespace mixtal::lp::testing

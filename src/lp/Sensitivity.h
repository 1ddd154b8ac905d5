// SPDX-License-Identifier: Apache-2.0
#pragma once
// What each nutrient costs and how firmly each material holds its place, read from a solved
// model's final tableau and marginals. Where the solution is degenerate (a basic entry standing
// at a bound, so that the tableau's figure holds for no step at all) the figure is taken from a
// copy solved a hair past that point, so every figure is the one a re-solve would show. The
// user's model is only read.

#include <optional>
#include <string>
#include <vector>

#include "lp/TFUS.h"

namespace mixtal::lp {

// One request of the solved blend.
struct NutrientCost {
    std::string code;  // as the request grid shows it
    std::string name;
    bool lower = true;  // an "at least" request; false: "at most"
    double asked = 0;   // user units: percent, or pounds per ton (grade) or per acre
    double level = 0;   // user units, in the solution
    // Change of the blend's cost for one more user unit of the request (per percentage point
    // per ton in grade mode, per pound per acre in per-acre mode). Negative: one more unit of an
    // "at most" request makes the blend cheaper. Nothing: the request cannot be raised at all
    // without the blend becoming impossible.
    std::optional<double> costPerUnit;
    // How many user units further the figure holds (infinite: without end).
    double validFor = 0;
    std::string unitText;  // "per point per ton", "per lb per ton", "per lb per acre"
};

// One material of the model.
struct MaterialRange {
    std::string code;
    std::string name;
    bool used = false;  // its level in the blend is above 0
    double amount = 0;  // pounds per ton of blend (grade mode) or per acre (per-acre mode)
    double cost = 0;    // user units (cost x InputScale, as the model file has it)
    // Unused: the cost below which it comes into the blend; nothing when it cannot come in (its
    // upper bound is 0, or no blend can hold any of it).
    std::optional<double> enterCost;
    // Used: the costs between which the blend found stays a cheapest one; infinite ends are
    // ends without a limit.
    double lowCost = 0;
    double highCost = 0;
};

struct SolutionCosts {
    bool gradeMode = true;
    double blendCost = 0;       // money per ton of product (grade) or per acre (per-acre mode)
    std::string blendCostUnit;  // "per ton" / "per acre"
    std::vector<NutrientCost> nutrients;
    std::vector<MaterialRange> materials;
};

// Money per unit of the objective (ObjValue): the model's costs are per pound of material, so
// a grade-mode blend (one ton of product) costs ObjValue x 2000, and a per-acre blend, whose
// levels count hundreds of pounds per acre as the rate box shows (product x 100), costs
// ObjValue x 100 per acre.
double BlendCostFactor(const TFUS& model);

// The figures for a model whose last solve succeeded (IsSolved), in United States units (the
// window converts them for metric measures). Throws std::logic_error when the model holds no
// solution.
SolutionCosts PriceSolution(const TFUS& solved);

}  // namespace mixtal::lp

// SPDX-License-Identifier: Apache-2.0
#include "workspace/CostsShown.h"

namespace mixtal::workspace {

namespace {

// How one kind of request is shown in metric units: what its amounts are multiplied by, what
// the cost of one more unit is multiplied by, and the words.
struct MetricRequest {
    double amount = 1;
    double costPerUnit = 1;
    const char* unitText = "";
};

// The case is chosen from the nutrient's unit text as the solver gave it, before CostsInUnitsShown
// overwrites that text.
MetricRequest MetricOf(const lp::NutrientCost& nutrient, bool gradeMode,
                       const documents::Measures& measures) {
    const double perTonne = measures.PerTonShown(1);
    // Points are not converted, so amounts stay as they are and only the money per ton becomes
    // money per tonne.
    if (gradeMode && nutrient.unitText == "per point per ton") {
        return {1, perTonne, "per point per tonne"};
    }
    if (gradeMode) {
        // a pound per ton is half a kilogram per tonne
        const double kilogramsPerTonne = documents::kKilogramsPerTonne / documents::kPoundsPerShortTon;
        // Cost per unit is divided by the amount factor so that amount times cost keeps its total:
        // with the half above, 40 lb per ton shows as 20 kg per tonne and each kilogram costs
        // twice what a pound did, times the per-tonne factor.
        return {kilogramsPerTonne, perTonne / kilogramsPerTonne, "per kg per tonne"};
    }
    const double rate = measures.RateShown(1);
    // Per-area requests: amounts scale by the shown rate of one unit, and the per-area factor is
    // divided by that rate for the same reason.
    return {rate, measures.PerAreaShown(1) / rate, "per kg per hectare"};
}

}  // namespace

lp::SolutionCosts CostsInUnitsShown(lp::SolutionCosts costs, const documents::Measures& measures) {
    if (!measures.Metric()) {
        // United States units: the copy comes back unchanged.
        return costs;
    }
    if (costs.gradeMode) {
        costs.blendCost = measures.PerTonShown(costs.blendCost);
        costs.blendCostUnit = "per tonne";
    } else {
        costs.blendCost = measures.PerAreaShown(costs.blendCost);
        costs.blendCostUnit = "per hectare";
    }
    for (lp::NutrientCost& nutrient : costs.nutrients) {
        const MetricRequest metric = MetricOf(nutrient, costs.gradeMode, measures);
        nutrient.asked *= metric.amount;
        nutrient.level *= metric.amount;
        nutrient.validFor *= metric.amount;
        // A missing cost per unit stays missing.
        if (nutrient.costPerUnit) {
            *nutrient.costPerUnit *= metric.costPerUnit;
        }
        nutrient.unitText = metric.unitText;
    }
    // Material amounts use the same amount factor as the nutrients, while material costs are per
    // ton in both modes.
    const double amountFactor =
        costs.gradeMode ? documents::kKilogramsPerTonne / documents::kPoundsPerShortTon
                        : measures.RateShown(1);
    for (lp::MaterialRange& material : costs.materials) {
        material.amount *= amountFactor;
        material.cost = measures.PerTonShown(material.cost);
        material.lowCost = measures.PerTonShown(material.lowCost);
        material.highCost = measures.PerTonShown(material.highCost);
        if (material.enterCost) {
            *material.enterCost = measures.PerTonShown(*material.enterCost);
        }
    }
    return costs;
}

}  // namespace mixtal::workspace

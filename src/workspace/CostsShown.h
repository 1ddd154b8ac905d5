// SPDX-License-Identifier: Apache-2.0
#pragma once
// The cost panel's figures in the units the window shows. The solver prices a blend in United
// States units; with the Metric switch on every amount, cost and unit text of the panel is
// converted: kilograms per tonne or per hectare, money per tonne or per hectare.

#include "documents/Measures.h"
#include "lp/Sensitivity.h"

namespace mixtal::workspace {

// The figures as `measures` show them; unchanged for United States units.
lp::SolutionCosts CostsInUnitsShown(lp::SolutionCosts costs, const documents::Measures& measures);

}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
#pragma once
// "Relative Value" of the "Edit MPS" page: the cost of each material of the model written into
// the community catalogue (Fert), where it becomes the item cost of the next import.

#include <vector>

#include "documents/Pricing.h"

namespace mixtal::lp {
class TFUS;
}
namespace mixtal::data {
class Table;
}

namespace mixtal::workspace {

class TFormulateForm;

// Every activity of the model in model order (ActC), with its code, its cost per unit of the
// material (Cost x InputScale: per short ton for a material of unit 0, as the model file and
// the Activities grid show it) and its unit number. The solver's activity cursor would visit
// only the non-basic entries after a solve, and so miss every material in the blend.
std::vector<documents::ActivityCost> ModelActivityCosts(const lp::TFUS& solver);

// RelativeValueButtonClick: for each activity, the first catalogue row (in the catalogue's
// current filter) whose ITEM equals its code without regard to case takes PH = the activity's
// cost per unit and BAGSIZE = its unit number, posted at once. The catalogue's own cursor, which
// the catalogue page shows, is not moved. Returns the number of rows written; a closed catalogue
// gives 0.
int WriteRelativeValues(const lp::TFUS& solver, data::Table& fert);

// The button: the model in the solver into the catalogue of the material data module.
int RelativeValueButtonClick(TFormulateForm& form);

}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The two request modes of a blend, in one place for the window and the command-line program:
// grade mode fixes the product at one unit ("PRODUCT" from 1 to 1), per-acre mode leaves it
// free (0 to +infinity). A model tells its mode by the lower bound of "PRODUCT".

#include "lp/TFUS.h"

namespace mixtal::workspace {

inline constexpr const char* kProductKey = "PRODUCT";

// Grade mode when the model has "PRODUCT" with the lower bound 1 exactly; a model without
// "PRODUCT" keeps the mode it had (`current`).
bool ModelGradeMode(const lp::TFUS& solver, bool current);

// Sets the solver's GradeUsed flag and gives "PRODUCT", when the model has it, the bounds of
// the mode.
void ApplyRequestMode(lp::TFUS& solver, bool grade);

// A request typed in user units becomes the lower (or upper) bound of the record in model
// units: value / InputScale. False, with nothing changed, when the value is not finite or the
// record's scale is 0 (the bound would not be a number).
bool SetRequestedBound(lp::TFUS::DataType& record, bool lower, double userValue);

}  // namespace mixtal::workspace

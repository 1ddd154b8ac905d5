// SPDX-License-Identifier: Apache-2.0
#pragma once
// The two request modes of a blend, in one place for the window and the command-line program:
// grade mode fixes the product at one unit ("PRODUCT" from 1 to 1), per-acre mode leaves it
// free (0 to +infinity). A model tells its mode by the lower bound of "PRODUCT".

#include <optional>
#include <string>

#include "lp/TFUS.h"

namespace mixtal::workspace {

inline constexpr const char* kProductKey = "PRODUCT";

// Grade mode when the model has "PRODUCT" with the lower bound 1 exactly; a model without
// "PRODUCT" keeps the mode it had (`current`).
bool ModelGradeMode(const lp::TFUS& solver, bool current);

// Sets the solver's GradeUsed flag and gives "PRODUCT", when the model has it, the bounds of
// the mode.
void ApplyRequestMode(lp::TFUS& solver, bool grade);

// What a record's model units are multiplied by to show them as the request grid does: its
// InputScale, and for a restriction per acre with metric measures kilograms per hectare in
// place of pounds per acre.
double RequestDisplayScale(const lp::TFUS& solver, const lp::TFUS::DataType& record);

// The largest request a user may type, in the units shown: far beyond any blend, small enough
// that every cost and amount computed from it stays a number that can be printed.
inline constexpr double kLargestRequest = 1e9;

// Why a typed request is not taken, or nothing when it is: a value that is not a number, a
// finite one larger in size than kLargestRequest, or a record whose scale is 0. Infinity (no
// limit) is no problem here.
std::optional<std::string> RequestProblem(const lp::TFUS::DataType& record, double userValue);

// A request typed in user units becomes the lower (or upper) bound of the record in model
// units: value / RequestDisplayScale. False, with nothing changed, when the value is not finite
// or RequestProblem finds one.
bool SetRequestedBound(const lp::TFUS& solver, lp::TFUS::DataType& record, bool lower,
                       double userValue);

}  // namespace mixtal::workspace

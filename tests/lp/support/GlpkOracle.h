// SPDX-License-Identifier: Apache-2.0
#pragma once
// GLPK as the reference solver: the model held by a TFUS (as built, in model order, with its
// present bounds and costs) handed to glp_simplex and checked with glp_exact.

#include <string>
#include <vector>

#include "lp/TFUS.h"

namespace mixtal::lp::testing {

struct OracleAnswer {
    bool solved = false;
    double objective = 0;  // sum of cost x level over the activities, model units
};

OracleAnswer SolveWithGlpk(const TFUS& model);

// Largest amount by which an activity level or a row of the model as built (computed from the
// activity levels, not read from the solver) lies outside its bounds, each measured relative to
// max(1, |bound|).
double LargestViolation(const TFUS& model);

}  // namespace mixtal::lp::testing

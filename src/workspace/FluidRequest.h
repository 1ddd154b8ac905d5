// SPDX-License-Identifier: Apache-2.0
#pragma once
// The grade request of a model as the salt-out model sees it, for the window's design
// temperature and the command line alike: the lower bounds of the N, P and K rows in percent,
// rated at a design temperature, and capped by setting those bounds.

#include <optional>

#include "saltout/DesignTemperature.h"
#include "lp/TFUS.h"

namespace mixtal::workspace {

// The lower bounds of "_N", "_P" and "_K" in user units (percent); a missing row counts 0.
// Nothing in per-acre mode (the product not fixed at one unit) or without any of the rows.
std::optional<saltout::Grade> GradeRequest(const lp::TFUS& model);

// The grade request rated at the design temperature in the given material system.
std::optional<saltout::DesignCheck> CheckGradeRequest(const lp::TFUS& model, int materialSystem,
                                                      double designTemperature);

// Sets the lower bounds of the N, P and K rows the model has to the grade (percent over each
// row's unit scale).
void SetGradeRequest(lp::TFUS& model, const saltout::Grade& grade);

// When the grade request salts out above the design temperature and a grade of its ratio stays
// in solution there, sets the request to that grade and returns the check it was capped by.
std::optional<saltout::DesignCheck> CapGradeRequest(lp::TFUS& model, int materialSystem,
                                                    double designTemperature);

}  // namespace mixtal::workspace

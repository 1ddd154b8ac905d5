// SPDX-License-Identifier: Apache-2.0
#pragma once
// The order size typed into the acres box of the Formulate tab: tons of product in grade mode,
// acres in per-acre mode. The batching and the invoice read it.

#include <string_view>

#include "documents/RegionalSettings.h"

namespace mixtal::documents {

// The number in the box. Throws DocumentInputError with
// "'text' is not a valid floating point value" when it is not a number, and with
// "The order size can not be negative: 'text'" for a negative one.
double ReadOrderSize(std::string_view acresText, const RegionalSettings& settings);

// Tons of product the order comes to: in grade mode the acres box holds tons; per acre the order
// is `acres` at `rate` pounds per acre (the rate box).
double OrderTons(double acres, int rate, bool gradeUsed);

}  // namespace mixtal::documents

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The order size typed into the acres box of the Formulate tab: tons of product in grade mode,
// acres in per-acre mode. The batching and the invoice read it.

#include <string_view>

#include "documents/Measures.h"
#include "documents/RegionalSettings.h"

namespace mixtal::documents {

// The number in the box. Throws DocumentInputError with
// "'text' is not a valid floating point value" when it is not a number, and with
// "The order size can not be negative: 'text'" for a negative one.
double ReadOrderSize(std::string_view acresText, const RegionalSettings& settings);

// Tons of product the order comes to: in grade mode the acres box holds tons; per acre the order
// is `acres` at `rate` pounds per acre (the rate box). With metric measures the same in tonnes,
// hectares and kilograms per hectare.
double OrderTons(double acres, int rate, bool gradeUsed, const Measures& measures = Measures());

// The largest order the documents take: a billion tons (tonnes). Larger orders give totals that
// no longer keep their cents, or no number at all.
inline constexpr double kMaxOrderTons = 1e9;

// Throws DocumentInputError when an order of `weight` (pounds, or kilograms when metric) is not
// a number or is larger than kMaxOrderTons.
void CheckOrderWeight(double weight, const Measures& measures, const RegionalSettings& settings);

}  // namespace mixtal::documents

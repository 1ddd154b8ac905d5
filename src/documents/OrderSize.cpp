// SPDX-License-Identifier: Apache-2.0
#include "documents/OrderSize.h"

#include <cmath>
#include <optional>
#include <string>

#include "documents/DocumentErrors.h"
#include "documents/NumberDisplay.h"

namespace mixtal::documents {

double ReadOrderSize(std::string_view acresText, const RegionalSettings& settings) {
    const std::optional<double> value = ParseNumber(acresText, settings);
    if (!value) {
        throw DocumentInputError(InvalidFloatMessage(acresText));
    }
    // A negative order would print negative batches and quantities as if they were real.
    if (*value < 0) {
        throw DocumentInputError("The order size can not be negative: '" + std::string(acresText) +
                                 "'");
    }
    // Turns negative zero into plain zero.
    return *value == 0 ? 0.0 : *value;
}

double OrderTons(double acres, int rate, bool gradeUsed, const Measures& measures) {
    // Per acre, the weight is divided by the blend unit's weight. With 2000 lb to the unit, 10
    // acres at 516 lb/acre come to 2.58 tons.
    return gradeUsed ? acres : acres * rate / measures.BlendUnitWeight();
}

void CheckOrderWeight(double weight, const Measures& measures, const RegionalSettings& settings) {
    // The std::isfinite test rejects infinity and NaN; NaN would otherwise fail the comparison
    // silently. The limit is 1e9 blend units of weight.
    if (std::isfinite(weight) && weight <= kMaxOrderTons * measures.BlendUnitWeight()) {
        return;
    }
    throw DocumentInputError("The order is too large: at most " +
                             FormatFixed(kMaxOrderTons, 15, 0, settings, DigitGrouping::Thousands) +
                             " " + measures.TonWord() + "s can be printed");
}

}  // namespace mixtal::documents

// SPDX-License-Identifier: Apache-2.0
#include "documents/OrderSize.h"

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
    return *value == 0 ? 0.0 : *value;
}

double OrderTons(double acres, int rate, bool gradeUsed) {
    constexpr double kPoundsPerTon = 2000;
    return gradeUsed ? acres : acres * rate / kPoundsPerTon;
}

}  // namespace mixtal::documents

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The requests of a model as the user sees them: which bounds the request grid shows, the code
// and unit words of each, and user-unit numbers written for sentences. Shared by the failure
// diagnosis and the cost panel; nothing here changes the model.

#include <string>
#include <vector>

#include "lp/TFUS.h"

namespace mixtal::lp {

// One request: the lower ("at least") or upper ("at most") bound of an entry.
struct RequestRef {
    std::string key;
    bool lower = true;
};

// The requests in the order BuildInput lists them (restrictions in model order, then
// activities; lower before upper), read from the flags without touching the model's own list.
// The weight row and the product are the model's frame, never requests.
std::vector<RequestRef> ListRequests(const TFUS& model);

// True for the weight row "_WT" and the product activity "PRODUCT".
bool IsFrameEntry(const std::string& key);

// The code as the request grid and the command line show it: "N" for "_N", "UREA" for "UREA".
std::string GridCode(const std::string& key);

// Grade mode: the product fixed at one unit (its lower and upper bound exactly 1). Without a
// product entry the model's GradeUsed flag decides.
bool IsGradeMode(const TFUS& model);

// Unit words of a request value: "percent" for a nutrient in grade mode, "per acre" or
// "per hectare" in per-acre mode; a material's amount is "lbs per ton" ("kg per ton" when
// metric) in grade mode.
std::string RequestUnitText(const TFUS& model, const TFUS::DataType& record);

// A user-unit value for a sentence: at most two decimals, no trailing zeros ("96", "7.5",
// "0.25"), with the given decimal separator. Infinite values read "no limit".
std::string UserNumberText(double value, char decimalSeparator = '.');

// Slot of `key` in ActPtr when the entry is non-basic, or -1 when it is basic (or unknown).
int NonBasicSlot(const TFUS& model, const std::string& key);
// Slot of `key` in ResPtr when the entry is basic, or -1.
int BasicSlot(const TFUS& model, const std::string& key);

}  // namespace mixtal::lp

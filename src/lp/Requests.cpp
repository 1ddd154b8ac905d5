// SPDX-License-Identifier: Apache-2.0
#include "lp/Requests.h"

#include <cmath>
#include <cstdio>

namespace mixtal::lp {

namespace {

// Gives null for a key that ActRes does not hold.
const TFUS::DataType* FindEntry(const TFUS& model, const std::string& key) {
    const auto found = model.ActRes.find(key);
    return found == model.ActRes.end() ? nullptr : &found->second;
}

// Skips unknown keys and the frame entries. For each remaining key the lower request comes before
// the upper.
void AppendRequests(const TFUS& model, const std::vector<std::string>& keys,
                    std::vector<RequestRef>& requests) {
    for (const std::string& key : keys) {
        const TFUS::DataType* record = FindEntry(model, key);
        if (record == nullptr || IsFrameEntry(key)) {
            continue;
        }
        if (record->LowerPmt) {
            requests.push_back({key, true});
        }
        if (record->UpperPmt) {
            requests.push_back({key, false});
        }
    }
}

// An index counts only when it lies inside the list and that slot holds the same key. This check
// tells a basic entry from a non-basic one, depending on which list holds the key at that index.
int SlotOf(const std::vector<std::string>& slots, const TFUS::DataType* record,
           const std::string& key) {
    if (record == nullptr || record->Index < 0 || record->Index >= static_cast<int>(slots.size()) ||
        slots[record->Index] != key) {
        return -1;
    }
    return record->Index;
}

}  // namespace

std::vector<RequestRef> ListRequests(const TFUS& model) {
    std::vector<RequestRef> requests;
    AppendRequests(model, model.ResC, requests);
    AppendRequests(model, model.ActC, requests);
    return requests;
}

bool IsFrameEntry(const std::string& key) {
    return key == "_WT" || key == "PRODUCT";
}

// Only one leading underscore is removed: "__X" becomes "_X".
std::string GridCode(const std::string& key) {
    return !key.empty() && key[0] == '_' ? key.substr(1) : key;
}

bool IsGradeMode(const TFUS& model) {
    const TFUS::DataType* product = FindEntry(model, "PRODUCT");
    if (product == nullptr) {
        return model.GetGradeUsed();
    }
    // Both bounds must be exactly 1; a product with bounds 0 and 1 means per-acre mode.
    return product->LowerBound == 1 && product->UpperBound == 1;
}

std::string RequestUnitText(const TFUS& model, const TFUS::DataType& record) {
    if (IsGradeMode(model)) {
        if (record.LPRow) {
            return "percent";
        }
        return model.GetMetric() ? "kg per ton" : "lbs per ton";
    }
    return model.GetMetric() ? "per hectare" : "per acre";
}

// 7.5 is formatted as "7.50", and the trailing zero is trimmed to give "7.5". 96 is formatted as
// "96.00", trimmed to "96.", and the bare point is dropped. The separator is swapped in only when
// decimals remain.
std::string UserNumberText(double value, char decimalSeparator) {
    if (!std::isfinite(value)) {
        return "no limit";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        } else {
            text[point] = decimalSeparator;
        }
    }
    // A tiny negative value such as -0.001 gives "-0.00", which trims to "-0" and is written as
    // "0".
    if (text == "-0") {
        text = "0";
    }
    return text;
}

int NonBasicSlot(const TFUS& model, const std::string& key) {
    return SlotOf(model.ActPtr, FindEntry(model, key), key);
}

int BasicSlot(const TFUS& model, const std::string& key) {
    return SlotOf(model.ResPtr, FindEntry(model, key), key);
}

}  // namespace mixtal::lp

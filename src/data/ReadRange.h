// SPDX-License-Identifier: Apache-2.0
#pragma once
// The part of a table file that Open reads, for tables too large to hold in memory whole (the
// tickets of many years): only the rows that meet every condition and, with a limit, the first
// rows of those in the range's own order. The file answers through its indexes; the rest of its
// rows are neither read nor shown. Fields are checked against the file and values are bound,
// never written into the statement.

#include <cstddef>
#include <string>
#include <vector>

#include "data/Value.h"

namespace mixtal::data {

struct ReadRange {
    enum class Compare { Equal, AtLeast, AtMost };
    struct Condition {
        std::string field;
        Compare compare = Compare::Equal;
        Value value;
    };

    std::vector<Condition> conditions;
    // With a limit: which rows are kept, the first by these fields (then by table order).
    std::vector<std::string> orderFields;
    bool descending = false;
    std::size_t limit = 0;  // 0: every row that meets the conditions

    ReadRange& Where(std::string field, Compare compare, Value value) {
        conditions.push_back({std::move(field), compare, std::move(value)});
        return *this;
    }
};

}  // namespace mixtal::data

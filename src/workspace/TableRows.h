// SPDX-License-Identifier: Apache-2.0
#pragma once
// Small helpers for the item screens' work on tables: whole rows by field name, writes that
// only post what changes, and walks over a table's view.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/Table.h"

namespace mixtal::workspace {

// The stored fields of one row, in the table's field order.
using RowValues = std::vector<std::pair<std::string, data::Value>>;

// The stored fields of the table's current row.
RowValues CurrentRowValues(data::Table& table);

// Sets the field of the current row and posts, unless it holds that value already (a bulk
// change then writes only the rows it changes). True when it posted.
bool PostIfDifferent(data::Table& table, std::string_view field, const data::Value& value);

// Calls `visit` on every row of the view, first to last, leaving the cursor on the last one.
void ForEachRow(data::Table& table, const std::function<void()>& visit);

// True when the two values are the same for the table: equal, or both empty (null, "", 0, False).
bool SameFieldValue(const data::Value& a, const data::Value& b);

// Makes `clone` a second cursor over the rows of `source` that shows what it shows (filter and
// order, not its master link), so that bulk work never moves the row a screen shows.
void CloneView(data::Table& clone, data::Table& source);

// Upper-cases ASCII letters.
std::string UpperAscii(std::string_view text);

}  // namespace mixtal::workspace

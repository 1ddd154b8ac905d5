// SPDX-License-Identifier: Apache-2.0
#pragma once
// The "State Tonnage" page without its widgets: the columns the tonnage grid shows and how a
// cell reads. The tonnage records are kept, filtered by store and shown, but nothing writes one;
// the page's boxes and the "State Report" page's button carry no function.

#include <string>
#include <vector>

namespace mixtal::workspace {

struct TonnageColumn {
    std::string Field;  // stored or display field of UFTRS
    std::string Title;
    int Width = 0;  // characters
};

// The grid columns of UFTRS: the stored fields that are not hidden, in table order, then the
// display columns Key, Code, Tons, Bag, Bulk, Liq, Farm and nFarm. A cell reads as the table
// gives its value: numbers in the shortest general decimal form; a display column whose
// quantity, container or use is empty or not a number is an empty cell.
const std::vector<TonnageColumn>& TonnageColumns();

}  // namespace mixtal::workspace

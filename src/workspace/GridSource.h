// SPDX-License-Identifier: Apache-2.0
#pragma once
// A virtual grid as the workspace serves it: the window asks for each cell and hands typed
// values back; nothing is copied. The shape and redraw counters live in the grid's GridState.

#include <optional>
#include <string>

#include "workspace/ViewState.h"

namespace mixtal::workspace {

struct GridCell {
    enum class Kind { Text, Number, Check };
    Kind kind = Kind::Text;
    std::string text;      // shown
    std::string editText;  // offered when the user starts typing (a plain number, no currency)
    bool checked = false;  // Check cells
    bool editable = false;
};

class GridSource {
  public:
    virtual ~GridSource() = default;

    virtual const GridState& State() const = 0;
    virtual std::string Header(int column) = 0;
    // Reading a cell may move the solver's cursors, as the grids of the model always did.
    virtual GridCell Cell(int row, int column) = 0;
    // Why a text typed into a cell would not be taken, for the mark on the cell editor while the
    // user types; nothing when the cell takes it (or takes anything).
    virtual std::optional<std::string> TextProblem(int /*row*/, int /*column*/,
                                                   const std::string& /*text*/) {
        return std::nullopt;
    }
    // A typed text; false when it was not taken (the cell keeps its value).
    virtual bool SetText(int row, int column, const std::string& text) = 0;
    // A check cell ticked or cleared; false when the cell takes no check.
    virtual bool SetChecked(int row, int column, bool checked) = 0;
};

}  // namespace mixtal::workspace

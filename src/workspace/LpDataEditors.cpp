// SPDX-License-Identifier: Apache-2.0
#include "workspace/LpDataEditors.h"

#include <cmath>
#include <limits>

#include "workspace/FormulateForm.h"
#include "workspace/GridText.h"
#include "documents/NumberDisplay.h"
#include "lp/NumberText.h"

namespace mixtal::workspace {

namespace {

// The bound columns use these infinities, and the texts "--" and "++" are how the user types them.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr const char* kMinusInfinityText = "--";
constexpr const char* kPlusInfinityText = "++";
// Decimals of the restrictions' "Min" and "Price" columns; the activities' money has cents.
constexpr int kRestrictionMoneyDecimals = 5;
constexpr int kActivityMoneyDecimals = 2;

// The edit text starts equal to the shown text, and MoneyCell later replaces only the shown one.
GridCell NumberCell(double value, const documents::RegionalSettings& regional) {
    GridCell cell;
    cell.kind = GridCell::Kind::Number;
    cell.text = GridNumber(value, regional);
    cell.editText = cell.text;
    cell.editable = true;
    return cell;
}

GridCell MoneyCell(double value, int decimals, const documents::RegionalSettings& regional) {
    GridCell cell = NumberCell(value, regional);
    // A non-finite value keeps the GridNumber text, because only finite values are formatted as
    // currency.
    if (std::isfinite(value)) {
        cell.text =
            documents::FormatCurrency(value, documents::kMaxSignificantDigits, decimals, regional);
    }
    return cell;
}

GridCell CheckCell(bool checked, bool editable) {
    GridCell cell;
    cell.kind = GridCell::Kind::Check;
    cell.checked = checked;
    cell.editable = editable;
    return cell;
}

GridCell TextCell(const std::string& text) {
    GridCell cell;
    cell.text = text;
    cell.editText = text;
    cell.editable = true;
    return cell;
}

std::string WithoutMarker(const std::string& key) {
    // Only one leading underscore is dropped, so "_N1" shows as "N1" and "__N1" shows as "_N1".
    return !key.empty() && key.front() == '_' ? key.substr(1) : key;
}

}  // namespace

// ---------------------------------------------------------------- activities and restrictions

const GridState& RecordGrid::State() const {
    return restrictions_ ? form_.View().RGrid : form_.View().AGrid;
}

std::string RecordGrid::Header(int column) {
    // "Ask Min" and "Ask Max": the request grid asks for the lower or upper bound; "In Solution":
    // the entry is basic in the solver's current arrangement.
    static const char* const kActivityHeaders[LpDataEditors::kRecordColumns] = {
        "Mix Name", "Code",  "Cost",    "Price",   "Lower",
        "Upper",    "Scale", "Ask Min", "Ask Max", "In Solution"};
    static const char* const kRestrictionHeaders[LpDataEditors::kRecordColumns] = {
        "Mix Name", "Code",  "Min",     "Price",   "Lower",
        "Upper",    "Scale", "Ask Min", "Ask Max", "In Solution"};
    // A column outside 0 to 9 has an empty header.
    if (column < 0 || column >= LpDataEditors::kRecordColumns) {
        return {};
    }
    return restrictions_ ? kRestrictionHeaders[column] : kActivityHeaders[column];
}

bool RecordGrid::SeekRow(int row) {
    // Rows are checked against the grid's row count. The code at that position is then sought, and
    // Seek's result decides whether Cell and SetText go on.
    if (row < 0 || row >= State().Rows()) {
        return false;
    }
    lp::TMPS& solver = form_.Solver();
    const std::string code = restrictions_ ? solver.TheResCode(row) : solver.TheActCode(row);
    return solver.Seek(code);
}

GridCell RecordGrid::Cell(int row, int column) {
    if (!SeekRow(row)) {
        return {};
    }
    // TheValue is the record that SeekRow's Seek selected, so SeekRow must come before it.
    const lp::TFUS::DataType& record = *form_.Solver().TheValue;
    const documents::RegionalSettings& regional = form_.Regional();
    const double scale = record.InputScale;
    switch (column) {
        case NameColumn:
            return TextCell(record.Name);
        case CodeColumn:
            return TextCell(form_.Solver().GetCode());
        // An activity's cost is shown multiplied by its scale with 2 decimals, so a cost of 0.5 at
        // scale 2000 shows 1000.00. A restriction's Min is shown as stored, with 5 decimals.
        case CostColumn:
            return restrictions_ ? MoneyCell(record.Cost, kRestrictionMoneyDecimals, regional)
                                 : MoneyCell(scale * record.Cost, kActivityMoneyDecimals, regional);
        case PriceColumn:
            return restrictions_
                       ? MoneyCell(record.Price, kRestrictionMoneyDecimals, regional)
                       : MoneyCell(scale * record.Price, kActivityMoneyDecimals, regional);
        case LowerColumn:
            // Minus infinity is passed through unscaled, so a scale of 0 or a negative scale
            // cannot turn it into NaN or plus infinity.
            return NumberCell(
                record.LowerBound == -kInfinity ? -kInfinity : scale * record.LowerBound, regional);
        case UpperColumn:
            // Any upper bound at or above the solver's big number shows as unbounded.
            return NumberCell(record.UpperBound >= lp::TFUS::GetBigNumber()
                                  ? kInfinity
                                  : scale * record.UpperBound,
                              regional);
        case ScaleColumn:
            return NumberCell(scale, regional);
        case LoColumn:
            return CheckCell(record.LowerPmt, true);
        case UpColumn:
            return CheckCell(record.UpperPmt, true);
        case BasicColumn:
            // Whether the entry is basic is only shown here; SetChecked refuses this column.
            return CheckCell(record.Basic, false);
        default:
            return {};
    }
}

std::optional<std::string> RecordGrid::TextProblem(int, int column, const std::string& text) {
    const documents::RegionalSettings& regional = form_.Regional();
    switch (column) {
        case CostColumn:
            // In the restrictions grid, the Cost column is the "Min" column, so its message speaks
            // of a minimum.
            return AmountProblem(text, restrictions_ ? "A minimum" : "A cost", regional);
        case PriceColumn:
            return AmountProblem(text, "A price", regional);
        case LowerColumn:
        case UpperColumn:
            // Either sign passes this check in both bound columns. SetText handles only "--" in
            // Lower and "++" in Upper specially, and passes the other sign to number parsing.
            if (text == kMinusInfinityText || text == kPlusInfinityText) {
                return std::nullopt;
            }
            [[fallthrough]];
        case ScaleColumn:
            if (!ParseTypedNumber(text, regional)) {
                return NotANumberMessage(text, regional) +
                       (column == ScaleColumn ? "" : " (-- and ++ for no bound)");
            }
            // A scale of zero is refused here because SetNumber divides typed values by the scale.
            if (column == ScaleColumn && *ParseTypedNumber(text, regional) == 0) {
                return std::string(
                    "A scale of 0 is not taken: every value shown is divided by the scale.");
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

bool RecordGrid::SetText(int row, int column, const std::string& text) {
    if (!SeekRow(row)) {
        return false;
    }
    // Text problems appear in the status bar. A value that SetNumber refuses instead gets a dialog
    // through Refuse.
    if (const auto problem = TextProblem(row, column, text)) {
        form_.View().Status.Show(*problem);
        return false;
    }
    lp::TMPS& solver = form_.Solver();
    lp::TFUS::DataType& record = *solver.TheValue;
    switch (column) {
        case NameColumn:
            record.Name = text;
            break;
        case CodeColumn:
            solver.SetCode(text);
            break;
        case LowerColumn:
            if (text == kMinusInfinityText) {
                // "--" stores minus infinity directly: no scaling is applied and a restriction's
                // Bound is not changed.
                record.LowerBound = -kInfinity;
            } else if (!SetTypedNumber(column, text)) {
                return false;
            }
            break;
        case UpperColumn:
            if (text == kPlusInfinityText) {
                // "++" stores plus infinity directly, and Cell shows any value at or above the big
                // number as unbounded anyway.
                record.UpperBound = kInfinity;
            } else if (!SetTypedNumber(column, text)) {
                return false;
            }
            break;
        case CostColumn:
        case PriceColumn:
        case ScaleColumn:
            if (!SetTypedNumber(column, text)) {
                return false;
            }
            break;
        default:
            return false;
    }
    // Only InputGrid is redrawn after a change that was taken.
    form_.View().InputGrid.Redraw();
    return true;
}

bool RecordGrid::SetTypedNumber(int column, const std::string& text) {
    const auto value = ParseTypedNumber(text, form_.Regional());
    // Text that does not parse as a number gives false without a message, since TextProblem has
    // already reported it.
    return value && SetNumber(column, *value);
}

bool RecordGrid::SetNumber(int column, double value) {
    lp::TFUS::DataType& record = *form_.Solver().TheValue;
    const double scale = record.InputScale;
    if (column == ScaleColumn) {
        // The model file keeps costs and prices at their scale.
        if (!std::isfinite(record.Cost * value) || !std::isfinite(record.Price * value)) {
            return Refuse("At the scale " + lp::ShortestText(value) + " the cost or price of " +
                          form_.Solver().GetCode() +
                          " would be beyond the largest number: the scale is not taken.");
        }
        record.InputScale = value;
        return true;
    }
    // A restriction's Min and Price are stored as typed, and every other numeric column is divided
    // by the scale.
    const bool scaled = !(restrictions_ && (column == CostColumn || column == PriceColumn));
    // A scale of 0, or a quotient that overflows such as 1e308 / 1e-10, is refused with a dialog.
    // For example, Lower 100 at scale 2000 stores 0.05.
    if (scaled && (scale == 0 || !std::isfinite(value / scale))) {
        return Refuse(lp::ShortestText(value) + " at the scale " + lp::ShortestText(scale) +
                      " is beyond the largest number: it is not taken.");
    }
    const double modelValue = scaled ? value / scale : value;
    switch (column) {
        case CostColumn:
            record.Cost = modelValue;
            break;
        case PriceColumn:
            record.Price = modelValue;
            break;
        case LowerColumn:
            record.LowerBound = modelValue;
            // A restriction with a positive lower bound gets Bound "G", and one with a finite
            // upper bound gets "L". The last of these edits decides, and no other edit resets
            // Bound.
            if (restrictions_ && record.LowerBound > 0) {
                record.Bound = "G";
            }
            break;
        case UpperColumn:
            record.UpperBound = modelValue;
            if (restrictions_ && record.UpperBound < kInfinity) {
                record.Bound = "L";
            }
            break;
        default:
            return false;
    }
    return true;
}

bool RecordGrid::Refuse(const std::string& message) {
    form_.Dialogs().ShowMessage(message);
    return false;
}

bool RecordGrid::SetChecked(int row, int column, bool checked) {
    // Only the Ask Min and Ask Max columns take a tick; the In Solution column is refused.
    if ((column != LoColumn && column != UpColumn) || !SeekRow(row)) {
        return false;
    }
    lp::TFUS::DataType& record = *form_.Solver().TheValue;
    (column == LoColumn ? record.LowerPmt : record.UpperPmt) = checked;
    return true;
}

// ---------------------------------------------------------------- coefficients

const GridState& DataGrid::State() const {
    return form_.View().BGrid;
}

bool DataGrid::RowExists(int row) const {
    // The row must exist both in the grid and in the solver's ActPtr.
    return row >= 0 && row < State().Rows() && row < static_cast<int>(form_.Solver().ActPtr.size());
}

bool DataGrid::ColumnExists(int column) const {
    // Column 0 holds the names, so columns 1 to ResPtr.size() map to restrictions 0 to size - 1.
    // That is why this test uses <=.
    return column >= 0 && column < State().Columns() &&
           column <= static_cast<int>(form_.Solver().ResPtr.size());
}

std::string DataGrid::Header(int column) {
    if (column < 1 || !ColumnExists(column)) {
        return {};
    }
    // Column c is headed with the code of the restriction at position c - 1, without its leading
    // underscore.
    return WithoutMarker(form_.Solver().TheResCode(column - 1));
}

GridCell DataGrid::Cell(int row, int column) {
    if (!RowExists(row) || !ColumnExists(column)) {
        return {};
    }
    lp::TMPS& solver = form_.Solver();
    if (column == 0) {
        // SetActNum selects the activity that GetActName then reads.
        solver.SetActNum(row);
        return TextCell(solver.GetActName());
    }
    // The restriction is looked up by code only to get its scale. If the code is not in ActRes,
    // the cell stays empty.
    const auto restriction = solver.ActRes.find(solver.TheResCode(column - 1));
    if (restriction == solver.ActRes.end()) {
        return {};
    }
    // The shown coefficient is the stored one times the restriction's scale. The cell shows the
    // short form but is edited with every digit.
    const double coefficient = restriction->second.InputScale * solver.GetBB(row, column - 1);
    GridCell cell = NumberCell(coefficient, form_.Regional());
    cell.text = ShortGridNumber(coefficient, form_.Regional());
    return cell;
}

std::optional<std::string> DataGrid::TextProblem(int, int column, const std::string& text) {
    // Column 0 takes any text; the other columns need a number.
    if (column == 0 || ParseTypedNumber(text, form_.Regional())) {
        return std::nullopt;
    }
    return NotANumberMessage(text, form_.Regional());
}

bool DataGrid::SetText(int row, int column, const std::string& text) {
    // Empty or whitespace-only texts are passed over without a message.
    if (!RowExists(row) || !ColumnExists(column) || lp::Trim(text).empty()) {
        return false;
    }
    lp::TMPS& solver = form_.Solver();
    if (column == 0) {
        solver.SetActNum(row);
        // For column 0, SetActNum selects the row's activity before SetRowCode renames it.
        solver.SetRowCode(text);
    } else {
        const auto restriction = solver.ActRes.find(solver.TheResCode(column - 1));
        const auto value = ParseTypedNumber(text, form_.Regional());
        if (restriction == solver.ActRes.end() || !value) {
            return false;
        }
        const double scale = restriction->second.InputScale;
        // The typed value is divided by the restriction's scale, so 5 at scale 100 stores 0.05. A
        // zero scale or an overflowing quotient gives false.
        if (scale == 0 || !std::isfinite(*value / scale)) {
            return false;
        }
        // After a solve only a cell between a material out of the basis and a nutrient row in
        // it is a coefficient of the model; the solver takes no other.
        const bool builtOrder = solver.InModelOrder();
        // builtOrder has to be read before SetBB, because SetBB can change the order.
        solver.SetBB(row, column - 1, *value / scale);
        // When the model was already in built order, the edit counts only if B reads the value
        // back exactly. Otherwise it counts only if SetBB brought the model back into built order.
        if (builtOrder ? solver.B(row, column - 1) != *value / scale : !solver.InModelOrder()) {
            return false;
        }
    }
    // A coefficient set after a solve puts the model back into its built order.
    FormView& view = form_.View();
    // All three grids are redrawn because a rename changes the code shown for activities, and a
    // return to built order can move rows in every grid.
    view.AGrid.Redraw();
    view.RGrid.Redraw();
    view.BGrid.Redraw();
    return true;
}

// ---------------------------------------------------------------- tabs

void LpDataEditors::TabItem13Click() {
    // Each tab click only redraws its grid; the row and column counts are left as they are.
    form_.View().AGrid.Redraw();
}

void LpDataEditors::TabItem14Click() {
    form_.View().RGrid.Redraw();
}

void LpDataEditors::TabItem15Click() {
    form_.View().BGrid.Redraw();
}

}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The editors of the "Edit LP Data" page: the model's activities, restrictions and coefficients
// in three virtual grids that read and write the solver's records directly. Row r is the entry
// at position r of the solver's current arrangement (after a solve, the last tableau's).

#include <string>

#include "workspace/GridSource.h"

namespace mixtal::workspace {

class TFormulateForm;

// "Activities" (AGrid) and "Restrictions" (RGrid): one row per entry, ten columns.
class RecordGrid : public GridSource {
  public:
    enum Column {
        NameColumn = 0,
        CodeColumn,
        CostColumn,
        PriceColumn,
        LowerColumn,
        UpperColumn,
        ScaleColumn,
        LoColumn,
        UpColumn,
        BasicColumn
    };

    RecordGrid(TFormulateForm& form, bool restrictions)
        : form_(form), restrictions_(restrictions) {}

    const GridState& State() const override;
    std::string Header(int column) override;
    // AGridGetValue / RGridGetValue
    GridCell Cell(int row, int column) override;
    // AGridSetValue / RGridSetValue: "--" and "++" set the unbounded values in the bound
    // columns; any other text in a numeric column must be a number or it is not taken, and a
    // cost, minimum or price must not be negative.
    bool SetText(int row, int column, const std::string& text) override;
    std::optional<std::string> TextProblem(int row, int column, const std::string& text) override;
    bool SetChecked(int row, int column, bool checked) override;

  private:
    // Seeks the row's entry; false for a row outside the model.
    bool SeekRow(int row);
    bool SetTypedNumber(int column, const std::string& text);
    bool SetNumber(int column, double value);
    // Tells the user why a typed value is not taken; false.
    bool Refuse(const std::string& message);

    TFormulateForm& form_;
    bool restrictions_;
};

// "Data" (BGrid): row r is the activity at position r, column 0 its name, column c the
// coefficient in the restriction at position c - 1 (shown in that restriction's scale).
class DataGrid : public GridSource {
  public:
    explicit DataGrid(TFormulateForm& form) : form_(form) {}

    const GridState& State() const override;
    std::string Header(int column) override;
    // BGridGetValue
    GridCell Cell(int row, int column) override;
    // BGridSetValue: column 0 renames the row's code; a number in another column becomes the
    // coefficient. Empty texts are passed over.
    bool SetText(int row, int column, const std::string& text) override;
    std::optional<std::string> TextProblem(int row, int column, const std::string& text) override;
    bool SetChecked(int, int, bool) override { return false; }

  private:
    bool RowExists(int row) const;
    bool ColumnExists(int column) const;

    TFormulateForm& form_;
};

class LpDataEditors {
  public:
    static constexpr int kRecordColumns = 10;

    explicit LpDataEditors(TFormulateForm& form)
        : form_(form), activities_(form, false), restrictions_(form, true), data_(form) {}

    RecordGrid& AGrid() { return activities_; }
    RecordGrid& RGrid() { return restrictions_; }
    DataGrid& BGrid() { return data_; }

    // A click on the tab "Activities", "Restrictions" or "Data" redraws its grid.
    void TabItem13Click();
    void TabItem14Click();
    void TabItem15Click();

  private:
    TFormulateForm& form_;
    RecordGrid activities_;
    RecordGrid restrictions_;
    DataGrid data_;
};

}  // namespace mixtal::workspace

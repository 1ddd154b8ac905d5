// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the window shows, as plain values: the workspace handlers write these, and the user
// interface puts them into its widgets after every handler (and writes what the user typed back
// into them before). Nothing here knows a toolkit; tests read the same values the window shows.

#include <cstdint>
#include <string>
#include <vector>

#include "documents/Invoice.h"
#include "documents/MixSheet.h"
#include "workspace/FormSettings.h"
#include "saltout/SaltOutDisplay.h"

namespace mixtal::workspace {

struct ControlState {
    bool visible = true;
    bool enabled = true;
};

struct ButtonState : ControlState {
    std::string caption;
};

struct LabelState {
    bool visible = true;
    std::string text;
};

struct EditState : ControlState {
    std::string text;
    // Why the text typed is not taken, for the mark and the tooltip on the box; empty when it is.
    std::string problem;
};

struct SpinState : ControlState {
    int value = 0;
    int minimum = 0;
    int maximum = 100;

    // The value as a spin box of that range holds it: clamped to the range.
    void Set(int wanted) {
        value = wanted < minimum ? minimum : wanted > maximum ? maximum : wanted;
    }
};

struct SwitchState : ControlState {
    bool on = false;
};

// Lines of a multi-line text box. Every change counts up the revision, so the window rewrites
// the box only when its text really changed.
class MemoState {
  public:
    const std::vector<std::string>& Lines() const { return lines_; }
    std::uint64_t Revision() const { return revision_; }

    void SetLines(std::vector<std::string> lines) {
        lines_ = std::move(lines);
        ++revision_;
    }
    void Clear() { SetLines({}); }
    void Add(std::string line) {
        lines_.push_back(std::move(line));
        ++revision_;
    }

  private:
    std::vector<std::string> lines_;
    std::uint64_t revision_ = 0;
};

// The line of the status bar: the outcome of the last action. Every message counts up the
// revision, so the same text said twice is shown again.
class StatusState {
  public:
    const std::string& Text() const { return text_; }
    std::uint64_t Revision() const { return revision_; }
    void Show(std::string text) {
        text_ = std::move(text);
        ++revision_;
    }

  private:
    std::string text_;
    std::uint64_t revision_ = 0;
};

// A list box: its items and whether it is shown.
class ListState {
  public:
    bool visible = false;

    const std::vector<std::string>& Items() const { return items_; }
    std::uint64_t Revision() const { return revision_; }
    void SetItems(std::vector<std::string> items) {
        items_ = std::move(items);
        ++revision_;
    }

  private:
    std::vector<std::string> items_;
    std::uint64_t revision_ = 0;
};

// The size of a virtual grid and two counters: the shape revision counts up when the rows or
// columns were set anew (the window then asks for everything again), the data revision when
// the cells or headers must be drawn again.
class GridState {
  public:
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    std::uint64_t ShapeRevision() const { return shapeRevision_; }
    std::uint64_t DataRevision() const { return dataRevision_; }

    void SetShape(int rows, int columns) {
        rows_ = rows < 0 ? 0 : rows;
        columns_ = columns < 0 ? 0 : columns;
        ++shapeRevision_;
    }
    void SetRows(int rows) { SetShape(rows, columns_); }
    void Redraw() { ++dataRevision_; }

  private:
    int rows_ = 0;
    int columns_ = 0;
    std::uint64_t shapeRevision_ = 0;
    std::uint64_t dataRevision_ = 0;
};

// The pages of the output area, in tab order.
enum class OutputPage { Customer = 0, MixSheet = 1, LegalTag = 2, Invoice = 3, FileCopy = 4 };

// The six layouts of the output area that lie on top of each other; one is shown at a time.
enum class OutputLayout { Firm, Mix, Tag, Invoice, File, Itemize };

// Every control of the window that the formulation side drives, with its design state.
struct FormView {
    // ---- Formulate page: commands ----
    ButtonState Start{{true, true}, "Start"};
    ButtonState BtnLoad{{true, true}, "Load"};
    ButtonState BtnSolve{{true, false}, "Calc"};
    ButtonState Grade{{true, false}, "Grade"};
    ButtonState MaxGradeBtn{{false, true}, "Max"};
    ButtonState RefreshBtn{{false, true}, "Refresh"};
    ButtonState TagBtn{{true, false}, "Tag"};
    ButtonState SaveBtn{{true, true}, "Save"};
    ButtonState ConvertBtn{{false, true}, "Convert"};

    // ---- Grade request: N - P - K inside the grade label ----
    ControlState GradeLabel;
    SpinState NSpinBox;
    SpinState PSpinBox;
    SpinState KSpinBox;
    ControlState LabelDash1;
    ControlState LabelDash2;

    // ---- Units, order size, switches ----
    SwitchState MetricSwitch{{true, true}, false};
    SwitchState DrySwitch{{true, true}, true};
    SwitchState SwTrace{{true, true}, false};
    EditState SaltOutTemp{{false, true}, "32", {}};
    EditState SaltOutTF{{false, true}, "F", {}};
    LabelState AcresLabel{true, "Acres"};
    EditState AcresEdit{{true, true}, "1", {}};
    LabelState RateLabel{true, "Lbs/Acre"};
    SpinState RateSpinBox{{true, true}, 516, 0, 5000};

    // ---- The blend the figures belong to ----
    // Whether the figures of the blend shown outside the documents (the N-P-K boxes, the rate,
    // the salt-out temperature) come from the model's current solution. After a failed solve
    // they are those of the last good blend, shown as not current with the request they belong
    // to; the Analysis column and the documents are cleared instead.
    bool BlendCurrent = false;
    std::string LastGoodRequest;  // "Nitrogen > 10, Phosphate > 10 percent"; empty: none yet

    // ---- Request grid and group list ----
    GridState InputGrid;
    std::string InputGridValueHeader = "Per Acre";  // third column: "Per Acre", "Percent" ...
    ListState GroupEdit;

    // ---- Output area ----
    OutputPage OutPutTab = OutputPage::Invoice;
    OutputLayout ShownLayout = OutputLayout::Invoice;
    MemoState MixMemo;
    MemoState LabelMemo;
    MemoState InvoiceMemo;
    MemoState FileMemo;
    // Shows how many batches the order takes: a count, not a limit.
    SpinState NumBatchesSpinBox{{true, true}, 1, documents::kMinBatches, documents::kMaxBatches};
    SpinState MaxBatchSpinBox{{true, true}, 2000, 1, 40000};
    SpinState MaxCFSpinBox{{true, true}, 200, 1, 40000};
    EditState DensityEdit{{true, true}, "10", {}};
    LabelState DensityLabel{true, "LB/CF"};
    LabelState MaxLbsLabel{true, "Max Lbs."};
    LabelState MaxCFLabel{true, "Max CF."};
    SwitchState EqualSwitch{{true, true}, true};
    LabelState EqualLabel{true, "="};
    LabelState TotalBatchLabel{false, ""};
    // The legal tag's panel: the language drop-down (an item of documents::kTagLanguages) and the
    // "Element" switch, which no operation reads and so is not shown.
    int ComboEdit1 = 0;
    SwitchState Switch2{{false, true}, false};
    // The invoice's summary panel: iTonsLabel, iPriceLabel, iTotalLabel, iCostLabel, iMarginLabel.
    documents::InvoiceSummary InvoiceSummary = documents::InitialInvoiceSummary();
    GridState ItemizeGrid;

    // ---- The window's arrangement: restored at start, read back at close ----
    WindowLayout Window;

    // ---- Status bar and empty states ----
    StatusState Status;
    // Over the request grid while no model is open: what to do first.
    LabelState RequestHint{true, ""};

    // ---- Bottom panel ----
    EditState GroupEdt{{true, true}, "BLEND", {}};
    SwitchState AutoSwitch{{true, true}, true};
    SwitchState RatiosSwitch{{true, true}, true};

    // ---- Edit LP Data ----
    GridState AGrid;
    GridState RGrid;
    GridState BGrid;
    MemoState Memo1;
    ListState GroupListBox;

    // ---- Edit Info: the salt-out model ----
    int MatSys = saltout::kInitialMaterialSystem;  // row of the material system list
    SpinState rN{{true, true}, saltout::kInitialRatio, 0, 100};
    SpinState rP{{true, true}, saltout::kInitialRatio, 0, 100};
    SpinState rK{{true, true}, saltout::kInitialRatio, 0, 100};
    EditState gN{{true, true}, "7.60", {}};
    EditState gP{{true, true}, "7.60", {}};
    EditState gK{{true, true}, "7.60", {}};
    SpinState SaltOutTemperature{{true, true},
                                 saltout::kInitialDesignTemperature,
                                 saltout::kMinDesignTemperature,
                                 saltout::kMaxDesignTemperature};
    LabelState SaltOutLabel{true, "Salt Out Temperature"};
    // Why the maximum grade shown is only the 32 F value, or not available; empty otherwise.
    LabelState SaltOutNote{true, ""};
};

// The item pages as far as the workspace drives them: what to do first while there are no items
// of the company's own yet.
struct ItemsView {
    LabelState BuildGroupHint{false, ""};
    LabelState EditItemsHint{false, ""};
};

}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The grade request and solve of the Formulate page: opening the working group's model,
// showing it (grids sized, request mode, request list), the request grid, "Calc", "Grade",
// "Max", the ratio solve through the N, P, K boxes, and the Ratios and "Trace:" switches.

#include <string>
#include <vector>

#include "workspace/GridSource.h"

namespace mixtal::workspace {

class TFormulateForm;

// The request grid: one row per request of the solver's input list.
class RequestGrid : public GridSource {
  public:
    enum Column { RequestColumn = 0, SideColumn = 1, ValueColumn = 2, AnalysisColumn = 3 };
    static constexpr int kColumns = 4;

    explicit RequestGrid(TFormulateForm& form) : form_(form) {}

    const GridState& State() const override;
    std::string Header(int column) override;
    // InputGridGetValue
    GridCell Cell(int row, int column) override;
    // InputGridSetValue: a number in the value column becomes the row's bound (divided by its
    // scale) and the blend is solved at once. Any other text is not taken; other columns take
    // nothing and solve nothing.
    bool SetText(int row, int column, const std::string& text) override;
    bool SetChecked(int, int, bool) override { return false; }

  private:
    TFormulateForm& form_;
};

class RequestPart {
  public:
    explicit RequestPart(TFormulateForm& form);

    RequestGrid& InputGrid() { return inputGrid_; }

    // ---- Handlers ----
    void StartClick();
    void BtnLoadClick();
    void BtnSolveClick();
    void GradeClick();
    void NSpinBoxChange() { SolveRatio("N"); }
    void PSpinBoxChange() { SolveRatio("P"); }
    void KSpinBoxChange() { SolveRatio("K"); }
    void RatiosSwitchSwitch();
    void SwTraceSwitch();
    void MaxGradeBtnClick();
    void FormulateTabItemClick() { ShowModel(); }
    void RefreshBtnClick() { ShowModel(); }

    // ---- Operations ----
    // Reads CurrentGroupFile into the MPS memo and the solver and shows the model. A file that
    // cannot be read or is not a model is shown to the user; the solver, the group edit and the
    // documents then stay as they were, and false is returned.
    bool OpenCurrentGroup();
    // Reads a model from lines already read from `file` (named in messages) and shows it; the
    // same failure rule. `path` is the argument ReadMPS takes.
    bool ReadModel(const std::vector<std::string>& lines, const std::string& path,
                   const std::string& file);
    void ShowModel();
    void ShowRequestMode();
    void ShowRatioGrade();
    void SolveRatio(const std::string& nutrient);
    // "Grade", "Calc" and "Tag" usable.
    void EnableModelButtons();
    // What the window shows after a solve: the blend's grade, rate, density, batches and
    // documents when it solved, the failure otherwise; the parts are told either way. The rate
    // box follows the solution when `setRate`.
    void ShowSolveOutcome(bool solved, bool setRate);
    // The rate box shows the solved rate: pounds per acre, or kilograms per hectare.
    void SetRateFromProduct();
    // The requests as the grid shows them, in one line: "Nitrogen > 10, Phosphate > 10 Percent".
    std::string RequestSummary();
    // The solve of "Calc" and of a request edit: the documents after it, or "Solve Failed!".
    void SolveAndShow();
    // Solves from the basis the model holds; true when solved. A trace report that could not be
    // written is shown to the user and does not count as a failed solve.
    bool SolveModel();
    // The request list built anew (a bound forced elsewhere may have added a request) and the
    // request grid sized for it.
    void RebuildInput();

  private:
    void SetSpinBoxes(const double (&grade)[3]);

    TFormulateForm& form_;
    RequestGrid inputGrid_;
};

}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The grade request and solve of the Formulate page: opening the working group's model,
// showing it (grids sized, request mode, request list), the request grid, "Calc", "Grade",
// "Max", the ratio solve through the N, P, K boxes, and the Ratios and "Trace:" switches.

#include <optional>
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
    // InputGridSetValue: a number of 0 or more in the value column becomes the row's bound
    // (divided by its scale) and the blend is solved at once. Any other text is not taken; other
    // columns take nothing and solve nothing.
    bool SetText(int row, int column, const std::string& text) override;
    std::optional<std::string> TextProblem(int row, int column, const std::string& text) override;
    bool SetChecked(int, int, bool) override { return false; }

  private:
    TFormulateForm& form_;
};

class RequestPart {
  public:
    explicit RequestPart(TFormulateForm& form);

    RequestGrid& InputGrid() { return inputGrid_; }

    // ---- Handlers ----
    // "Start": opens the group the group edit names (after asking about unsaved changes of the
    // model in use); without such a group file the group list is shown.
    void StartClick();
    void BtnLoadClick();
    void BtnSolveClick();
    // "Grade": the other request mode. The requests are converted at the rate in the rate box
    // (a grade of p % at r lb/acre is p x r / 100 lb/acre), and so is the order size between
    // tons and acres; without a rate they are cleared. No solve runs.
    void GradeClick();
    void NSpinBoxChange() { SolveRatio("N"); }
    void PSpinBoxChange() { SolveRatio("P"); }
    void KSpinBoxChange() { SolveRatio("K"); }
    void RatiosSwitchSwitch();
    void SwTraceSwitch();
    void MaxGradeBtnClick();
    // The "Formulate" tab: the grids and the request list shown again for the model as it is
    // now (edited on "Edit LP Data"), the documents, N-P-K boxes and cost panel of the blend
    // kept.
    void FormulateTabItemClick() { ShowModelGrids(); }
    void RefreshBtnClick() { ShowModel(); }

    // ---- Operations ----
    // Reads CurrentGroupFile into the MPS memo and the solver and shows the model. A file that
    // cannot be read or is not a model is shown to the user; the solver, the group edit and the
    // documents then stay as they were, and false is returned.
    bool OpenCurrentGroup();
    // The lines of a group's file as the file holds them (ReadByteLines); nothing, with the user
    // told why (the file named once) and the MPS memo emptied, when it cannot be read.
    std::optional<std::vector<std::string>> ReadGroupFile(const std::string& fileText);
    // Reads a model from lines already read from `file` (named in messages), as the file holds
    // them (ReadByteLines), and puts them into the MPS memo as UTF-8; the same failure rule.
    // `path` is the argument ReadMPS takes.
    bool ReadModel(const std::vector<std::string>& lines, const std::string& path,
                   const std::string& file);
    void ShowModel();
    // ShowModel without emptying the documents and the N-P-K boxes, and without telling the
    // other parts that another model is shown.
    void ShowModelGrids();
    // The status bar after a group's model was read and shown.
    void TellModelOpened(const std::string& group);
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
    // Every request bound times `factor`; with a factor that is not a positive number, the
    // requests are cleared (lower 0, upper unbounded).
    void ScaleRequests(double factor);
    // The order size in the acres box turned into the other mode's unit at `rate` lb/acre.
    void ConvertOrderSize(bool toGrade, double rate);
    // A word in the status bar after a solve about materials of cost 0; empty without any.
    std::string CostlessNote() const;

    TFormulateForm& form_;
    RequestGrid inputGrid_;
};

}  // namespace mixtal::workspace

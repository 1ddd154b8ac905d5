// SPDX-License-Identifier: Apache-2.0
#include "workspace/RequestPart.h"

#include <cmath>
#include <limits>

#include "data/DataModule1.h"
#include "workspace/DocumentsPart.h"
#include "workspace/FormulateForm.h"
#include "workspace/GridText.h"
#include "workspace/GroupFiles.h"
#include "workspace/LpDataEditors.h"
#include "lp/LpErrors.h"
#include "documents/Measures.h"
#include "documents/NumberDisplay.h"
#include "documents/SolvedModel.h"
#include "workspace/RequestMode.h"
#include "saltout/SaltOutDisplay.h"
#include "lp/TextFile.h"
#include "workspace/UnitsPart.h"

namespace mixtal::workspace {

namespace {

constexpr const char* kGradeRows[3] = {"_N", "_P", "_K"};
constexpr const char* kWaterKey = "WATER";
constexpr int kSaltOutSystem = saltout::kFormulateMaterialSystem;

lp::TFUS::DataType* Find(lp::TFUS& solver, const std::string& key) {
    const auto found = solver.ActRes.find(key);
    return found == solver.ActRes.end() ? nullptr : &found->second;
}

// A double as the whole number a spin box of range [low, high] shows.
int SpinValue(double value, int low, int high) {
    if (!(value > low)) {  // also NaN
        return low;
    }
    if (value >= high) {
        return high;
    }
    return static_cast<int>(std::lround(value));
}

}  // namespace

// ---------------------------------------------------------------- request grid

const GridState& RequestGrid::State() const {
    return form_.View().InputGrid;
}

std::string RequestGrid::Header(int column) {
    switch (column) {
        case RequestColumn:
            return "Request";
        case ValueColumn:
            return form_.View().InputGridValueHeader;
        case AnalysisColumn:
            return "Analysis";
        default:
            return {};
    }
}

GridCell RequestGrid::Cell(int row, int column) {
    lp::TMPS& solver = form_.Solver();
    GridCell cell;
    if (row < 0 || row >= State().Rows() || row >= solver.InputCount ||
        row >= static_cast<int>(solver.PmtInput.size())) {
        return cell;
    }
    const lp::TFUS::DataType* record = Find(solver, solver.InputCode(row));
    if (record == nullptr) {
        return cell;
    }
    const bool lower = solver.PmtInput[static_cast<std::size_t>(row)];
    const documents::RegionalSettings& regional = form_.Regional();
    switch (column) {
        case RequestColumn:
            cell.text = record->Name;
            break;
        case SideColumn:
            cell.text = lower ? ">" : "<";
            break;
        case ValueColumn: {
            cell.kind = GridCell::Kind::Number;
            const double bound = lower ? record->LowerBound : record->UpperBound;
            cell.text = GridNumber(RequestDisplayScale(solver, *record) * bound, regional);
            cell.editText = cell.text;
            cell.editable = true;
            break;
        }
        case AnalysisColumn:
            cell.kind = GridCell::Kind::Number;
            // The levels of a failed solve describe no blend.
            if (documents::HasSolution(solver)) {
                cell.text = documents::FormatFixed(record->Level / solver.GetProduct() * 100, 15,
                                                   2, regional);
            }
            break;
        default:
            break;
    }
    return cell;
}

bool RequestGrid::SetText(int row, int column, const std::string& text) {
    lp::TMPS& solver = form_.Solver();
    if (column != ValueColumn || row < 0 || row >= State().Rows() || row >= solver.InputCount ||
        row >= static_cast<int>(solver.PmtInput.size())) {
        return false;
    }
    lp::TFUS::DataType* record = Find(solver, solver.InputCode(row));
    const auto value = ParseTypedNumber(text, form_.Regional());
    if (record == nullptr || !value) {
        return false;
    }
    if (const std::optional<std::string> problem = RequestProblem(*record, *value)) {
        form_.Dialogs().ShowMessage(*problem);
        return false;
    }
    if (!SetRequestedBound(solver, *record, solver.PmtInput[static_cast<std::size_t>(row)],
                           *value)) {
        return false;
    }
    RequestPart& request = form_.Request();
    request.SolveAndShow();
    form_.Documents().ShowOnly(OutputLayout::Mix);
    return true;
}

// ---------------------------------------------------------------- request part

RequestPart::RequestPart(TFormulateForm& form) : form_(form), inputGrid_(form) {}

void RequestPart::StartClick() {
    if (!form_.State().CurrentGroupFile.empty()) {
        OpenCurrentGroup();
    } else {
        form_.View().GroupEdit.visible = true;
    }
}

void RequestPart::BtnLoadClick() {
    form_.View().GroupEdit.visible = true;
}

bool RequestPart::OpenCurrentGroup() {
    const std::string& fileText = form_.State().CurrentGroupFile;
    std::vector<std::string> lines;
    try {
        lines = lp::ReadTextLines(ResolveGroupFile(fileText));
    } catch (const lp::FileError& error) {
        form_.View().Memo1.Clear();
        form_.Dialogs().ShowMessage("Cannot open the group file " + fileText + ": " + error.what());
        return false;
    }
    if (!ReadModel(lines, "", fileText)) {
        return false;
    }
    form_.View().GroupEdt.text = form_.State().CurrentGroup;
    EnableModelButtons();
    ShowModel();
    form_.ForEachPart([](FormPart& part) { part.ModelLoaded(); });
    return true;
}

bool RequestPart::ReadModel(const std::vector<std::string>& lines, const std::string& path,
                            const std::string& file) {
    lp::TMPS& solver = form_.Solver();
    try {
        solver.ReadMPS(path, lines);
    } catch (const lp::MpsReadError& error) {
        form_.View().Memo1.Clear();
        form_.Dialogs().ShowMessage(file + ": " + error.what() +
                                    "\nThe model in use is left as it was.");
        return false;
    }
    form_.View().Memo1.SetLines(lines);
    form_.Documents().ClearDocuments();
    return true;
}

void RequestPart::EnableModelButtons() {
    FormView& view = form_.View();
    view.Grade.enabled = true;
    view.BtnSolve.enabled = true;
    view.TagBtn.enabled = true;
}

void RequestPart::ShowModel() {
    lp::TMPS& solver = form_.Solver();
    if (solver.N == 0) {
        return;
    }
    FormView& view = form_.View();
    view.MixMemo.Clear();
    view.LabelMemo.Clear();
    view.NSpinBox.Set(0);
    view.PSpinBox.Set(0);
    view.KSpinBox.Set(0);

    view.BGrid.SetShape(solver.N + 1, solver.M + 2);
    view.AGrid.SetShape(solver.N + 1, LpDataEditors::kRecordColumns);
    view.RGrid.SetShape(solver.M + 1, LpDataEditors::kRecordColumns);

    // A model with water as a material is a fluid model.
    form_.Units().SetDrySwitch(Find(solver, kWaterKey) == nullptr);

    solver.SetGradeUsed(ModelGradeMode(solver, solver.GetGradeUsed()));
    ShowRequestMode();
    const bool grade = solver.GetGradeUsed();
    for (ControlState* control :
         {static_cast<ControlState*>(&view.NSpinBox), static_cast<ControlState*>(&view.PSpinBox),
          static_cast<ControlState*>(&view.KSpinBox), &view.LabelDash1, &view.LabelDash2}) {
        control->visible = grade;
    }

    RebuildInput();
    solver.ActFirst();
    form_.ForEachPart([](FormPart& part) { part.ModelShown(); });
}

void RequestPart::RebuildInput() {
    lp::TMPS& solver = form_.Solver();
    solver.BuildInput();
    form_.View().InputGrid.SetShape(solver.InputCount, RequestGrid::kColumns);
}

void RequestPart::ShowRequestMode() {
    lp::TMPS& solver = form_.Solver();
    FormView& view = form_.View();
    const bool grade = solver.GetGradeUsed();
    const bool metric = solver.GetMetric();
    view.RateSpinBox.visible = !grade;
    view.RateLabel.visible = !grade;
    view.AcresLabel.text = UnitsPart::AcresLabelText(grade, metric, false);
    view.Grade.caption = grade ? (metric ? "Hectare" : "Acre") : "Grade";
    view.InputGridValueHeader = grade ? "Percent" : (metric ? "Per Hectare" : "Per Acre");
    view.InputGrid.Redraw();
    ApplyRequestMode(solver, grade);
}

bool RequestPart::SolveModel() {
    lp::TMPS& solver = form_.Solver();
    // The report goes to the data in use, company or example, whichever it is now.
    lp::TFUS::SetReportFolder(form_.DataModule1().UsrPath());
    try {
        return solver.Solve();
    } catch (const lp::FileError& error) {
        // The solve itself ran; only the trace report could not be saved.
        form_.Dialogs().ShowMessage("The solver report could not be written: " +
                                    std::string(error.what()));
        return solver.IsSolved();
    }
}

void RequestPart::SetRateFromProduct() {
    FormView& view = form_.View();
    lp::TMPS& solver = form_.Solver();
    const double rate = documents::Measures(solver.GetMetric()).RateShown(solver.GetProduct() * 100);
    view.RateSpinBox.Set(SpinValue(rate, view.RateSpinBox.minimum, view.RateSpinBox.maximum));
}

std::string RequestPart::RequestSummary() {
    lp::TMPS& solver = form_.Solver();
    std::string summary;
    for (int row = 0; row < solver.InputCount && row < static_cast<int>(solver.PmtInput.size());
         ++row) {
        const lp::TFUS::DataType* record = Find(solver, solver.InputCode(row));
        if (record == nullptr) {
            continue;
        }
        const bool lower = solver.PmtInput[static_cast<std::size_t>(row)];
        const double bound = lower ? record->LowerBound : record->UpperBound;
        summary += (summary.empty() ? "" : ", ") + record->Name + (lower ? " > " : " < ") +
                   GridNumber(RequestDisplayScale(solver, *record) * bound, form_.Regional());
    }
    return summary + " " + form_.View().InputGridValueHeader;
}

void RequestPart::ShowSolveOutcome(bool solved, bool setRate) {
    DocumentsPart& documents = form_.Documents();
    FormView& view = form_.View();
    documents.SolveEnded(solved);
    view.BlendCurrent = solved;
    if (solved) {
        ShowRatioGrade();
        if (setRate) {
            SetRateFromProduct();
        }
        view.LastGoodRequest = RequestSummary();
        documents.ShowBlendDensity();
        documents.OrderChanged();
        documents.BuildMixSheet();
        documents.BuildLegalTag();
    }
    form_.ForEachPart([solved](FormPart& part) { part.BlendSolved(solved); });
}

void RequestPart::SolveAndShow() {
    DocumentsPart& documents = form_.Documents();
    documents.TurnTo(OutputPage::MixSheet);
    ShowSolveOutcome(SolveModel() && form_.Solver().IsSolved(), true);
    FormView& view = form_.View();
    view.InputGrid.Redraw();
    view.AGrid.Redraw();
    view.RGrid.Redraw();
    view.BGrid.Redraw();
}

void RequestPart::BtnSolveClick() {
    SolveAndShow();
}

void RequestPart::GradeClick() {
    lp::TMPS& solver = form_.Solver();
    FormView& view = form_.View();
    const bool grade = !solver.GetGradeUsed();
    solver.SetGradeUsed(grade);
    view.GradeLabel.visible = grade && view.RatiosSwitch.on;
    for (ControlState* control :
         {static_cast<ControlState*>(&view.NSpinBox), static_cast<ControlState*>(&view.PSpinBox),
          static_cast<ControlState*>(&view.KSpinBox), &view.LabelDash1, &view.LabelDash2}) {
        control->visible = grade;
    }
    ShowRequestMode();
}

void RequestPart::ShowRatioGrade() {
    FormView& view = form_.View();
    if (!view.RatiosSwitch.on) {
        return;
    }
    lp::TMPS& solver = form_.Solver();
    const double product = solver.GetProduct();
    SpinState* boxes[3] = {&view.NSpinBox, &view.PSpinBox, &view.KSpinBox};
    for (int k = 0; k < 3; ++k) {
        if (const lp::TFUS::DataType* row = Find(solver, kGradeRows[k])) {
            // The whole grade the blend holds, as the tag states it: never more.
            boxes[k]->Set(SpinValue(documents::RoundDown(row->Level / product * 100, 0),
                                    boxes[k]->minimum, boxes[k]->maximum));
        }
    }
    view.SaltOutTemp.text =
        saltout::FormulateSaltOutTemp(form_.SaltOutModel(), view.NSpinBox.value,
                                      view.PSpinBox.value, view.KSpinBox.value, form_.Regional());
}

void RequestPart::SolveRatio(const std::string& nutrient) {
    FormView& view = form_.View();
    lp::TMPS& solver = form_.Solver();
    if (!solver.GetGradeUsed() || !view.RatiosSwitch.on) {
        return;
    }
    solver.HoldBounds();
    const double product = solver.GetProduct();
    const lp::TFUS::DataType* changed = Find(solver, "_" + nutrient);
    if (changed == nullptr) {
        return;
    }
    const double current = changed->Level / product * 100;
    const SpinState& box = nutrient == "N"   ? view.NSpinBox
                           : nutrient == "P" ? view.PSpinBox
                                             : view.KSpinBox;
    if (!(current > 0)) {
        // No ratio to keep while the nutrient is not in the blend: nothing changes.
        return;
    }
    const double ratio = box.value / current;
    for (const char* key : kGradeRows) {
        if (lp::TFUS::DataType* row = Find(solver, key)) {
            row->LowerBound = row->Level * ratio;
        }
    }
    if (SolveModel() && solver.IsSolved()) {
        ShowSolveOutcome(true, false);
    } else {
        // Told while the bounds are still the ones that failed.
        ShowSolveOutcome(false, false);
        form_.Dialogs().ShowMessage("Solve Failed");
        solver.ReStoreBounds();
    }
    view.InputGrid.Redraw();
}

void RequestPart::RatiosSwitchSwitch() {
    FormView& view = form_.View();
    view.GradeLabel.visible = view.RatiosSwitch.on;
    view.LabelDash1.visible = view.RatiosSwitch.on;
    view.LabelDash2.visible = view.RatiosSwitch.on;
}

void RequestPart::SwTraceSwitch() {
    lp::TFUS::SetReportFolder(form_.DataModule1().UsrPath());
    lp::TFUS::SetTrace(form_.View().SwTrace.on);
}

void RequestPart::MaxGradeBtnClick() {
    lp::TMPS& solver = form_.Solver();
    for (const char* key : kGradeRows) {
        if (Find(solver, key) == nullptr) {
            // The maximum grade is read from all three rows; without one nothing is solved.
            form_.Dialogs().ShowMessage("Item not found");
            return;
        }
    }
    FormView& view = form_.View();
    double grade[3] = {static_cast<double>(view.NSpinBox.value),
                       static_cast<double>(view.PSpinBox.value),
                       static_cast<double>(view.KSpinBox.value)};
    lp::TFUS::SetReportFolder(form_.DataModule1().UsrPath());
    try {
        solver.MaxGrade(grade[0], grade[1], grade[2]);
    } catch (const lp::FileError& error) {
        form_.Dialogs().ShowMessage("The solver report could not be written: " +
                                    std::string(error.what()));
    }
    if (!solver.IsSolved()) {
        ShowSolveOutcome(false, false);
        form_.Dialogs().ShowMessage("Solve Failed");
        view.InputGrid.Redraw();
        return;
    }
    ShowSolveOutcome(true, true);
    for (int k = 0; k < 3; ++k) {
        lp::TFUS::DataType* row = Find(solver, kGradeRows[k]);
        if (row->LowerPmt && row->InputScale != 0) {
            // The grade is in percent, the bound in model units.
            row->LowerBound = grade[k] / row->InputScale;
        }
    }
    SetSpinBoxes(grade);
    view.InputGrid.Redraw();
    form_.ForEachPart([](FormPart& part) { part.MaxGradeShown(); });
}

void RequestPart::SetSpinBoxes(const double (&grade)[3]) {
    FormView& view = form_.View();
    SpinState* boxes[3] = {&view.NSpinBox, &view.PSpinBox, &view.KSpinBox};
    for (int k = 0; k < 3; ++k) {
        boxes[k]->Set(SpinValue(grade[k], boxes[k]->minimum, boxes[k]->maximum));
    }
}

}  // namespace mixtal::workspace

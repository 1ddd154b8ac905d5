// SPDX-License-Identifier: Apache-2.0
#include "workspace/RequestPart.h"

#include <cmath>
#include <limits>

#include "data/DataModule1.h"
#include "data/FileNames.h"
#include "workspace/DocumentsPart.h"
#include "workspace/GroupFilesPart.h"
#include "workspace/FormulateForm.h"
#include "workspace/GridText.h"
#include "workspace/GroupFiles.h"
#include "workspace/LpDataEditors.h"
#include "lp/LpErrors.h"
#include "documents/Measures.h"
#include "lp/NumberText.h"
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

// Looks the key up in the solver's record map and gives a pointer into it, or nullptr when the
// model has no such record; callers must check before using it.
lp::TFUS::DataType* Find(lp::TFUS& solver, const std::string& key) {
    const auto found = solver.ActRes.find(key);
    return found == solver.ActRes.end() ? nullptr : &found->second;
}

// A double as the whole number a spin box of range [low, high] shows.
int SpinValue(double value, int low, int high) {
    // Written as "not greater than" so that a value at or below `low`, and NaN, both give `low`;
    // values of at least `high` give `high`, and the rest round to the nearest whole number (3.5
    // becomes 4).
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

// Gives an empty cell for a row outside the grid, the solver's input count or the PmtInput list,
// or whose input code has no record. PmtInput tells per row whether the request is a lower bound
// (">") or an upper one ("<").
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
            // The bound is held in model units and shown times RequestDisplayScale; only this
            // column is editable, and its edit text starts as the shown text.
            cell.text = GridNumber(RequestDisplayScale(solver, *record) * bound, regional);
            cell.editText = cell.text;
            cell.editable = true;
            break;
        }
        case AnalysisColumn:
            cell.kind = GridCell::Kind::Number;
            // The levels of a failed solve describe no blend.
            if (documents::HasSolution(solver)) {
                // The record's level as a percentage of the product amount, in a field of 15 with
                // 2 decimals; with a product level of 2 and a record level of 0.2 this shows
                // 10.00.
                cell.text = documents::FormatFixed(record->Level / solver.GetProduct() * 100, 15,
                                                   2, regional);
            }
            break;
        default:
            break;
    }
    return cell;
}

// Only the value column is checked. AmountProblem first rejects text that is not a usable amount;
// only text that parses and belongs to an existing record reaches RequestProblem's size and scale
// checks.
std::optional<std::string> RequestGrid::TextProblem(int row, int column, const std::string& text) {
    if (column != ValueColumn) {
        return std::nullopt;
    }
    if (auto problem = AmountProblem(text, "A request", form_.Regional())) {
        return problem;
    }
    // A request whose costs would be no numbers any more.
    lp::TMPS& solver = form_.Solver();
    const lp::TFUS::DataType* record =
        row >= 0 && row < solver.InputCount ? Find(solver, solver.InputCode(row)) : nullptr;
    const auto value = ParseTypedNumber(text, form_.Regional());
    if (record != nullptr && value) {
        return RequestProblem(*record, *value);
    }
    return std::nullopt;
}

// The row is checked against the grid, InputCount and PmtInput before TextProblem runs, so a
// refused text is reported on the status bar and leaves the record untouched.
bool RequestGrid::SetText(int row, int column, const std::string& text) {
    lp::TMPS& solver = form_.Solver();
    if (column != ValueColumn || row < 0 || row >= State().Rows() || row >= solver.InputCount ||
        row >= static_cast<int>(solver.PmtInput.size())) {
        return false;
    }
    if (const auto problem = TextProblem(row, column, text)) {
        form_.View().Status.Show(*problem);
        return false;
    }
    lp::TFUS::DataType* record = Find(solver, solver.InputCode(row));
    const auto value = ParseTypedNumber(text, form_.Regional());
    if (record == nullptr || !value) {
        return false;
    }
    // The side of the bound follows the row's PmtInput entry, as in Cell, so the value edits the
    // bound the grid shows.
    if (!SetRequestedBound(solver, *record, solver.PmtInput[static_cast<std::size_t>(row)],
                           *value)) {
        return false;
    }
    RequestPart& request = form_.Request();
    // A taken request is solved at once, and only the mix document is left showing.
    request.SolveAndShow();
    form_.Documents().ShowOnly(OutputLayout::Mix);
    return true;
}

// ---------------------------------------------------------------- request part

RequestPart::RequestPart(TFormulateForm& form) : form_(form), inputGrid_(form) {}

// The group named in the edit is opened only when the name passes GroupNameProblem and its file
// exists; otherwise the group list is shown with a hint.
void RequestPart::StartClick() {
    FormState& state = form_.State();
    FormView& view = form_.View();
    const std::string named = lp::Trim(view.GroupEdt.text);
    if (!named.empty() && !GroupNameProblem(named)) {
        const std::string fileText = GroupFileText(state.GroupFolder, named);
        if (data::FileExistsNoCase(fileText)) {
            if (!form_.Groups().MayReplaceModel("opening \"" + named + "\"")) {
                return;
            }
            // The whole state is copied, but only the group name and file are put back when
            // opening fails, because OpenCurrentGroup reads those two fields.
            const FormState before = state;
            state.CurrentGroup = named;
            state.CurrentGroupFile = fileText;
            if (!OpenCurrentGroup()) {
                state.CurrentGroup = before.CurrentGroup;
                state.CurrentGroupFile = before.CurrentGroupFile;
            }
            return;
        }
    }
    form_.Groups().ListGroups();
    view.GroupEdit.visible = true;
    view.Status.Show(named.empty() ? "Pick a group from the list."
                                   : "There is no group \"" + named +
                                         "\" in this data folder: pick one from the list.");
}

// The list is rebuilt each time so the status can tell whether there are any groups at all.
void RequestPart::BtnLoadClick() {
    // Listed afresh: a group saved or deleted a moment ago shows as it is now.
    form_.Groups().ListGroups();
    FormView& view = form_.View();
    view.GroupEdit.visible = true;
    view.Status.Show(view.GroupEdit.Items().empty()
                         ? std::string(kNoGroupsMessage)
                         : std::string("Pick a group from the list."));
}

void RequestPart::TellModelOpened(const std::string& group) {
    const lp::TMPS& solver = form_.Solver();
    // PRODUCT and the weight row are the model's own, not the user's materials and nutrients.
    const std::size_t materials = solver.ActC.empty() ? 0 : solver.ActC.size() - 1;
    const std::size_t nutrients = solver.ResC.empty() ? 0 : solver.ResC.size() - 1;
    form_.View().Status.Show("Group " + group + " opened: " + std::to_string(materials) +
                             " materials, " + std::to_string(nutrients) + " nutrients.");
}

// Reading the lines and then the model must both succeed before anything on the form changes.
// After that, the model is remembered as saved so later replacements can ask about unsaved
// changes, and every part hears ModelLoaded before the status line is written.
bool RequestPart::OpenCurrentGroup() {
    const std::string& fileText = form_.State().CurrentGroupFile;
    const auto lines = ReadGroupFile(fileText);
    if (!lines || !ReadModel(*lines, "", fileText)) {
        return false;
    }
    form_.View().GroupEdt.text = form_.State().CurrentGroup;
    EnableModelButtons();
    ShowModel();
    form_.Groups().RememberSavedModel(form_.State().CurrentGroup);
    form_.ForEachPart([](FormPart& part) { part.ModelLoaded(); });
    TellModelOpened(form_.State().CurrentGroup);
    return true;
}

// Any FileError from resolving or reading the file is turned into a dialog and an empty result, so
// callers need only test the optional.
std::optional<std::vector<std::string>> RequestPart::ReadGroupFile(const std::string& fileText) {
    try {
        return lp::ReadByteLines(ResolveGroupFile(fileText));
    } catch (const lp::FileError& error) {
        form_.View().Memo1.Clear();
        // The error names the file itself; the message names it once.
        std::string reason = error.what();
        // A starts-with test: when the message begins with "path: ", that prefix and its two
        // characters of separator are cut, so the dialog's own "Cannot open the group file ..."
        // names the file just once.
        if (reason.rfind(error.Path() + ": ", 0) == 0) {
            reason.erase(0, error.Path().size() + 2);
        }
        form_.Dialogs().ShowMessage("Cannot open the group file " + fileText + ": " + reason);
        return std::nullopt;
    }
}

bool RequestPart::ReadModel(const std::vector<std::string>& lines, const std::string& path,
                            const std::string& file) {
    lp::TMPS& solver = form_.Solver();
    try {
        // ReadMPS throwing MpsReadError leaves the model in use; the memo is emptied and the
        // caller gets false.
        solver.ReadMPS(path, lines);
    } catch (const lp::MpsReadError& error) {
        form_.View().Memo1.Clear();
        form_.Dialogs().ShowMessage(file + ": " + error.what() +
                                    "\nThe model in use is left as it was.");
        return false;
    }
    // The memo and the documents are only replaced after a successful read, and the documents are
    // emptied because they described the model before.
    form_.View().Memo1.SetLines(lp::LinesAsUtf8(lines));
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
    // N of zero means no model has been read, so nothing on the form is reset.
    if (solver.N == 0) {
        return;
    }
    FormView& view = form_.View();
    view.MixMemo.Clear();
    view.LabelMemo.Clear();
    view.NSpinBox.Set(0);
    view.PSpinBox.Set(0);
    view.KSpinBox.Set(0);
    ShowModelGrids();
    form_.ForEachPart([](FormPart& part) { part.ModelShown(); });
}

void RequestPart::ShowModelGrids() {
    lp::TMPS& solver = form_.Solver();
    if (solver.N == 0) {
        return;
    }
    FormView& view = form_.View();
    view.RequestHint.visible = false;
    // The B grid has two columns more than the model's M and the A and R grids one row more than N
    // or M; LpDataEditors sets the record grids' column count.
    view.BGrid.SetShape(solver.N + 1, solver.M + 2);
    view.AGrid.SetShape(solver.N + 1, LpDataEditors::kRecordColumns);
    view.RGrid.SetShape(solver.M + 1, LpDataEditors::kRecordColumns);

    // A model with water as a material is a fluid model.
    form_.Units().SetDrySwitch(Find(solver, kWaterKey) == nullptr);

    // The mode is taken from the model's "PRODUCT" bound, keeping the current one when the model
    // has no "PRODUCT"; ShowRequestMode then gives "PRODUCT" the bounds of that mode.
    solver.SetGradeUsed(ModelGradeMode(solver, solver.GetGradeUsed()));
    ShowRequestMode();
    const bool grade = solver.GetGradeUsed();
    // The N, P, K boxes and their dashes are shown only in grade mode.
    for (ControlState* control :
         {static_cast<ControlState*>(&view.NSpinBox), static_cast<ControlState*>(&view.PSpinBox),
          static_cast<ControlState*>(&view.KSpinBox), &view.LabelDash1, &view.LabelDash2}) {
        control->visible = grade;
    }

    // The request list is built after the mode is applied, and the grid is sized to its count.
    RebuildInput();
    solver.ActFirst();
}

void RequestPart::RebuildInput() {
    lp::TMPS& solver = form_.Solver();
    solver.BuildInput();
    form_.View().InputGrid.SetShape(solver.InputCount, RequestGrid::kColumns);
}

// The Grade button's caption names the mode a click would switch to: in grade mode it reads "Acre"
// or "Hectare", in per-acre mode "Grade". The rate box is shown only in per-acre mode.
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
    // Applied last, after the labels, so "PRODUCT" gets the bounds of the mode the screen now
    // shows.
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
        // After a failed report write the result comes from IsSolved, not from the interrupted
        // Solve call.
        return solver.IsSolved();
    }
}

void RequestPart::SetRateFromProduct() {
    FormView& view = form_.View();
    lp::TMPS& solver = form_.Solver();
    // The product times 100 is handed to Measures for display: a product of 2.5 gives 250 before
    // any metric conversion, and the result is clamped to the spin box's range.
    const double rate = documents::Measures(solver.GetMetric()).RateShown(solver.GetProduct() * 100);
    view.RateSpinBox.Set(SpinValue(rate, view.RateSpinBox.minimum, view.RateSpinBox.maximum));
}

std::string RequestPart::RequestSummary() {
    lp::TMPS& solver = form_.Solver();
    std::string summary;
    // Rows stop at the shorter of InputCount and PmtInput, and rows without a record are left out.
    for (int row = 0; row < solver.InputCount && row < static_cast<int>(solver.PmtInput.size());
         ++row) {
        const lp::TFUS::DataType* record = Find(solver, solver.InputCode(row));
        if (record == nullptr) {
            continue;
        }
        const bool lower = solver.PmtInput[static_cast<std::size_t>(row)];
        const double bound = lower ? record->LowerBound : record->UpperBound;
        // The same scaled numbers as the grid's value column, joined by ", "; with no request the
        // result is only a space and the column header.
        summary += (summary.empty() ? "" : ", ") + record->Name + (lower ? " > " : " < ") +
                   GridNumber(RequestDisplayScale(solver, *record) * bound, form_.Regional());
    }
    return summary + " " + form_.View().InputGridValueHeader;
}

// LastGoodRequest and the documents are updated only for a solved blend; the other parts are told
// the outcome in both cases.
void RequestPart::ShowSolveOutcome(bool solved, bool setRate) {
    DocumentsPart& documents = form_.Documents();
    FormView& view = form_.View();
    documents.SolveEnded(solved);
    view.BlendCurrent = solved;
    if (solved) {
        // The N, P, K boxes are read back from the solution before the rate is set and the
        // documents are built.
        ShowRatioGrade();
        if (setRate) {
            SetRateFromProduct();
        }
        view.LastGoodRequest = RequestSummary();
        documents.ShowBlendDensity();
        documents.OrderChanged();
        documents.BuildMixSheet();
        documents.BuildLegalTag();
        view.Status.Show("Blend solved." + CostlessNote());
    } else {
        view.Status.Show(
            "Solve failed: the request cannot be met. The panel beside the documents says why.");
    }
    form_.ForEachPart([solved](FormPart& part) { part.BlendSolved(solved); });
}

void RequestPart::SolveAndShow() {
    DocumentsPart& documents = form_.Documents();
    documents.TurnTo(OutputPage::MixSheet);
    // A solve counts only when SolveModel returns true and the solver also reports itself solved.
    ShowSolveOutcome(SolveModel() && form_.Solver().IsSolved(), true);
    FormView& view = form_.View();
    // All four grids are redrawn because the solve changes the levels shown in them.
    view.InputGrid.Redraw();
    view.AGrid.Redraw();
    view.RGrid.Redraw();
    view.BGrid.Redraw();
}

std::string RequestPart::CostlessNote() const {
    const lp::TMPS& solver = form_.Solver();
    std::string codes;
    // Materials are listed in ActC order; "PRODUCT" is skipped, and so is any key with no record.
    for (const std::string& key : solver.ActC) {
        const auto found = solver.ActRes.find(key);
        if (key != kProductKey && found != solver.ActRes.end() && found->second.Cost == 0) {
            codes += (codes.empty() ? "" : ", ") + found->second.Code;
        }
    }
    return codes.empty() ? std::string()
                         : " No cost for " + codes + ": the least cost and the prices are wrong "
                           "until it has one.";
}

void RequestPart::BtnSolveClick() {
    SolveAndShow();
}

// The input list is built first so every current request is scaled, including one added since the
// last build.
void RequestPart::ScaleRequests(double factor) {
    lp::TMPS& solver = form_.Solver();
    solver.BuildInput();
    // Any factor that is not positive or is infinite clears the requests. In GradeClick a rate of
    // 0 gives a factor of 0 one way and infinity the other, so both directions clear.
    const bool clear = !(factor > 0) || !std::isfinite(factor);
    for (int row = 0; row < solver.InputCount && row < static_cast<int>(solver.PmtInput.size());
         ++row) {
        lp::TFUS::DataType* record = Find(solver, solver.InputCode(row));
        if (record == nullptr) {
            continue;
        }
        const bool lower = solver.PmtInput[static_cast<std::size_t>(row)];
        double& bound = lower ? record->LowerBound : record->UpperBound;
        // Unbounded and NaN bounds are left as they are, so "no limit" stays no limit whatever the
        // factor.
        if (!std::isfinite(bound)) {
            continue;
        }
        if (clear) {
            bound = lower ? 0.0 : std::numeric_limits<double>::infinity();
        } else {
            bound *= factor;
        }
    }
}

void RequestPart::ConvertOrderSize(bool toGrade, double rate) {
    EditState& acres = form_.View().AcresEdit;
    const auto size = ParseTypedNumber(acres.text, form_.Regional());
    if (!size || !(rate > 0)) {
        return;
    }
    // Tons of blend and acres at the rate: tons x 2000 lb = acres x rate.
    const double converted = toGrade ? *size * rate / 2000 : *size * 2000 / rate;
    acres.text = documents::FormatFixed(converted, 15, 2, form_.Regional());
}

void RequestPart::GradeClick() {
    lp::TMPS& solver = form_.Solver();
    FormView& view = form_.View();
    // The mode the click switches to.
    const bool grade = !solver.GetGradeUsed();
    // At r lb/acre one unit of product in grade mode is r / 100 units in per-acre mode: scaling
    // the requests by that keeps the blend the user asked for.
    const double rate = view.RateSpinBox.value;
    const double perAcreProduct = rate / 100;
    // Going to grade at 400 lb/acre the bounds are multiplied by 100 / 400 = 0.25, and going back
    // by 400 / 100 = 4. The scaling runs before SetGradeUsed and ShowRequestMode so it works on
    // the requests of the mode being left.
    ScaleRequests(grade ? 1 / perAcreProduct : perAcreProduct);
    ConvertOrderSize(grade, rate);
    solver.SetGradeUsed(grade);
    // The grade label shows only in grade mode and only with the Ratios switch on.
    view.GradeLabel.visible = grade && view.RatiosSwitch.on;
    for (ControlState* control :
         {static_cast<ControlState*>(&view.NSpinBox), static_cast<ControlState*>(&view.PSpinBox),
          static_cast<ControlState*>(&view.KSpinBox), &view.LabelDash1, &view.LabelDash2}) {
        control->visible = grade;
    }
    ShowRequestMode();
    if (form_.HasModel()) {
        const std::string mode = grade ? "Grade mode: requests in percent"
                                       : "Per-acre mode: requests in pounds per acre";
        const std::string how = rate > 0 ? ", converted at " +
                                               std::to_string(view.RateSpinBox.value) + " lb/acre"
                                         : ", cleared: there is no rate to convert them at";
        // The status line appears only when a model is loaded; the requests are not solved again
        // here.
        view.Status.Show(mode + how + ". Press Calc to solve.");
    }
}

// Only with the Ratios switch on: each grade row present sets its box, and rows the model lacks
// leave their box as it was.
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
    // The salt-out temperature is taken from the three box values after they are set.
    view.SaltOutTemp.text =
        saltout::FormulateSaltOutTemp(form_.SaltOutModel(), view.NSpinBox.value,
                                      view.PSpinBox.value, view.KSpinBox.value, form_.Regional());
}

void RequestPart::SolveRatio(const std::string& nutrient) {
    FormView& view = form_.View();
    lp::TMPS& solver = form_.Solver();
    // Works only in grade mode with Ratios on; otherwise a box change solves nothing.
    if (!solver.GetGradeUsed() || !view.RatiosSwitch.on) {
        return;
    }
    // The bounds are held here so a failed solve can put them back.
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
    // Every grade row's lower bound becomes its level times the typed value over the current
    // percent: typing 12 for N at 10 % gives 1.2, so a blend of 10-5-5 is asked for as 12-6-6,
    // keeping the ratio between the three.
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
        // The failure is shown before ReStoreBounds, while the solver still holds the bounds that
        // failed.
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

// The report folder is set before tracing is switched, so a trace written later goes to the
// current user path.
void RequestPart::SwTraceSwitch() {
    lp::TFUS::SetReportFolder(form_.DataModule1().UsrPath());
    lp::TFUS::SetTrace(form_.View().SwTrace.on);
}

void RequestPart::MaxGradeBtnClick() {
    lp::TMPS& solver = form_.Solver();
    // All three grade rows must exist before anything is solved.
    for (const char* key : kGradeRows) {
        if (Find(solver, key) == nullptr) {
            // The maximum grade is read from all three rows; without one nothing is solved.
            form_.Dialogs().ShowMessage("Item not found");
            return;
        }
    }
    FormView& view = form_.View();
    // The box values are copied into a local array that is passed to MaxGrade; after the solve,
    // the bounds and the boxes are set from that array.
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
    // Solved: the rate box also follows the solution.
    ShowSolveOutcome(true, true);
    for (int k = 0; k < 3; ++k) {
        // Find cannot give nullptr here, since all three rows were found before the solve.
        lp::TFUS::DataType* row = Find(solver, kGradeRows[k]);
        // Only rows that are lower requests with a nonzero scale get a bound: a grade of 12 with
        // InputScale 100 becomes a lower bound of 0.12.
        if (row->LowerPmt && row->InputScale != 0) {
            // The grade is in percent, the bound in model units.
            row->LowerBound = grade[k] / row->InputScale;
        }
    }
    SetSpinBoxes(grade);
    view.InputGrid.Redraw();
    form_.ForEachPart([](FormPart& part) { part.MaxGradeShown(); });
}

// Each box gets its grade rounded to a whole number and clamped to its range by SpinValue.
void RequestPart::SetSpinBoxes(const double (&grade)[3]) {
    FormView& view = form_.View();
    SpinState* boxes[3] = {&view.NSpinBox, &view.PSpinBox, &view.KSpinBox};
    for (int k = 0; k < 3; ++k) {
        boxes[k]->Set(SpinValue(grade[k], boxes[k]->minimum, boxes[k]->maximum));
    }
}

}  // namespace mixtal::workspace

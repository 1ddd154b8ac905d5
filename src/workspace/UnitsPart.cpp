// SPDX-License-Identifier: Apache-2.0
#include "workspace/UnitsPart.h"

#include <cmath>
#include <cstdio>

#include "workspace/DocumentTables.h"
#include "workspace/DocumentsPart.h"
#include "workspace/FormulateForm.h"
#include "workspace/GroupFiles.h"
#include "lp/LpErrors.h"
#include "documents/MixSheet.h"
#include "documents/Pricing.h"
#include "documents/SolvedModel.h"
#include "workspace/RequestPart.h"
#include "workspace/RequestMode.h"
#include "saltout/SaltOutDisplay.h"
#include "lp/TextFile.h"

namespace mixtal::workspace {

namespace {

// Display unit indices used as the target unit of UnitFactor in ShowTotalWeight.
constexpr int kUsDisplayUnit = 1;       // pound
constexpr int kMetricDisplayUnit = 11;  // kilogram

// General number format: up to 15 significant digits, no trailing zeros.
std::string GeneralNumber(double value, const documents::RegionalSettings& regional) {
    char buffer[40];
    // %.15G keeps up to 15 significant digits with no trailing zeros. Very large or small values
    // come out in exponent form with "E".
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text(buffer);
    // Only the decimal point is replaced, and no grouping is added: with "," as separator, 1234.5
    // becomes "1234,5".
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, regional.decimalSeparator);
    }
    return text;
}

}  // namespace

// In grade mode the label names tons, and without the Metric switch it is "Ton" whatever `metric`
// is. Outside grade mode it names the area unit.
std::string UnitsPart::AcresLabelText(bool gradeMode, bool metric, bool byMetricSwitch) {
    if (gradeMode) {
        if (!byMetricSwitch) {
            return "Ton";
        }
        return metric ? "mTon" : "Tons";
    }
    return metric ? "Hectares" : "Acres";
}

// Grade mode is read from the solver on each call. The rate label is always rewritten, but the
// value column header only outside grade mode, so its redraw happens only then.
void UnitsPart::ApplyUnitLabels(bool metric, bool dry) {
    FormView& view = form_.View();
    const bool grade = form_.Solver().GetGradeUsed();
    view.AcresLabel.text = AcresLabelText(grade, metric, true);
    view.RateLabel.text = metric ? "Kgs/Hectare" : "Lbs/Acre";
    // In grade mode the column holds percentages whatever the units.
    if (!grade) {
        view.InputGridValueHeader = metric ? "Per Hectare" : "Per Acre";
        view.InputGrid.Redraw();
    }
    const documents::BatchPanelLabels labels =
        documents::BatchPanelLabelsAfterDrySwitch(dry, metric);
    view.DensityLabel.text = labels.DensityLabel;
    view.MaxLbsLabel.text = labels.MaxLbsLabel;
    view.MaxCFLabel.text = labels.MaxCFLabel;
}

// The solver's metric flag and the display unit are set before the labels and redraws, so every
// figure shown afterwards uses the new unit. The blend is shown again only when there is a current
// blend with a solution; OrderChanged runs in every case.
void UnitsPart::MetricSwitchSwitch() {
    FormView& view = form_.View();
    const bool metric = view.MetricSwitch.on;
    form_.Solver().SetMetric(metric);
    form_.State().DisplayUnit = metric ? kMetricDisplayUnit : kUsDisplayUnit;
    // The Metric switch writes the dry captions also for a fluid product.
    ApplyUnitLabels(metric, true);
    // Every figure of the blend is shown again in the units chosen: the rate, the request grid,
    // the batches and the documents of the order, the cost panel.
    view.InputGrid.Redraw();
    if (form_.Documents().HasCurrentBlend() && documents::HasSolution(form_.Solver())) {
        form_.Request().SetRateFromProduct();
        form_.Documents().ShowBlendDensity();
        form_.ForEachPart([](FormPart& part) { part.BlendSolved(true); });
    }
    form_.Documents().OrderChanged();
}

// The typed order figures are converted to the switch's new state before the switch is applied, so
// the boxes already hold converted values when the order is redrawn.
void UnitsPart::MetricSwitchToggled() {
    ConvertOrderFigures(form_.View().MetricSwitch.on);
    MetricSwitchSwitch();
}

namespace {

// Compares the five order figures a conversion touches.
bool SameFigures(const documents::BatchRequest& a, const documents::BatchRequest& b) {
    return a.Metric == b.Metric && a.AcresText == b.AcresText && a.MaxBatch == b.MaxBatch &&
           a.MaxVolume == b.MaxVolume && a.DensityText == b.DensityText;
}

}  // namespace

// If this toggle goes back to the previous conversion's starting units while the boxes still show
// that conversion's output, the earlier typed figures are restored exactly. Toggling back and
// forth therefore never piles up rounding. Any other case converts afresh. Either way, this step
// is recorded for the next toggle.
void UnitsPart::ConvertOrderFigures(bool metric) {
    FormView& view = form_.View();
    const documents::BatchRequest typed = form_.Documents().CurrentBatchRequest();
    documents::BatchRequest shown;
    if (lastConversion_ && lastConversion_->before.Metric == metric &&
        SameFigures(lastConversion_->after, typed)) {
        shown = lastConversion_->before;
    } else {
        shown = documents::BatchRequestInUnits(typed, metric, view.DrySwitch.on, form_.Regional());
    }
    lastConversion_ = Conversion{typed, shown};
    view.AcresEdit.text = shown.AcresText;
    view.MaxBatchSpinBox.Set(shown.MaxBatch);
    view.MaxCFSpinBox.Set(shown.MaxVolume);
    view.DensityEdit.text = shown.DensityText;
}

// The salt-out temperature controls show only per SaltOutTempVisible(dry). The labels use the
// metric flag the solver holds now.
void UnitsPart::DrySwitchSwitch() {
    FormView& view = form_.View();
    const bool dry = view.DrySwitch.on;
    view.SaltOutTemp.visible = saltout::SaltOutTempVisible(dry);
    view.SaltOutTF.visible = saltout::SaltOutTempVisible(dry);
    ApplyUnitLabels(form_.Solver().GetMetric(), dry);
}

// Nothing happens when the switch is already in that state, so labels are not rewritten
// needlessly.
void UnitsPart::SetDrySwitch(bool on) {
    FormView& view = form_.View();
    if (view.DrySwitch.on != on) {
        view.DrySwitch.on = on;
        DrySwitchSwitch();
    }
}

// All four key handlers of the acres and rate boxes pass the key unchanged to OrderBoxKey.
void UnitsPart::AcresEditKeyDown(int key) {
    form_.Documents().OrderBoxKey(key);
}

void UnitsPart::AcresEditKeyUp(int key) {
    form_.Documents().OrderBoxKey(key);
}

void UnitsPart::RateSpinBoxKeyDown(int key) {
    form_.Documents().OrderBoxKey(key);
}

void UnitsPart::RateSpinBoxKeyUp(int key) {
    form_.Documents().OrderBoxKey(key);
}

// Pounds per unit come from the document tables. When no factor can be formed the result is 0.
double UnitsPart::UnitFactor(int a, int b, double x) {
    DocumentTables& tables = form_.Tables();
    const auto value =
        documents::UnitFactor(a, b, x, [&tables](int index) { return tables.UnitLbs(index); });
    return value.value_or(0);
}

// Adds every activity's level except the product's, converted from its own unit to the display
// unit. Keys without a record are skipped, and unconvertible ones add 0. The label shows the sum,
// which is also returned.
double UnitsPart::ShowTotalWeight() {
    lp::TMPS& solver = form_.Solver();
    double total = 0;
    for (const std::string& key : solver.ActC) {
        if (key == kProductKey) {
            continue;
        }
        const auto found = solver.ActRes.find(key);
        if (found != solver.ActRes.end()) {
            const lp::TFUS::DataType& record = found->second;
            total += UnitFactor(record.UnitNum, form_.State().DisplayUnit, record.Level);
        }
    }
    form_.View().TotalBatchLabel.text = GeneralNumber(total, form_.Regional());
    return total;
}

void UnitsPart::ConvertBtnClick() {
    const std::string& groupFile = form_.State().CurrentGroupFile;
    // The extension is cut off by position below, so the name must be at least as long as it; the
    // extension itself is not checked.
    if (groupFile.size() < kModelFileExtension.size()) {
        form_.Dialogs().ShowMessage(
            "Convert writes beside the working group's file: open a group first.");
        return;
    }
    if (!form_.HasModel()) {
        return;
    }
    lp::TMPS& solver = form_.Solver();
    // The coefficients as the model was built, not the last tableau of a solve.
    solver.RestoreModelOrder();
    // Activity i is scaled by its InputScale over that of restriction i. Scales 2 and 4 give f =
    // 0.5, turning a cost of 10 into 5. A zero, infinite or NaN factor leaves the activity
    // unchanged.
    for (std::size_t i = 0; i < solver.ActC.size(); ++i) {
        lp::TFUS::DataType& activity = solver.ActRes.at(solver.ActC[i]);
        // An activity without a restriction at its position keeps its values.
        double f = 1;
        if (i < solver.ResC.size()) {
            const double restrictionScale = solver.ActRes.at(solver.ResC[i]).InputScale;
            f = activity.InputScale / restrictionScale;
        }
        if (std::isfinite(f) && f != 0) {
            activity.Cost *= f;
            activity.Price *= f;
            activity.LowerBound *= f;
            activity.UpperBound *= f;
        }
        // Matrix entry (i, j) is scaled by the activity's InputScale over that of restriction j.
        // Only entries B holds and only finite factors are applied.
        for (std::size_t j = 0; j < solver.ResC.size(); ++j) {
            const double factor = activity.InputScale / solver.ActRes.at(solver.ResC[j]).InputScale;
            const int row = static_cast<int>(i);
            const int col = static_cast<int>(j);
            if (std::isfinite(factor) && solver.B.Contains(row, col)) {
                solver.B(row, col) *= factor;
            }
        }
    }
    // A "9" goes right before the extension, so the converted model is written beside the group
    // file under the same name plus "9".
    std::string target = groupFile;
    target.insert(target.size() - kModelFileExtension.size(), "9");
    const auto notSaved = [this](const std::exception& error) {
        form_.Dialogs().ShowMessage(std::string("The converted model could not be saved: ") +
                                    error.what());
    };
    // The MPS lines are shown in Memo1 before the write, so a failed write still leaves them on
    // screen. Only MPS write and file errors are reported; any other exception passes on.
    try {
        std::vector<std::string> lines;
        solver.SaveMPS("", lines);
        form_.View().Memo1.SetLines(lines);
        lp::WriteTextLines(ResolveGroupFile(target), lines);
    } catch (const lp::MpsWriteError& error) {
        notSaved(error);
    } catch (const lp::FileError& error) {
        notSaved(error);
    }
}

}  // namespace mixtal::workspace

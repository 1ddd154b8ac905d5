// SPDX-License-Identifier: Apache-2.0
#pragma once
// Units, rates and conversion on the Formulate page: the Metric and Dry switches and every label
// they set, the acres and rate boxes, the total weight of the blend and "Convert".

#include <optional>
#include <string>

#include "documents/MixSheet.h"

namespace mixtal::workspace {

class TFormulateForm;

class UnitsPart {
  public:
    explicit UnitsPart(TFormulateForm& form) : form_(form) {}

    void MetricSwitchSwitch();
    // The user turns the Metric switch: the order size and the batching panel's figures are
    // written in the new units (the same order, the same blender), then MetricSwitchSwitch runs.
    void MetricSwitchToggled();
    void DrySwitchSwitch();
    // The program sets the Dry switch (a model shown): the switch's handler runs when the state
    // changes, as a user's toggle would.
    void SetDrySwitch(bool on);

    // Enter (key code 13) in the acres box or the rate box splits the order into batches.
    void AcresEditKeyDown(int key);
    void AcresEditKeyUp(int key);
    void RateSpinBoxKeyDown(int key);
    void RateSpinBoxKeyUp(int key);

    // x in unit a as a quantity in unit b, by the units' weights in pounds; 0 when a unit has
    // no Units row or no positive weight.
    double UnitFactor(int a, int b, double x);
    // The blend's material weights added up in DisplayUnit; shown in the (hidden) total label.
    double ShowTotalWeight();

    // "Convert": the model's activities rescaled to the restrictions' units, written beside the
    // group file as name + "9" + ".MPS".
    void ConvertBtnClick();

    // The acres label: tons in grade mode, acres (hectares) in per-acre mode. The Metric
    // switch writes "mTon"/"Tons" in grade mode, the request mode "Ton".
    static std::string AcresLabelText(bool gradeMode, bool metric, bool byMetricSwitch);

  private:
    void ApplyUnitLabels(bool metric, bool dry);
    void ConvertOrderFigures(bool metric);

    // The figures before and after the last conversion: turned back with nothing typed between,
    // they come back exactly as they were instead of rounded twice.
    struct Conversion {
        documents::BatchRequest before;
        documents::BatchRequest after;
    };
    std::optional<Conversion> lastConversion_;

    TFormulateForm& form_;
};

}  // namespace mixtal::workspace

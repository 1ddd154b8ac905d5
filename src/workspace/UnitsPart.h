// SPDX-License-Identifier: Apache-2.0
#pragma once
// Units, rates and conversion on the Formulate page: the Metric and Dry switches and every label
// they set, the acres and rate boxes, the total weight of the blend and "Convert".

#include <string>

namespace mixtal::workspace {

class TFormulateForm;

class UnitsPart {
  public:
    explicit UnitsPart(TFormulateForm& form) : form_(form) {}

    void MetricSwitchSwitch();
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

    TFormulateForm& form_;
};

}  // namespace mixtal::workspace

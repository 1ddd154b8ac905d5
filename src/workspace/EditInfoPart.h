// SPDX-License-Identifier: Apache-2.0
#pragma once
// The "Edit Info" page of "Edit LP Data": the salt-out model's material system, a default
// N:P:K ratio, and the strongest grade of that ratio that stays in solution at the temperature
// of the Formulate page's box or at a design temperature.

namespace mixtal::saltout {
struct EditInfoUpdate;
}

namespace mixtal::workspace {

class TFormulateForm;

class EditInfoPart {
  public:
    explicit EditInfoPart(TFormulateForm& form) : form_(form) {}

    // MatSysClick: the system picked in the list (View().MatSys). Systems with a model show the
    // design temperature and the maximum grade at the temperature of the Formulate page's
    // salt-out box; the others hide the design temperature and leave the maximum grade as it is.
    void MatSysClick();
    // A ratio box changed: the same as a click on the list.
    void rNChange() { MatSysClick(); }
    void rPChange() { MatSysClick(); }
    void rKChange() { MatSysClick(); }
    // The design temperature changed: the maximum grade at that temperature.
    void SaltOutTemperatureChange();

  private:
    void Show(const saltout::EditInfoUpdate& update);

    TFormulateForm& form_;
};

}  // namespace mixtal::workspace

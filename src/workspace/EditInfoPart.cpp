// SPDX-License-Identifier: Apache-2.0
#include "workspace/EditInfoPart.h"

#include "workspace/FormulateForm.h"
#include "saltout/SaltOutDisplay.h"

namespace mixtal::workspace {

void EditInfoPart::MatSysClick() {
    FormView& view = form_.View();
    // The temperature of the Formulate page's salt-out box is passed as unparsed text, together
    // with the three ratio values. The design-temperature handler below passes the spin box's
    // number instead, and both results go through Show.
    Show(saltout::MaxGradeAtSaltOutTemp(form_.SaltOutModel(), view.MatSys, view.rN.value,
                                        view.rP.value, view.rK.value, view.SaltOutTemp.text,
                                        form_.Regional()));
}

void EditInfoPart::SaltOutTemperatureChange() {
    FormView& view = form_.View();
    Show(saltout::MaxGradeAtDesignTemperature(form_.SaltOutModel(), view.MatSys, view.rN.value,
                                              view.rP.value, view.rK.value,
                                              view.SaltOutTemperature.value, form_.Regional()));
}

void EditInfoPart::Show(const saltout::EditInfoUpdate& update) {
    FormView& view = form_.View();
    view.SaltOutTemperature.visible = update.designTemperatureVisible;
    view.SaltOutLabel.visible = update.designTemperatureVisible;
    // With no grade in the update, gN, gP and gK keep their previous texts.
    if (update.maxGrade) {
        view.gN.text = (*update.maxGrade)[0];
        view.gP.text = (*update.maxGrade)[1];
        view.gK.text = (*update.maxGrade)[2];
    }
    // A system without a model always gets the no-model status here, whatever note the update
    // carries.
    view.SaltOutNote.text = saltout::HasModel(view.MatSys)
                                ? update.note
                                : saltout::SaltOutStatusText(saltout::SaltOutStatus::NoModel);
    // The message box comes after the view has been updated.
    if (!update.error.empty()) {
        form_.Dialogs().ShowMessage(update.error);
    }
}

}  // namespace mixtal::workspace

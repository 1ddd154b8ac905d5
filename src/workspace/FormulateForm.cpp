// SPDX-License-Identifier: Apache-2.0
#include "workspace/FormulateForm.h"

#include <algorithm>
#include <exception>

#include "data/DataModule1.h"
#include "workspace/DocumentTables.h"
#include "workspace/DocumentsPart.h"
#include "data/FileNames.h"
#include "workspace/FormSettings.h"
#include "workspace/GroupFiles.h"
#include "workspace/GroupFilesPart.h"
#include "workspace/LpDataEditors.h"
#include "workspace/RequestPart.h"
#include "saltout/SaltOutDisplay.h"
#include "workspace/Startup.h"
#include "data/UFTRSData.h"
#include "workspace/UnitsPart.h"

namespace mixtal::workspace {

// The parts are built last and each is handed *this. view_ and state_ are declared before the part
// pointers, so they already exist while the parts are constructed. tables_ keeps pointers to the
// modules Startup owns.
TFormulateForm::TFormulateForm(lp::TMPS& solver, Startup& startup, UserDialogs& dialogs,
                               documents::RegionalSettings regional)
    : solver_(solver),
      startup_(startup),
      dialogs_(dialogs),
      regional_(std::move(regional)),
      tables_(std::make_unique<DocumentTables>(&startup.DataModule1(), &startup.uData())),
      documents_(std::make_unique<DocumentsPart>(*this)),
      request_(std::make_unique<RequestPart>(*this)),
      units_(std::make_unique<UnitsPart>(*this)),
      groups_(std::make_unique<GroupFilesPart>(*this)),
      lpData_(std::make_unique<LpDataEditors>(*this)) {}

TFormulateForm::~TFormulateForm() = default;

// Adding a part twice keeps one entry, so each hook reaches it once.
void TFormulateForm::AddPart(FormPart& part) {
    if (std::find(parts_.begin(), parts_.end(), &part) == parts_.end()) {
        parts_.push_back(&part);
    }
}

void TFormulateForm::RemovePart(FormPart& part) {
    parts_.erase(std::remove(parts_.begin(), parts_.end(), &part), parts_.end());
}

data::TDataModule1& TFormulateForm::DataModule1() {
    return startup_.DataModule1();
}

data::TuData& TFormulateForm::uData() {
    return startup_.uData();
}

// Each switch's value is put into the view before the handler that reads it runs.
void TFormulateForm::RestoreSettings() {
    const FormSettings settings = startup_.ReadSettings();
    view_.RatiosSwitch.on = settings.RatiosSwitch;
    request_->RatiosSwitchSwitch();
    view_.AutoSwitch.on = settings.AutoSwitch;
    view_.MetricSwitch.on = settings.MetricSwitch;
    units_->MetricSwitchSwitch();
    // The restored Dry setting takes full effect: salt-out box and unit labels follow it.
    view_.DrySwitch.on = settings.DrySwitch;
    units_->DrySwitchSwitch();
    view_.EqualSwitch.on = settings.EqualSwitch;
    view_.GroupEdt.text = settings.GroupEdt;
    view_.Window = settings.Window;
    // Runs last, once every restored value is in the view.
    documents_->EqualSwitchClick();
}

bool TFormulateForm::ReadOnly() const {
    return startup_.ReadOnly();
}

const std::string& TFormulateForm::ReadOnlyReason() const {
    return startup_.ReadOnlyReason();
}

void TFormulateForm::FormCreate() {
    // The salt-out model's first evaluation loads the "55% Poly UAN" system; its result is
    // not shown.
    SaltOutModel_.Temp(1, 1, 1, saltout::kFormulateMaterialSystem);
    view_.SaltOutTemp.text = saltout::InitialSaltOutTempText(regional_);
    // This follows the Dry switch as it stands before restoring; RestoreSettings then applies the
    // saved Dry value through DrySwitchSwitch.
    view_.SaltOutTemp.visible = saltout::SaltOutTempVisible(view_.DrySwitch.on);
    view_.SaltOutTF.visible = view_.SaltOutTemp.visible;
    documents_->ShowOnly(OutputLayout::Invoice);
    // The hint shows only while the solver holds no entries.
    view_.RequestHint = {!HasModel(), kFirstStepsHint};

    RestoreSettings();
    // Comes after RestoreSettings so that a saved Auto setting of on is overridden.
    if (ReadOnly()) {
        // Nothing that writes the data folder is offered: saving a group, mirroring each model
        // into the items (Auto), the solver's report beside the data.
        view_.SaveBtn.enabled = false;
        view_.AutoSwitch.on = false;
        view_.AutoSwitch.enabled = false;
        view_.SwTrace.enabled = false;
    }
    // Parts see the restored switches and the read-only lockout when their FormCreate runs.
    ForEachPart([](FormPart& part) { part.FormCreate(); });

    state_.GroupFolder = DataModule1().GroupPath();
    state_.CurrentGroup = kStartGroup;
    state_.CurrentGroupFile = GroupFileText(state_.GroupFolder, kStartGroup);
    // The start group's file name is kept only when a file exists under it in any letter case;
    // otherwise CurrentGroupFile stays empty.
    if (!data::FileExistsNoCase(state_.CurrentGroupFile)) {
        state_.CurrentGroupFile.clear();
    }

    // Batching starts as one batch in unit index 1, with grade and metric off in the solver,
    // whatever the restored switches say.
    solver_.SetGradeUsed(false);
    state_.BatchCount = 1;
    state_.DisplayUnit = 1;
    documents_->ComputeBatches();
    solver_.SetMetric(false);
    solver_.SetGradeUsed(false);
    // The restored Metric setting takes full effect as well: the solver's flag and the unit
    // for totals follow the switch the user sees.
    if (view_.MetricSwitch.on) {
        units_->MetricSwitchSwitch();
        units_->DrySwitchSwitch();
    }

    // The group list is filled last, from the GroupFolder set above.
    groups_->ListGroups();
}

bool TFormulateForm::FormCloseQuery() {
    return groups_->MayReplaceModel("quitting");
}

// The settings are taken from the view as it stands, so whatever the user last switched is what
// gets saved.
std::optional<std::string> TFormulateForm::FormClose() {
    FormSettings settings;
    settings.RatiosSwitch = view_.RatiosSwitch.on;
    settings.AutoSwitch = view_.AutoSwitch.on;
    settings.MetricSwitch = view_.MetricSwitch.on;
    settings.DrySwitch = view_.DrySwitch.on;
    settings.EqualSwitch = view_.EqualSwitch.on;
    settings.GroupEdt = view_.GroupEdt.text;
    settings.Window = view_.Window;
    try {
        startup_.Close(settings);
    } catch (const std::exception& error) {
        return std::string("The settings could not be saved: ") + error.what();
    }
    return std::nullopt;
}

void TFormulateForm::Button1Click() {
    // Replaces the model memo's lines with the paths, so the memo no longer holds a model.
    view_.Memo1.SetLines(startup_.PathsLines());
    view_.Status.Show("Where the data lives, shown in the model text (which is not a model now).");
}

}  // namespace mixtal::workspace

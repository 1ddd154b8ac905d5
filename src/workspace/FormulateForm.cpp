#include "FormulateForm.h"

#include <algorithm>

#include "DataModule1.h"
#include "DocumentTables.h"
#include "DocumentsPart.h"
#include "FileNames.h"
#include "GroupFiles.h"
#include "GroupFilesPart.h"
#include "IniFile.h"
#include "LpDataEditors.h"
#include "LpErrors.h"
#include "RequestPart.h"
#include "SaltOutDisplay.h"
#include "UFTRSData.h"
#include "UnitsPart.h"

namespace mixtal::workspace {

TFormulateForm::TFormulateForm(lp::TMPS& solver, data::TDataModule1& dataModule1,
                               data::TuData& uData, UserDialogs& dialogs,
                               documents::RegionalSettings regional)
    : solver_(solver),
      dataModule1_(dataModule1),
      uData_(uData),
      dialogs_(dialogs),
      regional_(std::move(regional)),
      tables_(std::make_unique<DocumentTables>(&dataModule1, &uData)),
      documents_(std::make_unique<DocumentsPart>(*this)),
      request_(std::make_unique<RequestPart>(*this)),
      units_(std::make_unique<UnitsPart>(*this)),
      groups_(std::make_unique<GroupFilesPart>(*this)),
      lpData_(std::make_unique<LpDataEditors>(*this)) {}

TFormulateForm::~TFormulateForm() = default;

void TFormulateForm::AddPart(FormPart& part) {
    if (std::find(parts_.begin(), parts_.end(), &part) == parts_.end()) {
        parts_.push_back(&part);
    }
}

void TFormulateForm::RemovePart(FormPart& part) {
    parts_.erase(std::remove(parts_.begin(), parts_.end(), &part), parts_.end());
}

std::filesystem::path TFormulateForm::SettingsFile() const {
    return data::ResolveFileNoCase(dataModule1_.AppPath() + dataModule1_.AppName() + ".ini");
}

void TFormulateForm::RestoreSettings() {
    const IniFile ini(SettingsFile());
    view_.RatiosSwitch.on = ini.ReadBool(kSettingsSection, kRatiosSwitchKey, true);
    request_->RatiosSwitchSwitch();
    view_.AutoSwitch.on = ini.ReadBool(kSettingsSection, kAutoSwitchKey, true);
    view_.MetricSwitch.on = ini.ReadBool(kSettingsSection, kMetricSwitchKey, false);
    units_->MetricSwitchSwitch();
    // The restored Dry setting takes full effect: salt-out box and unit labels follow it.
    view_.DrySwitch.on = ini.ReadBool(kSettingsSection, kDrySwitchKey, true);
    units_->DrySwitchSwitch();
    view_.EqualSwitch.on = ini.ReadBool(kSettingsSection, kEqualSwitchKey, true);
    view_.GroupEdt.text = ini.ReadString(kSettingsSection, kGroupEdtKey, kStartGroup);
    documents_->EqualSwitchClick();
}

void TFormulateForm::FormCreate() {
    // The salt-out model's first evaluation loads the "55% Poly UAN" system; its result is
    // not shown.
    SaltOutModel_.Temp(1, 1, 1, saltout::kFormulateMaterialSystem);
    view_.SaltOutTemp.text = saltout::InitialSaltOutTempText(regional_);
    view_.SaltOutTemp.visible = saltout::SaltOutTempVisible(view_.DrySwitch.on);
    view_.SaltOutTF.visible = view_.SaltOutTemp.visible;
    documents_->ShowOnly(OutputLayout::Invoice);

    RestoreSettings();
    ForEachPart([](FormPart& part) { part.FormCreate(); });

    state_.GroupFolder = dataModule1_.GroupPath();
    state_.CurrentGroup = kStartGroup;
    state_.CurrentGroupFile = GroupFileText(state_.GroupFolder, kStartGroup);
    if (!data::FileExistsNoCase(state_.CurrentGroupFile)) {
        state_.CurrentGroupFile.clear();
    }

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

    groups_->ListGroups();
}

std::optional<std::string> TFormulateForm::FormClose() {
    IniFile ini(SettingsFile());
    ini.WriteBool(kSettingsSection, kRatiosSwitchKey, view_.RatiosSwitch.on);
    ini.WriteBool(kSettingsSection, kAutoSwitchKey, view_.AutoSwitch.on);
    ini.WriteBool(kSettingsSection, kMetricSwitchKey, view_.MetricSwitch.on);
    ini.WriteBool(kSettingsSection, kDrySwitchKey, view_.DrySwitch.on);
    ini.WriteBool(kSettingsSection, kEqualSwitchKey, view_.EqualSwitch.on);
    ini.WriteString(kSettingsSection, kGroupEdtKey, view_.GroupEdt.text);
    try {
        ini.UpdateFile();
    } catch (const lp::FileError& error) {
        return std::string("The settings could not be saved: ") + error.what();
    }
    return std::nullopt;
}

void TFormulateForm::Button1Click() {
    view_.Memo1.SetLines({
        "Documents        " + dataModule1_.DocumentsPath(),
        "Shared Documents " + dataModule1_.SharedDocumentsPath(),
        "Public           " + dataModule1_.PublicPath(),
        "UsrPath          " + dataModule1_.UsrPath(),
        "AppPath          " + dataModule1_.AppPath(),
    });
}

}  // namespace mixtal::workspace

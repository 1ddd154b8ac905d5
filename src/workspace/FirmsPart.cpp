// SPDX-License-Identifier: Apache-2.0
#include "workspace/FirmsPart.h"

#include "workspace/DocumentsPart.h"
#include "workspace/GroupFilesPart.h"

namespace mixtal::workspace {

FirmsPart::FirmsPart(TFormulateForm& form, std::function<void()> dataFolderChanged)
    : form_(form),
      pages_(form.DataModule1(), form.uData(),
             ExampleSwitchHooks{
                 [this](bool on) { form_.View().AutoSwitch.on = on; },
                 [this] { form_.Documents().ClearDocuments(); },
                 [this](const std::string& folder) { ListGroupsOf(folder); },
             }),
      dataFolderChanged_(std::move(dataFolderChanged)) {
    form_.AddPart(*this);
}

FirmsPart::~FirmsPart() {
    form_.RemovePart(*this);
}

void FirmsPart::FormCreate() {
    pages_.Firms().SetFirmFilter(kRetailView);
}

void FirmsPart::ListGroupsOf(const std::string& groupFolder) {
    // The last step of the switch: the own tables are in the chosen folder by now.
    if (dataFolderChanged_)
        dataFolderChanged_();
    form_.State().GroupFolder = groupFolder;
    form_.Groups().ListGroups();
    ListState& groups = form_.View().GroupEdit;
    if (groups.Items().empty()) {
        groups.visible = false;
        form_.Dialogs().ShowMessage(kNoGroupsMessage);
    } else {
        groups.visible = true;
    }
}

}  // namespace mixtal::workspace

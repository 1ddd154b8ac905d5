// SPDX-License-Identifier: Apache-2.0
#include "workspace/FirmsPart.h"

#include "data/DataModule1.h"
#include "workspace/DocumentsPart.h"
#include "workspace/GroupFiles.h"
#include "workspace/GroupFilesPart.h"

namespace mixtal::workspace {

// The hooks capture this and use form_, which is declared before pages_ and so is already bound
// when pages_ is built. The step text always reaches the status line, even when no SetProgress
// callback was given.
FirmsPart::FirmsPart(TFormulateForm& form, std::function<void()> dataFolderChanged)
    : form_(form),
      pages_(form.DataModule1(), form.uData(),
             ExampleSwitchHooks{
                 [this](bool on) { form_.View().AutoSwitch.on = on; },
                 [this] { form_.Documents().ClearDocuments(); },
                 [this](const std::string& folder) { ListGroupsOf(folder); },
                 [this](const std::string& step) {
                     form_.View().Status.Show(step);
                     if (progress_)
                         progress_(step);
                 },
             }),
      dataFolderChanged_(std::move(dataFolderChanged)) {
    form_.AddPart(*this);
}

// Leaves the form's part list so the form never calls a destroyed part.
FirmsPart::~FirmsPart() {
    form_.RemovePart(*this);
}

void FirmsPart::FormCreate() {
    pages_.Firms().SetFirmFilter(kRetailView);
}

// This is the switch's last step. The other pages are told first, then the folder is stored before
// ListGroups reads it.
void FirmsPart::ListGroupsOf(const std::string& groupFolder) {
    // The last step of the switch: the own tables are in the chosen folder by now.
    if (dataFolderChanged_)
        dataFolderChanged_();
    form_.State().GroupFolder = groupFolder;
    form_.Groups().ListGroups();
    ListState& groups = form_.View().GroupEdit;
    const std::string data =
        form_.DataModule1().Example() ? "Example data in use" : "Your company's data in use";
    // An empty list hides the group edit and tells the user; either way the status line names
    // which data is in use.
    if (groups.Items().empty()) {
        groups.visible = false;
        form_.View().Status.Show(data + ": no groups yet.");
        form_.Dialogs().ShowMessage(kNoGroupsMessage);
    } else {
        groups.visible = true;
        form_.View().Status.Show(data + ": pick a group from the list.");
    }
}

}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The firm side as a part of the main window's formulation side: the Customer page, the tonnage
// pages' data and the "Example:" switch (FirmPages), joined to the form. The switch's window
// steps run on the form: the Auto switch, the documents emptied, the group folder and list, and
// the "No Groups available! Go to " message when the chosen folder holds no group.

#include <functional>
#include <string>

#include "workspace/FirmPages.h"
#include "workspace/FormulateForm.h"

namespace mixtal::workspace {

class FirmsPart : public FormPart {
  public:
    // Joins the form's parts; leaves them when destroyed. `dataFolderChanged` runs after each
    // switch between company and example data, for the other pages over the own tables.
    explicit FirmsPart(TFormulateForm& form, std::function<void()> dataFolderChanged = {});
    ~FirmsPart() override;
    FirmsPart(const FirmsPart&) = delete;
    FirmsPart& operator=(const FirmsPart&) = delete;

    FirmPages& Pages() { return pages_; }

    // The form's start: the firm list shows the Retail view.
    void FormCreate() override;
    // How the window shows the steps of the "Example:" switch as they begin.
    void SetProgress(std::function<void(const std::string& step)> progress) {
        progress_ = std::move(progress);
    }

  private:
    void ListGroupsOf(const std::string& groupFolder);

    TFormulateForm& form_;
    FirmPages pages_;
    std::function<void()> dataFolderChanged_;
    std::function<void(const std::string&)> progress_;
};

}  // namespace mixtal::workspace

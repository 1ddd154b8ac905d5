// SPDX-License-Identifier: Apache-2.0
#pragma once
// Material groups and their model files: the group list of the Formulate page, "Save" and the
// quick save, and the "Edit MPS" commands "Load MPS", "Build MPS", "Save MPS", "Delete MPS" with
// its list, and "Fix Scale". Files are written whole and atomically, only inside the group
// folder; a name that would leave it is refused with a message.

#include <optional>
#include <string>
#include <vector>

namespace mixtal::workspace {

class TFormulateForm;

class GroupFilesPart {
  public:
    explicit GroupFilesPart(TFormulateForm& form) : form_(form) {}

    // The Formulate group list filled from the group folder (names of the ".MPS" files).
    void ListGroups();
    // A pick in the group list: the group becomes the working group and is opened.
    void GroupEditItemClick(const std::string& name);
    // "Save": the model under the group edit's name.
    void SaveBtnClick();
    // A click on the empty area of the request side: "Save" while no solve has pivoted.
    void InputLayoutClick();
    // "Load MPS" (LoadGroupModel).
    void LoadMPSBtnClick();
    // "Build MPS": the model's file text into the MPS memo, nothing written.
    void BuildMPSBtnClick();
    // "Save MPS": the memo's text under a name the user confirms.
    void SaveMPSBtnClick();
    // "Delete MPS": the delete list shown.
    void DeleteMPSBtnClick();
    // A pick in the delete list.
    void GroupListBoxItemClick(const std::string& name);
    // "Fix Scale": activities of stored cost below 1 get scale 1 and unit 1; saved.
    void FixScaleBtnClick();

  private:
    // The model file text of the solver under `name`, into the MPS memo; nothing, and the user
    // told why after `failure`, when the model would not read back from such a file as itself.
    std::optional<std::vector<std::string>> ModelTextIntoMemo(const std::string& name,
                                                              const std::string& failure);
    // Writes lines to the group's file; false, with the user told why, when the name is not a
    // usable group name or the file cannot be written.
    bool WriteGroupFile(const std::string& name, const std::vector<std::string>& lines);
    bool SaveModelAs(const std::string& name);
    // The start of the message when the group `name` is not saved.
    static std::string SaveFailure(const std::string& name);

    TFormulateForm& form_;
};

}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
#pragma once
// Material groups and their model files: the group list of the Formulate page, "Save" and the
// quick save, and the "Edit MPS" commands "Load MPS", "Build MPS", "Save MPS", "Delete MPS" with
// its list, and "Fix Scale". Files are written whole and atomically, only inside the group
// folder; a name that would leave it is refused with a message. Nothing is lost without asking:
// a deleted group goes to the trash folder, a save over another group's file and the loss of
// unsaved changes to the working model are asked about first.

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
    // "Save": the model under the group edit's name; the group list shows it at once.
    void SaveBtnClick();
    // A click on the empty area of the request side: "Save" while no solve has pivoted.
    void InputLayoutClick();
    // "Load MPS" (LoadGroupModel): opens the group the group edit names.
    void LoadMPSBtnClick();
    // "Build MPS": the model's file text into the MPS memo, nothing written.
    void BuildMPSBtnClick();
    // "Save MPS": the memo's text under a name the user confirms, when it reads as a model.
    void SaveMPSBtnClick();
    // "Delete MPS": the delete list shown.
    void DeleteMPSBtnClick();
    // A pick in the delete list: asked, then the group's file moved to the trash folder.
    void GroupListBoxItemClick(const std::string& name);
    // "Fix Scale": activities of stored cost below 1 get scale 1 and unit 1; saved.
    void FixScaleBtnClick();

    // ---- Unsaved changes of the working model ----
    // The model in the solver was just read from, or saved as, `group`.
    void RememberSavedModel(const std::string& group);
    // The model in the solver was just built from the items: none of it is saved.
    void ForgetSavedModel();
    // True when the model in the solver has changes (requests, bounds, costs ...) that its
    // group's file does not hold, or was built and never saved.
    bool ModelEdited();
    // Before `action` (as the question names it: "opening CORN", "quitting") replaces or drops
    // the model in the solver: when it has unsaved changes, asks to save, discard or cancel.
    // True when the action may go on (saved or discarded); false, with the status bar saying
    // so, when the user cancelled or the save failed.
    bool MayReplaceModel(const std::string& action);

  private:
    // The model file text of the solver under `name`, into the MPS memo; nothing, and the user
    // told why after `failure`, when the model would not read back from such a file as itself.
    std::optional<std::vector<std::string>> ModelTextIntoMemo(const std::string& name,
                                                              const std::string& failure);
    // The model file text of the solver as it compares with the saved one (for a model no file
    // could hold, a text no saved file has).
    std::vector<std::string> ModelText();
    // Writes lines to the group's file; false, with the user told why, when the name is not a
    // usable group name or the file cannot be written.
    bool WriteGroupFile(const std::string& name, const std::vector<std::string>& lines);
    bool SaveModelAs(const std::string& name);
    // The start of the message when the group `name` is not saved.
    static std::string SaveFailure(const std::string& name);
    // Asks before a save would replace the file of a group other than the model's own; true
    // when there is no such file or the user agrees.
    bool MayReplaceOtherGroup(const std::string& name);
    // Why the lines do not read as a model ("line 3: ..."); nothing when they do.
    std::optional<std::string> ModelTextProblem(const std::vector<std::string>& lines);

    TFormulateForm& form_;
};

}  // namespace mixtal::workspace

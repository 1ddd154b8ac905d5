// SPDX-License-Identifier: Apache-2.0
#include "workspace/GroupFilesPart.h"

#include <algorithm>
#include <system_error>

#include "data/FileNames.h"
#include "lp/LpErrors.h"
#include "lp/NumberText.h"
#include "lp/TextFile.h"
#include "workspace/DocumentsPart.h"
#include "workspace/FormulateForm.h"
#include "workspace/GroupFiles.h"
#include "workspace/RequestPart.h"

namespace mixtal::workspace {

namespace {

constexpr const char* kNoModelMessage =
    "There is no model to save yet: press \"Start\" or pick a group first.";

// An empty list also counts as blank.
bool IsBlank(const std::vector<std::string>& lines) {
    return std::all_of(lines.begin(), lines.end(),
                       [](const std::string& line) { return lp::Trim(line).empty(); });
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

void GroupFilesPart::ListGroups() {
    form_.View().GroupEdit.SetItems(ListGroupNames(form_.State().GroupFolder, false));
}

// The prior group and file are restored when opening fails. The picker stays hidden either way.
void GroupFilesPart::GroupEditItemClick(const std::string& name) {
    if (!MayReplaceModel("opening " + Quoted(name))) {
        return;
    }
    FormState& state = form_.State();
    const FormState before = state;
    state.CurrentGroup = name;
    state.CurrentGroupFile = GroupFileText(state.GroupFolder, name);
    form_.View().GroupEdit.visible = false;
    if (!form_.Request().OpenCurrentGroup()) {
        // The model in use stays, and with it the group it came from.
        state.CurrentGroup = before.CurrentGroup;
        state.CurrentGroupFile = before.CurrentGroupFile;
    }
}

// The memo is replaced only when writing succeeds. On failure, the user sees `failure` followed by
// the error text.
std::optional<std::vector<std::string>> GroupFilesPart::ModelTextIntoMemo(
    const std::string& name, const std::string& failure) {
    std::vector<std::string> lines;
    try {
        form_.Solver().SaveMPS(name, lines);
    } catch (const lp::MpsWriteError& error) {
        form_.Dialogs().ShowMessage(failure + error.what());
        return std::nullopt;
    }
    form_.View().Memo1.SetLines(lines);
    return lines;
}

std::string GroupFilesPart::SaveFailure(const std::string& name) {
    return "The group " + Quoted(name) + " could not be saved: ";
}

std::vector<std::string> GroupFilesPart::ModelText() {
    std::vector<std::string> lines;
    // Without a model the text is empty.
    if (form_.HasModel()) {
        try {
            form_.Solver().SaveMPS("", lines);
        } catch (const lp::MpsWriteError& error) {
            // Not a file's text: such a model always counts as changed, and saving it says why
            // it cannot be saved.
            return {std::string("\n") + error.what()};
        }
    }
    return lines;
}

// ResolveGroupFile finds an existing file in any letter case. For example, "feed.mps" is
// overwritten rather than a second "feed.MPS" being made. Only lp::FileError is caught here.
bool GroupFilesPart::WriteGroupFile(const std::string& name,
                                    const std::vector<std::string>& lines) {
    if (form_.ReadOnly()) {
        form_.Dialogs().ShowMessage(form_.ReadOnlyReason());
        return false;
    }
    if (const auto problem = GroupNameProblem(name)) {
        form_.Dialogs().ShowMessage(*problem);
        return false;
    }
    const std::string fileText = GroupFileText(form_.State().GroupFolder, name);
    try {
        lp::WriteTextLines(ResolveGroupFile(fileText), lines);
    } catch (const lp::FileError& error) {
        form_.Dialogs().ShowMessage(SaveFailure(name) + error.what());
        return false;
    }
    return true;
}

bool GroupFilesPart::MayReplaceOtherGroup(const std::string& name) {
    const FormState& state = form_.State();
    // No question is asked when the name is the model's own saved group (in any letter case) or
    // when no such file exists yet.
    const bool ownGroup = !state.SavedModelGroup.empty() &&
                          lp::EqualsIgnoringCase(state.SavedModelGroup, name);
    if (ownGroup || !data::FileExistsNoCase(GroupFileText(state.GroupFolder, name))) {
        return true;
    }
    const std::string from = state.SavedModelGroup.empty()
                                 ? std::string("the model built from your items")
                                 : "the model of " + Quoted(state.SavedModelGroup);
    if (form_.Dialogs().Confirm("A group " + Quoted(name) + " exists already. Replace it with " +
                                from + "?")) {
        return true;
    }
    form_.View().Status.Show("Not saved: the group " + Quoted(name) + " was left as it was.");
    return false;
}

// The steps run in this order: model present, name usable, replacement agreed, text produced, file
// written. Only after a successful write is the text remembered as saved and the list refreshed.
bool GroupFilesPart::SaveModelAs(const std::string& name) {
    if (!form_.HasModel()) {
        form_.Dialogs().ShowMessage(kNoModelMessage);
        return false;
    }
    if (const auto problem = GroupNameProblem(name)) {
        form_.Dialogs().ShowMessage(*problem);
        return false;
    }
    if (!MayReplaceOtherGroup(name)) {
        return false;
    }
    const auto lines = ModelTextIntoMemo(name, SaveFailure(name));
    if (!lines || !WriteGroupFile(name, *lines)) {
        return false;
    }
    RememberSavedModel(name);
    ListGroups();
    form_.View().Status.Show("Group " + name + " saved in " + form_.State().GroupFolder);
    return true;
}

void GroupFilesPart::SaveBtnClick() {
    SaveModelAs(lp::Trim(form_.View().GroupEdt.text));
}

void GroupFilesPart::InputLayoutClick() {
    // A stray click before anything was loaded is no request to save.
    if (form_.Solver().Iteration == 0 && form_.HasModel() && !form_.ReadOnly()) {
        SaveBtnClick();
    }
}

void GroupFilesPart::LoadMPSBtnClick() {
    FormState& state = form_.State();
    FormView& view = form_.View();
    const std::string groupName = lp::Trim(view.GroupEdt.text);
    // CurrentGroupFile is built from the old CurrentGroup before CurrentGroup moves to the last
    // listed name, or to empty when the folder holds no group. Empty names are listed here.
    if (groupName.empty()) {
        state.CurrentGroupFile = GroupFileText(state.GroupFolder, state.CurrentGroup);
        std::vector<std::string> names = ListGroupNames(state.GroupFolder, true);
        state.CurrentGroup = names.empty() ? std::string() : names.back();
        view.GroupEdit.SetItems(std::move(names));
        view.GroupEdit.visible = true;
        view.Status.Show("Type a group name into \"Group\", or pick one from the list.");
        return;
    }
    if (const auto problem = GroupNameProblem(groupName)) {
        form_.Dialogs().ShowMessage(*problem);
        return;
    }
    if (!MayReplaceModel("opening " + Quoted(groupName))) {
        return;
    }
    // The group the group edit names, so that a group saved a moment ago opens at once.
    const std::string fileText = GroupFileText(state.GroupFolder, groupName);
    const auto lines = form_.Request().ReadGroupFile(fileText);
    // State changes only when both the file read and the model read succeed.
    if (!lines || !form_.Request().ReadModel(*lines, groupName, fileText)) {
        return;
    }
    state.CurrentGroup = groupName;
    state.CurrentGroupFile = fileText;
    form_.Request().ShowModel();
    // The saved text is taken from the model just read, so an untouched loaded group does not
    // count as edited.
    RememberSavedModel(groupName);
    form_.ForEachPart([](FormPart& part) { part.ModelLoaded(); });
    form_.Request().TellModelOpened(groupName);
}

// Shows the model text under the group edit's name; no file is written.
void GroupFilesPart::BuildMPSBtnClick() {
    if (!form_.HasModel()) {
        form_.View().Status.Show("There is no model yet: open a group or build one first.");
        return;
    }
    if (ModelTextIntoMemo(lp::Trim(form_.View().GroupEdt.text),
                          "The model cannot be written as a model file: ")) {
        form_.View().Status.Show("The model text is shown; nothing was saved.");
    }
}

// Reads into a separate reader, so the solver's model is left untouched.
std::optional<std::string> GroupFilesPart::ModelTextProblem(
    const std::vector<std::string>& lines) {
    lp::TMPS reader;
    try {
        reader.ReadMPS("", lines);
    } catch (const lp::MpsReadError& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

void GroupFilesPart::SaveMPSBtnClick() {
    FormState& state = form_.State();
    const std::vector<std::string>& lines = form_.View().Memo1.Lines();
    if (IsBlank(lines)) {
        // An empty memo would leave the group without a model.
        form_.Dialogs().ShowMessage("The model text is empty: nothing was saved.");
        return;
    }
    // A text that does not read back as a model ("Paths", a half-typed edit) would leave the
    // group unusable.
    if (const auto problem = ModelTextProblem(lines)) {
        form_.Dialogs().ShowMessage("The text on this page is not a model, so it was not saved:\n" +
                                    *problem);
        return;
    }
    const auto answer =
        form_.Dialogs().InputQuery("Group Name?", state.CurrentGroup, state.CurrentGroup);
    // A cancelled query falls back to the current group. The chosen name becomes CurrentGroup even
    // if the write then fails.
    const std::string name = answer ? lp::Trim(*answer) : state.CurrentGroup;
    if (const auto problem = GroupNameProblem(name)) {
        form_.Dialogs().ShowMessage(*problem);
        return;
    }
    state.CurrentGroup = name;
    if (WriteGroupFile(name, lines)) {
        ListGroups();
        form_.View().Status.Show("Group " + name + " saved from the model text.");
    }
}

void GroupFilesPart::DeleteMPSBtnClick() {
    ListState& list = form_.View().GroupListBox;
    list.SetItems(ListGroupNames(form_.State().GroupFolder, false));
    list.visible = true;
    form_.View().Status.Show("Pick the group to delete; it is asked first.");
}

// The picked name becomes CurrentGroup in every branch. It is compared byte for byte with the
// group edit's text, and the list is refreshed at the end whichever branch ran.
void GroupFilesPart::GroupListBoxItemClick(const std::string& name) {
    FormView& view = form_.View();
    FormState& state = form_.State();
    view.GroupListBox.visible = false;
    const std::string group = lp::Trim(name);
    state.CurrentGroup = group;
    if (form_.ReadOnly()) {
        form_.Dialogs().ShowMessage(form_.ReadOnlyReason());
    } else if (group == view.GroupEdt.text) {
        form_.Dialogs().ShowMessage("Can not delete Current Group");
    } else if (const auto problem = GroupNameProblem(group)) {
        form_.Dialogs().ShowMessage(*problem);
    } else {
        const std::string fileText = GroupFileText(state.GroupFolder, group);
        // The file is looked up in any letter case, and it is that file which moves to the trash.
        const auto file = data::FindFileNoCase(fileText);
        if (!file) {
            form_.Dialogs().ShowMessage("There is no file " + fileText + " to delete.");
        } else if (!form_.Dialogs().Confirm("Do you really want to delete the group " +
                                            Quoted(group) + "? Its file goes to the folder " +
                                            std::string(kTrashFolderName) +
                                            " of the data folder, where it can be taken back.")) {
            view.Status.Show("Not deleted: the group " + Quoted(group) + " is kept.");
        } else {
            try {
                const std::filesystem::path trashed = MoveGroupFileToTrash(*file);
                view.Status.Show("Group " + group + " deleted: its file is now " +
                                 trashed.string());
            } catch (const std::filesystem::filesystem_error& error) {
                form_.Dialogs().ShowMessage("The group " + Quoted(group) +
                                            " could not be deleted: " + error.code().message());
            }
        }
    }
    ListGroups();
}

// Only a model with Iteration 0 is changed.
void GroupFilesPart::FixScaleBtnClick() {
    lp::TMPS& solver = form_.Solver();
    if (solver.Iteration != 0) {
        form_.View().Status.Show(
            "Fix Scale works on a model as read or built, before a solve: open the group again.");
        return;
    }
    if (!form_.HasModel()) {
        form_.Dialogs().ShowMessage(kNoModelMessage);
        return;
    }
    const std::string& group = form_.State().CurrentGroup;
    if (const auto problem = GroupNameProblem(group)) {
        form_.Dialogs().ShowMessage(*problem);
        return;
    }
    for (const std::string& key : solver.ActC) {
        lp::TFUS::DataType& activity = solver.ActRes.at(key);
        // Each activity with a cost below 1 gets an input scale and unit number of 1.
        if (activity.Cost < 1) {
            activity.InputScale = 1;
            activity.UnitNum = 1;
        }
    }
    // The memo text is produced under the group edit's name but written into the file of
    // CurrentGroup.
    const auto lines =
        ModelTextIntoMemo(lp::Trim(form_.View().GroupEdt.text), SaveFailure(group));
    if (lines && WriteGroupFile(group, *lines)) {
        RememberSavedModel(group);
        form_.View().Status.Show("Scales fixed; group " + group + " saved.");
    }
}

// ---------------------------------------------------------------- unsaved changes

void GroupFilesPart::RememberSavedModel(const std::string& group) {
    // Stores a fresh text of the model, so ModelEdited compares against what was just written or
    // read.
    FormState& state = form_.State();
    state.SavedModelText = ModelText();
    state.SavedModelGroup = group;
}

void GroupFilesPart::ForgetSavedModel() {
    FormState& state = form_.State();
    state.SavedModelText.clear();
    state.SavedModelGroup.clear();
}

// Always false without a model. A model whose text cannot be written always differs, because its
// error text starts with "\n".
bool GroupFilesPart::ModelEdited() {
    return form_.HasModel() && ModelText() != form_.State().SavedModelText;
}

bool GroupFilesPart::MayReplaceModel(const std::string& action) {
    if (!ModelEdited()) {
        return true;
    }
    const std::string group = form_.State().SavedModelGroup;
    const std::string question =
        group.empty() ? "The model built from your items is not saved as a group yet. Save it "
                        "before " + action + "?"
                      : "The group " + Quoted(group) +
                            " has changes that are not saved (requests, bounds or costs). Save "
                            "them before " + action + "?";
    // Discard proceeds and Cancel stops. Save falls through to saving under the group's name, or
    // under a name asked for when the model has no group yet.
    switch (form_.Dialogs().AskToSave(question)) {
        case UnsavedChoice::Discard:
            return true;
        case UnsavedChoice::Cancel:
            form_.View().Status.Show("Cancelled: the model and its changes are kept.");
            return false;
        case UnsavedChoice::Save:
            break;
    }
    std::string name = group;
    if (name.empty()) {
        const auto answer = form_.Dialogs().InputQuery("Group Name?", "Save the model as group",
                                                       lp::Trim(form_.View().GroupEdt.text));
        if (!answer) {
            form_.View().Status.Show("Cancelled: the model and its changes are kept.");
            return false;
        }
        name = lp::Trim(*answer);
    }
    // The action goes on only when this save succeeds. A blank answer is stopped by the name check
    // inside SaveModelAs.
    return SaveModelAs(name);
}

}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
#include "workspace/GroupFilesPart.h"

#include <algorithm>
#include <system_error>

#include "workspace/DocumentsPart.h"
#include "data/FileNames.h"
#include "workspace/FormulateForm.h"
#include "workspace/GroupFiles.h"
#include "lp/LpErrors.h"
#include "lp/NumberText.h"
#include "lp/TMPS.h"
#include "workspace/RequestPart.h"
#include "lp/TextFile.h"

namespace mixtal::workspace {

namespace {

constexpr const char* kNoModelMessage =
    "There is no model to save yet: press \"Start\" or pick a group first.";

bool IsBlank(const std::vector<std::string>& lines) {
    return std::all_of(lines.begin(), lines.end(),
                       [](const std::string& line) { return lp::Trim(line).empty(); });
}

// Why a model text would not read as a model, or nothing when it reads.
std::optional<std::string> ModelTextProblem(const std::vector<std::string>& lines) {
    try {
        lp::TMPS model;
        model.ReadMPS("", lines);
    } catch (const lp::MpsReadError& error) {
        return error.what();
    }
    return std::nullopt;
}

}  // namespace

void GroupFilesPart::ListGroups() {
    form_.View().GroupEdit.SetItems(ListGroupNames(form_.State().GroupFolder, false));
}

void GroupFilesPart::GroupEditItemClick(const std::string& name) {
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
    return "The group \"" + name + "\" could not be saved: ";
}

bool GroupFilesPart::WriteGroupFile(const std::string& name,
                                    const std::vector<std::string>& lines) {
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

bool GroupFilesPart::SaveModelAs(const std::string& name) {
    if (!form_.HasModel()) {
        form_.Dialogs().ShowMessage(kNoModelMessage);
        return false;
    }
    if (const auto problem = GroupNameProblem(name)) {
        form_.Dialogs().ShowMessage(*problem);
        return false;
    }
    const auto lines = ModelTextIntoMemo(name, SaveFailure(name));
    return lines && WriteGroupFile(name, *lines);
}

void GroupFilesPart::SaveBtnClick() {
    SaveModelAs(lp::Trim(form_.View().GroupEdt.text));
}

void GroupFilesPart::InputLayoutClick() {
    // A stray click before anything was loaded is no request to save.
    if (form_.Solver().Iteration == 0 && form_.HasModel()) {
        SaveBtnClick();
    }
}

void GroupFilesPart::LoadMPSBtnClick() {
    FormState& state = form_.State();
    FormView& view = form_.View();
    state.CurrentGroupFile = GroupFileText(state.GroupFolder, state.CurrentGroup);
    const std::string groupName = lp::Trim(view.GroupEdt.text);
    if (groupName.empty()) {
        std::vector<std::string> names = ListGroupNames(state.GroupFolder, true);
        state.CurrentGroup = names.empty() ? std::string() : names.back();
        view.GroupEdit.SetItems(std::move(names));
        view.GroupEdit.visible = true;
        return;
    }
    std::vector<std::string> lines;
    try {
        lines = lp::ReadByteLines(ResolveGroupFile(state.CurrentGroupFile));
    } catch (const lp::FileError& error) {
        view.Memo1.Clear();
        form_.Dialogs().ShowMessage("Cannot open the group file " + state.CurrentGroupFile + ": " +
                                    error.what());
        return;
    }
    if (!form_.Request().ReadModel(lines, groupName, state.CurrentGroupFile)) {
        return;
    }
    form_.Request().ShowModel();
    form_.ForEachPart([](FormPart& part) { part.ModelLoaded(); });
}

void GroupFilesPart::BuildMPSBtnClick() {
    ModelTextIntoMemo(lp::Trim(form_.View().GroupEdt.text),
                      "The model cannot be written as a model file: ");
}

void GroupFilesPart::SaveMPSBtnClick() {
    FormState& state = form_.State();
    const auto answer =
        form_.Dialogs().InputQuery("Group Name?", state.CurrentGroup, state.CurrentGroup);
    const std::string name = answer ? lp::Trim(*answer) : state.CurrentGroup;
    if (const auto problem = GroupNameProblem(name)) {
        form_.Dialogs().ShowMessage(*problem);
        return;
    }
    state.CurrentGroup = name;
    const std::vector<std::string>& lines = form_.View().Memo1.Lines();
    if (IsBlank(lines)) {
        // An empty memo would leave the group without a model.
        form_.Dialogs().ShowMessage("The model text is empty: \"" + name + "\" was not saved.");
        return;
    }
    if (const auto problem = ModelTextProblem(lines)) {
        form_.Dialogs().ShowMessage(SaveFailure(name) +
                                    "the text would not read back as a model: " + *problem);
        return;
    }
    if (WriteGroupFile(name, lines)) {
        ListGroups();
    }
}

void GroupFilesPart::DeleteMPSBtnClick() {
    ListState& list = form_.View().GroupListBox;
    list.SetItems(ListGroupNames(form_.State().GroupFolder, false));
    list.visible = true;
}

void GroupFilesPart::GroupListBoxItemClick(const std::string& name) {
    FormView& view = form_.View();
    FormState& state = form_.State();
    view.GroupListBox.visible = false;
    const std::string group = lp::Trim(name);
    state.CurrentGroup = group;
    if (group == view.GroupEdt.text) {
        form_.Dialogs().ShowMessage("Can not delete Current Group");
    } else if (const auto problem = GroupNameProblem(group)) {
        form_.Dialogs().ShowMessage(*problem);
    } else {
        const std::string fileText = GroupFileText(state.GroupFolder, group);
        const auto file = data::FindFileNoCase(fileText);
        std::error_code ec;
        if (!file) {
            form_.Dialogs().ShowMessage("There is no file " + fileText + " to delete.");
        } else if (!std::filesystem::remove(*file, ec) || ec) {
            form_.Dialogs().ShowMessage("The group \"" + group + "\" could not be deleted: " +
                                        (ec ? ec.message() : std::string("not found")));
        }
    }
    ListGroups();
}

void GroupFilesPart::FixScaleBtnClick() {
    lp::TMPS& solver = form_.Solver();
    if (solver.Iteration != 0) {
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
        if (activity.Cost < 1) {
            activity.InputScale = 1;
            activity.UnitNum = 1;
        }
    }
    if (const auto lines =
            ModelTextIntoMemo(lp::Trim(form_.View().GroupEdt.text), SaveFailure(group))) {
        WriteGroupFile(group, *lines);
    }
}

}  // namespace mixtal::workspace

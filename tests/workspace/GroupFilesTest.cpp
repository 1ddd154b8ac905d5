// SPDX-License-Identifier: Apache-2.0
// Material groups and their model files: listing, picking, saving under a name, the quick save,
// the "Edit MPS" commands, and what happens with names and files that cannot be used.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestHome.h"
#include "TestSupport.h"
#include "lp/TextFile.h"
#include "workspace/GroupFilesPart.h"
#include "workspace/RequestPart.h"

namespace mixtal::workspace {
namespace {

namespace fs = std::filesystem;
using mixtal::testing::FormulateHarness;
using mixtal::testing::ReadLines;
using mixtal::testing::ReadTextFile;
using mixtal::testing::TestModel;
using mixtal::testing::WriteTextFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each test launches with two groups in the company folder: BLEND is the NPK test model, and CORN
// is the same model with both PRODUCT bounds at 0.
class GroupFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        program.Home().PutGroup("BLEND", TestModel::NPK().Text());
        TestModel corn = TestModel::NPK();
        corn.name = "CORN";
        // The PRODUCT bounds at 0 make CORN open in per-acre mode (GetGradeUsed false), where
        // BLEND opens in grade mode.
        corn.productLower = 0;
        corn.productUpper = 0;
        program.Home().PutGroup("CORN", corn.Text());
        program.Launch();
    }
    GroupFilesPart& Groups() { return program.Form().Groups(); }
    FormView& View() { return program.View(); }
    FormState& State() { return program.Form().State(); }
    fs::path Company() const { return program.Home().Company(); }
    std::vector<std::string>& Messages() { return program.Dialogs().messages; }

    // Declared mutable so that the const Company() can call into the harness.
    mutable FormulateHarness program;
};

// Only regular files ending in .MPS, in any case, are listed, by stem in byte order (upper case
// before lower). The stemless ".MPS", the folder named FOLDER.MPS and notes.txt are left out.
TEST_F(GroupFilesTest, TheListHoldsTheModelFilesOfTheFolderByName) {
    WriteTextFile(Company() / "corn2.mps", "x");
    WriteTextFile(Company() / ".MPS", "x");
    WriteTextFile(Company() / "notes.txt", "x");
    fs::create_directory(Company() / "FOLDER.MPS");
    Groups().ListGroups();
    EXPECT_THAT(View().GroupEdit.Items(), ElementsAre("BLEND", "CORN", "corn2"));
    EXPECT_FALSE(View().GroupEdit.visible);

    // "Load MPS" with a blank group edit lists every file, the empty name too, and takes the
    // last name as the working group.
    View().GroupEdt.text = "   ";
    Groups().LoadMPSBtnClick();
    EXPECT_THAT(View().GroupEdit.Items(), ElementsAre("", "BLEND", "CORN", "corn2"));
    EXPECT_TRUE(View().GroupEdit.visible);
    EXPECT_EQ(State().CurrentGroup, "corn2");
}

TEST_F(GroupFilesTest, LoadMpsReadsTheGroupTheGroupBoxNamesWithoutEnablingTheSolveButtons) {
    // The group box names the group, whichever was worked on before: a group saved a moment
    // ago opens at once.
    State().CurrentGroup = "BLEND";
    // The group box's text, not CurrentGroup, decides which file Load MPS reads.
    View().GroupEdt.text = "CORN";
    Groups().LoadMPSBtnClick();
    EXPECT_EQ(State().CurrentGroupFile, (Company() / "CORN.MPS").string());
    EXPECT_EQ(State().CurrentGroup, "CORN");
    EXPECT_EQ(View().Memo1.Lines(), ReadLines(Company() / "CORN.MPS"));
    EXPECT_FALSE(program.Solver().GetGradeUsed());
    // CORN opens in per-acre mode, so the request grid holds 3 rows, and Load MPS leaves BtnSolve
    // disabled.
    EXPECT_EQ(View().InputGrid.Rows(), 3);
    EXPECT_FALSE(View().BtnSolve.enabled);
}

// The name is trimmed to "NEW" and written into the NAME record. CurrentGroup stays CORN, and the
// file ends in CR LF lines.
TEST_F(GroupFilesTest, SaveWritesTheModelUnderTheTrimmedGroupEditName) {
    Groups().GroupEditItemClick("CORN");
    View().GroupEdt.text = "  NEW  ";
    Groups().SaveBtnClick();
    ASSERT_TRUE(fs::exists(Company() / "NEW.MPS"));
    EXPECT_EQ(ReadLines(Company() / "NEW.MPS").front(), "NAME          NEW");
    EXPECT_EQ(View().Memo1.Lines(), ReadLines(Company() / "NEW.MPS"));
    EXPECT_EQ(State().CurrentGroup, "CORN");
    // CR LF line ends, whole file.
    EXPECT_THAT(ReadTextFile(Company() / "NEW.MPS"), HasSubstr("ENDSCALE\r\n"));
    EXPECT_THAT(Messages(), IsEmpty());
}

// The existing file that matches the name in any case is replaced under its own stored name; no
// second file is made.
TEST_F(GroupFilesTest, SaveReplacesAFileWhoseNameDiffersOnlyInCase) {
    Groups().GroupEditItemClick("CORN");
    fs::rename(Company() / "CORN.MPS", Company() / "corn.mps");
    View().GroupEdt.text = "CORN";
    Groups().SaveBtnClick();
    EXPECT_TRUE(fs::exists(Company() / "corn.mps"));
    EXPECT_FALSE(fs::exists(Company() / "CORN.MPS"));
    EXPECT_EQ(ReadLines(Company() / "corn.mps").front(), "NAME          CORN");
}

// A group name to refuse, and the words the refusal message must contain.
struct NameCase {
    const char* name;
    const char* problem;  // part of the message
};

class GroupNameTest : public GroupFilesTest, public ::testing::WithParamInterface<NameCase> {};

// Both Save (from the group edit) and Save MPS (from the name dialog) must refuse the name with
// one message each. No file is added or changed, and BLEND stays the working group.
TEST_P(GroupNameTest, ANameThatWouldLeaveTheFolderIsRefusedAndNothingIsWritten) {
    const NameCase& c = GetParam();
    Groups().GroupEditItemClick("BLEND");
    const auto before = program.Home().Files();
    const std::string blend = ReadTextFile(Company() / "BLEND.MPS");

    View().GroupEdt.text = c.name;
    Groups().SaveBtnClick();
    // inputAnswers is read as the reply to the name dialog that SaveMPSBtnClick opens.
    program.Dialogs().inputAnswers.push_back(std::string(c.name));
    Groups().SaveMPSBtnClick();

    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_THAT(Messages()[0], HasSubstr(c.problem));
    EXPECT_THAT(Messages()[1], HasSubstr(c.problem));
    EXPECT_EQ(program.Home().Files(), before);
    EXPECT_EQ(ReadTextFile(Company() / "BLEND.MPS"), blend);
    EXPECT_EQ(State().CurrentGroup, "BLEND");
    EXPECT_FALSE(fs::exists(program.Home().Shared() / "evil.MPS"));
}

INSTANTIATE_TEST_SUITE_P(
    Names, GroupNameTest,
    ::testing::Values(NameCase{"../evil", "path separator"}, NameCase{"a/b", "path separator"},
                      NameCase{"a\\b", "path separator"}, NameCase{"..", "\"..\""},
                      NameCase{"x..y", "\"..\""}, NameCase{"   ", "can not be empty"},
                      NameCase{"", "can not be empty"}, NameCase{"bad\x01name", "control"},
                      NameCase{"tab\tname", "control"},
                      NameCase{"LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL"
                               "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL"
                               "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL"
                               "LLLLLLLLLLLLLLLLLLLLLL",
                               "too long"}));

// Before any group is picked there is no model: Save reports "no model", FixScaleBtnClick adds a
// second message, and BLEND.MPS is untouched.
TEST_F(GroupFilesTest, SaveWithoutAModelWritesNothing) {
    const std::string blend = ReadTextFile(Company() / "BLEND.MPS");
    Groups().SaveBtnClick();
    Groups().FixScaleBtnClick();
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_THAT(Messages()[0], HasSubstr("no model"));
    EXPECT_EQ(ReadTextFile(Company() / "BLEND.MPS"), blend);
    // A stray click on the request side says nothing and writes nothing either.
    Groups().InputLayoutClick();
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(ReadTextFile(Company() / "BLEND.MPS"), blend);
}

// Once a group is picked, InputLayoutClick writes the solver's model to the group file while
// Iteration is 0. After a solve has pivoted it writes nothing, so the file keeps 0.12 rather than
// 0.13.
TEST_F(GroupFilesTest, TheQuickSaveWorksOnlyUntilASolveHasPivoted) {
    Groups().GroupEditItemClick("BLEND");
    program.Solver().ActRes.at("_N").LowerBound = 0.12;
    Groups().InputLayoutClick();
    lp::TMPS saved;
    saved.ReadMPSFile(Company() / "BLEND.MPS");
    EXPECT_DOUBLE_EQ(saved.ActRes.at("_N").LowerBound, 0.12);

    program.Form().Request().BtnSolveClick();
    ASSERT_GT(program.Solver().Iteration, 0);
    program.Solver().ActRes.at("_N").LowerBound = 0.13;
    Groups().InputLayoutClick();
    saved.ReadMPSFile(Company() / "BLEND.MPS");
    EXPECT_DOUBLE_EQ(saved.ActRes.at("_N").LowerBound, 0.12);
}

// The save must fail without a partial or temporary file left anywhere under the home root.
TEST_F(GroupFilesTest, AFolderThatCannotBeWrittenLeavesEveryFileAsItWas) {
    Groups().GroupEditItemClick("BLEND");
    // A file where the group folder should be: no user, not even the super-user, can write
    // below it.
    const fs::path blocked = program.Home().Root() / "blocked";
    WriteTextFile(blocked, "not a folder");
    // A group folder below a regular file, with a trailing separator as folders carry.
    State().GroupFolder = blocked.string() + "/";
    const auto before = program.Home().Files();
    Groups().SaveBtnClick();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_THAT(Messages()[0], HasSubstr("could not be saved"));
    EXPECT_EQ(program.Home().Files(), before);
    EXPECT_EQ(ReadTextFile(blocked), "not a folder");
}

// A model file whose text fails to read leaves the old model in the solver and keeps BLEND as the
// current group.
TEST_F(GroupFilesTest, AModelFileThatDoesNotReadLeavesTheModelInUse) {
    Groups().GroupEditItemClick("BLEND");
    const std::size_t activities = program.Solver().ActC.size();
    std::string bad = TestModel::NPK().Text();
    // Replaces the ten characters "530.000000" with "5x0.000000", so one number on one line no
    // longer parses.
    bad.replace(bad.find("530.000000"), 10, "5x0.000000");
    program.Home().PutGroup("BAD", bad);
    View().MixMemo.SetLines({"blend mix sheet"});

    Groups().GroupEditItemClick("BAD");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_THAT(Messages()[0], HasSubstr("BAD.MPS"));
    EXPECT_THAT(Messages()[0], HasSubstr("line"));
    EXPECT_THAT(Messages()[0], HasSubstr("'5x0.000000' is not a valid floating point value"));
    EXPECT_EQ(program.Solver().ActC.size(), activities);
    EXPECT_EQ(State().CurrentGroup, "BLEND");
    EXPECT_EQ(State().CurrentGroupFile, (Company() / "BLEND.MPS").string());
    EXPECT_EQ(View().GroupEdt.text, "BLEND");
    EXPECT_THAT(View().MixMemo.Lines(), ElementsAre("blend mix sheet"));
    // The mix sheet is kept, but the MPS memo is left empty after the failed read.
    EXPECT_THAT(View().Memo1.Lines(), IsEmpty());

    // A file that is not a model at all, and one that is gone.
    WriteTextFile(Company() / "TEXT.MPS", "just some text\r\n");
    Groups().GroupEditItemClick("TEXT");
    EXPECT_THAT(Messages().back(), HasSubstr("not a model file"));
    Groups().GroupEditItemClick("GONE");
    EXPECT_THAT(Messages().back(), HasSubstr("GONE.MPS"));
    EXPECT_EQ(program.Solver().ActC.size(), activities);
    EXPECT_EQ(State().CurrentGroup, "BLEND");
}

// Build MPS puts the model text into the memo, with the NAME taken from the group edit, and writes
// no file.
TEST_F(GroupFilesTest, BuildMpsFillsTheMemoAndWritesNothing) {
    Groups().GroupEditItemClick("BLEND");
    const auto before = program.Home().Files();
    View().GroupEdt.text = "OTHER";
    Groups().BuildMPSBtnClick();
    EXPECT_EQ(View().Memo1.Lines().front(), "NAME          OTHER");
    EXPECT_EQ(program.Home().Files(), before);
}

// Save MPS asks for a name with "Group Name?", the current group as prompt and default, writes the
// memo as edited, makes NEW the working group and adds it to the list.
TEST_F(GroupFilesTest, SaveMpsWritesTheMemoTextUnderTheConfirmedName) {
    Groups().GroupEditItemClick("BLEND");
    std::vector<std::string> edited = View().Memo1.Lines();
    edited[0] = "NAME          EDITED";
    View().Memo1.SetLines(edited);
    program.Dialogs().inputAnswers.push_back(std::string("NEW"));
    Groups().SaveMPSBtnClick();
    ASSERT_EQ(program.Dialogs().queries.size(), 1u);
    EXPECT_EQ(program.Dialogs().queries[0].caption, "Group Name?");
    EXPECT_EQ(program.Dialogs().queries[0].prompt, "BLEND");
    EXPECT_EQ(program.Dialogs().queries[0].value, "BLEND");
    EXPECT_EQ(ReadLines(Company() / "NEW.MPS"), edited);
    EXPECT_EQ(State().CurrentGroup, "NEW");
    EXPECT_THAT(View().GroupEdit.Items(), ElementsAre("BLEND", "CORN", "NEW"));

    // Closing the dialog saves under the working group.
    Groups().SaveMPSBtnClick();
    EXPECT_EQ(ReadLines(Company() / "NEW.MPS"), edited);

    // An empty memo never replaces a group's model.
    View().Memo1.SetLines({"", "  "});
    Groups().SaveMPSBtnClick();
    EXPECT_THAT(Messages().back(), HasSubstr("empty"));
    EXPECT_EQ(ReadLines(Company() / "NEW.MPS"), edited);
}

// pick is the list entry clicked, groupEdit the group box text at that moment, deleted whether the
// file goes, and file the file to check.
struct DeleteCase {
    const char* pick;
    const char* groupEdit;
    bool deleted;
    const char* file;
};

class DeleteTest : public GroupFilesTest, public ::testing::WithParamInterface<DeleteCase> {};

// Delete MPS shows the list box of groups. Only a group edit equal to the pick in case blocks the
// delete ("blend" does not protect BLEND). CurrentGroup becomes the pick either way.
TEST_P(DeleteTest, TheGroupTheEditShowsIsNeverDeletedAndAnOtherGoesToTheTrash) {
    const DeleteCase& c = GetParam();
    Groups().DeleteMPSBtnClick();
    EXPECT_TRUE(View().GroupListBox.visible);
    EXPECT_THAT(View().GroupListBox.Items(), ElementsAre("BLEND", "CORN"));
    View().GroupEdt.text = c.groupEdit;
    const std::string text = ReadTextFile(Company() / c.file);
    Groups().GroupListBoxItemClick(c.pick);
    EXPECT_FALSE(View().GroupListBox.visible);
    EXPECT_EQ(fs::exists(Company() / c.file), !c.deleted);
    EXPECT_EQ(State().CurrentGroup, c.pick);
    if (c.deleted) {
        EXPECT_THAT(Messages(), IsEmpty());
        ASSERT_EQ(program.Dialogs().confirmations.size(), 1u);
        EXPECT_THAT(program.Dialogs().confirmations[0], HasSubstr(c.pick));
        // Recoverable: the file as it was, in the trash folder of the data folder.
        EXPECT_EQ(ReadTextFile(Company() / "Trash" / c.file), text);
        EXPECT_THAT(View().Status.Text(), HasSubstr("deleted"));
    } else {
        EXPECT_THAT(Messages(), ElementsAre("Can not delete Current Group"));
    }
}

INSTANTIATE_TEST_SUITE_P(Picks, DeleteTest,
                         ::testing::Values(DeleteCase{"CORN", "BLEND", true, "CORN.MPS"},
                                           DeleteCase{"BLEND", "BLEND", false, "BLEND.MPS"},
                                           DeleteCase{"BLEND", "blend", true, "BLEND.MPS"}));

// A No to the confirmation keeps CORN.MPS, makes no Trash folder and reports "kept" in the status.
TEST_F(GroupFilesTest, ADeleteTheUserCancelsKeepsTheFileAndTheTrashKeepsEveryCopy) {
    View().GroupEdt.text = "BLEND";
    program.Dialogs().confirmAnswer = false;
    Groups().GroupListBoxItemClick("CORN");
    EXPECT_TRUE(fs::exists(Company() / "CORN.MPS"));
    EXPECT_FALSE(fs::exists(Company() / "Trash"));
    EXPECT_THAT(View().Status.Text(), HasSubstr("kept"));

    // Deleted twice under one name: both copies stay in the trash, and the list does not look
    // into it.
    program.Dialogs().confirmAnswer = true;
    const std::string first = ReadTextFile(Company() / "CORN.MPS");
    Groups().GroupListBoxItemClick("CORN");
    // A second file deleted under the same name is kept as "CORN (2).MPS" next to the first copy.
    WriteTextFile(Company() / "CORN.MPS", "NAME          CORN\r\n");
    Groups().GroupListBoxItemClick("CORN");
    EXPECT_EQ(ReadTextFile(Company() / "Trash" / "CORN.MPS"), first);
    EXPECT_EQ(ReadTextFile(Company() / "Trash" / "CORN (2).MPS"), "NAME          CORN\r\n");
    // Both deletes removed CORN from the list, and the Trash folder is not searched for groups.
    EXPECT_THAT(View().GroupEdit.Items(), ElementsAre("BLEND"));
    EXPECT_THAT(Messages(), IsEmpty());
}

// Save MPS parses the memo before writing: text without a ROWS section is refused and the file is
// kept.
TEST_F(GroupFilesTest, SaveMpsRefusesATextThatDoesNotReadAsAModel) {
    const std::string blend = ReadTextFile(Company() / "BLEND.MPS");
    State().CurrentGroup = "BLEND";
    // "Paths" fills the memo with folders, which is no model.
    program.Form().Button1Click();
    program.Dialogs().inputAnswers.push_back(std::string("BLEND"));
    Groups().SaveMPSBtnClick();
    EXPECT_EQ(ReadTextFile(Company() / "BLEND.MPS"), blend);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_THAT(Messages()[0], HasSubstr("not a model"));
    EXPECT_THAT(Messages()[0], HasSubstr("ROWS"));

    // A fault on one line is named by its line.
    std::vector<std::string> lines = ReadLines(Company() / "BLEND.MPS");
    ASSERT_EQ(lines[2], " G  N");
    lines[2] = " G";
    View().Memo1.SetLines(lines);
    Groups().SaveMPSBtnClick();
    EXPECT_EQ(ReadTextFile(Company() / "BLEND.MPS"), blend);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_THAT(Messages()[1], HasSubstr("line 3"));
}

// A new name is added to the group list and reported as saved without any question.
TEST_F(GroupFilesTest, SaveListsTheGroupAtOnceAndAsksBeforeReplacingAnotherGroup) {
    Groups().GroupEditItemClick("BLEND");
    View().GroupEdt.text = "MYBLEND";
    Groups().SaveBtnClick();
    EXPECT_THAT(View().GroupEdit.Items(), ElementsAre("BLEND", "CORN", "MYBLEND"));
    EXPECT_THAT(View().Status.Text(), HasSubstr("MYBLEND saved"));
    EXPECT_THAT(program.Dialogs().confirmations, IsEmpty());

    // CORN is another group's file: asked, and a No leaves it.
    const std::string corn = ReadTextFile(Company() / "CORN.MPS");
    // Saving under another group's existing name asks first; a No leaves CORN.MPS as it was.
    View().GroupEdt.text = "CORN";
    program.Dialogs().confirmAnswer = false;
    Groups().SaveBtnClick();
    ASSERT_EQ(program.Dialogs().confirmations.size(), 1u);
    EXPECT_THAT(program.Dialogs().confirmations[0], HasSubstr("\"CORN\" exists already"));
    EXPECT_EQ(ReadTextFile(Company() / "CORN.MPS"), corn);
}

// What the user answers when a model with unsaved changes is about to be replaced, and what is
// left afterwards.
struct UnsavedCase {
    const char* name;
    UnsavedChoice answer;
    const char* openedGroup;  // the group in the solver afterwards
    double savedNitrogen;     // the lower bound of _N in BLEND.MPS afterwards (model units)
};

class UnsavedChangesTest : public GroupFilesTest,
                           public ::testing::WithParamInterface<UnsavedCase> {
  protected:
    // Reads BLEND.MPS afresh with its own solver, so it shows what is on disk, not what is in
    // memory.
    double NitrogenInFile() const {
        lp::TMPS saved;
        saved.ReadMPSFile(Company() / "BLEND.MPS");
        return saved.ActRes.at("_N").LowerBound;
    }
    double NitrogenInSolver() { return program.Solver().ActRes.at("_N").LowerBound; }
};

// For each way of leaving BLEND with an edit, the question comes exactly once and names "BLEND".
// Save writes 0.12, Discard keeps 0.1 and opens CORN, and Cancel stays on BLEND with 0.12 still in
// the solver.
TEST_P(UnsavedChangesTest, EveryWayOfOpeningAnotherModelAsksFirst) {
    const UnsavedCase& c = GetParam();
    const double before = NitrogenInFile();
    // Each way that replaces the model: a pick, "Start" and "Load MPS" on the group box's name,
    // and quitting.
    const std::vector<std::pair<const char*, std::function<bool()>>> ways = {
        {"pick", [&] { Groups().GroupEditItemClick("CORN"); return true; }},
        {"Start",
         [&] {
             View().GroupEdt.text = "CORN";
             program.Form().Request().StartClick();
             return true;
         }},
        {"Load MPS",
         [&] {
             View().GroupEdt.text = "CORN";
             Groups().LoadMPSBtnClick();
             return true;
         }},
        {"Quit", [&] { return program.Form().FormCloseQuery(); }},
    };
    for (const auto& [way, replace] : ways) {
        SCOPED_TRACE(way);
        // Discard while reopening BLEND, so an edit kept by a Cancel in the previous round does
        // not hold the reopening up.
        program.Dialogs().saveAnswer = UnsavedChoice::Discard;
        Groups().GroupEditItemClick("BLEND");
        ASSERT_EQ(State().CurrentGroup, "BLEND");
        // Typing 12 into row 0, column 2 sets _N's lower bound to 0.12 and marks the model edited.
        ASSERT_TRUE(program.Form().Request().InputGrid().SetText(0, 2, "12"));
        program.Dialogs().saveQuestions.clear();
        program.Dialogs().saveAnswer = c.answer;
        // For Quit the return value is FormCloseQuery's answer to whether the window may close;
        // the other ways return true.
        const bool mayClose = replace();
        ASSERT_EQ(program.Dialogs().saveQuestions.size(), 1u);
        EXPECT_THAT(program.Dialogs().saveQuestions[0], HasSubstr("\"BLEND\""));
        EXPECT_NEAR(NitrogenInFile(), c.savedNitrogen, 1e-12);
        if (std::string(way) == "Quit") {
            EXPECT_EQ(mayClose, c.answer != UnsavedChoice::Cancel);
        } else {
            EXPECT_EQ(State().CurrentGroup, c.openedGroup);
        }
        if (c.answer == UnsavedChoice::Cancel) {
            // The edit is still there to be saved.
            EXPECT_NEAR(NitrogenInSolver(), 0.12, 1e-12);
            EXPECT_THAT(View().Status.Text(), HasSubstr("kept"));
        }
        // The next way starts from the file as it was.
        TestModel blend = TestModel::NPK();
        program.Home().PutGroup("BLEND", blend.Text());
        ASSERT_NEAR(NitrogenInFile(), before, 1e-12);
    }
}

// The third argument names each test instance after its answer.
INSTANTIATE_TEST_SUITE_P(
    Answers, UnsavedChangesTest,
    ::testing::Values(UnsavedCase{"Cancel", UnsavedChoice::Cancel, "BLEND", 0.1},
                      UnsavedCase{"Discard", UnsavedChoice::Discard, "CORN", 0.1},
                      UnsavedCase{"Save", UnsavedChoice::Save, "CORN", 0.12}),
    [](const ::testing::TestParamInfo<UnsavedCase>& answer) { return answer.param.name; });

// Solving does not mark a model edited; typing into the grid does, and Save clears the mark, so
// quitting asks nothing.
TEST_F(GroupFilesTest, AModelAsReadOrSavedIsNotAskedAboutEvenAfterSolves) {
    Groups().GroupEditItemClick("BLEND");
    program.Form().Request().BtnSolveClick();
    program.Form().Request().BtnSolveClick();
    EXPECT_FALSE(Groups().ModelEdited());
    Groups().GroupEditItemClick("CORN");
    EXPECT_EQ(State().CurrentGroup, "CORN");
    ASSERT_TRUE(program.Form().Request().InputGrid().SetText(0, 2, "40"));
    EXPECT_TRUE(Groups().ModelEdited());
    View().GroupEdt.text = "CORN";
    Groups().SaveBtnClick();
    EXPECT_FALSE(Groups().ModelEdited());
    EXPECT_TRUE(program.Form().FormCloseQuery());
    EXPECT_THAT(program.Dialogs().saveQuestions, IsEmpty());
}

// The path is named once, at the start of the message, and the reason follows the colon.
TEST_F(GroupFilesTest, AGroupFileThatCannotBeReadIsNamedOnceInTheMessage) {
    View().GroupEdt.text = "GONE";
    Groups().LoadMPSBtnClick();
    ASSERT_EQ(Messages().size(), 1u);
    const std::string file = (Company() / "GONE.MPS").string();
    const std::string& message = Messages()[0];
    EXPECT_THAT(message, ::testing::StartsWith("Cannot open the group file " + file + ": "));
    EXPECT_EQ(message.find(file), message.rfind(file)) << message;
}

// Start opens a group the box names. An unknown name keeps CORN, shows the group list and notes
// the name in the status line, with no dialog.
TEST_F(GroupFilesTest, StartOpensTheGroupTheGroupBoxNamesOrListsTheGroups) {
    View().GroupEdt.text = "CORN";
    program.Form().Request().StartClick();
    EXPECT_EQ(State().CurrentGroup, "CORN");
    EXPECT_EQ(program.Solver().GetGradeUsed(), false);

    View().GroupEdt.text = "NOSUCH";
    program.Form().Request().StartClick();
    EXPECT_EQ(State().CurrentGroup, "CORN");
    EXPECT_TRUE(View().GroupEdit.visible);
    EXPECT_THAT(View().Status.Text(), HasSubstr("no group \"NOSUCH\""));
    EXPECT_THAT(Messages(), IsEmpty());
}

// After FixScaleBtnClick, UREA at cost 0.5 has scale 1 and unit 1, DAP at cost 1 keeps its scale
// of 2000, and the result is saved to BLEND.MPS.
TEST_F(GroupFilesTest, FixScaleSetsScaleAndUnitOfCheapEntriesAndSaves) {
    Groups().GroupEditItemClick("BLEND");
    lp::TFUS::DataType& urea = program.Solver().ActRes.at("UREA");
    lp::TFUS::DataType& dap = program.Solver().ActRes.at("DAP");
    urea.Cost = 0.5;
    dap.Cost = 1;
    Groups().FixScaleBtnClick();
    EXPECT_EQ(urea.InputScale, 1);
    EXPECT_EQ(urea.UnitNum, 1);
    EXPECT_EQ(dap.InputScale, 2000);
    lp::TMPS saved;
    saved.ReadMPSFile(Company() / "BLEND.MPS");
    EXPECT_EQ(saved.ActRes.at("UREA").InputScale, 1);
    EXPECT_EQ(saved.ActRes.at("UREA").UnitNum, 1);

    // Not once a solve has pivoted.
    program.Form().Request().BtnSolveClick();
    dap.Cost = 0.25;
    Groups().FixScaleBtnClick();
    EXPECT_EQ(dap.InputScale, 2000);
}

// An activity code with '_' could not be read back from a model file. Save and FixScaleBtnClick
// each refuse it with the same message, and Build MPS leaves the memo as it was.
TEST_F(GroupFilesTest, AModelNoFileCouldGiveBackIsNotSavedAndTheFileStays) {
    Groups().GroupEditItemClick("BLEND");
    const std::string blend = ReadTextFile(Company() / "BLEND.MPS");
    const std::vector<std::string> memo = View().Memo1.Lines();
    program.Solver().ActRes.at("UREA").Code = "UREA_46";
    View().GroupEdt.text = "BLEND";
    Groups().SaveBtnClick();
    Groups().FixScaleBtnClick();
    Groups().BuildMPSBtnClick();
    EXPECT_THAT(Messages(),
                ElementsAre("The group \"BLEND\" could not be saved: activity 'UREA_46': '_' "
                            "cannot stand in a code (it marks restriction keys)",
                            "The group \"BLEND\" could not be saved: activity 'UREA_46': '_' "
                            "cannot stand in a code (it marks restriction keys)",
                            "The model cannot be written as a model file: activity 'UREA_46': "
                            "'_' cannot stand in a code (it marks restriction keys)"));
    EXPECT_EQ(ReadTextFile(Company() / "BLEND.MPS"), blend);
    EXPECT_EQ(View().Memo1.Lines(), memo);
}

// The file's É is the single byte 0xC9, and UREA's rows are rewritten to "URÉE" in fixed columns.
TEST_F(GroupFilesTest, AWindows1252GroupFileOpensWithItsColumnsWhereTheyStand) {
    // "É" is one byte in Windows-1252 and two in UTF-8: cut after converting, every field
    // behind it would move by one column.
    std::string text = TestModel::NPK().Text();
    const std::string urea = "    UREA      ";
    for (std::size_t at = text.find(urea); at != std::string::npos; at = text.find(urea, at)) {
        text.replace(at, urea.size(),
                     "    UR\xC9"
                     "E      ");
    }
    WriteTextFile(Company() / "LEGACY.MPS", text);
    Groups().GroupEditItemClick("LEGACY");
    ASSERT_THAT(Messages(), IsEmpty());
    const lp::TMPS& solver = program.Solver();
    ASSERT_EQ(solver.ActC.front(), "UR\u00C9E");
    const lp::TFUS::DataType& legacyUrea = solver.ActRes.at("UR\u00C9E");
    EXPECT_DOUBLE_EQ(legacyUrea.Cost * legacyUrea.InputScale, 530);
    // The first coefficient, UREA on N, still reads 0.46, so the columns after the name did not
    // move.
    EXPECT_EQ(solver.B(0, 0), 0.46);
    // The memo shows the text in UTF-8.
    EXPECT_THAT(View().Memo1.Lines(), ::testing::Contains(HasSubstr("UR\u00C9E")));
}

// The message carries the reason the file could not be opened, for a folder with the model file's
// name as well as for a missing file.
TEST_F(GroupFilesTest, AGroupFileThatCannotBeOpenedSaysWhy) {
    fs::create_directory(Company() / "DIR.MPS");
    Groups().GroupEditItemClick("DIR");
    Groups().GroupEditItemClick("GONE");
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_THAT(Messages()[0], HasSubstr("cannot open the file for reading: Is a directory"));
    EXPECT_THAT(Messages()[1],
                HasSubstr("cannot open the file for reading: No such file or directory"));
}

}  // namespace
}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
// The firm side joined to the formulation form: the Retail view at the form's start, and the
// "Example:" switch's window steps on the form's state (Auto switch, documents, group folder and
// list, the "No Groups available! Go to " message).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/DataModule1.h"
#include "workspace/FirmsPart.h"
#include "workspace/GroupFiles.h"
#include "TestHome.h"
#include "data/UFTRSData.h"

namespace mixtal::workspace {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class FirmsPartTest : public ::testing::Test {
  protected:
    void Launch() {
        part.reset();
        harness.Launch();
        part = std::make_unique<FirmsPart>(harness.Form(), [this] { ++folderChanges; });
        part->FormCreate();
    }
    void FillMemos() {
        for (MemoState* memo : {&View().MixMemo, &View().InvoiceMemo, &View().LabelMemo}) {
            memo->SetLines({"a line of the last blend"});
        }
    }
    void ExpectMemosEmpty() {
        for (MemoState* memo : {&View().MixMemo, &View().InvoiceMemo, &View().LabelMemo}) {
            EXPECT_THAT(memo->Lines(), IsEmpty());
        }
    }
    FormView& View() { return harness.View(); }
    std::string Folder(const std::filesystem::path& folder) { return folder.string() + "/"; }

    mixtal::testing::FormulateHarness harness;
    std::unique_ptr<FirmsPart> part;
    int folderChanges = 0;
};

TEST_F(FirmsPartTest, TheFormStartsOnTheRetailView) {
    Launch();
    EXPECT_EQ(part->Pages().Firms().FirmFilterType(), kRetailView);
    EXPECT_EQ(harness.Program().Start().uData().Firm.Filter(), "[FirmType] = 1");
}

TEST_F(FirmsPartTest, ASwitchToAFolderWithoutGroupsSaysWhereToBuildOne) {
    Launch();
    View().AutoSwitch.on = false;
    FillMemos();
    part->Pages().Example().ExampleSwitchSwitch(true);
    // The first step of the road to a group comes first: import the materials.
    EXPECT_THAT(harness.Dialogs().messages, ElementsAre(kNoGroupsMessage));
    EXPECT_THAT(kNoGroupsMessage, AllOf(::testing::StartsWith("No Groups available! Go to "),
                                        HasSubstr("\"Community\""), HasSubstr("\"Build Group\"")));
    EXPECT_FALSE(View().GroupEdit.visible);
    EXPECT_TRUE(View().AutoSwitch.on);
    ExpectMemosEmpty();
    EXPECT_EQ(harness.Form().State().GroupFolder, Folder(harness.Home().Example()));
    EXPECT_EQ(harness.Form().State().CurrentGroup, "BLEND");
    EXPECT_EQ(folderChanges, 1);
    // The generated firms are there all the same.
    EXPECT_EQ(harness.Program().Start().uData().Firm.RecordCount(), 15);
}

TEST_F(FirmsPartTest, SwitchingBackAndForthListsEachFoldersGroups) {
    harness.Home().InstallExampleData();
    harness.Home().CopyExampleGroup("CORN");
    Launch();
    part->Pages().Example().ExampleSwitchSwitch(true);
    EXPECT_THAT(harness.Dialogs().messages, IsEmpty());
    EXPECT_TRUE(View().GroupEdit.visible);
    EXPECT_THAT(View().GroupEdit.Items(), Contains("BLEND"));
    EXPECT_THAT(View().GroupEdit.Items(), Contains("MICROS"));

    View().GroupEdit.visible = false;
    FillMemos();
    part->Pages().Example().ExampleSwitchSwitch(false);
    EXPECT_THAT(harness.Dialogs().messages, IsEmpty());
    EXPECT_FALSE(View().AutoSwitch.on);
    ExpectMemosEmpty();
    EXPECT_EQ(harness.Form().State().GroupFolder, Folder(harness.Home().Company()));
    EXPECT_THAT(View().GroupEdit.Items(), ElementsAre("CORN"));
    EXPECT_TRUE(View().GroupEdit.visible);
    EXPECT_EQ(folderChanges, 2);
}

}  // namespace
}  // namespace mixtal::workspace

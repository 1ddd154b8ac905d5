// SPDX-License-Identifier: Apache-2.0
// The item pages as a part of the formulation form: what the user is told, the model shown after
// "Build", and the mirror of a loaded group under the Auto switch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/DataModule1.h"
#include "workspace/GroupFilesPart.h"
#include "workspace/ItemsPart.h"
#include "ItemsTestSupport.h"
#include "workspace/RequestPart.h"
#include "TestHome.h"

namespace mixtal::workspace {
namespace {

using data::Table;
using data::Value;
using mixtal::testing::FormulateHarness;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ItemsPartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // MakeCatalogueOwn runs before Launch, so every linked file in the community folder is a
        // real copy before anything opens it.
        mixtal::testing::MakeCatalogueOwn(harness.Home().Community());
        harness.Launch();
        part = std::make_unique<ItemsPart>(harness.Form());
    }
    void TearDown() override { part.reset(); }

    data::TDataModule1& Module() { return harness.Form().DataModule1(); }
    std::vector<std::string>& Messages() { return harness.Dialogs().messages; }
    // Sets REPORT through a cloned cursor. An ASSERT in this void helper ends only the helper, not
    // the test.
    void Tick(const std::vector<std::string>& codes, bool ticked = true) {
        Table fert("Fert");
        fert.CloneCursor(Module().FertClientDataSet);
        for (const std::string& code : codes) {
            ASSERT_TRUE(fert.Locate("ITEM", Value(code))) << code;
            fert.Edit();
            fert.FieldByName("REPORT").SetBoolean(ticked);
            fert.Post();
        }
    }
    // Codes of items whose Hazardous flag is set; IncludeOnly and group loading set this flag for
    // included items.
    std::vector<std::string> Included() {
        std::vector<std::string> codes;
        Table item("Item");
        item.CloneCursor(Module().ItemClientDataSet);
        for (item.First(); !item.Eof(); item.Next()) {
            if (item.FieldByName("Hazardous").AsBoolean())
                codes.push_back(item.FieldByName("Item").AsString());
        }
        return codes;
    }

    FormulateHarness harness;
    std::unique_ptr<ItemsPart> part;
};

// Messages are cleared after each action, so each expectation sees only what that one action said.
TEST_F(ItemsPartTest, TheUserIsToldWhatCouldNotBeDoneAndWhy) {
    part->DoMyBtnClick();
    ASSERT_THAT(Messages(),
                ElementsAre("Nothing to import: no material of the list is ticked \"Include\""));
    Messages().clear();

    part->UpdateItemsBtnClick();
    ASSERT_THAT(Messages(), ElementsAre("There is no model to write into the items"));
    Messages().clear();

    // WATER and DAP are imported. WATER is reported for having no analysis, and both take part in
    // the MarginAll count of 2.
    Tick({"WATER", "DAP"});
    part->DoMyBtnClick();
    ASSERT_THAT(Messages(),
                ElementsAre("WATER has no nutrient analysis: in a blend it only adds weight"));
    Messages().clear();

    part->MarginAllButtonClick();
    EXPECT_THAT(Messages(), ElementsAre("2 Item Prices Updated"));
    Messages().clear();

    // Invalid text returns false and shows the parse message.
    EXPECT_FALSE(part->MarginSpinBoxChange("abc", "0.0", 20, 2));
    EXPECT_THAT(Messages(), ElementsAre("'abc' is not a valid floating point value"));
    Messages().clear();

    // Unit 400 has no row, so exactly one message is shown.
    part->UOMComboBoxClosePopup(400);
    EXPECT_EQ(Messages().size(), 1u);
    Messages().clear();

    // One estimate per item, with WATER listed before DAP.
    part->EstimateCostsButtonClick();
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_THAT(Messages()[0], HasSubstr("WATER "));
}

TEST_F(ItemsPartTest, BuildShowsTheNewModelAndLoadingAGroupTicksItsItems) {
    Tick({"UREA", "DAP", "MOPG"});
    part->DoMyBtnClick();
    ASSERT_THAT(Messages(), IsEmpty());
    FormView& view = harness.Form().View();
    EXPECT_FALSE(view.BtnSolve.enabled);

    view.AutoSwitch.on = true;
    // With the Auto switch on but no item included, the model holds a single activity.
    part->BuildBtnClick();
    EXPECT_THAT(Messages(), IsEmpty());
    // No item was ticked: only the product and the weight row.
    EXPECT_EQ(harness.Solver().ActC.size(), 1u);

    // Every item is then included, and Build lists them by code descending with PRODUCT last.
    // UREA's 560 per ton is held per unit as 560/2000.
    Table item("Item");
    item.CloneCursor(Module().ItemClientDataSet);
    for (item.First(); !item.Eof(); item.Next()) {
        item.Edit();
        item.FieldByName("Hazardous").SetBoolean(true);
        item.Post();
    }
    part->BuildBtnClick();
    EXPECT_TRUE(view.BtnSolve.enabled);
    EXPECT_TRUE(view.Grade.enabled);
    EXPECT_THAT(harness.Solver().ActC, ElementsAre("UREA", "MOPG", "DAP", "PRODUCT"));
    EXPECT_EQ(view.InputGrid.Rows(), harness.Solver().InputCount);
    EXPECT_GT(view.InputGrid.Rows(), 0);
    EXPECT_DOUBLE_EQ(harness.Solver().ActRes.at("UREA").Cost, 560.0 / 2000);

    // Saved and opened again as the working group, with the Auto switch on and then off.
    harness.Form().View().GroupEdt.text = "NEW";
    // The group is saved as NEW, the first item is unticked, and the group is reopened. With Auto
    // on, loading ticks all three again.
    harness.Form().Groups().SaveBtnClick();
    item.First();
    item.Edit();
    item.FieldByName("Hazardous").SetBoolean(false);
    item.Post();
    harness.Form().State().CurrentGroupFile = (harness.Home().Company() / "NEW.MPS").string();
    ASSERT_TRUE(harness.Form().Request().OpenCurrentGroup());
    EXPECT_THAT(Included(), ::testing::UnorderedElementsAre("UREA", "MOPG", "DAP"));

    view.AutoSwitch.on = false;
    // With Auto off and the inclusions cleared, reopening ticks nothing, while the model still
    // carries the saved cost.
    part->ClearBtnClick();
    ASSERT_TRUE(harness.Form().Request().OpenCurrentGroup());
    EXPECT_THAT(Included(), IsEmpty());
    EXPECT_EQ(harness.Solver().ActRes.at("UREA").Cost, 560.0 / 2000);
}

TEST_F(ItemsPartTest, DoMyAgainAsksBeforeItReplacesTheUsersOwnPrices) {
    Tick({"UREA", "DAP"});
    part->DoMyBtnClick();
    EXPECT_THAT(harness.View().Status.Text(), HasSubstr("2 items imported"));
    EXPECT_THAT(harness.Dialogs().confirmations, IsEmpty());
    // Reads FUSCost through a cloned cursor, found by location 001 and code.
    auto cost = [this](const char* code) {
        Table item("Item");
        item.CloneCursor(Module().ItemClientDataSet);
        EXPECT_TRUE(item.Locate("Loc;Item", {Value("001"), Value(code)})) << code;
        return item.FieldByName("FUSCost").AsFloat();
    };
    const double catalogueCost = cost("UREA");
    {
        // The user's own cost for UREA, which a later import must not overwrite without consent.
        Table item("Item");
        item.CloneCursor(Module().ItemClientDataSet);
        ASSERT_TRUE(item.Locate("Loc;Item", {Value("001"), Value("UREA")}));
        item.Edit();
        item.FieldByName("FUSCost").SetFloat(545);
        item.Post();
    }

    // Pressed again with one more material ticked: asked about the two there; "No" imports the
    // new one only and keeps the user's cost.
    Tick({"MOPG"});
    // Only the two items already there are named in one confirmation. Answering "No" imports just
    // MOPG and keeps UREA at 545.
    harness.Dialogs().confirmAnswer = false;
    part->DoMyBtnClick();
    ASSERT_EQ(harness.Dialogs().confirmations.size(), 1u);
    EXPECT_THAT(harness.Dialogs().confirmations[0], HasSubstr("UREA, DAP"));
    EXPECT_EQ(cost("UREA"), 545);
    EXPECT_GT(cost("MOPG"), 0);
    EXPECT_THAT(harness.View().Status.Text(),
                AllOf(HasSubstr("1 item imported"), HasSubstr("kept as they were: UREA, DAP")));

    // "Yes" replaces them by the catalogue's.
    harness.Dialogs().confirmAnswer = true;
    // Answering "Yes" brings back the catalogue cost and counts all three as imported.
    part->DoMyBtnClick();
    EXPECT_EQ(cost("UREA"), catalogueCost);
    EXPECT_THAT(harness.View().Status.Text(), HasSubstr("3 items imported"));
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(ItemsPartTest, UpdateItemsWritesTheLoadedGroupsMaterialsIntoAnEmptyItemList) {
    // The fixture imports nothing, so the item list is empty before the update, and one item is
    // written per activity of the loaded model.
    harness.Home().CopyExampleGroup("BLEND");
    harness.Form().State().CurrentGroupFile = (harness.Home().Company() / "BLEND.MPS").string();
    ASSERT_TRUE(harness.Form().Request().OpenCurrentGroup());
    part->UpdateItemsBtnClick();
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Module().ItemClientDataSet.RecordCount(),
              static_cast<int>(harness.Solver().ActC.size()));

    // The documents folder holds no XML, so nothing is listed and CurrentGroup is empty.
    const std::vector<std::string> xml = part->LoadXMLBtnClick();
    EXPECT_THAT(xml, IsEmpty());
    EXPECT_EQ(harness.Form().State().CurrentGroup, "");
    EXPECT_NE(part->ShowItemData(ItemDataTable::Item), nullptr);
}

}  // namespace
}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
// The Customer page's handlers: views, the navigator's follow-up per view, the zip-code and name
// searches, the licence panel; the tonnage grid's columns.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "workspace/CustomerPart.h"
#include "FirmFixture.h"
#include "workspace/TonnageColumns.h"

namespace mixtal::workspace {
namespace {

using testing::AddFirm;
using ::testing::AllOf;
using testing::Column;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Field;

// Tests CustomerPart, the Customer page's handlers, against the firm tables from FirmFixture. The
// fixture selects Georgia, adds store 0S1001 and retail firms R1001 to R1003, and leaves the
// retail view active, so every test starts from known rows. Tests switch views with the page's
// C1–C5 buttons, then call CustomerBindNavigatorClick and check the returned focus and filter
// label, the Firm table's state and the rows shown. Other tests run the zip-code and name searches
// and the license choosers. The TonnageColumns tests check the tonnage grid's column list and how
// its display columns read rows appended to uData().UFTRS.
class CustomerPartTest : public testing::FirmFixture {
  protected:
    // page is a member, so it is built after the FirmFixture base and *firms already exists when
    // it is constructed.
    CustomerPartTest() : page(*firms, uData()) {
        firms->SetFirmFilter(kRetailView);
        firms->SelectState("GA");
        firms->AddStore();
        AddFirm(Firm(), "0S1001", kRetailFirm, "R1001", "Acme Farm Supply");
        AddFirm(Firm(), "0S1001", kRetailFirm, "R1002", "acre Growers");
        AddFirm(Firm(), "0S1001", kRetailFirm, "R1003", "Brown's [Feed] & Seed");
        // The retail filter is applied again once the rows exist, so each test starts in the
        // retail view with these firms in it.
        firms->SetFirmFilter(kRetailView);
    }
    CustomerPart page;
};

TEST_F(CustomerPartTest, TheViewButtonsChooseTheViews) {
    // The all-firms button (C5) shows 4 rows: the store's own row 0S1001 plus the three retail
    // firms.
    page.C1Click();
    EXPECT_EQ(firms->FirmFilterType(), kStateView);
    page.C3Click();
    EXPECT_EQ(firms->FirmFilterType(), kWholesaleView);
    page.C4Click();
    EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("0S1001"));
    page.C5Click();
    EXPECT_EQ(Firm().RecordCount(), 4);
    page.C2Click();
    EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("R1001", "R1002", "R1003"));
}

TEST_F(CustomerPartTest, InsertAddsOneGeneratedFirmOrLeavesTheBlankRowByView) {
    struct Case {
        void (CustomerPart::*view)();
        int added;          // rows in the table afterwards minus before
        bool blankRowLeft;  // Firm still inserting
        const char* newId;  // FirmID of the generated row
        const char* zip;
        CustomerFocus focus;
    };
    // Insert gives each type the next free ID in its series: R1004 after R1001–R1003, W1001 as the
    // first wholesale firm, 0S1002 after the one store. The all-firms and state views leave the
    // blank row in Insert, and only the state view moves focus to the license chooser.
    const Case cases[] = {
        {&CustomerPart::C2Click, 1, false, "R1004", "30003", CustomerFocus::ZipCode},
        {&CustomerPart::C3Click, 1, false, "W1001", "30004", CustomerFocus::ZipCode},
        {&CustomerPart::C4Click, 1, false, "0S1002", "35630", CustomerFocus::ZipCode},
        {&CustomerPart::C5Click, 0, true, "", "", CustomerFocus::ZipCode},
        {&CustomerPart::C1Click, 0, true, "", "", CustomerFocus::LicenseChooser},
    };
    for (const Case& c : cases) {
        // Counting in the all-firms view, before and after, includes the new row whatever its firm
        // type.
        firms->SetFirmFilter(kAllView);
        const int before = Firm().RecordCount();
        (page.*c.view)();
        const NavigatorOutcome outcome = page.CustomerBindNavigatorClick(NavigatorButton::Insert);
        // The trace records the view in effect after the button click, so a failure names the
        // case.
        SCOPED_TRACE(firms->FirmFilterType());
        EXPECT_EQ(outcome.Focus, c.focus);
        EXPECT_EQ(Firm().State() == data::TableState::Insert, c.blankRowLeft);
        if (c.blankRowLeft) {
            // The blank row is cancelled so it adds nothing to the count.
            Firm().Cancel();
        } else {
            EXPECT_EQ(Firm().FieldByName("FirmID").AsString(), c.newId);
            EXPECT_EQ(Firm().FieldByName("FirmZipCode").AsString(), c.zip);
        }
        firms->SetFirmFilter(kAllView);
        EXPECT_EQ(Firm().RecordCount(), before + c.added);
    }
    // The last case is the state view, so the license panel is left shown at top 25 until a
    // navigator Cancel hides it.
    EXPECT_TRUE(page.LicensePanelVisible());
    EXPECT_EQ(page.LicensePanelTop(), 25);
    page.CustomerBindNavigatorClick(NavigatorButton::Cancel);
    EXPECT_FALSE(page.LicensePanelVisible());
}

TEST_F(CustomerPartTest, TheStateViewKeepsWhatTheUserTypesIntoTheBlankRow) {
    page.C1Click();
    // Insert in the state view leaves a blank row; the values typed into it are kept when it is
    // posted.
    page.CustomerBindNavigatorClick(NavigatorButton::Insert);
    Firm().FieldByName("StoreID").SetString("0S1001");
    Firm().FieldByName("FirmType").SetInteger(kStateFirm);
    Firm().FieldByName("FirmID").SetString("TX");
    page.CustomerBindNavigatorClick(NavigatorButton::Post);
    EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("TX"));
    EXPECT_TRUE(page.LicensePanelVisible());  // only Cancel hides it
}

TEST_F(CustomerPartTest, DeleteInTheStoresViewDeletesTheStoresFirms) {
    // A second state gets store 0S1002 and a retail firm, so after the delete the all-firms view
    // shows only that store's two rows.
    firms->SelectState("AL");
    firms->AddStore();
    firms->AddRetailFirm(0);
    page.C4Click();
    ASSERT_EQ(Firm().FieldByName("StoreID").AsString(), "0S1001");
    page.CustomerBindNavigatorClick(NavigatorButton::Delete);
    EXPECT_EQ(firms->CurrentStoreID(), "0S1002");
    page.C5Click();
    EXPECT_THAT(Column(Firm(), "StoreID"), ElementsAre("0S1002", "0S1002"));

    // In another view Delete removes only the row.
    page.C2Click();
    // In the retail view the current firm is the surviving retail row, and Delete removes only it,
    // leaving the store row 0S1002.
    page.CustomerBindNavigatorClick(NavigatorButton::Delete);
    page.C5Click();
    EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("0S1002"));
}

TEST_F(CustomerPartTest, TheFilterLabelNamesTheViewInWordsAfterANavigatorClick) {
    // Next moves from R1001 to R1002, and the returned label describes the view in words, naming
    // the store.
    EXPECT_EQ(page.CustomerBindNavigatorClick(NavigatorButton::Next).FirmFilterLabel,
              "Showing retail customers of store 0S1001");
    EXPECT_EQ(Firm().FieldByName("FirmID").AsString(), "R1002");
    page.C5Click();
    EXPECT_EQ(page.CustomerBindNavigatorClick(NavigatorButton::Last).FirmFilterLabel,
              "Showing every firm");
}

TEST_F(CustomerPartTest, TheZipSearchFillsCityStateAndCounty) {
    ASSERT_TRUE(Firm().Locate("FirmID", data::Value("R1002")));
    // A found zip puts Firm into Edit and fills city, county code and zip; the result also carries
    // the state and county name.
    const auto found = page.SearchEditButton2Click("30004");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (ZipSearchResult{"Alpharetta", "GA", "121", "Fulton"}));
    EXPECT_EQ(Firm().State(), data::TableState::Edit);
    EXPECT_EQ(Firm().FieldByName("FirmCity").AsString(), "Alpharetta");
    EXPECT_EQ(Firm().FieldByName("FirmCounty").AsString(), "121");
    EXPECT_EQ(Firm().FieldByName("FirmZipCode").AsString(), "30004");
    // Posting returns Firm to Browse, so the misses below can show that a failed search leaves the
    // table and its fields untouched.
    Firm().Post();

    // A partial zip, trailing space, unknown zip, quote or bracket text and the empty string all
    // find nothing.
    for (const char* missing : {"3000", "30004 ", "99999", "' or '1'='1", "[Zip]", ""}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(page.SearchEditButton2Click(missing));
        EXPECT_EQ(Firm().State(), data::TableState::Browse);
        EXPECT_EQ(Firm().FieldByName("FirmCity").AsString(), "Alpharetta");
    }
    EXPECT_EQ(page.SearchEditButton2Click("35630")->CountyName, "Lauderdale");
}

TEST_F(CustomerPartTest, TheNameSearchFindsThePrefixInTheViewIgnoringCase) {
    struct Case {
        const char* text;
        bool found;
        const char* id;  // current row afterwards
    };
    // Matching is a case-insensitive prefix within the retail view; on a miss the current row
    // stays where the last hit left it. Quote and bracket characters are matched as plain text.
    // "a" matches both Acme and acre and lands on R1001, the first in order.
    const Case cases[] = {
        {"acr", true, "R1002"},    {"ACME", true, "R1001"},      {"b", true, "R1003"},
        {"Store", false, "R1003"}, {"Brown's [", true, "R1003"}, {"zz'", false, "R1003"},
        {"a", true, "R1001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(page.edSearchChangeTracking(c.text), c.found);
        EXPECT_EQ(Firm().FieldByName("FirmID").AsString(), c.id);
    }
}

TEST_F(CustomerPartTest, ChoosersListStatesAndUses) {
    // States are listed by full name in alphabetical order; the use list ends with an empty entry.
    EXPECT_THAT(page.LicenseStates(), ElementsAre("Alabama", "Florida", "Georgia", "Texas"));
    EXPECT_THAT(CustomerPart::FirmUseEntries(),
                ElementsAre("Farm", "N-Farm Residential Lawn/Turf", "N-Farm Golf, Athletic Field",
                            "N-Farm Garden/Landscape", "N-Farm Potting/Planting Soil",
                            "N-Farm Nursery/GreenHouse", ""));
}

TEST(TonnageColumnsTest, TheGridShowsTheVisibleStoredFieldsThenTheDisplayColumns) {
    const auto& columns = TonnageColumns();
    // 30 stored fields that are shown, then 8 computed display columns; the six key fields are
    // left out of the grid.
    ASSERT_EQ(columns.size(), 30u + 8u);
    for (const char* hidden : {"StoreID", "SHIPPERID", "STATE", "FERTYEAR", "PERIOD", "COUNTY"}) {
        EXPECT_THAT(columns, ::testing::Not(Contains(Field(&TonnageColumn::Field, hidden))));
    }
    std::vector<std::string> lastTitles;
    for (std::size_t i = 30; i < columns.size(); ++i)
        lastTitles.push_back(columns[i].Title);
    EXPECT_THAT(lastTitles,
                ElementsAre("Key", "Code", "Tons", "Bag", "Bulk", "Liq", "Farm", "nFarm"));
    EXPECT_THAT(columns, Contains(AllOf(Field(&TonnageColumn::Field, "GRADE"),
                                        Field(&TonnageColumn::Title, "Grade"),
                                        Field(&TonnageColumn::Width, 15))));
    EXPECT_THAT(columns, Contains(AllOf(Field(&TonnageColumn::Field, "FIRMSTATE"),
                                        Field(&TonnageColumn::Title, "Stare"))));
}

// Every column the grid asks for exists in the tonnage table and reads as the display rules say.
TEST_F(CustomerPartTest, TonnageColumnsReadFromTheTable) {
    // The first row is complete; the second has a non-numeric quantity and no county, to show how
    // the display columns treat bad or missing data.
    testing::AppendRow(uData().UFTRS, {{"StoreID", "0S1001"},
                                       {"STATE", "GA"},
                                       {"COUNTY", "013"},
                                       {"QUANTITY", "12500"},
                                       {"CONTAINER", "2"},
                                       {"USE", "3"}});
    testing::AppendRow(uData().UFTRS,
                       {{"StoreID", "0S1001"}, {"STATE", "TX"}, {"QUANTITY", "a lot"}});
    data::Table& uftrs = uData().UFTRS;
    std::map<std::string, std::vector<std::string>> cells;
    for (const TonnageColumn& column : TonnageColumns()) {
        // Every field the grid asks for must exist in the table, display columns included.
        ASSERT_GE(uftrs.FieldIndex(column.Field), 0) << column.Field;
        cells[column.Title] = Column(uftrs, column.Field.c_str());
    }
    // Key joins state and county, giving "GA013", or just "TX" with no county. A quantity of 12500
    // reads as 12.5 tons, all under Bulk for container 2 and under nFarm for use 3. The second
    // row's unreadable quantity leaves every computed cell empty, while Qty keeps the raw "a lot".
    EXPECT_THAT(cells["Key"], ElementsAre("GA013", "TX"));
    EXPECT_THAT(cells["Tons"], ElementsAre("12.5", ""));
    EXPECT_THAT(cells["Bulk"], ElementsAre("12.5", ""));
    EXPECT_THAT(cells["Bag"], ElementsAre("0", ""));
    EXPECT_THAT(cells["Liq"], ElementsAre("0", ""));
    EXPECT_THAT(cells["Farm"], ElementsAre("0", ""));
    EXPECT_THAT(cells["nFarm"], ElementsAre("12.5", ""));
    EXPECT_THAT(cells["Qty"], ElementsAre("12500", "a lot"));
    EXPECT_THAT(cells["Container"], ElementsAre("2", ""));
    EXPECT_THAT(cells["Grade"], ElementsAre("", ""));
}

}  // namespace
}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
// Firm views, generated firms and stores, store selection and deletion, and the example firms.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/FileNames.h"
#include "FirmFixture.h"

namespace mixtal::workspace {
namespace {

using testing::AddFirm;
using testing::AppendRow;
using testing::Column;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::FileColumn;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Tests of the firm workspace. `FirmFixture` supplies `firms`, `Firm()`, `uData()` and the state
// and zip rows used below; every test starts from that fixture's data, and
// `Stop`/`Start`/`Restart` reload the tables from their files.
class FirmOperationsTest : public testing::FirmFixture {
  protected:
    // Two stores with a firm of every type each, and an orphan retail firm of no store.
    void AddTwoStores() {
        // Each store gets a store-type firm whose FirmID equals its StoreID, so the Stores view
        // lists the stores themselves and `ChooseStore` can find them by StoreID.
        AddFirm(Firm(), "0S1001", kStoreFirm, "0S1001");
        AddFirm(Firm(), "0S1001", kStateFirm, "GA");
        AddFirm(Firm(), "0S1001", kRetailFirm, "R1001");
        AddFirm(Firm(), "0S1001", kRetailFirm, "R1002");
        AddFirm(Firm(), "0S1001", kWholesaleFirm, "W1001");
        AddFirm(Firm(), "0S1002", kStoreFirm, "0S1002");
        AddFirm(Firm(), "0S1002", kStateFirm, "AL");
        AddFirm(Firm(), "0S1002", kRetailFirm, "R2001");
        AddFirm(Firm(), "0S1002", kWholesaleFirm, "W2001");
        // The empty StoreID leaves R9001 in no store: it appears in views taken without a current
        // store and in the All view, but in no store-narrowed view.
        AddFirm(Firm(), "", kRetailFirm, "R9001");
    }
    // Picks the store with that ID as the current store.
    void ChooseStore(const std::string& storeId) {
        // The Stores view is set first so that `Locate` on StoreID lands on the store-type row.
        // `SelectStore` takes no ID, so it acts on whichever row `Locate` left current.
        firms->SetFirmFilter(kStoresView);
        // A failed `ASSERT` in this void helper returns only from the helper, not from the calling
        // test.
        ASSERT_TRUE(Firm().Locate("StoreID", data::Value(storeId)));
        firms->SelectStore();
    }
    // The same store and grade go into both UFTRS and Grades, so store filtering and store
    // deletion can be checked on each table.
    void AddTonnage(const std::string& storeId, const std::string& grade) {
        AppendRow(uData().UFTRS, {{"StoreID", storeId}, {"GRADE", grade}});
        AppendRow(uData().Grades, {{"StoreID", storeId}, {"GRADE", grade}});
    }
};

// Each case checks the view number, the filter text, whether filtering is on, the visible FirmIDs
// in insertion order, and that the cursor is back on record 1.
TEST_F(FirmOperationsTest, EachViewSelectsItsFirmsWithAndWithoutACurrentStore) {
    AddTwoStores();
    struct Case {
        const char* store;
        int view;
        const char* filter;
        bool filtered;
        std::vector<std::string> ids;
    };
    // Without a store, each typed view filters on FirmType alone: 0 state, 1 retail, 2 wholesale,
    // 3 store. With a store, the store clause is joined in front with "and". The Stores view
    // ignores the current store, so every store stays choosable. The All view has no filter text
    // and turns filtering off in both cases.
    const Case cases[] = {
        {"", kStateView, "[FirmType] = 0", true, {"GA", "AL"}},
        {"", kRetailView, "[FirmType] = 1", true, {"R1001", "R1002", "R2001", "R9001"}},
        {"", kWholesaleView, "[FirmType] = 2", true, {"W1001", "W2001"}},
        {"", kStoresView, "[FirmType] = 3", true, {"0S1001", "0S1002"}},
        {"",
         kAllView,
         "",
         false,
         {"0S1001", "GA", "R1001", "R1002", "W1001", "0S1002", "AL", "R2001", "W2001", "R9001"}},
        {"0S1001", kStateView, "[StoreID] = '0S1001' and [FirmType] = 0", true, {"GA"}},
        {"0S1001",
         kRetailView,
         "[StoreID] = '0S1001' and [FirmType] = 1",
         true,
         {"R1001", "R1002"}},
        {"0S1002", kWholesaleView, "[StoreID] = '0S1002' and [FirmType] = 2", true, {"W2001"}},
        {"0S1002", kStoresView, "[FirmType] = 3", true, {"0S1001", "0S1002"}},
        {"0S1002",
         kAllView,
         "",
         false,
         {"0S1001", "GA", "R1001", "R1002", "W1001", "0S1002", "AL", "R2001", "W2001", "R9001"}},
    };
    // The cases share one data set and run in order. Each case sets its own store state first, so
    // it never inherits the previous case's store.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.store) + " view " + std::to_string(c.view));
        if (*c.store) {
            ChooseStore(c.store);
        } else {
            firms->ClearStoreFilters();
        }
        // Moving to the last record first shows that `SetFirmFilter` puts the cursor back on
        // record 1 rather than keeping the old position.
        Firm().Last();
        firms->SetFirmFilter(c.view);
        EXPECT_EQ(firms->FirmFilterType(), c.view);
        EXPECT_EQ(Firm().Filter(), c.filter);
        EXPECT_EQ(Firm().Filtered(), c.filtered);
        EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAreArray(c.ids));
        EXPECT_EQ(Firm().RecNo(), 1);
    }
    // A view number outside those the cases use is refused with `FirmError`.
    EXPECT_THROW(firms->SetFirmFilter(5), FirmError);
}

// A store ID or state code is compared as a whole text: quotes, brackets and filter words in it
// select nothing more and nothing less than the rows carrying exactly that text.
TEST_F(FirmOperationsTest, StoreIDsAndStateCodesCannotChangeWhatAFilterSelects) {
    // Store IDs hold six characters.
    const std::vector<std::string> hostile = {"0S1' a", "x'or'", "]", "[S]", "a''b", "'", "' and"};
    // Each hostile ID gets one store row and one retail row. A correct store filter therefore
    // shows exactly two rows, and the Retail view exactly one.
    AddTwoStores();
    for (const std::string& id : hostile) {
        AddFirm(Firm(), id, kStoreFirm, id);
        AddFirm(Firm(), id, kRetailFirm, "R-" + id);
    }
    for (const std::string& id : hostile) {
        SCOPED_TRACE(id);
        ChooseStore(id);
        EXPECT_EQ(firms->CurrentStoreID(), id);
        EXPECT_THAT(Column(Firm(), "StoreID"), ElementsAre(id, id));
        firms->SetFirmFilter(kRetailView);
        EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("R-" + id));
        // No state row carries any of these codes, so the zip lookup must return an empty
        // `ZipAndCity` instead of matching other rows.
        EXPECT_EQ(firms->NthZipOfState(id, 0), ZipAndCity{});
    }
    // A single quote is doubled inside the quoted literal, so a'b becomes 'a''b'. The "]" case
    // shows that brackets inside the quotes are left as they are.
    EXPECT_EQ(FirmViewFilterText(kRetailView, "a'b"), "[StoreID] = 'a''b' and [FirmType] = 1");
    EXPECT_EQ(StoreFilterText("]"), "[StoreID] = ']'");

    // Longer values, as a wider field would hold them, through the same filter parser.
    data::Table wide("Wide");
    wide.SetFileName(data::Table::kMemory);
    // A 60-character StoreID lets the filter texts be tried on values longer than the six
    // characters a store ID holds.
    wide.SetFieldDefs(
        {{"StoreID", data::FieldType::Text, 60}, {"FirmType", data::FieldType::Int32}});
    wide.CreateDataSet();
    const std::vector<std::string> longer = {"0S1' and [FirmType] = '3",
                                             "x' or '1'='1",
                                             "0S1001 and [FirmType] = 3",
                                             "0S1001",
                                             "[StoreID] = '0S1001'",
                                             "a]b[c",
                                             "''''"};
    // Each value gets one retail row and one store row. The retail filter must then select one row
    // and the store filter two, for every value. Some values are themselves filter text, such as
    // "x' or '1'='1".
    for (const std::string& id : longer) {
        for (int type : {kRetailFirm, kStoreFirm}) {
            AppendRow(wide, {{"StoreID", id}, {"FirmType", type}});
        }
    }
    // Filtering is switched on once here; each later `SetFilter` only replaces the text that is
    // applied.
    wide.SetFiltered(true);
    for (const std::string& id : longer) {
        SCOPED_TRACE(id);
        wide.SetFilter(FirmViewFilterText(kRetailView, id));
        EXPECT_THAT(Column(wide, "StoreID"), ElementsAre(id));
        wide.SetFilter(StoreFilterText(id));
        EXPECT_THAT(Column(wide, "StoreID"), ElementsAre(id, id));
    }
}

// `ShipperIDText` zero-pads to six digits: 42 gives "000042" and 9999 gives "009999".
TEST_F(FirmOperationsTest, GeneratedValues) {
    EXPECT_EQ(ShipperIDText(42), "000042");
    EXPECT_EQ(ShipperIDText(0), "000000");
    EXPECT_EQ(ShipperIDText(9999), "009999");
    // An injected number source makes `RandomShipperID` predictable. Passing an empty function
    // restores the built-in source, whose results the loop checks only for length 6 and a value of
    // at most 9999.
    firms->SetShipperNumberSource([] { return 42; });
    EXPECT_EQ(firms->RandomShipperID(), "000042");
    firms->SetShipperNumberSource({});
    for (int i = 0; i < 20; ++i) {
        const std::string id = firms->RandomShipperID();
        ASSERT_EQ(id.size(), 6u);
        EXPECT_LE(std::stoi(id), 9999);
    }
    // `NextFirmNumber` counts from 1001 within the current view: "1001" while no retail firm
    // exists, "1002" once R1001 is there.
    firms->SetFirmFilter(kRetailView);
    EXPECT_EQ(firms->NextFirmNumber(), "1001");
    AddFirm(Firm(), "", kRetailFirm, "R1001");
    EXPECT_EQ(firms->NextFirmNumber(), "1002");
}

// `NthZipOfState` is zero-based: ("GA", 0) gives GA's first zip row, and ("AL", 7) gives AL's last
// row. A state with no zip rows gives an empty `ZipAndCity`. The lookups leave ZipCodes
// unfiltered, with all 20 rows visible.
TEST_F(FirmOperationsTest, StatesAndTheirZipCodeRows) {
    firms->SelectState("GA");
    EXPECT_EQ(firms->CurrentStateID(), "GA");
    EXPECT_EQ(uData().cStates.FieldByName("STATENAME").AsString(), "Georgia");
    EXPECT_EQ(firms->FirstZipOfState(), "30002");
    EXPECT_EQ(firms->CountyOfState(), "089");
    EXPECT_EQ(firms->NthZipOfState("GA", 0), (ZipAndCity{"30002", "Avondale Estates"}));
    EXPECT_EQ(firms->NthZipOfState("GA", 1), (ZipAndCity{"30003", "Norcross"}));
    EXPECT_EQ(firms->NthZipOfState("AL", 7), (ZipAndCity{"35630", "Florence"}));  // last row
    EXPECT_EQ(firms->NthZipOfState("TX", 0), ZipAndCity{});
    EXPECT_FALSE(uData().ZipCodes.Filtered());
    EXPECT_EQ(uData().ZipCodes.RecordCount(), 20);
    // TX has a state row but no zip rows, so its first zip and county are empty. ZZ has no state
    // row, yet `SelectState` still records it as the current state.
    firms->SelectState("TX");
    EXPECT_EQ(firms->FirstZipOfState(), "");
    EXPECT_EQ(firms->CountyOfState(), "");
    firms->SelectState("ZZ");  // no state row
    EXPECT_EQ(firms->CurrentStateID(), "ZZ");
}

// `AddStateFirm` copies the state's authority details into a state-type firm. With no ID, or with
// "000000", a shipper ID is generated from a counter that rises across calls. GA gets 000001, FL's
// "000000" becomes 000002, TX keeps 123456, and ZZ gets 000003. A state without an e-mail gets its
// code at fertilizer.example.org.
TEST_F(FirmOperationsTest, StateFirmsCopyTheAuthorityOfTheirState) {
    firms->SelectState("GA");
    firms->AddStateFirm();
    firms->SelectState("FL");
    firms->AddStateFirm("000000");
    firms->SelectState("TX");
    firms->AddStateFirm("123456");
    firms->SelectState("ZZ");
    firms->AddStateFirm();
    firms->SetFirmFilter(kStateView);
    ASSERT_EQ(Firm().RecordCount(), 4);
    struct Expected {
        const char* id;
        const char* name;
        const char* city;
        const char* zip;
        const char* phone;
        const char* eMail;
        const char* shipper;
        const char* county;
    };
    const Expected expected[] = {
        {"GA", "Georgia Dept. of Agriculture", "Atlanta", "30334", "(404)656-3600 x",
         "GA@fertilizer.example.org", "000001", "089"},
        {"FL", "Florida Dept. of Agric. & CS", "Tallahassee", "32399", "(850)617-7997",
         "feed@fdacs.example.gov", "000002", "019"},
        {"TX", "Office of Texas State Chemist", "College Station", "77841", "",
         "TX@fertilizer.example.org", "123456", ""},
        {"ZZ", "", "", "", "", "ZZ@fertilizer.example.org", "000003", ""},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        ASSERT_TRUE(Firm().Locate("FirmID", data::Value(e.id)));
        EXPECT_EQ(Firm().FieldByName("FirmType").AsInteger(), kStateFirm);
        EXPECT_EQ(Firm().FieldByName("FirmState").AsString(), e.id);
        EXPECT_EQ(Firm().FieldByName("FirmName").AsString(), e.name);
        EXPECT_EQ(Firm().FieldByName("FirmCity").AsString(), e.city);
        EXPECT_EQ(Firm().FieldByName("FirmZipCode").AsString(), e.zip);
        EXPECT_EQ(Firm().FieldByName("FirmPhone").AsString(), e.phone);
        EXPECT_EQ(Firm().FieldByName("FirmeMail").AsString(), e.eMail);
        EXPECT_EQ(Firm().FieldByName("FirmShipperID").AsString(), e.shipper);
        EXPECT_EQ(Firm().FieldByName("FirmCounty").AsString(), e.county);
        EXPECT_EQ(Firm().FieldByName("FirmUse").AsInteger(), 0);
    }
    EXPECT_EQ(firms->FirmFilterType(), kStateView);
}

// `AddRetailFirm(n)` takes the current state's zero-based nth zip row, so n=5 gives 30007 Marietta
// and n=1 gives 30003 Norcross. Retail names and addresses carry the state code and the number;
// wholesale names do not. `AddStore` with no zip takes the state's first zip (30002), and each Add
// switches the view to the type it added.
TEST_F(FirmOperationsTest, CustomersAreNumberedPerStoreAndViewAndTakeTheNthZipCode) {
    firms->SelectState("GA");
    firms->AddStore();
    EXPECT_EQ(firms->CurrentStoreID(), "0S1001");
    firms->AddRetailFirm(0);
    firms->AddRetailFirm(5);
    firms->AddRetailFirm(1);  // the third retail customer takes the state's second zip code
    firms->AddWholesaleFirm(2);
    EXPECT_EQ(firms->FirmFilterType(), kWholesaleView);
    firms->SetFirmFilter(kRetailView);
    EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("R1001", "R1002", "R1003"));
    EXPECT_THAT(Column(Firm(), "FirmZipCode"), ElementsAre("30002", "30007", "30003"));
    EXPECT_THAT(Column(Firm(), "FirmCity"),
                ElementsAre("Avondale Estates", "Marietta", "Norcross"));
    ASSERT_TRUE(Firm().Locate("FirmID", data::Value("R1003")));
    EXPECT_EQ(Firm().FieldByName("FirmName").AsString(), "GA Retail 1003 Name");
    EXPECT_EQ(Firm().FieldByName("FirmAddress").AsString(), "GA Retail 1003 Address");
    EXPECT_EQ(Firm().FieldByName("StoreID").AsString(), "0S1001");
    EXPECT_EQ(Firm().FieldByName("FirmState").AsString(), "GA");
    EXPECT_EQ(Firm().FieldByName("FirmPhone").AsString(), "(###)###-####");
    EXPECT_EQ(Firm().FieldByName("FirmeMail").AsString(), kPlaceholderEMail);
    EXPECT_EQ(Firm().FieldByName("FirmCounty").AsString(), "089");
    firms->SetFirmFilter(kWholesaleView);
    EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("W1001"));
    EXPECT_THAT(Column(Firm(), "FirmName"), ElementsAre("Wholesale 1001 Name"));
    EXPECT_THAT(Column(Firm(), "FirmZipCode"), ElementsAre("30004"));

    // A second store counts its customers from 1001 again.
    firms->SelectState("AL");
    firms->AddStore("35630");
    EXPECT_EQ(firms->CurrentStoreID(), "0S1002");
    // n=1 in AL gives Adamsville. The Retail view now shows only the new store's customers, so the
    // second store's R1001 does not clash with the first store's.
    firms->AddRetailFirm(1);
    EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("R1001"));
    EXPECT_THAT(Column(Firm(), "FirmCity"), ElementsAre("Adamsville"));
    firms->SetFirmFilter(kStoresView);
    EXPECT_THAT(Column(Firm(), "FirmZipCode"), ElementsAre("30002", "35630"));
    EXPECT_THAT(Column(Firm(), "FirmName"), ElementsAre("Store 1001 Name", "Store 1002 Name"));
    EXPECT_THAT(Column(Firm(), "FirmCity"), ElementsAre("Store 1001 City", "Store 1002 City"));
    EXPECT_THAT(Column(Firm(), "FirmState"), ElementsAre("GA", "AL"));
    EXPECT_THAT(Column(Firm(), "FirmCounty"), ElementsAre("089", "115"));
}

// Two stores get 1001 and 1002, and R1001 goes to 0S1002. After 0S1001 is deleted, the next store
// is 0S1003, because 1002 is still in use.
TEST_F(FirmOperationsTest, StoreNumbersInUseAreSkipped) {
    firms->SelectState("GA");
    firms->AddStore();
    firms->AddStore();
    firms->AddRetailFirm(0);
    ChooseStore("0S1001");
    firms->DeleteStore("0S1001");
    firms->AddStore();  // one store left: 1002 is taken, so 1003
    EXPECT_EQ(firms->CurrentStoreID(), "0S1003");
    // Rows that a store record deleted in the All view left behind keep their number taken.
    firms->SetFirmFilter(kAllView);
    ASSERT_TRUE(Firm().Locate("FirmID", data::Value("0S1002")));
    // Deleting only 0S1002's store row still leaves its R1001 firm behind. Together with a UFTRS
    // row for 0S1004, numbering then skips to 0S1005: a number counts as taken while any firm or
    // UFTRS row carries it.
    Firm().Delete();
    AppendRow(uData().UFTRS, {{"StoreID", "0S1004"}});
    firms->AddStore();
    EXPECT_EQ(firms->CurrentStoreID(), "0S1005");
    firms->SetFirmFilter(kStoresView);
    EXPECT_THAT(Column(Firm(), "StoreID"), ElementsAre("0S1003", "0S1005"));
}

TEST_F(FirmOperationsTest, AStoreIDThatWouldNotFitIsRefused) {
    // The tables are stopped while the firm file is rewritten directly, then started again so the
    // 8999 stores 0S1001 to 0S9999 are loaded.
    Stop();
    std::string csv = "StoreID,FirmType,FirmID\n";
    for (int n = 1001; n <= 9999; ++n) {
        csv += "0S" + std::to_string(n) + ",3,0S" + std::to_string(n) + "\n";
    }
    mixtal::testing::WriteTextFile(home / "stores.csv", csv);
    data::LoadCsvIntoTableFile(home / "stores.csv", data::schemas::Firm(), Company() / "Firm.CDS");
    Start();
    firms->SelectState("GA");
    // The next number would need five digits, so `AddStore` throws, adds no row and leaves no
    // store current.
    EXPECT_THROW(firms->AddStore(), FirmError);
    firms->SetFirmFilter(kStoresView);
    EXPECT_EQ(Firm().RecordCount(), 8999);
    EXPECT_EQ(firms->CurrentStoreID(), "");
}

// Each store owns its firms and its UFTRS and Grades rows. Deleting the current store moves the
// selection to the remaining store and narrows Firm to it, while rows with an empty StoreID stay.
TEST_F(FirmOperationsTest, DeletingAStoreRemovesWhatItOwnsAndKeepsTheOtherStores) {
    AddTwoStores();
    AddTonnage("0S1001", "10-10-10");
    AddTonnage("0S1001", "5-10-15");
    AddTonnage("0S1002", "20-0-0");
    AddTonnage("", "0-0-60");
    ChooseStore("0S1001");
    EXPECT_THAT(Column(uData().UFTRS, "GRADE"), ElementsAre("10-10-10", "5-10-15"));

    // Deleting 0S1001 removes its four firms and both of its tonnage and grade rows, but not the
    // rows of 0S1002 or of no store.
    firms->DeleteStore("0S1001");
    EXPECT_EQ(firms->CurrentStoreID(), "0S1002");
    EXPECT_EQ(Firm().Filter(), "[StoreID] = '0S1002'");
    EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("0S1002", "AL", "R2001", "W2001"));
    EXPECT_THAT(Column(uData().UFTRS, "GRADE"), ElementsAre("20-0-0"));
    EXPECT_THAT(Column(uData().Grades, "GRADE"), ElementsAre("20-0-0"));
    firms->SetFirmFilter(kAllView);
    EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("0S1002", "AL", "R2001", "W2001", "R9001"));

    // The last store: nothing current, every filter gone.
    firms->DeleteStore("0S1002");
    EXPECT_EQ(firms->CurrentStoreID(), "");
    for (data::Table* table : {&Firm(), &uData().UFTRS, &uData().Grades}) {
        EXPECT_FALSE(table->Filtered()) << table->Name();
        EXPECT_EQ(table->Filter(), "") << table->Name();
    }
    EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("R9001"));
    EXPECT_THAT(Column(uData().UFTRS, "GRADE"), ElementsAre("0-0-60"));
    EXPECT_THAT(Column(uData().Grades, "GRADE"), ElementsAre("0-0-60"));

    // What was deleted is gone from the files, not only from the views.
    Restart();
    EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("R9001"));
    EXPECT_EQ(uData().UFTRS.RecordCount(), 1);
}

TEST_F(FirmOperationsTest, ChoosingAStoreNarrowsFirmsTonnageAndGrades) {
    AddTwoStores();
    AddTonnage("0S1001", "10-10-10");
    AddTonnage("0S1002", "20-0-0");
    // `ChooseStore` filters Firm, UFTRS and Grades on StoreID and leaves the view on Stores, which
    // now shows all four firms of 0S1002.
    ChooseStore("0S1002");
    EXPECT_EQ(firms->CurrentStoreID(), "0S1002");
    EXPECT_EQ(firms->FirmFilterType(), kStoresView);
    EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("0S1002", "AL", "R2001", "W2001"));
    EXPECT_THAT(Column(uData().UFTRS, "GRADE"), ElementsAre("20-0-0"));
    EXPECT_TRUE(uData().Grades.Filtered());
    EXPECT_THAT(Column(uData().Grades, "GRADE"), ElementsAre("20-0-0"));

    // An empty grades table is left unfiltered.
    firms->ClearStoreFilters();
    // Grades is emptied with no store filter on, so every row is deleted.
    while (!uData().Grades.IsEmpty())
        uData().Grades.Delete();
    ChooseStore("0S1001");
    EXPECT_FALSE(uData().Grades.Filtered());
    EXPECT_EQ(uData().Grades.Filter(), "[StoreID] = '0S1001'");
}

TEST_F(FirmOperationsTest, ExampleFirmsAreTwoStoresWithTheirCustomersAndCanBeMadeTwice) {
    // `CreateExampleFirms` throws unless the module is in example mode. The EDIT firm and the
    // 6-6-6 row are example-data edits that the first creation sets aside.
    EXPECT_THROW(firms->CreateExampleFirms(), FirmError);  // on company data
    module().SetExample(true);
    uData().RefreshUser();
    AddFirm(Firm(), "", kRetailFirm, "EDIT", "An edit of the example data");
    AppendRow(uData().UFTRS, {{"StoreID", "0S1001"}, {"GRADE", "6-6-6"}});

    // The creation leaves store 0S1001 current in the Retail view, showing R1001 to R1015: five
    // firms each in GA, FL and AL. Its UFTRS view is empty because the generated data has no
    // tonnage.
    firms->CreateExampleFirms();
    EXPECT_TRUE(uData().ExampleData);
    EXPECT_EQ(firms->CurrentStoreID(), "0S1001");
    EXPECT_EQ(firms->FirmFilterType(), kRetailView);
    EXPECT_EQ(Firm().Filter(), "[StoreID] = '0S1001' and [FirmType] = 1");
    std::vector<std::string> retail;
    for (int n = 1001; n <= 1015; ++n)
        retail.push_back("R" + std::to_string(n));
    EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAreArray(retail));
    EXPECT_THAT(Column(Firm(), "FirmState"),
                ElementsAre("GA", "GA", "GA", "GA", "GA", "FL", "FL", "FL", "FL", "FL", "AL", "AL",
                            "AL", "AL", "AL"));
    EXPECT_EQ(uData().UFTRS.RecordCount(), 0);

    auto checkGenerated = [&] {
        firms->SetFirmFilter(kStoresView);
        EXPECT_THAT(Column(Firm(), "StoreID"), ElementsAre("0S1001", "0S1002"));
        EXPECT_THAT(Column(Firm(), "FirmState"), ElementsAre("GA", "AL"));
        EXPECT_THAT(Column(Firm(), "FirmZipCode"), ElementsAre("30002", "35004"));
        firms->SetFirmFilter(kAllView);
        // 44 = 2 stores × (1 store firm + 3 state firms + 3 wholesale firms + 15 retail firms).
        EXPECT_EQ(Firm().RecordCount(), 44);
        for (const char* store : {"0S1001", "0S1002"}) {
            SCOPED_TRACE(store);
            ChooseStore(store);
            firms->SetFirmFilter(kStateView);
            EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("GA", "FL", "AL"));
            firms->SetFirmFilter(kWholesaleView);
            EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("W1001", "W1002", "W1003"));
            // n = 7: GA and FL have eight zip codes, AL only three.
            EXPECT_THAT(Column(Firm(), "FirmZipCode"), ElementsAre("30009", "32013", "35630"));
            firms->SetFirmFilter(kRetailView);
            EXPECT_EQ(Firm().RecordCount(), 15);
        }
    };
    checkGenerated();
    const std::filesystem::path example = Example();
    // The first creation saves the edited example tables as FIRM2.CDS and UFTRS2.CDS, holding only
    // the EDIT firm and the 6-6-6 row.
    EXPECT_THAT(FileColumn(example / "FIRM2.CDS", "FirmID"), ElementsAre("EDIT"));
    EXPECT_THAT(FileColumn(example / "UFTRS2.CDS", "GRADE"), ElementsAre("6-6-6"));

    firms->CreateExampleFirms();
    checkGenerated();
    // A second creation overwrites the saved copies with the first creation's 44 firms and empty
    // UFTRS, and removes its staging and publish files.
    EXPECT_EQ(FileColumn(example / "FIRM2.CDS", "FirmID").size(), 44u);
    EXPECT_THAT(FileColumn(example / "UFTRS2.CDS", "GRADE"), IsEmpty());
    for (const char* leftover : {"Firm.CDS.new", "UFTRS.CDS.new", "FirmTables.publish"}) {
        EXPECT_FALSE(std::filesystem::exists(example / leftover)) << leftover;
    }
    // The generated firms are in the files and come back after a restart.
    Restart();
    // After a restart, example mode is set again before the user data is refreshed, since the
    // firms come from the example folder.
    module().SetExample(true);
    uData().RefreshUser();
    firms->SetFirmFilter(kAllView);
    EXPECT_EQ(Firm().RecordCount(), 44);
}

TEST_F(FirmOperationsTest, RestoringBringsBackTheSavedCopiesOfTheCompanyFolder) {
    AddFirm(Firm(), "", kRetailFirm, "NOW");
    // With no saved copies in the Company folder, restoring only switches to the All view; the NOW
    // firm stays.
    firms->RestoreCompanyFirms();  // no saved copies: nothing changes
    EXPECT_EQ(firms->FirmFilterType(), kAllView);
    EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("NOW"));
    EXPECT_FALSE(uData().ExampleData);

    Stop();
    // Copies saved while the tables are stopped make the next start report `ExampleData` as true.
    std::filesystem::copy_file(Company() / "Firm.CDS", Company() / "Firm2.CDS");
    std::filesystem::copy_file(Company() / "UFTRS.CDS", Company() / "UFTRS2.CDS");
    Start();
    EXPECT_TRUE(uData().ExampleData);
    AddFirm(Firm(), "", kRetailFirm, "LATER");
    AppendRow(uData().UFTRS, {{"GRADE", "1-2-3"}});
    // Restoring replaces the live tables with the saved copies, so LATER and the 1-2-3 row vanish.
    // It then deletes the copies (checked ignoring case) and keeps Firm.CDS.
    firms->RestoreCompanyFirms();
    EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("NOW"));
    EXPECT_EQ(uData().UFTRS.RecordCount(), 0);
    EXPECT_FALSE(uData().ExampleData);
    EXPECT_FALSE(data::FileExistsNoCase(Company() / "FIRM2.CDS"));
    EXPECT_FALSE(data::FileExistsNoCase(Company() / "UFTRS2.CDS"));
    EXPECT_TRUE(std::filesystem::exists(Company() / "Firm.CDS"));

    module().SetExample(true);
    // Restoring the company folder is refused while the module is in example mode.
    EXPECT_THROW(firms->RestoreCompanyFirms(), FirmError);
}

TEST_F(FirmOperationsTest, ExampleFirmsThatCannotBeBuiltLeaveTheTablesAsTheyWere) {
    module().SetExample(true);
    uData().RefreshUser();
    AddFirm(Firm(), "", kRetailFirm, "EDIT");
    // Something in the way of the staging file that cannot be cleared.
    std::filesystem::create_directories(Example() / "Firm.CDS.new" / "in the way");
    // A directory where the staging file belongs makes creation fail with `FirmFileError`. The
    // tables stay open with EDIT intact, and no saved copy is written.
    EXPECT_THROW(firms->CreateExampleFirms(), FirmFileError);
    ASSERT_TRUE(Firm().Active());
    EXPECT_TRUE(uData().UFTRS.Active());
    firms->SetFirmFilter(kAllView);
    EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("EDIT"));
    EXPECT_FALSE(data::FileExistsNoCase(Example() / "FIRM2.CDS"));

    std::filesystem::remove_all(Example() / "Firm.CDS.new");
    // Once the obstacle is removed, the same call builds all 44 firms.
    firms->CreateExampleFirms();
    firms->SetFirmFilter(kAllView);
    EXPECT_EQ(Firm().RecordCount(), 44);
}

}  // namespace
}  // namespace mixtal::workspace

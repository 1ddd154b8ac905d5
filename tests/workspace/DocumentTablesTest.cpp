// SPDX-License-Identifier: Apache-2.0
// The rows the documents read, copied out of the tables of a data root with the shipped data
// installed: all units and tag languages, sources through MyFert, the first store and the
// current firm, without moving any cursor the window shows, and kept only while the tables stay
// unchanged.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "data/DataModule1.h"
#include "workspace/DocumentTables.h"
#include "FirmFixture.h"
#include "workspace/Startup.h"
#include "TestSupport.h"
#include "data/UFTRSData.h"

namespace mixtal::workspace {
namespace {

using data::Table;
using data::Value;
using documents::FirmRecord;
using documents::MaterialSources;
using mixtal::testing::AppendRowThroughClone;
using mixtal::testing::ScopedHome;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The shipped data in the source tree, installed into each test's data root by the Startup below.
const std::filesystem::path kShippedData = MIXTAL_SOURCE_DATA_DIR;

// The fixture places each firm in Athens, GA 30601 with the address "<name> Address", as the store
// assertions expect.
void AppendFirm(data::TuData& tonnage, const char* id, int type, const char* name) {
    testing::AddFirmInAthens(tonnage.Firm, id, type, name, "Address");
}

// Returns "<no item>" when the item is missing, so a failed ElementsAre tells an absent item from
// one with an empty list of sources.
std::vector<std::string> SourceNamesOf(const std::vector<MaterialSources>& sources,
                                       const char* item) {
    const MaterialSources* found = documents::FindSources(sources, item);
    return found == nullptr ? std::vector<std::string>{"<no item>"} : found->Names;
}

class DocumentTablesTest : public ::testing::Test {
  protected:
    data::TDataModule1& Module() { return start.DataModule1(); }
    data::TuData& Tonnage() { return start.uData(); }

    ScopedHome home;
    // Built after the home, so the installed data root lies inside the test's own home.
    Startup start{{}, kShippedData};
};

TEST_F(DocumentTablesTest, ShippedUnitsAndTagRowsAreReadWholeWhateverTheTagFilter) {
    ASSERT_TRUE(start.Installed());
    ASSERT_TRUE(Module().CatalogueOpen());
    const documents::DocumentData rows = ReadDocumentData(&Module(), &Tonnage());

    // Every unit row is read, 30 of them.
    ASSERT_THAT(rows.Units, SizeIs(30));
    const documents::UnitRow* ton = documents::FindUnit(rows.Units, 0);
    ASSERT_NE(ton, nullptr);
    EXPECT_EQ(ton->Unit, "ton");
    EXPECT_EQ(ton->Name, "Short Ton");
    EXPECT_EQ(ton->LBS, 2000);
    ASSERT_NE(documents::FindUnit(rows.Units, 11), nullptr);
    EXPECT_EQ(documents::FindUnit(rows.Units, 11)->Unit, "kg");
    // a ton is billed per tonne with metric units: the unit's metric counterpart is read
    EXPECT_EQ(ton->MT, std::optional<std::int32_t>(12));
    EXPECT_EQ(documents::FindUnit(rows.Units, 12)->Unit, "t");

    // 41 nutrient rows and the tag's 3 fixed texts in each language
    EXPECT_THAT(rows.Tag, SizeIs(220));
    for (const auto& language : documents::kTagLanguages) {
        EXPECT_THAT(documents::TagRowsOfLanguage(rows.Tag, language.Code), SizeIs(44))
            << language.Code;
    }
    EXPECT_EQ(documents::TagTextsOfLanguage(rows.Tag, "DE").GuaranteedAnalysis,
              "Garantierte Gehalte");
    // With the Tag table open, no problem is reported.
    EXPECT_FALSE(rows.TagProblem.has_value());
    const auto english = documents::TagRowsOfLanguage(rows.Tag, "EN");
    EXPECT_EQ(english.front()->Code, "N");
    EXPECT_EQ(english.front()->TagName, "Total Nitrogen (N)");
    EXPECT_EQ(english.front()->Suffix, "%");
    EXPECT_TRUE(english.front()->IsNutrient);

    // The tag page's own cursor keeps its language.
    EXPECT_EQ(Module().TagClientDataSet.Filter(), "Language='EN'");
    // The filtered cursor still shows only its 44 English rows, while the read above returned rows
    // of every language.
    EXPECT_EQ(Module().TagClientDataSet.RecordCount(), 44);
}

TEST_F(DocumentTablesTest, ExampleSourcesAreReadForEveryItemWithoutMovingTheItemList) {
    Module().SetExample(true);
    Table& items = Module().ItemClientDataSet;
    // The item cursor is moved to its last row so the test can check that reading the sources puts
    // it back.
    items.Last();
    const int itemRow = items.RecNo();

    const auto sources = ReadDocumentData(&Module(), &Tonnage()).Sources;

    // One entry for each of the 30 example items.
    EXPECT_THAT(sources, SizeIs(30));
    EXPECT_THAT(SourceNamesOf(sources, "UREA"), ElementsAre("Urea"));
    EXPECT_THAT(SourceNamesOf(sources, "UAN28"), ElementsAre("Urea", "Ammonium Nitrate"));
    EXPECT_THAT(SourceNamesOf(sources, "DAP"), ElementsAre("Diammonium Phosphate"));
    EXPECT_EQ(items.RecNo(), itemRow);
    // the bulk density each item carries from the catalogue, lb per cubic foot
    EXPECT_EQ(documents::FindSources(sources, "UREA")->Density, std::optional<double>(47));
}

// A Tag table that is not open gives no rows and says why, naming its file: the legal tag is
// then refused rather than printed without its guaranteed analysis.
TEST_F(DocumentTablesTest, ATagTableThatIsNotOpenIsNamed) {
    Module().TagClientDataSet.Close();
    const documents::DocumentData rows = ReadDocumentData(&Module(), &Tonnage());
    EXPECT_THAT(rows.Tag, IsEmpty());
    ASSERT_TRUE(rows.TagProblem.has_value());
    EXPECT_THAT(*rows.TagProblem, HasSubstr("Tag.cds"));
    EXPECT_THAT(rows.TagFile, HasSubstr("Tag.cds"));
}

TEST_F(DocumentTablesTest, SourcesAreReachedThroughMyFertAtLocation001Only) {
    // The company tables start empty.
    Table& item = Module().ItemClientDataSet;
    // The item rows are added before the MyFert rows, which decide which of them reach sources.
    AppendRowThroughClone(item, {{"Loc", "001"}, {"Item", "WITHMAT"}});
    AppendRowThroughClone(item, {{"Loc", "001"}, {"Item", "NOMAT"}});
    AppendRowThroughClone(item, {{"Loc", "002"}, {"Item", "ELSEWHERE"}});
    AppendRowThroughClone(Module().MyFertClientDataSet, {{"LOC", "001"}, {"ITEM", "WITHMAT"}});
    AppendRowThroughClone(Module().MyFertClientDataSet, {{"LOC", "002"}, {"ITEM", "ELSEWHERE"}});
    Table& source = Module().MySourceClientDataSet;
    AppendRowThroughClone(source, {{"LOC", "001"}, {"ITEM", "WITHMAT"}, {"Name", "Second Name"}});
    AppendRowThroughClone(source, {{"LOC", "001"}, {"ITEM", "NOMAT"}, {"Name", "Not Reached"}});
    AppendRowThroughClone(source,
                          {{"LOC", "002"}, {"ITEM", "WITHMAT"}, {"Name", "Other Location"}});
    AppendRowThroughClone(source, {{"LOC", "001"}, {"ITEM", "WITHMAT"}, {"Name", "Third Name"}});
    AppendRowThroughClone(source,
                          {{"LOC", "002"}, {"ITEM", "ELSEWHERE"}, {"Name", "Other Location"}});

    // WITHMAT gets only its two location-001 names, in the order appended; NOMAT has an item row
    // but no MyFert row, so it is listed with no names; ELSEWHERE, at location 002, is not listed
    // at all.
    const auto sources = ReadMaterialSources(item, Module().MyFertClientDataSet, source);

    EXPECT_THAT(SourceNamesOf(sources, "WITHMAT"), ElementsAre("Second Name", "Third Name"));
    EXPECT_THAT(SourceNamesOf(sources, "NOMAT"), IsEmpty());
    EXPECT_EQ(documents::FindSources(sources, "ELSEWHERE"), nullptr);
}

TEST_F(DocumentTablesTest, StoreIsTheFirstStoreRowAndCustomerTheCurrentRowOfTheFirmList) {
    data::TuData& tonnage = Tonnage();
    {
        const auto empty = ReadDocumentData(&Module(), &tonnage);
        EXPECT_FALSE(empty.Store.has_value());
        EXPECT_FALSE(empty.Customer.has_value());
    }
    // Store rows have type 3; 0S1001 is the first of them in table order, although the filter
    // below hides every store.
    AppendFirm(tonnage, "GA", 0, "Georgia Department of Agriculture");
    AppendFirm(tonnage, "R1001", 1, "First Retail");
    AppendFirm(tonnage, "0S1001", 3, "First Store");
    AppendFirm(tonnage, "R1002", 1, "Second Retail");
    AppendFirm(tonnage, "0S1002", 3, "Second Store");
    Table& firm = tonnage.Firm;
    // Only type-1 firms are visible, and Last puts the cursor on R1002, row 2 of the filtered
    // view.
    firm.SetFilter("[FirmType] = 1");
    firm.SetFiltered(true);
    firm.Last();

    const auto rows = ReadDocumentData(&Module(), &tonnage);

    ASSERT_TRUE(rows.Store.has_value());
    EXPECT_EQ(rows.Store->FirmID, "0S1001");
    EXPECT_EQ(rows.Store->FirmName, "First Store");
    EXPECT_EQ(rows.Store->FirmAddress, "First Store Address");
    EXPECT_EQ(rows.Store->FirmCity, "Athens");
    EXPECT_EQ(rows.Store->FirmState, "GA");
    EXPECT_EQ(rows.Store->FirmZipCode, "30601");
    EXPECT_EQ(rows.Store->FirmType, documents::kStoreFirmType);
    ASSERT_TRUE(rows.Customer.has_value());
    EXPECT_EQ(rows.Customer->FirmID, "R1002");
    EXPECT_EQ(rows.Customer->FirmType, 1);
    // The filter and the cursor position are left as they were.
    EXPECT_EQ(firm.Filter(), "[FirmType] = 1");
    EXPECT_EQ(firm.RecNo(), 2);
}

TEST_F(DocumentTablesTest, FirmsWithoutAStoreGiveNoStoreAndAnEmptyViewNoCustomer) {
    AppendFirm(Tonnage(), "R1001", 1, "First Retail");
    Table& firm = Tonnage().Firm;
    // Type 2 matches no firm, so the view is empty, and the only firm is retail, so there is no
    // store either.
    firm.SetFilter("[FirmType] = 2");
    firm.SetFiltered(true);

    const auto rows = ReadDocumentData(&Module(), &Tonnage());

    EXPECT_FALSE(rows.Store.has_value());
    EXPECT_FALSE(rows.Customer.has_value());
}

TEST_F(DocumentTablesTest, TheFirmBeingEditedIsTheCustomer) {
    AppendFirm(Tonnage(), "R1001", 1, "First Retail");
    Table& firm = Tonnage().Firm;
    firm.First();
    firm.Edit();
    firm.FieldByName("FirmName").SetString("Renamed Retail");

    // The pending, unposted name is read from the edit buffer, and the table stays in Edit; Cancel
    // then discards the change.
    const auto customer = ReadCurrentFirm(firm);

    ASSERT_TRUE(customer.has_value());
    EXPECT_EQ(customer->FirmName, "Renamed Retail");
    EXPECT_EQ(firm.State(), data::TableState::Edit);
    firm.Cancel();
}

TEST_F(DocumentTablesTest, KeptRowsFollowChangesOfTheirTablesAndTheFirmListsCurrentRow) {
    AppendFirm(Tonnage(), "0S1001", 3, "First Store");
    AppendFirm(Tonnage(), "R1001", 1, "First Retail");
    Table& firm = Tonnage().Firm;
    firm.First();
    // Keeps the rows it read and reads them again when a table changes or the firm list's current
    // row moves, as each step below checks.
    DocumentTables tables(&Module(), &Tonnage());
    EXPECT_THAT(tables.Data().Sources, IsEmpty());
    EXPECT_EQ(tables.Data().Customer->FirmID, "0S1001");
    // Unit index 2 weighs 100 lb in the shipped units.
    EXPECT_EQ(tables.UnitLbs(2), 100);

    firm.Next();
    EXPECT_EQ(tables.Data().Customer->FirmID, "R1001");

    firm.First();
    firm.Edit();
    firm.FieldByName("FirmName").SetString("Renamed Store");
    firm.Post();
    EXPECT_EQ(tables.Data().Store->FirmName, "Renamed Store");

    Table& units = Module().UnitsClientDataSet;
    ASSERT_TRUE(units.Locate("Index", Value(2)));
    units.Edit();
    units.FieldByName("LBS").SetFloat(112);
    units.Post();
    // The posted weight of unit 2 is seen without rebuilding the kept tables.
    EXPECT_EQ(tables.UnitLbs(2), 112);

    Module().SetExample(true);
    // Switching to the example data changes the item tables, so the kept sources are read again:
    // one entry for each of the 30 items.
    EXPECT_THAT(tables.Data().Sources, SizeIs(30));
}

TEST(DocumentTablesWithoutModules, GiveNoRows) {
    // With no modules there are no tables to read: every list is empty and no unit weight is
    // found.
    DocumentTables tables(nullptr, nullptr);
    EXPECT_THAT(tables.Data().Units, IsEmpty());
    EXPECT_THAT(tables.Data().Tag, IsEmpty());
    EXPECT_FALSE(tables.Data().Store.has_value());
    EXPECT_FALSE(tables.Data().Customer.has_value());
    EXPECT_FALSE(tables.UnitLbs(0).has_value());
}

}  // namespace
}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
// "Edit Items": the checks before an item is saved, units, margins and estimates; "Update
// Items", "Load XML" and "Show Item Data".

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "ItemsTestSupport.h"

namespace mixtal::workspace {
namespace {

using data::Table;
using data::TableState;
using data::Value;
using mixtal::testing::Codes;
using mixtal::testing::ItemsTest;
using mixtal::testing::SetField;
using mixtal::testing::TickMaterials;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Fixture on ItemsTest whose SetUp imports UREA, MOPG and DAP as items, so each test starts with
// those three rows at location 001.
class ItemEditorTest : public ItemsTest {
  protected:
    // ImportMaterials ticks the three catalogue rows and fails the test if the import reports any
    // failure.
    void SetUp() override { ImportMaterials({"UREA", "MOPG", "DAP"}); }
    ItemEditor& Editor() { return run.Items().editor(); }
    // Reads a number from a separate cursor cloned from Item(), found by location 001 and the
    // code, instead of locating on Item() itself.
    double ItemNumber(const std::string& code, const char* field) {
        Table all("Item");
        all.CloneCursor(Item());
        // EXPECT rather than ASSERT: on a miss the test goes on, and the field of whatever row the
        // clone is on is returned, with the code printed.
        EXPECT_TRUE(all.Locate("Loc;Item", {Value("001"), Value(code)})) << code;
        return all.FieldByName(field).AsFloat();
    }
};

TEST_F(ItemEditorTest, TheItemTableRefusesItemsThatBreakTheRules) {
    struct Case {
        const char* loc;
        const char* code;
        const char* mixName;
        const char* problem;
    };
    // Each row breaks one rule; problem only has to be a substring of the exception's message.
    const Case cases[] = {
        {"", "", "Nothing", "The item code is empty"},
        {"", "lime", "Lime", "'lime' has lower-case letters"},
        {"", "LIME", "", "Item LIME has no mix name"},
        {"", "UREA", "Urea again", "Item code UREA is used already"},
        {"002", "LIME", "Lime", "Items are kept at location 001, not '002'"},
    };
    for (const Case& c : cases) {
        // A new row is filled with the bad values, and Post must throw before anything is saved.
        Item().Append();
        Item().FieldByName("Loc").SetString(c.loc);
        Item().FieldByName("Item").SetString(c.code);
        Item().FieldByName("FUSName").SetString(c.mixName);
        try {
            Item().Post();
            // Reached only when Post did not throw.
            ADD_FAILURE() << c.code << " was saved";
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.problem)) << c.code;
        }
        // A refused Post leaves the row in Insert state, so Cancel is needed before the next
        // Append.
        EXPECT_EQ(Item().State(), TableState::Insert);
        Item().Cancel();
    }
    // A valid row with Loc left empty is saved at 001. The count of 4 is the three fixture items
    // plus LIME.
    Item().Append();
    Item().FieldByName("Item").SetString("LIME");
    Item().FieldByName("FUSName").SetString("Lime");
    Item().Post();
    EXPECT_EQ(Item().FieldByName("Loc").AsString(), "001");
    EXPECT_EQ(Item().RecordCount(), 4);

    // An existing item renamed to another's code is refused by the unique index.
    ASSERT_TRUE(LocateItem("LIME"));
    Item().Edit();
    Item().FieldByName("Item").SetString("DAP");
    // A clash of codes between two existing rows comes from the store as StoreError, not as one of
    // the rule messages above.
    EXPECT_THROW(Item().Post(), data::StoreError);
    Item().Cancel();
}

TEST_F(ItemEditorTest, UnitsAreListedByIndexAndAChangeConvertsCostAndPrice) {
    // The list is indexed by unit number: 0 is Short Ton, 1 Pound, 11 Kilogram. A second call must
    // return the same list.
    const std::vector<std::string> units = Editor().UnitNames();
    ASSERT_GE(units.size(), 12u);
    EXPECT_EQ(units[0], "Short Ton");
    EXPECT_EQ(units[1], "Pound");
    EXPECT_EQ(units[11], "Kilogram");
    EXPECT_EQ(Editor().UnitNames(), units);

    ASSERT_TRUE(LocateItem("UREA"));
    const double cost = Item().FieldByName("FUSCost").AsFloat();
    const double price = Item().FieldByName("Price1").AsFloat();
    const double price2 = Item().FieldByName("Price2").AsFloat();
    // An empty optional means the change was accepted. Going from Short Ton (0) to Pound (1)
    // divides FUSCost and Price1 by 2000, so a cost of 400 becomes 0.2. Price2 is expected
    // unchanged.
    EXPECT_FALSE(Editor().ChangeUnit(1));
    EXPECT_DOUBLE_EQ(Item().FieldByName("FUSCost").AsFloat(), cost / 2000);
    EXPECT_DOUBLE_EQ(Item().FieldByName("Price1").AsFloat(), price / 2000);
    EXPECT_EQ(Item().FieldByName("Price2").AsFloat(), price2);
    // All three unit fields take the new index.
    for (const char* unit : {"FUSUOM", "FUSMixUOM", "InvoiceUOM"})
        EXPECT_EQ(Item().FieldByName(unit).AsInteger(), 1);
    // Going back to unit 0 multiplies by 2000 again and restores the cost.
    EXPECT_FALSE(Editor().ChangeUnit(0));
    EXPECT_DOUBLE_EQ(Item().FieldByName("FUSCost").AsFloat(), cost);

    // A unit without a row is refused and the item kept as it was.
    const auto refused = Editor().ChangeUnit(99);
    // For a unit with no row, the optional holds a message. The item keeps unit 0 and is left in
    // Browse rather than Edit.
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->empty());
    EXPECT_EQ(Item().FieldByName("FUSUOM").AsInteger(), 0);
    EXPECT_EQ(Item().State(), TableState::Browse);
}

TEST_F(ItemEditorTest, MarginWritesTheCurrentItemsPriceAndMarginAllEveryFertilizer) {
    ASSERT_TRUE(LocateItem("DAP"));
    // The price is cost plus the per-ton amount, divided by (1 - margin/100). Here (200 + 0) /
    // 0.80 = 250, and below (100 + 5) / 0.75 = 140. The result is written to the current item's
    // Price1 and returned as text with the given number of places.
    const documents::PriceBoxUpdate box = Editor().MarginPrice("200", "0.0", 20, 2);
    ASSERT_TRUE(box.priceText);
    EXPECT_EQ(*box.priceText, "250.00");
    EXPECT_EQ(Item().FieldByName("Price1").AsFloat(), 250);
    EXPECT_EQ(*Editor().MarginPrice("100", "5", 25, 2).priceText, "140.00");
    EXPECT_EQ(Item().FieldByName("Price1").AsFloat(), 140);

    struct Refused {
        const char* cost;
        const char* perTon;
        int margin;
        int places;
        const char* message;
    };
    // Unparsable cost or per-ton text is reported by name. A places count of 21 gives "Invalid
    // argument". No price text is returned in either case.
    const Refused refused[] = {
        {"cheap", "0.0", 20, 2, "'cheap' is not a valid floating point value"},
        {"100", "x", 20, 2, "'x' is not a valid floating point value"},
        {"100", "0", 20, 21, "Invalid argument"},
    };
    for (const Refused& r : refused) {
        const documents::PriceBoxUpdate update =
            Editor().MarginPrice(r.cost, r.perTon, r.margin, r.places);
        EXPECT_FALSE(update.priceText) << r.cost;
        EXPECT_EQ(update.message, r.message);
    }
    // By that formula a margin of 100 leaves a zero divisor. No price is returned, and Price1
    // keeps the 140 written earlier.
    EXPECT_FALSE(Editor().MarginPrice("100", "0", 100, 2).priceText);
    EXPECT_EQ(Item().FieldByName("Price1").AsFloat(), 140);

    // Margin All: every "F" item from its cost; a lower-case "f" item is left alone.
    SetField(Item(), "Loc;Item", {Value("001"), Value("UREA")}, "FUSCost", 200.0);
    // Only items of TYPE "F" are priced by MarginAll, so lower-casing MOPG's type takes it out and
    // the count is 2.
    SetField(Item(), "Loc;Item", {Value("001"), Value("MOPG")}, "TYPE", "f");
    ASSERT_TRUE(LocateItem("MOPG"));
    const double mopPrice = Item().FieldByName("Price3").AsFloat();
    EXPECT_EQ(Editor().MarginAll(), 2);
    EXPECT_EQ(documents::MarginAllMessage(2), "2 Item Prices Updated");
    // The five levels use margins 20, 25, 30, 35 and 40 on the cost of 200. For example, 200 /
    // 0.65 = 307.69 at two places.
    const double expected[] = {250.00, 266.67, 285.71, 307.69, 333.33};
    for (int level = 0; level < 5; ++level) {
        EXPECT_EQ(ItemNumber("UREA", ("Price" + std::to_string(level + 1)).c_str()),
                  expected[level]);
    }
    EXPECT_EQ(ItemNumber("MOPG", "Price3"), mopPrice);
    // After MarginAll the item cursor is expected on the first record.
    EXPECT_EQ(Item().RecNo(), 1);
}

TEST_F(ItemEditorTest, EstimatesGoByTheTagValuesWithTheChlorideFreePotashBonus) {
    // SOPG is added to the fixture's three, so four items are estimated.
    TickMaterials(Module().FertClientDataSet, {"SOPG"});
    ImportIncludedMaterials(Module());
    // One message per item, made of the code, a blank and the estimate at two places.
    const std::vector<std::string> messages = Editor().EstimateCosts();
    // Item order is code descending: UREA, SOPG, MOPG, DAP.
    // N 1200, P 1300, K 700 per unit of pure nutrient; potash without chlorine adds 346.
    ASSERT_EQ(messages.size(), 4u);
    // UREA's 552 is 0.46 × 1200 for N, and MOPG's 420 is 0.6 × 700 for K.
    EXPECT_EQ(messages[0], "UREA 552.00");
    EXPECT_THAT(messages[1], ::testing::StartsWith("SOPG "));
    EXPECT_EQ(messages[2], "MOPG 420.00");
    EXPECT_THAT(messages[3], ::testing::StartsWith("DAP "));
    // substr(5) skips "SOPG ". The bound is half a unit of K plus the 346 bonus, and 0.01 allows
    // for the two-place rounding.
    const double sop = std::stod(messages[1].substr(5));
    EXPECT_GT(sop, 0.5 * 700 + 346 - 0.01);
}

TEST_F(ItemEditorTest, UpdateItemsWritesTheModelsActivitiesBackAsItems) {
    lp::TMPS& solver = run.solver;
    // The model is built by hand: two rows marked true, then activities. TOOLONGXX has nine
    // characters and must fail the item-code rule without stopping the others.
    solver.SetLengths(3, 2);
    solver.InitLP();
    solver.AddData(true, "001", "N", "Nitrogen", 0, 0, "");
    solver.AddData(true, "001", "WT", "Weight", 0, 0, "");
    solver.AddData(false, "001", "MAP", "Map blend", 0.3, 0.35, "");
    solver.AddData(false, "001", "TOOLONGXX", "Too long", 0.1, 0.1, "");
    solver.AddData(false, "001", "PRODUCT", "Product", 0, 0, "");
    solver.Seek("MAP");
    solver.SetUnitNum(0);
    // The item view is narrowed to fluids before the update, and the filter is reset to Loc='001'
    // afterwards so the written rows can be located.
    Module().ItemClientDataSet.SetFilter("Loc = '001' and [IsFluid] =  True");

    // written lists the saved codes in model order. failed holds the code and message of each row
    // that broke a rule.
    const ImportReport report = run.Items().UpdateItems();
    EXPECT_THAT(report.written, ElementsAre("MAP", "PRODUCT"));
    ASSERT_EQ(report.failed.size(), 1u);
    EXPECT_EQ(report.failed[0].item, "TOOLONGXX");
    EXPECT_THAT(report.failed[0].message, HasSubstr("longer than 8 characters"));

    Module().ItemClientDataSet.SetFilter("Loc='001'");
    ASSERT_TRUE(LocateItem("MAP"));
    EXPECT_EQ(Item().FieldByName("FUSName").AsString(), "Map blend");
    // The model's cost 0.3 and price 0.35 per unit are stored per ton, times 2000: 600 and 700.
    EXPECT_DOUBLE_EQ(Item().FieldByName("FUSCost").AsFloat(), 600);
    EXPECT_DOUBLE_EQ(Item().FieldByName("Price1").AsFloat(), 700);
    EXPECT_EQ(Item().FieldByName("Ticks").AsFloat(), 2000);
    EXPECT_EQ(Item().FieldByName("InventoryName").AsString(), "Monoammonium Phosphate");
    EXPECT_EQ(Item().FieldByName("CCDB").AsString(), "MAP");
    EXPECT_EQ(Item().FieldByName("TYPE").AsString(), "F");
    // MAP, matched to the catalogue, also gets a MyFert row with its grade and one MySource row.
    // PRODUCT, below, gets neither.
    EXPECT_EQ(Module().MyFertClientDataSet.FieldByName("P").AsFloat(), 52);
    EXPECT_EQ(Module().MyFertClientDataSet.FieldByName("USRGRADE").AsString(), "11-52-0");
    EXPECT_EQ(Module().MySourceClientDataSet.RecordCount(), 1);

    ASSERT_TRUE(LocateItem("PRODUCT"));
    EXPECT_EQ(Item().FieldByName("FUSName").AsString(), "Product");
    EXPECT_EQ(Module().MyFertClientDataSet.RecordCount(), 0);
    EXPECT_EQ(Module().MySourceClientDataSet.RecordCount(), 0);

    // Without a model nothing is written.
    lp::TMPS empty;
    // A solver with no data reports nothingToDo instead of writing anything.
    EXPECT_TRUE(UpdateItemsFromModel(Module(), empty).nothingToDo);
}

TEST_F(ItemEditorTest, LoadXmlListsTheXmlFilesAndShowItemDataPointsAtTheTable) {
    const std::filesystem::path documents = Module().DocumentsPath();
    // With no documents folder yet, nothing is listed and the current group stays empty.
    EXPECT_THAT(run.Items().LoadXml(), IsEmpty());
    EXPECT_EQ(run.currentGroup, "");
    std::filesystem::create_directories(documents);
    // Both extension cases are listed, the .txt file is not, and names come back without the
    // extension in their own case.
    for (const char* file : {"SPRING.XML", "fall.xml", "notes.txt"})
        mixtal::testing::WriteTextFile(documents / file, "<x/>");
    const std::vector<std::string> names = run.Items().LoadXml();
    EXPECT_THAT(names, UnorderedElementsAre("SPRING", "fall"));
    // The last listed name reaches currentGroup through the fixture's SetCurrentGroup hook.
    EXPECT_EQ(run.currentGroup, names.back());

    // ShowItemData returns the module's own table, opened and filtered to English. It holds 44
    // rows.
    Table& tag = run.Items().ShowItemData(ItemDataTable::Tag);
    EXPECT_EQ(&tag, &Module().TagClientDataSet);
    EXPECT_TRUE(tag.Active());
    EXPECT_EQ(tag.Filter(), "Language='EN'");
    EXPECT_EQ(tag.RecordCount(), 44);  // 41 nutrients and the tag's 3 fixed texts
    // Firm maps to the table held by uData, not by the data module.
    EXPECT_EQ(&run.Items().ShowItemData(ItemDataTable::Firm), &run.start.uData().Firm);
    EXPECT_EQ(&run.Items().ShowItemData(ItemDataTable::MySource), &Module().MySourceClientDataSet);
}

}  // namespace
}  // namespace mixtal::workspace

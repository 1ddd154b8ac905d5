// SPDX-License-Identifier: Apache-2.0
// "Build Group": the model built from the included items, the item filter and "Clear", and the
// mirror of a built or loaded model into the tables under the Auto switch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ItemsTestSupport.h"
#include "lp/TextFile.h"

namespace mixtal::workspace {
namespace {

using data::Table;
using data::Value;
using mixtal::testing::Codes;
using mixtal::testing::IncludeOnly;
using mixtal::testing::ItemsTest;
using mixtal::testing::SetField;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// An upper bound with no limit in the expected entries below; infinity compares equal to itself,
// so EXPECT_EQ works on it.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Each test starts from the four materials UREA, MOPG, DAP and UAN28 imported into the item table.
// The helpers read the item and Tag tables through cursors of their own, which see every row:
// Included still finds UAN28 while the form filter hides it from Item().
class GroupBuilderTest : public ItemsTest {
  protected:
    void SetUp() override { ImportMaterials({"UREA", "MOPG", "DAP", "UAN28"}); }
    GroupBuilder& Builder() { return run.Items().builder(); }
    lp::TMPS& Solver() { return run.solver; }

    // Looks up both indexes by code before reading the coefficient; a code the solver lacks fails
    // the expectation and names that code.
    double Coefficient(const std::string& activity, const std::string& restriction) {
        const int i = Solver().SeekActNum(activity);
        const int j = Solver().SeekResNum(restriction);
        EXPECT_GE(i, 0) << activity;
        EXPECT_GE(j, 0) << restriction;
        return Solver().ModelCoefficient(i, j);
    }
    // Collects the Code/Language pairs of the Tag rows marked ActiveIngredient, in the table's
    // order, e.g. "N/EN".
    std::vector<std::string> ActiveNutrients() {
        std::vector<std::string> codes;
        Table tag("Tag");
        tag.CloneCursor(Module().TagClientDataSet);
        for (tag.First(); !tag.Eof(); tag.Next()) {
            if (tag.FieldByName("ActiveIngredient").AsBoolean()) {
                codes.push_back(tag.FieldByName("Code").AsString() + "/" +
                                tag.FieldByName("Language").AsString());
            }
        }
        return codes;
    }
    // Reads one numeric field of the item at location "001" with the given code, whatever filter
    // Item() carries.
    double ItemNumber(const std::string& code, const std::string& field) {
        Table all("Item");
        all.CloneCursor(Item());
        EXPECT_TRUE(all.Locate("Loc;Item", {Value("001"), Value(code)})) << code;
        return all.FieldByName(field).AsFloat();
    }
    // The Hazardous flag is what IncludeOnly sets and what the build's sync ticks and unticks, so
    // it reads here as the include tick.
    std::vector<std::string> Included() {
        std::vector<std::string> codes;
        Table all("Item");
        all.CloneCursor(Item());
        for (all.First(); !all.Eof(); all.Next()) {
            if (all.FieldByName("Hazardous").AsBoolean())
                codes.push_back(all.FieldByName("Item").AsString());
        }
        return codes;
    }
};

// With Auto off, UREA holds N and UreaN and MOPG holds K and Cl, so two materials give four
// nutrient rows.
TEST_F(GroupBuilderTest, EveryIncludedItemBecomesAnActivityAndEveryHeldNutrientARow) {
    run.autoOn = false;
    IncludeOnly(Item(), {"UREA", "MOPG"});
    const BuildResult result = run.Items().Build();
    EXPECT_EQ(result.materials, 2);
    EXPECT_EQ(result.nutrients, 4);
    EXPECT_THAT(result.notes, IsEmpty());
    EXPECT_EQ(run.modelsShown, 1);

    // Items in the item list's order (code descending), nutrients in the Tag table's order.
    EXPECT_THAT(Solver().ActC, ElementsAre("UREA", "MOPG", "PRODUCT"));
    // The weight row always comes last, after the nutrient rows.
    EXPECT_THAT(Solver().ResC, ElementsAre("_N", "_UREAN", "_K", "_CL", "_WT"));
    EXPECT_THAT(ActiveNutrients(), UnorderedElementsAre("N/EN", "UreaN/EN", "K/EN", "Cl/EN"));

    EXPECT_DOUBLE_EQ(Coefficient("UREA", "_N"), 0.46);
    EXPECT_DOUBLE_EQ(Coefficient("UREA", "_UREAN"), 0.46);
    EXPECT_DOUBLE_EQ(Coefficient("UREA", "_K"), 0);
    EXPECT_DOUBLE_EQ(Coefficient("MOPG", "_K"), 0.6);
    EXPECT_DOUBLE_EQ(Coefficient("MOPG", "_CL"), 0.452);
    // Each material enters the weight row at +1 and PRODUCT at -1, so the row ties the materials'
    // total weight to the product.
    EXPECT_EQ(Coefficient("UREA", "_WT"), 1);
    EXPECT_EQ(Coefficient("MOPG", "_WT"), 1);
    EXPECT_EQ(Coefficient("PRODUCT", "_WT"), -1);
    EXPECT_EQ(Coefficient("PRODUCT", "_N"), 0);

    // The expected name, scale, bounds and lower-bound prompt of one row or column key.
    struct Entry {
        const char* key;
        const char* name;
        double scale;
        double lower;
        double upper;
        bool lowerPrompt;
    };
    // Nutrient rows carry scale 100 (a coefficient of 0.46 is 46 %), materials 2000 (per ton), and
    // _WT and PRODUCT have both bounds 0.
    const Entry entries[] = {
        {"_N", "Nitrogen", 100, 0, kInfinity, true},
        {"_K", "Potash", 100, 0, kInfinity, true},
        {"_WT", "Weight", 1, 0, 0, false},
        {"UREA", "Urea", 2000, 0, kInfinity, false},
        {"MOPG", "Potash Gran", 2000, 0, kInfinity, false},
        {"PRODUCT", "Product", 1, 0, 0, false},
    };
    // Seek moves the solver onto a key and the getters read that entry; ASSERT stops at the first
    // key that is missing.
    for (const Entry& e : entries) {
        ASSERT_TRUE(Solver().Seek(e.key)) << e.key;
        EXPECT_EQ(Solver().GetName(), e.name) << e.key;
        EXPECT_EQ(Solver().GetScale(), e.scale) << e.key;
        EXPECT_EQ(Solver().GetLower(), e.lower) << e.key;
        EXPECT_EQ(Solver().GetUpper(), e.upper) << e.key;
        EXPECT_EQ(Solver().GetLowPmt(), e.lowerPrompt) << e.key;
    }
    // Costs and prices come from the items also without the Auto switch (per ton of the item,
    // per pound of model unit): a model without them solves to the heaviest blend at cost 0.
    ASSERT_TRUE(Solver().Seek("UREA"));
    // Per ton of item divided by 2000 gives per pound: an FUSCost of 400 comes out as 0.2.
    EXPECT_DOUBLE_EQ(Solver().GetCost(), ItemNumber("UREA", "FUSCost") / 2000);
    EXPECT_DOUBLE_EQ(Solver().GetPrice(), ItemNumber("UREA", "Price1") / 2000);
    EXPECT_GT(Solver().GetCost(), 0);
    ASSERT_TRUE(Solver().Seek("PRODUCT"));
    EXPECT_EQ(Solver().GetCost(), 0);
}

// A material whose FUSCost is 0 is named in costless, and the single note points the user to "Edit
// Items".
TEST_F(GroupBuilderTest, AMaterialOfCostZeroIsNamedInTheBuildsNotes) {
    IncludeOnly(Item(), {"UREA", "MOPG"});
    SetField(Item(), "Loc;Item", {Value("001"), Value("MOPG")}, "FUSCost", 0.0);
    const BuildResult result = run.Items().Build();
    EXPECT_THAT(result.costless, ElementsAre("MOPG"));
    ASSERT_EQ(result.notes.size(), 1u);
    EXPECT_THAT(result.notes[0], AllOf(HasSubstr("No cost for MOPG"), HasSubstr("Edit Items")));
}

// With Auto on, FUSCost 400 becomes 400 / 2000 = 0.2, and the scale of 2000 turns it back into
// 400. UREA's Price1 in the imported data gives 700 / 2000. The _P row appears only because DAP is
// included.
TEST_F(GroupBuilderTest, WithAutoOnTheModelTakesTheItemsNamesCostsPricesAndUnits) {
    IncludeOnly(Item(), {"UREA", "DAP"});
    SetField(Item(), "Loc;Item", {Value("001"), Value("UREA")}, "FUSCost", 400.0);
    SetField(Item(), "Loc;Item", {Value("001"), Value("UREA")}, "InvoiceName", "Urea 46-0-0");
    run.Items().Build();
    ASSERT_TRUE(Solver().Seek("UREA"));
    EXPECT_DOUBLE_EQ(Solver().GetCost(), 0.2);
    EXPECT_DOUBLE_EQ(Solver().GetPrice(), 700.0 / 2000);
    EXPECT_EQ(Solver().GetInName(), "Urea 46-0-0");
    EXPECT_EQ(Solver().GetUnitNum(), 0);
    EXPECT_DOUBLE_EQ(Solver().GetCost() * Solver().GetScale(), 400);
    ASSERT_TRUE(Solver().Seek("_P"));
    EXPECT_EQ(Solver().GetName(), "Phosphate");
    EXPECT_THAT(Included(), UnorderedElementsAre("UREA", "DAP"));
}

// The Dry/Fert filter hides the fluid UAN28, so it is neither built nor unticked: only UREA
// becomes a column, and both items stay ticked.
TEST_F(GroupBuilderTest, ItemsHiddenByTheFormChoiceAreNeitherBuiltNorUnticked) {
    IncludeOnly(Item(), {"UREA", "UAN28"});
    Builder().ApplyItemFilter(ItemFormChoice::Dry, ItemTypeChoice::Fert);
    EXPECT_EQ(Item().Filter(), "Loc = '001' and [IsFluid] =  False and [Type] = 'F'");
    EXPECT_THAT(Codes(Item(), "Item"), ElementsAre("UREA", "MOPG", "DAP"));
    run.Items().Build();
    EXPECT_THAT(Solver().ActC, ElementsAre("UREA", "PRODUCT"));
    EXPECT_THAT(Included(), UnorderedElementsAre("UREA", "UAN28"));

    // "Clear" leaves hidden items alone as well.
    EXPECT_EQ(Builder().ClearIncluded(), 1);
    EXPECT_THAT(Included(), ElementsAre("UAN28"));
    // No imported item is a fluid chemical, so that filter leaves no records; Every/All shows all
    // four items again.
    Builder().ApplyItemFilter(ItemFormChoice::Fluid, ItemTypeChoice::Chem);
    EXPECT_EQ(Item().RecordCount(), 0);
    Builder().ApplyItemFilter(ItemFormChoice::Every, ItemTypeChoice::All);
    EXPECT_EQ(Item().RecordCount(), 4);
}

// Nothing included still gives the PRODUCT column and the _WT row, whose only coefficient, at (0,
// 0), is PRODUCT's -1.
TEST_F(GroupBuilderTest, BuildingWithNothingIncludedGivesOnlyTheProductAndTheWeightRow) {
    IncludeOnly(Item(), {});
    const BuildResult result = run.Items().Build();
    EXPECT_EQ(result.materials, 0);
    EXPECT_THAT(Solver().ActC, ElementsAre("PRODUCT"));
    EXPECT_THAT(Solver().ResC, ElementsAre("_WT"));
    EXPECT_EQ(Solver().ModelCoefficient(0, 0), -1);
    EXPECT_THAT(ActiveNutrients(), IsEmpty());
}

// Appends rows straight to the item and MyFert tables, so codes in lower case and the code PRODUCT
// get in.
TEST_F(GroupBuilderTest, OddItemCodesBuildUpperCasedOrAreLeftOutWithANote) {
    // Rows that bypass the item checks, as an old item file might hold them.
    Table raw("Item");
    raw.CloneCursor(Item());
    Table rawFert("MyFert");
    rawFert.CloneCursor(Module().MyFertClientDataSet);
    // Adds a ticked item at location "001" together with its MyFert row carrying K in percent.
    auto addItem = [&](const char* code, double k) {
        raw.Append();
        raw.FieldByName("Loc").SetString("001");
        raw.FieldByName("Item").SetString(code);
        raw.FieldByName("FUSName").SetString(code);
        raw.FieldByName("Hazardous").SetBoolean(true);
        raw.Post();
        rawFert.Append();
        rawFert.FieldByName("LOC").SetString("001");
        rawFert.FieldByName("ITEM").SetString(code);
        rawFert.FieldByName("K").SetFloat(k);
        rawFert.Post();
    };
    addItem("potash", 50);
    addItem("PRODUCT", 0);
    addItem("urea", 0);
    // The item list already holds an upper-case UREA, so "urea" and "UREA" clash once upper-cased.
    IncludeOnly(Item(), {"potash", "PRODUCT", "urea", "UREA"});
    const BuildResult result = run.Items().Build();
    // Codes compare as stored, so the lower-case items come first in the descending order.
    EXPECT_THAT(Solver().ActC, ElementsAre("UREA", "POTASH", "PRODUCT"));
    // In descending byte order "urea" and "potash" come before "UREA". So "urea" takes the code
    // UREA, the real UREA is refused, and PRODUCT is refused. Neither lower-case item has an
    // FUSCost, so the cost warning names both as stored.
    EXPECT_THAT(result.notes,
                ElementsAre("Item UREA is not built in: another item has the code UREA",
                            "Item PRODUCT is not built in: PRODUCT is the blend's own column",
                            CostlessMaterialsWarning({"urea", "potash"})));
    // K 50 % enters as 0.5. The UREA column is the lower-case "urea", with K 0. The sync then
    // unticks the real UREA and the item PRODUCT and keeps the lower-case items ticked.
    EXPECT_DOUBLE_EQ(Coefficient("POTASH", "_K"), 0.5);
    EXPECT_DOUBLE_EQ(Coefficient("UREA", "_K"), 0);
    // The sync finds the lower-case items again and keeps them ticked; the item PRODUCT is not
    // a material of the blend.
    EXPECT_THAT(Included(), UnorderedElementsAre("urea", "potash"));
}

// Loading with Auto on ticks the items that are columns of the model and unticks the rest. GONE
// has no item and is skipped. Costs and names are taken from the items, not from the file's 999.
TEST_F(GroupBuilderTest, LoadingAModelTicksTheItemsItHoldsAndUnticksTheRest) {
    IncludeOnly(Item(), {"UAN28", "MOPG"});
    // A fixed-column model text: COST is the N (objective) row, N a G row and WT an E row.
    Solver().ReadMPS("", lp::SplitTextLines(R"mps(NAME          LOADED
ROWS
 N  COST
 G  N
 E  WT
COLUMNS
    UREA      COST        999.000000   N             0.460000
    UREA      WT            1.000000
    DAP       COST        999.000000   N             0.180000
    DAP       WT            1.000000
    GONE      N             0.100000   WT            1.000000
    PRODUCT   WT           -1.000000
ENDATA
)mps"));
    run.Items().ModelLoaded();
    EXPECT_THAT(Included(), UnorderedElementsAre("UREA", "DAP"));
    ASSERT_TRUE(Solver().Seek("DAP"));
    // DAP's cost in the model is its item cost of 780 per ton over the scale of 2000, not the 999
    // in the text.
    EXPECT_DOUBLE_EQ(Solver().GetCost() * Solver().GetScale(), 780);
    EXPECT_EQ(Solver().GetName(), "DAP");
    ASSERT_TRUE(Solver().Seek("_N"));
    EXPECT_EQ(Solver().GetName(), "Nitrogen");
    // Only N is a nutrient row of the loaded model, so only N/EN is marked active.
    EXPECT_THAT(ActiveNutrients(), ElementsAre("N/EN"));

    // The Auto switch off: loading leaves the tables alone.
    run.autoOn = false;
    IncludeOnly(Item(), {"MOPG"});
    run.Items().ModelLoaded();
    EXPECT_THAT(Included(), ElementsAre("MOPG"));
}

}  // namespace
}  // namespace mixtal::workspace

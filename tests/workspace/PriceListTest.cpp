// SPDX-License-Identifier: Apache-2.0
// Supplier price lists read into the item costs: the preview (changes, unknown items, lines not
// read, by line number) changes nothing, the changes go in whole or not at all, and an exported
// item list reads back as it is.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemsTestSupport.h"
#include "data/StoreError.h"
#include "lp/TextFile.h"
#include "workspace/PriceList.h"

namespace mixtal::workspace {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Fixture on the items test base. SetUp switches the module to its example data before each test,
// so the costs below (UREA 530, DAP 740, MAP 780, MOPG 435) are the example's.
class PriceListTest : public testing::ItemsTest {
  protected:
    void SetUp() override { Module().SetExample(true); }

    data::Table& Units() { return Module().UnitsClientDataSet; }
    // Locates the item first, which moves the Item() cursor. If the item is missing, the failure
    // is recorded but the cost of whatever record is current is still returned.
    double Cost(const std::string& item) {
        EXPECT_TRUE(LocateItem(item)) << item;
        return Item().FieldByName("FUSCost").AsFloat();
    }
    // Every preview is read against the item and unit tables under the name prices.csv, and the
    // report's first line starts with that name.
    PriceListPreview Preview(const std::string& text) {
        return PreviewPriceList(Item(), Units(), text, "prices.csv");
    }
    std::filesystem::path ItemFile() { return home.Path() / "TarvSoftware/Mixtal/Example/Item.cds"; }
};

std::vector<std::string> ChangeLines(const PriceListPreview& preview) {
    std::vector<std::string> lines;
    for (const CostChange& change : preview.Changes) {
        lines.push_back(std::to_string(change.Line) + " " + change.Item + " " +
                        data::FormatFloat(change.OldCost) + " > " +
                        data::FormatFloat(change.NewCost));
    }
    return lines;
}

std::vector<std::string> ProblemLines(const std::vector<PriceListProblem>& problems) {
    std::vector<std::string> lines;
    for (const PriceListProblem& problem : problems)
        lines.push_back(std::to_string(problem.Line) + " " + problem.Reason);
    return lines;
}

TEST_F(PriceListTest, ThePreviewTellsEveryLineAndChangesNothing) {
    // A header, blank lines, codes and names in any letter case, units of the unit list.
    const std::string text =
        "Product,Price,Per\r\n"
        "urea,545.00,ton\r\n"
        "\r\n"
        "Diammonium Phosphate,$37.50,cwt\r\n"
        "MAP,780,\r\n"
        "Potash Gran,\"1,234.50\",ton\r\n"
        "XYZ-9,100,ton\r\n"
        "TSP,abc,ton\r\n"
        "AS,-5,ton\r\n"
        "SOPG,780,tonnes\r\n"
        "UREA,550,ton\r\n"
        "GYPPEL,\"1,234\",ton\r\n"
        "EPSOM\r\n"
        "S90,\"600,ton\r\n";
    const auto before = testing::ReadTextFile(ItemFile());
    const PriceListPreview preview = Preview(text);

    EXPECT_TRUE(preview.HeaderSkipped);
    EXPECT_THAT(ChangeLines(preview),
                ElementsAre("2 UREA 530 > 545", "4 DAP 740 > 750", "6 MOPG 435 > 1234.5"));
    // MAP at 780 equals its present cost, so it is only counted. Its empty unit is accepted.
    EXPECT_EQ(preview.Unchanged, 1u);
    EXPECT_THAT(ProblemLines(preview.Unknown),
                ElementsAre("7 no item has the code or name \"XYZ-9\""));
    const std::vector<std::string> bad = ProblemLines(preview.Bad);
    ASSERT_EQ(bad.size(), 7u);
    EXPECT_THAT(bad[0], HasSubstr("8 \"abc\" is not a cost"));
    EXPECT_THAT(bad[1], HasSubstr("9 a cost cannot be negative"));
    EXPECT_THAT(bad[2], HasSubstr("10 the unit \"tonnes\" is not in the unit list (ton, lb"));
    EXPECT_THAT(bad[3], HasSubstr("11 UREA is priced on line 2 already"));
    EXPECT_THAT(bad[4], HasSubstr("12 \"1,234\" could be read two ways"));
    EXPECT_THAT(bad[5], HasSubstr("13 expected an item code or name, a cost and a unit"));
    EXPECT_THAT(bad[6], HasSubstr("14 quoted field is never closed"));

    // The report opens with the totals line, then lists each change indented, with the code, the
    // name in brackets and the cost per unit.
    const std::vector<std::string> report = PriceListReport(preview);
    EXPECT_EQ(report.front(),
              "prices.csv: 3 costs change, 1 unchanged, 1 unknown item, 7 lines not read");
    EXPECT_THAT(report, ::testing::Contains("  line 4: DAP (Diammonium Phosphate) 740 -> 750 per ton"));

    // Nothing changed on disk or in the table.
    EXPECT_EQ(testing::ReadTextFile(ItemFile()), before);
    // Cost reads the in-memory table, so this shows the preview left the table alone as well as
    // the file.
    EXPECT_DOUBLE_EQ(Cost("UREA"), 530);
}

// The separator and the decimal comma come from the text: "545,50" is 545.5, and DAP's "0,375" per
// lb gives 750 per ton. The tab list has no header, so its first line is 1, and MAP's line without
// a unit field is accepted.
TEST_F(PriceListTest, SpreadsheetExportsWithSemicolonsTabsAndDecimalCommas) {
    const PriceListPreview semicolons = Preview("Item;Cost;Unit\nUREA;545,50;ton\nDAP;0,375;lb\n");
    EXPECT_THAT(ChangeLines(semicolons), ElementsAre("2 UREA 530 > 545.5", "3 DAP 740 > 750"));
    EXPECT_THAT(semicolons.Bad, IsEmpty());
    const PriceListPreview tabs = Preview("UREA\t1.234,50\tton\nMAP\t790\n");
    EXPECT_FALSE(tabs.HeaderSkipped);
    EXPECT_THAT(ChangeLines(tabs), ElementsAre("1 UREA 530 > 1234.5", "2 MAP 780 > 790"));
}

TEST_F(PriceListTest, AppliedWholeOrNotAtAll) {
    // A name that two items carry must be given as a code.
    testing::SetField(Item(), "Loc;Item", {data::Value("001"), data::Value("PCU")}, "FUSName",
                      data::Value("Urea, Granular"));
    PriceListPreview preview =
        Preview("UREA,545,ton\n\"urea, granular\",560,ton\nDAP,750,ton\nMAP,800,ton\n");
    EXPECT_THAT(ProblemLines(preview.Unknown),
                ElementsAre("2 \"urea, granular\" names several items (PCU, UREA); give the code"));
    ASSERT_THAT(ChangeLines(preview), ElementsAre("1 UREA 530 > 545", "3 DAP 740 > 750",
                                                  "4 MAP 780 > 800"));

    // A cost changed meanwhile stops the whole list: nothing is written.
    testing::SetField(Item(), "Loc;Item", {data::Value("001"), data::Value("MAP")}, "FUSCost",
                      data::Value(785.0));
    // MAP was 780 when read and is 785 now. Applying checks the old costs and throws before any
    // cost is written, so UREA and DAP keep 530 and 740.
    try {
        ApplyPriceList(Item(), preview);
        FAIL() << "a list read before a change was applied";
    } catch (const data::StoreError& error) {
        EXPECT_THAT(error.what(), HasSubstr("the cost of MAP changed to 785"));
    }
    EXPECT_DOUBLE_EQ(Cost("UREA"), 530);
    EXPECT_DOUBLE_EQ(Cost("DAP"), 740);

    // A fresh preview reads MAP's 785 as its old cost, so the apply goes through and returns the 3
    // costs written.
    preview = Preview("UREA,545,ton\nDAP,750,ton\nMAP,800,ton\n");
    EXPECT_EQ(ApplyPriceList(Item(), preview), 3u);
    EXPECT_DOUBLE_EQ(Cost("UREA"), 545);
    EXPECT_DOUBLE_EQ(Cost("DAP"), 750);
    EXPECT_DOUBLE_EQ(Cost("MAP"), 800);
    // On disk too, for the next run.
    data::Table onDisk;
    onDisk.SetFileName(ItemFile());
    onDisk.Open();
    ASSERT_TRUE(onDisk.Locate("Loc;Item", {data::Value("001"), data::Value("DAP")}));
    EXPECT_DOUBLE_EQ(onDisk.FieldByName("FUSCost").AsFloat(), 750);
}

// The export has a header and 30 items (31 lines), CRLF line ends and a quoted description. Read
// back, the header is skipped, the extra columns cause no problem, and all 30 costs are unchanged.
TEST_F(PriceListTest, AnExportedItemListReadsBackUnchanged) {
    const std::string text = ItemExportText(Item(), Units());
    const std::vector<std::string> lines = lp::SplitTextLines(text);
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[0], "Item,Cost,Unit,Description,Price1,Price2,Price3,Price4,Price5,Type");
    EXPECT_THAT(lines, ::testing::Contains("UREA,530,ton,\"Urea, Granular\",662.5,706.67,757.14,"
                                           "815.38,883.33,F"));
    EXPECT_NE(text.find("\r\n"), std::string::npos);

    const PriceListPreview preview = Preview(text);
    EXPECT_TRUE(preview.HeaderSkipped);
    EXPECT_THAT(preview.Changes, IsEmpty());
    EXPECT_THAT(preview.Unknown, IsEmpty());
    EXPECT_THAT(preview.Bad, IsEmpty());
    EXPECT_EQ(preview.Unchanged, 30u);
}

}  // namespace
}  // namespace mixtal::workspace

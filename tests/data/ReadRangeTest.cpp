// SPDX-License-Identifier: Apache-2.0
// Tables opened on a range of their file's rows: only the rows that meet the conditions, the
// first ones of the range's order when it has a limit, compared as the field's type.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "data/StoreError.h"
#include "data/Table.h"

namespace mixtal::data {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Compare = ReadRange::Compare;

class ReadRangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Table table;
        Define(table);
        table.AddIndexDef({"ByStore", {"Store", "No"}, true, false});
        table.SetFileName(folder_ / "Rows.cds");
        table.CreateDataSet();
        const std::vector<std::tuple<const char*, int, const char*, double>> rows{
            {"A", 1, "2025-01-05T08:00:00", 1.5},  {"A", 2, "2025-02-10T09:30:00", 2.5},
            {"B", 1, "2025-02-11T10:00:00", 3.0},  {"A", 3, "2025-03-31T23:59:59", 4.0},
            {"B", 2, "2025-04-01T00:00:00", 5.25}, {"O'Hara", 1, "2025-05-01T00:00:00", 6.0},
        };
        for (const auto& [store, number, when, tons] : rows) {
            testing::AppendRow(table, {{"Store", Value(store)},
                                       {"No", Value(number)},
                                       {"When", Value(*ParseDateTime(when))},
                                       {"Tons", Value(tons)}});
        }
    }

    static void Define(Table& table) {
        table.AddFieldDef("Store", FieldType::Text, 6);
        table.AddFieldDef("No", FieldType::Int32);
        table.AddFieldDef("When", FieldType::DateTime);
        table.AddFieldDef("Tons", FieldType::Float);
    }

    // "Store/No" of every row a table opened on the range shows, in table order.
    std::vector<std::string> Keys(const ReadRange& range) {
        Table table;
        table.SetFileName(folder_ / "Rows.cds");
        table.SetReadRange(range);
        table.Open();
        std::vector<std::string> keys;
        for (table.First(); !table.Eof(); table.Next()) {
            keys.push_back(table.FieldByName("Store").AsString() + "/" +
                           table.FieldByName("No").AsString());
        }
        return keys;
    }

    testing::TempFolder folder_;
};

TEST_F(ReadRangeTest, OnlyTheRowsOfTheRangeAreRead) {
    ReadRange store;
    store.Where("store", Compare::Equal, "A");
    EXPECT_THAT(Keys(store), ElementsAre("A/1", "A/2", "A/3"));

    // Dates compare as dates, bounds included; numbers as numbers.
    ReadRange quarter;
    quarter.Where("When", Compare::AtLeast, *ParseDateTime("2025-01-01"))
        .Where("When", Compare::AtMost, *ParseDateTime("2025-03-31T23:59:59"));
    EXPECT_THAT(Keys(quarter), ElementsAre("A/1", "A/2", "B/1", "A/3"));
    ReadRange heavy;
    heavy.Where("Tons", Compare::AtLeast, 4).Where("No", Compare::AtMost, "2");
    EXPECT_THAT(Keys(heavy), ElementsAre("B/2", "O'Hara/1"));

    // A limit keeps the first rows of the range's own order; they are shown in table order.
    ReadRange latest;
    latest.orderFields = {"When"};
    latest.descending = true;
    latest.limit = 2;
    EXPECT_THAT(Keys(latest), ElementsAre("B/2", "O'Hara/1"));
    latest.Where("Store", Compare::Equal, "A");
    EXPECT_THAT(Keys(latest), ElementsAre("A/2", "A/3"));

    // A quote in a value is a value like any other.
    ReadRange quoted;
    quoted.Where("Store", Compare::Equal, "O'Hara");
    EXPECT_THAT(Keys(quoted), ElementsAre("O'Hara/1"));
    ReadRange injected;
    injected.Where("Store", Compare::Equal, "A' OR '1'='1");
    EXPECT_THAT(Keys(injected), ElementsAre());
}

TEST_F(ReadRangeTest, CountsTheWholeRangeAndKeepsAppendedRows) {
    Table table;
    table.SetFileName(folder_ / "Rows.cds");
    ReadRange range;
    range.Where("Store", Compare::Equal, "A");
    range.orderFields = {"No"};
    range.descending = true;
    range.limit = 1;
    table.SetReadRange(range);
    table.Open();
    EXPECT_EQ(table.RecordCount(), 1);
    EXPECT_EQ(table.FieldByName("No").AsInteger(), 3);
    EXPECT_EQ(table.CountInFile(range), 3);
    EXPECT_EQ(table.CountInFile(ReadRange{}), 6);

    // Rows appended through the partial table reach the file and stay shown until reopened.
    testing::AppendRow(table, {{"Store", Value("A")}, {"No", Value(4)}});
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(table.CountInFile(range), 4);
    // The file's unique index holds even over rows the table does not show.
    table.Append();
    table.FieldByName("Store").SetString("A");
    table.FieldByName("No").SetInteger(1);
    EXPECT_THROW(table.Post(), StoreError);
    table.Cancel();

    table.Close();
    table.ClearReadRange();
    table.Open();
    EXPECT_EQ(table.RecordCount(), 7);
}

TEST_F(ReadRangeTest, FieldsAndValuesAreCheckedAgainstTheFile) {
    ReadRange unknown;
    unknown.Where("Store; DROP TABLE mixtal_rows", Compare::Equal, "A");
    try {
        Keys(unknown);
        FAIL() << "an unknown field was accepted";
    } catch (const StoreError& error) {
        EXPECT_THAT(error.what(), HasSubstr("unknown field"));
    }
    ReadRange badOrder;
    badOrder.orderFields = {"Nope"};
    badOrder.limit = 1;
    EXPECT_THROW(Keys(badOrder), StoreError);
    ReadRange notANumber;
    notANumber.Where("No", Compare::Equal, "two");
    EXPECT_THROW(Keys(notANumber), StoreError);
    // The file is still whole.
    EXPECT_EQ(Keys(ReadRange{}).size(), 6u);
}

}  // namespace
}  // namespace mixtal::data

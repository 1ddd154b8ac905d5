// SPDX-License-Identifier: Apache-2.0
// Batches of writes: one transaction for many posts and deletes, all or nothing; and the check
// that runs before a post.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/Table.h"
#include "TestSupport.h"

namespace mixtal::data {
namespace {

using mixtal::testing::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Every row these tests append has Loc "001", so under the unique ITEM index on Loc and Item, two
// rows with the same Item clash.
const std::vector<FieldDef> kFields{
    {"Loc", FieldType::Text, 3}, {"Item", FieldType::Text, 8}, {"Cost", FieldType::Float, 0}};

// The field and index definitions are set before either Open or CreateDataSet. The file is opened
// when it exists and created otherwise, so the same helper serves the fixture and later readers of
// the file.
void OpenItems(Table& table, const std::filesystem::path& path) {
    table.SetFileName(path);
    table.SetFieldDefs(kFields);
    table.AddIndexDef({"ITEM", {"Loc", "Item"}, true, false});
    if (std::filesystem::exists(path)) {
        table.Open();
    } else {
        table.CreateDataSet();
    }
}

// Append, the three field sets and Post run in that order. When Post throws, the row stays pending
// and the caller has to cancel it before the next Append.
void AppendItem(Table& table, const std::string& item, double cost = 0) {
    table.Append();
    table.FieldByName("Loc").SetString("001");
    table.FieldByName("Item").SetString(item);
    table.FieldByName("Cost").SetFloat(cost);
    table.Post();
}

std::vector<std::string> Items(Table& table) {
    std::vector<std::string> items;
    for (table.First(); !table.Eof(); table.Next())
        items.push_back(table.FieldByName("Item").AsString());
    return items;
}

// A second Table opened on the path shows what the file holds, independent of the rows held in the
// tested table's memory.
std::vector<std::string> ItemsInFile(const std::filesystem::path& path) {
    Table table;
    OpenItems(table, path);
    return Items(table);
}

class TableBatchTest : public ::testing::Test {
  protected:
    // Both rows are posted before any test opens a batch, so they are written through and each
    // test starts from a file holding UREA (400) and DAP (600).
    void SetUp() override {
        OpenItems(table, path);
        AppendItem(table, "UREA", 400);
        AppendItem(table, "DAP", 600);
    }
    TempFolder folder;
    std::filesystem::path path = folder / "Item.cds";
    Table table;
};

TEST_F(TableBatchTest, CommitWritesEveryChangeAtOnce) {
    // The clone works on the same rows as table, so its edit inside the block belongs to the batch
    // opened on table.
    Table clone;
    clone.CloneCursor(table);
    int cloneChanges = 0;
    clone.AddListener([&](TableEvent event) { cloneChanges += event == TableEvent::DataChanged; });
    {
        TableBatch batch(table);
        AppendItem(table, "POTASH", 300);
        ASSERT_TRUE(clone.Locate("Item", Value("UREA")));
        clone.Edit();
        clone.FieldByName("Cost").SetFloat(410);
        clone.Post();
        ASSERT_TRUE(table.Locate("Item", Value("DAP")));
        table.Delete();
        EXPECT_THAT(Items(table), ElementsAre("UREA", "POTASH"));
        // Nothing reaches the file before the commit.
        EXPECT_THAT(ItemsInFile(path), ElementsAre("UREA", "DAP"));
        batch.Commit();
    }
    EXPECT_THAT(ItemsInFile(path), ElementsAre("UREA", "POTASH"));
    // Three changes are made inside the batch (the append, the clone's edit and the delete), so
    // the clone is expected to have heard at least three DataChanged events.
    EXPECT_GE(cloneChanges, 3);
    Table reopened;
    OpenItems(reopened, path);
    ASSERT_TRUE(reopened.Locate("Item", Value("UREA")));
    // A fresh reader finds UREA's cost of 410, so the edit made through the clone was committed
    // together with the table's own writes.
    EXPECT_EQ(reopened.FieldByName("Cost").AsFloat(), 410);
}

TEST_F(TableBatchTest, ABatchEndedWithoutCommitLeavesFileAndRowsAsTheyWere) {
    Table clone;
    clone.CloneCursor(table);
    {
        // The block ends without Commit, so leaving scope rolls back both the append of POTASH and
        // the delete of UREA.
        TableBatch batch(table);
        AppendItem(table, "POTASH");
        ASSERT_TRUE(table.Locate("Item", Value("UREA")));
        table.Delete();
        // While the batch is open, the clone already sees the uncommitted delete and append.
        EXPECT_THAT(Items(clone), ElementsAre("DAP", "POTASH"));
    }
    EXPECT_THAT(Items(table), ElementsAre("UREA", "DAP"));
    EXPECT_THAT(Items(clone), ElementsAre("UREA", "DAP"));
    EXPECT_THAT(ItemsInFile(path), ElementsAre("UREA", "DAP"));
    // Writes after the batch are written through again.
    AppendItem(table, "MAP");
    EXPECT_THAT(ItemsInFile(path), ElementsAre("UREA", "DAP", "MAP"));
}

TEST_F(TableBatchTest, ARefusedPostInsideABatchKeepsTheBatchsEarlierWrites) {
    // UREA already exists at location 001, so the second append is refused. Cancel drops the
    // refused row, the batch goes on, and Commit writes POTASH and MAP after the fixture's two
    // rows.
    TableBatch batch(table);
    AppendItem(table, "POTASH");
    EXPECT_THROW(AppendItem(table, "UREA"), StoreError);
    table.Cancel();
    AppendItem(table, "MAP");
    batch.Commit();
    EXPECT_THAT(ItemsInFile(path), ElementsAre("UREA", "DAP", "POTASH", "MAP"));
}

TEST_F(TableBatchTest, BatchesDoNotNestAndCloseOnce) {
    TableBatch batch(table);
    // A table can hold only one open batch. A second batch on it throws, a second Commit throws,
    // and a table that was never opened cannot start a batch.
    EXPECT_THROW(TableBatch second(table), StoreError);
    batch.Commit();
    EXPECT_THROW(batch.Commit(), StoreError);
    Table closed;
    EXPECT_THROW(TableBatch none(closed), StoreError);
}

TEST_F(TableBatchTest, TheCheckBeforePostRefusesWithItsOwnMessage) {
    // The check receives the table that is posting. The exception it throws reaches the caller as
    // std::invalid_argument, not as StoreError.
    table.SetBeforePost([](Table& t) {
        const std::string item = t.FieldByName("Item").AsString();
        if (item.empty())
            throw std::invalid_argument("Item code is empty");
    });
    table.Append();
    table.FieldByName("Loc").SetString("001");
    try {
        table.Post();
        FAIL() << "the post was not refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), HasSubstr("Item code is empty"));
    }
    // After the refusal, the row stays in insert mode with its Loc of "001", so it can be
    // corrected and posted without entering it again.
    EXPECT_EQ(table.State(), TableState::Insert);
    EXPECT_EQ(table.FieldByName("Loc").AsString(), "001");
    table.FieldByName("Item").SetString("MAP");
    table.Post();
    EXPECT_THAT(ItemsInFile(path), ElementsAre("UREA", "DAP", "MAP"));

    // A clone has no check of its own.
    Table clone;
    // The clone does not take over table's check, so its row posts even though Item is empty.
    clone.CloneCursor(table);
    clone.Append();
    clone.FieldByName("Loc").SetString("002");
    EXPECT_NO_THROW(clone.Post());
}

}  // namespace
}  // namespace mixtal::data

// SPDX-License-Identifier: Apache-2.0
// Row versions: a save or delete over a row that another program changed or deleted on disk since
// it was read is refused and says so, with the saved row shown and the typed values kept; a key
// another program saved meanwhile is named in plain words; files written before rows had versions
// open as they are for reading and get versions, whole, when opened for writing; a table opened
// read-only changes nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "TestSupport.h"
#include "data/Table.h"

namespace mixtal::data {
namespace {

using mixtal::testing::ReadTextFile;
using mixtal::testing::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

const std::vector<FieldDef> kFields{
    {"Loc", FieldType::Text, 3}, {"Item", FieldType::Text, 8}, {"Cost", FieldType::Float, 0}};
const IndexDef kItemIndex{"ITEM", {"Loc", "Item"}, true, false};

void CreateItems(const std::filesystem::path& path) {
    Table table;
    table.SetFileName(path);
    table.SetFieldDefs(kFields);
    table.AddIndexDef(kItemIndex);
    table.CreateDataSet();
    for (const auto& [item, cost] : {std::pair{"UREA", 400.0}, std::pair{"DAP", 600.0}}) {
        mixtal::testing::AppendRow(table, {{"Loc", "001"}, {"Item", item}, {"Cost", cost}});
    }
}

void OpenItems(Table& table, const std::filesystem::path& path, bool readOnly = false) {
    table.SetFileName(path);
    table.SetFieldDefs(kFields);
    table.SetReadOnly(readOnly);
    table.Open();
}

bool Locate(Table& table, const std::string& item) {
    return table.Locate("Loc;Item", {Value("001"), Value(item)});
}

double CostInFile(const std::filesystem::path& path, const std::string& item) {
    Table table;
    OpenItems(table, path, true);
    return Locate(table, item) ? table.FieldByName("Cost").AsFloat() : -1;
}

// Runs `body` in another process, to its end.
void InOtherProcess(const std::function<void()>& body) {
    mixtal::testing::ChildProcess other([&](mixtal::testing::ChildProcess&) { body(); });
    ASSERT_EQ(other.Finish(), 0);
}

void SetCost(const std::filesystem::path& path, const std::string& item, double cost) {
    Table table;
    OpenItems(table, path);
    ASSERT_TRUE(Locate(table, item));
    table.Edit();
    table.FieldByName("Cost").SetFloat(cost);
    table.Post();
}

TEST(RowVersionTest, ASaveOverARowAnotherProgramChangedIsRefusedShownAndLeftToTheUser) {
    TempFolder folder;
    const auto path = folder / "Item.cds";
    CreateItems(path);
    Table mine;
    OpenItems(mine, path);

    // Another program saves UREA at 450 while this one has it shown at 400.
    InOtherProcess([&] { SetCost(path, "UREA", 450); });
    ASSERT_TRUE(Locate(mine, "UREA"));
    mine.Edit();
    mine.FieldByName("Cost").SetFloat(420);
    try {
        mine.Post();
        FAIL() << "a save over a newer row went through";
    } catch (const RowChangedError& error) {
        EXPECT_FALSE(error.Deleted());
        EXPECT_EQ(error.File(), path.string());
        EXPECT_THAT(error.what(), HasSubstr("cannot save the row: another program changed the "
                                            "row with Loc \"001\" and Item \"UREA\" after it was "
                                            "read here"));
    }
    EXPECT_EQ(CostInFile(path, "UREA"), 450);
    // The typed value waits in the row being edited; the table shows what was saved.
    EXPECT_EQ(mine.State(), TableState::Edit);
    EXPECT_EQ(mine.FieldByName("Cost").AsFloat(), 420);
    Table view;
    view.CloneCursor(mine);
    ASSERT_TRUE(Locate(view, "UREA"));
    EXPECT_EQ(view.FieldByName("Cost").AsFloat(), 450);
    // Saved again, knowingly, it replaces the other program's value.
    mine.Post();
    EXPECT_EQ(CostInFile(path, "UREA"), 420);

    // The same for a delete, and for a row the other program deleted.
    InOtherProcess([&] { SetCost(path, "DAP", 610); });
    ASSERT_TRUE(Locate(mine, "DAP"));
    EXPECT_THROW(mine.Delete(), RowChangedError);
    EXPECT_EQ(CostInFile(path, "DAP"), 610);
    InOtherProcess([&] {
        Table other;
        OpenItems(other, path);
        ASSERT_TRUE(Locate(other, "DAP"));
        other.Delete();
    });
    ASSERT_TRUE(Locate(mine, "DAP"));
    mine.Edit();
    mine.FieldByName("Cost").SetFloat(1);
    try {
        mine.Post();
        FAIL() << "a save over a deleted row went through";
    } catch (const RowChangedError& error) {
        EXPECT_TRUE(error.Deleted());
        EXPECT_THAT(error.what(), HasSubstr("another program deleted the row with Loc \"001\" "
                                            "and Item \"DAP\""));
    }
    mine.Cancel();
    EXPECT_FALSE(Locate(mine, "DAP"));
    EXPECT_EQ(CostInFile(path, "DAP"), -1);
}

TEST(RowVersionTest, AKeyAnotherProgramSavedIsNamedInPlainWords) {
    TempFolder folder;
    const auto path = folder / "Item.cds";
    CreateItems(path);
    Table mine;
    OpenItems(mine, path);
    InOtherProcess([&] {
        Table other;
        OpenItems(other, path);
        mixtal::testing::AppendRow(other, {{"Loc", "001"}, {"Item", "MOP"}, {"Cost", 300.0}});
    });
    mine.Append();
    mine.FieldByName("Loc").SetString("001");
    mine.FieldByName("Item").SetString("MOP");
    try {
        mine.Post();
        FAIL() << "a second MOP was saved";
    } catch (const StoreError& error) {
        EXPECT_THAT(error.what(),
                    HasSubstr("cannot save the row: a row with Loc \"001\" and Item \"MOP\" "
                              "exists already"));
        EXPECT_THAT(error.what(), Not(HasSubstr("UNIQUE")));
        EXPECT_THAT(error.what(), Not(HasSubstr("mixtal_rows")));
    }
    EXPECT_EQ(mine.State(), TableState::Insert);
    mine.Cancel();
    EXPECT_TRUE(Locate(mine, "MOP"));
}

// A table file as programs wrote it before rows had versions.
void WriteFileWithoutVersions(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const char* sql =
        "PRAGMA application_id = 1297634380; PRAGMA user_version = 1;"
        "CREATE TABLE mixtal_rows (\"Loc\" VARCHAR(3), \"Item\" VARCHAR(8), \"Cost\" DOUBLE);"
        "INSERT INTO mixtal_rows VALUES ('001', 'UREA', 400), ('001', 'DAP', 600);"
        "CREATE UNIQUE INDEX \"ITEM\" ON mixtal_rows (\"Loc\", \"Item\");";
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

std::vector<std::string> Columns(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::vector<std::string> columns;
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA table_info(mixtal_rows)", -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW)
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
    sqlite3_finalize(info);
    sqlite3_close(db);
    return columns;
}

TEST(RowVersionTest, AFileWithoutVersionsIsReadAsItIsAndGetsThemWhenOpenedForWriting) {
    TempFolder folder;
    const auto path = folder / "Item.cds";
    WriteFileWithoutVersions(path);
    const std::string before = ReadTextFile(path);
    {
        Table reader;
        OpenItems(reader, path, true);
        EXPECT_EQ(reader.RecordCount(), 2);
        EXPECT_EQ(reader.FieldCount(), 3);
        EXPECT_THROW(reader.Edit(), StoreError);
        EXPECT_THROW(reader.Append(), StoreError);
    }
    EXPECT_EQ(ReadTextFile(path), before);

    Table writer;
    OpenItems(writer, path);
    EXPECT_THAT(Columns(path), ElementsAre("Loc", "Item", "Cost", "mixtal_version"));
    EXPECT_EQ(writer.FieldCount(), 3);
    EXPECT_EQ(CostInFile(path, "UREA"), 400);
    // The rows now carry versions: a stale save is refused as in any other file.
    InOtherProcess([&] { SetCost(path, "UREA", 450); });
    ASSERT_TRUE(Locate(writer, "UREA"));
    writer.Edit();
    writer.FieldByName("Cost").SetFloat(420);
    EXPECT_THROW(writer.Post(), RowChangedError);
    writer.Cancel();
    SetCost(path, "DAP", 650);
    EXPECT_EQ(CostInFile(path, "DAP"), 650);
}

}  // namespace
}  // namespace mixtal::data

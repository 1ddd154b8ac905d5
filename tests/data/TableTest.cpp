// SPDX-License-Identifier: Apache-2.0
// The table store's cursor: definitions and files, field access, navigation, editing with
// write-through, order, filter, master/detail links, locate, lookup and calculated fields,
// clones and notifications.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "data/FileNames.h"
#include "data/Table.h"
#include "TestSupport.h"

namespace mixtal::data {
namespace {

using mixtal::testing::AppendRow;
using mixtal::testing::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// REPORT is never set by AppendMaterial, so it stays null in every row these helpers add.
const std::vector<FieldDef> kMaterialFields{
    {"LOC", FieldType::Text, 3},   {"ITEM", FieldType::Text, 8}, {"MIXNAME", FieldType::Text, 16},
    {"N", FieldType::Float, 0},    {"P", FieldType::Float, 0},   {"K", FieldType::Float, 0},
    {"REPORT", FieldType::Bool, 0}};

// MIXNAME is given the item code too, so ordering by MIXNAME orders by item, and Locate on MIXNAME
// compares item codes.
void AppendMaterial(Table& table, const char* item, double n, double p, double k,
                    const char* loc = "001") {
    AppendRow(table,
              {{"LOC", loc}, {"ITEM", item}, {"MIXNAME", item}, {"N", n}, {"P", p}, {"K", k}});
}

// The cursor is left at Eof. Callers that need a row afterwards call First or Locate again.
std::vector<std::string> Column(Table& table, const char* field) {
    std::vector<std::string> values;
    for (table.First(); !table.Eof(); table.Next())
        values.push_back(table.FieldByName(field).AsString());
    return values;
}

// Field and index definitions have to be in place before CreateDataSet builds the data set from
// them.
void MakeTable(Table& table, const std::filesystem::path& file, const std::vector<FieldDef>& fields,
               const std::vector<IndexDef>& indexes = {}) {
    table.SetFileName(file);
    table.SetFieldDefs(fields);
    for (const IndexDef& index : indexes)
        table.AddIndexDef(index);
    table.CreateDataSet();
}

// Table::kMemory as the file name gives a table with no file behind it. Its errors name
// ":memory:".
void MakeMemoryTable(Table& table, const std::vector<FieldDef>& fields,
                     const std::vector<IndexDef>& indexes = {}) {
    MakeTable(table, Table::kMemory, fields, indexes);
}

// Five rows are added in this order, and the cursor ends on the first one, UREA.
void MakeMaterials(Table& table) {
    MakeMemoryTable(table, kMaterialFields);
    AppendMaterial(table, "UREA", 46, 0, 0);
    AppendMaterial(table, "DAP", 18, 46, 0);
    AppendMaterial(table, "POTASH", 0, 0, 60);
    AppendMaterial(table, "MAP", 11, 52, 0);
    AppendMaterial(table, "AMSUL", 21, 0, 0);
    table.First();
}

TEST(TableFileTest, HoldsFieldDefinitionsAndNamedIndexes) {
    TempFolder folder;
    const std::vector<FieldDef> fields{
        {"Code", FieldType::Text, 8},      {"Count", FieldType::Int16, 0},
        {"Total", FieldType::Int32, 0},    {"Flag", FieldType::Bool, 0},
        {"Rate", FieldType::Float, 0},     {"Stamp", FieldType::DateTime, 0},
        {"Notes", FieldType::Memo, 0},     {"Amount", FieldType::Decimal, 0},
        {"Unit Type", FieldType::Int16, 0}};
    const std::vector<IndexDef> indexes{{"CODE", {"Code"}, true, false},
                                        {"RateDown", {"Rate", "Count"}, false, true}};
    {
        Table table;
        MakeTable(table, folder / "Test.cds", fields, indexes);
        // AddIndex on an open table adds one more index to the file after it was created, and the
        // reopened file lists it beside the two defined ones.
        table.AddIndex({"Later", {"Total"}, false, false});
    }
    Table reopened;
    reopened.SetFileName(folder / "Test.cds");
    reopened.Open();
    ASSERT_EQ(reopened.FieldCount(), static_cast<int>(fields.size()));
    for (int i = 0; i < reopened.FieldCount(); ++i)
        EXPECT_EQ(reopened.FieldDefAt(i), fields[i]);
    auto stored = reopened.FileIndexes();
    // FileIndexes are sorted by name before the comparison, so the test does not depend on the
    // order the file returns them in.
    std::sort(stored.begin(), stored.end(),
              [](const IndexDef& a, const IndexDef& b) { return a.name < b.name; });
    EXPECT_THAT(stored, ElementsAre(IndexDef{"CODE", {"Code"}, true, false},
                                    IndexDef{"Later", {"Total"}, false, false},
                                    IndexDef{"RateDown", {"Rate", "Count"}, false, true}));
}

TEST(TableFileTest, EveryTypeReadsBackAsWritten) {
    TempFolder folder;
    using namespace std::chrono;
    // The time has milliseconds, so the round trip has to keep sub-second parts of a DateTime.
    const DateTime stamp = sys_days{2024y / March / 1} + hours{8} + minutes{30} + milliseconds{250};
    const std::vector<FieldDef> fields{
        {"Text", FieldType::Text, 10},  {"Small", FieldType::Int16, 0},
        {"Large", FieldType::Int32, 0}, {"Flag", FieldType::Bool, 0},
        {"Real", FieldType::Float, 0},  {"Stamp", FieldType::DateTime, 0},
        {"Memo", FieldType::Memo, 0},   {"Money", FieldType::Decimal, 0}};
    // The values sit at edges: non-ASCII UTF-8 text with quotes, the int16 minimum, the int32
    // maximum, a sum that is not exactly 0.3, a 5000-character memo with a newline, and a 19-digit
    // decimal.
    const std::vector<Value> written{Value("Gr\xC3\xBCn 'x'"),
                                     Value(-32768),
                                     Value(2147483647),
                                     Value(true),
                                     Value(0.1 + 0.2),
                                     Value(stamp),
                                     Value(std::string(5000, 'm') + "\n2"),
                                     Value(*Decimal::Parse("123456789012345.6789"))};
    {
        Table table;
        MakeTable(table, folder / "Types.cds", fields);
        table.Append();
        for (int i = 0; i < table.FieldCount(); ++i)
            table.FieldAt(i).SetValue(written[i]);
        table.Post();
        // The second row is posted with nothing set, so every field of it should read back as
        // null.
        table.Append();
        table.Post();
    }
    Table table;
    table.SetFileName(folder / "Types.cds");
    table.Open();
    ASSERT_EQ(table.RecordCount(), 2);
    for (int i = 0; i < table.FieldCount(); ++i) {
        EXPECT_EQ(table.FieldAt(i).AsValue(), written[i]) << table.FieldDefAt(i).name;
    }
    table.Next();
    for (int i = 0; i < table.FieldCount(); ++i)
        EXPECT_TRUE(table.FieldAt(i).IsNull());
    // Null fields read through typed getters as 0, "" and false.
    EXPECT_EQ(table.FieldByName("Small").AsInteger(), 0);
    EXPECT_EQ(table.FieldByName("Text").AsString(), "");
    EXPECT_FALSE(table.FieldByName("Flag").AsBoolean());
}

TEST(TableFieldTest, NamesIgnoreLetterCaseAndUnknownNamesAreErrors) {
    Table table;
    MakeMaterials(table);
    // Field names match without regard to case, for a lookup by name and for FieldIndex alike.
    EXPECT_EQ(table.FieldByName("MIXName").AsString(), "UREA");
    EXPECT_EQ(table.FieldByName("item").AsString(), "UREA");
    EXPECT_EQ(table.FieldIndex("mixname"), table.FieldIndex("MIXNAME"));
    // FindField reports an unknown name as an empty optional, while FieldByName throws StoreError.
    EXPECT_FALSE(table.FindField("Water").has_value());
    try {
        table.FieldByName("Water");
        FAIL() << "unknown field accepted";
    } catch (const StoreError& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"Water\" not found"));
        EXPECT_EQ(error.File(), ":memory:");
    }
}

TEST(TableFieldTest, SetValuesAreConvertedToTheFieldType) {
    struct Case {
        FieldDef field;
        Value input;
        std::optional<Value> stored;  // nullopt: refused
        std::string problem;
    };
    // Text is cut to its width in characters: the stored five characters take six bytes. Int16
    // refuses 40000, which is above 32767. 2.5 rounds to 3 in Int32. A decimal keeps four places,
    // so 0.00015 becomes 0.0002. 2023 is not a leap year, so its February 29 is refused.
    const std::vector<Case> cases{
        {{"T", FieldType::Text, 5}, Value("Z\xC3\xBCrich-Nord"), Value("Z\xC3\xBCric"), ""},
        {{"T", FieldType::Text, 6}, Value(12.5), Value("12.5"), ""},
        {{"I", FieldType::Int16, 0}, Value("32767"), Value(32767), ""},
        {{"I", FieldType::Int16, 0}, Value(40000), std::nullopt, "out of range for int16"},
        {{"I", FieldType::Int32, 0},
         Value("12x"),
         std::nullopt,
         "'12x' is not a valid integer value"},
        {{"I", FieldType::Int32, 0}, Value(2.5), Value(3), ""},
        {{"B", FieldType::Bool, 0}, Value("True"), Value(true), ""},
        {{"B", FieldType::Bool, 0}, Value("0"), Value(false), ""},
        {{"B", FieldType::Bool, 0}, Value("yes"), std::nullopt, "not a valid boolean"},
        {{"F", FieldType::Float, 0}, Value("1.25"), Value(1.25), ""},
        {{"F", FieldType::Float, 0},
         Value("abc"),
         std::nullopt,
         "'abc' is not a valid floating point value"},
        {{"D", FieldType::Decimal, 0}, Value("0.00015"), Value(*Decimal::Parse("0.0002")), ""},
        {{"S", FieldType::DateTime, 0}, Value("2023-02-29"), std::nullopt, "not a valid date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ValueToText(c.input) + " into " + std::string(FieldTypeName(c.field.type)));
        Table table;
        MakeMemoryTable(table, {c.field});
        table.Append();
        if (c.stored) {
            table.FieldAt(0).SetValue(c.input);
            EXPECT_EQ(table.FieldAt(0).AsValue(), *c.stored);
        } else {
            try {
                table.FieldAt(0).SetValue(c.input);
                FAIL() << "value accepted";
            } catch (const StoreError& error) {
                EXPECT_THAT(error.what(), HasSubstr(c.problem));
                // A refused value leaves the field null instead of keeping a partial conversion.
                EXPECT_TRUE(table.FieldAt(0).IsNull());
            }
        }
    }
}

TEST(TableFieldTest, SettingOutsideEditModeOrALookupFieldIsRefused) {
    Table table;
    MakeMaterials(table);
    // In browse mode a set is refused.
    EXPECT_THROW(table.FieldByName("N").SetFloat(1), StoreError);
    // NP is computed from the current record. Once P is set to 4 in edit mode, it reads 46 + 4 =
    // 50 before any post.
    table.AddCalculatedField({"NP", FieldType::Float, 0, [](const Record& r) {
                                  return Value(r.Get("N").Float() + r.Get("P").Float());
                              }});
    EXPECT_DOUBLE_EQ(table.FieldByName("np").AsFloat(), 46);
    table.Edit();
    EXPECT_TRUE(table.FieldByName("NP").ReadOnly());
    EXPECT_THROW(table.FieldByName("NP").SetFloat(1), StoreError);
    table.FieldByName("P").SetFloat(4);
    EXPECT_DOUBLE_EQ(table.FieldByName("NP").AsFloat(), 50);
}

TEST(TableNavigationTest, FirstNextLastPriorAndTheirEndMarks) {
    Table table;
    MakeMemoryTable(table, kMaterialFields);
    // An empty table is at both Bof and Eof with RecNo 0, and Next leaves it at Eof.
    EXPECT_TRUE(table.Eof());
    EXPECT_TRUE(table.Bof());
    EXPECT_EQ(table.RecNo(), 0);
    table.Next();
    EXPECT_TRUE(table.Eof());

    AppendMaterial(table, "A", 1, 0, 0);
    AppendMaterial(table, "B", 2, 0, 0);
    AppendMaterial(table, "C", 3, 0, 0);
    EXPECT_EQ(Column(table, "ITEM"), (std::vector<std::string>{"A", "B", "C"}));
    table.First();
    EXPECT_TRUE(table.Bof());
    EXPECT_FALSE(table.Eof());
    table.Next();
    EXPECT_FALSE(table.Bof());
    // RecNo counts from 1, so the second row is 2.
    EXPECT_EQ(table.RecNo(), 2);
    table.Last();
    // Last sets Eof while the cursor stays on C. Eof marks arrival at the last row, and the row is
    // still readable.
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.FieldByName("ITEM").AsString(), "C");
    table.Prior();
    table.Prior();
    EXPECT_FALSE(table.Bof());
    table.Prior();
    // A Prior from the first row sets Bof and stays on A.
    EXPECT_TRUE(table.Bof());
    EXPECT_EQ(table.FieldByName("ITEM").AsString(), "A");
    table.SetRecNo(3);
    EXPECT_EQ(table.FieldByName("ITEM").AsString(), "C");
    // ValueAt reads row 2 by number without moving the cursor, so RecNo remains 3.
    EXPECT_EQ(ValueToText(table.ValueAt(2, table.FieldIndex("ITEM"))), "B");
    EXPECT_EQ(table.RecNo(), 3);
}

TEST(TableEditTest, EditPostCancelAndDelete) {
    Table table;
    MakeMaterials(table);
    table.Locate("ITEM", Value("DAP"));
    table.Edit();
    table.FieldByName("N").SetFloat(99);
    // Cancel throws away the pending 99 and restores the stored 18.
    table.Cancel();
    EXPECT_DOUBLE_EQ(table.FieldByName("N").AsFloat(), 18);

    table.Edit();
    table.FieldByName("N").SetFloat(19);
    table.Post();
    EXPECT_EQ(table.State(), TableState::Browse);
    EXPECT_DOUBLE_EQ(table.FieldByName("N").AsFloat(), 19);

    // Deleting DAP moves the cursor to the following row, POTASH. Deleting the last row, AMSUL,
    // moves it to the new last row, MAP.
    table.Delete();
    EXPECT_EQ(table.FieldByName("ITEM").AsString(), "POTASH");
    table.Last();
    table.Delete();
    EXPECT_EQ(table.FieldByName("ITEM").AsString(), "MAP");
    EXPECT_EQ(Column(table, "ITEM"), (std::vector<std::string>{"UREA", "POTASH", "MAP"}));

    table.Append();
    table.FieldByName("ITEM").SetString("NEW");
    table.Delete();  // deleting a row not yet posted drops it
    EXPECT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(table.State(), TableState::Browse);
}

TEST(TableEditTest, MovingOrClosingPostsAPendingEdit) {
    TempFolder folder;
    Table table;
    MakeTable(table, folder / "M.cds", kMaterialFields);
    AppendMaterial(table, "A", 1, 0, 0);
    AppendMaterial(table, "B", 2, 0, 0);
    table.First();
    table.Edit();
    table.FieldByName("N").SetFloat(5);
    // Next posts the pending edit of A's N, and Close posts the appended row C. The reopen shows
    // both.
    table.Next();
    table.Append();
    table.FieldByName("ITEM").SetString("C");
    table.Close();

    table.Open();
    EXPECT_EQ(Column(table, "ITEM"), (std::vector<std::string>{"A", "B", "C"}));
    table.First();
    EXPECT_DOUBLE_EQ(table.FieldByName("N").AsFloat(), 5);
}

TEST(TableEditTest, EveryPostAndDeleteIsInTheFileAtOnce) {
    TempFolder folder;
    const auto path = folder / "Live.cds";
    Table writer;
    MakeTable(writer, path, kMaterialFields);
    // Each call opens a separate reader, so it shows the file, not the writer's memory.
    auto rowsInFile = [&] {
        Table reader;
        reader.SetFileName(path);
        reader.Open();
        return Column(reader, "ITEM");
    };
    AppendMaterial(writer, "A", 1, 0, 0);
    EXPECT_EQ(rowsInFile(), (std::vector<std::string>{"A"}));
    AppendMaterial(writer, "B", 1, 0, 0);
    writer.Edit();
    writer.FieldByName("ITEM").SetString("B2");
    writer.Post();
    EXPECT_EQ(rowsInFile(), (std::vector<std::string>{"A", "B2"}));
    writer.First();
    writer.Delete();
    EXPECT_EQ(rowsInFile(), (std::vector<std::string>{"B2"}));
    writer.Edit();
    // An edit that has not been posted is not in the file yet.
    writer.FieldByName("ITEM").SetString("unsaved");
    EXPECT_EQ(rowsInFile(), (std::vector<std::string>{"B2"}));
}

TEST(TableEditTest, FileNamesAreMatchedWithoutRegardToCase) {
    TempFolder folder;
    {
        Table table;
        MakeTable(table, folder / "FIRM.CDS", kMaterialFields);
        AppendMaterial(table, "A", 1, 0, 0);
    }
    EXPECT_TRUE(FileExistsNoCase(folder / "Firm.CDS"));
    Table table;
    table.SetFileName(folder / "Firm.CDS");
    table.SetFieldDefs(kMaterialFields);
    table.Open();
    EXPECT_EQ(table.RecordCount(), 1);
    table.Close();
    table.CreateDataSet();  // replaces FIRM.CDS rather than writing a second file
    // Only one file exists in the folder after CreateDataSet.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    EXPECT_TRUE(RenameFileNoCase(folder / "firm.cds", folder / "FIRM2.CDS"));
    EXPECT_TRUE(FileExistsNoCase(folder / "Firm2.CDS"));
    EXPECT_FALSE(FileExistsNoCase(folder / "Firm.CDS"));
    EXPECT_TRUE(DeleteFileNoCase(folder / "firm2.cds"));
    // The second delete finds no file and returns false.
    EXPECT_FALSE(DeleteFileNoCase(folder / "firm2.cds"));
}

TEST(TableOrderTest, ByFieldsAndByNamedIndexes) {
    Table table;
    MakeMemoryTable(table, kMaterialFields,
                    {{"NPK", {"N", "P", "K"}, false, true}, {"Name", {"MIXNAME"}, false, false}});
    AppendMaterial(table, "UREA", 46, 0, 0);
    AppendMaterial(table, "DAP", 18, 46, 0);
    AppendMaterial(table, "POTASH", 0, 0, 60);
    AppendMaterial(table, "MAP", 11, 52, 0);
    AppendMaterial(table, "AN", 18, 46, 0);
    AppendRow(table, {{"ITEM", "NONE"}});
    EXPECT_EQ(Column(table, "ITEM"),
              (std::vector<std::string>{"UREA", "DAP", "POTASH", "MAP", "AN", "NONE"}));

    table.SetIndexName("npk");
    EXPECT_EQ(Column(table, "ITEM"),
              (std::vector<std::string>{"UREA", "DAP", "AN", "MAP", "POTASH", "NONE"}));
    table.SetIndexFieldNames("MIXNAME");
    // In ascending MIXNAME order, NONE's null MIXNAME sorts first.
    EXPECT_EQ(Column(table, "ITEM"),
              (std::vector<std::string>{"NONE", "AN", "DAP", "MAP", "POTASH", "UREA"}));
    // Setting field names clears the index name. An unknown index name throws and leaves
    // IndexFieldNames as it was.
    EXPECT_TRUE(table.IndexName().empty());
    EXPECT_THROW(table.SetIndexName("Missing"), StoreError);
    EXPECT_EQ(table.IndexFieldNames(), "MIXNAME");

    table.SetIndexName("NPK");
    table.Locate("ITEM", Value("MAP"));
    table.Edit();
    table.FieldByName("N").SetFloat(50);
    table.Post();
    // Raising MAP's N to 50 moves it to the top of the descending NPK order. RecNo 1 shows the
    // cursor followed the row.
    EXPECT_EQ(table.RecNo(), 1);  // the cursor stays on the row it moved
    EXPECT_EQ(table.FieldByName("ITEM").AsString(), "MAP");
}

TEST(TableOrderTest, UniqueIndexRefusesADuplicateKey) {
    TempFolder folder;
    const auto path = folder / "Item.cds";
    Table table;
    MakeTable(table, path, kMaterialFields, {{"ITEM", {"LOC", "ITEM"}, true, false}});
    AppendMaterial(table, "UREA", 46, 0, 0);
    // The same item at location 002 does not clash, because the unique key is LOC plus ITEM.
    AppendMaterial(table, "UREA", 46, 0, 0, "002");
    table.Append();
    table.FieldByName("Loc").SetString("001");
    table.FieldByName("Item").SetString("UREA");
    try {
        table.Post();
        FAIL() << "duplicate key accepted";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.File(), path.string());
        // The message lists each key field with its value.
        EXPECT_THAT(error.what(),
                    HasSubstr("a row with LOC \"001\" and ITEM \"UREA\" exists already"));
    }
    // The refused row stays in insert mode with its values kept, so only the key needs changing.
    EXPECT_EQ(table.State(), TableState::Insert);
    EXPECT_EQ(table.FieldByName("ITEM").AsString(), "UREA");
    table.FieldByName("Item").SetString("UREA46");
    table.Post();
    Table reader;
    reader.SetFileName(path);
    reader.Open();
    EXPECT_EQ(Column(reader, "ITEM"), (std::vector<std::string>{"UREA", "UREA", "UREA46"}));

    // Several fields are named in one string, separated by semicolons, with one value per field in
    // the same order.
    table.Locate("LOC;ITEM", {Value("001"), Value("UREA46")});
    table.Edit();
    table.FieldByName("ITEM").SetString("UREA");
    EXPECT_THROW(table.Post(), StoreError);
    table.Cancel();
    table.Edit();
    table.FieldByName("N").SetFloat(45);  // the row's own key is no conflict
    table.Post();
}

TEST(TableFilterTest, FilterNarrowsTheViewOnlyWhileFiltered) {
    Table table;
    MakeMaterials(table);
    table.SetFilter("[N] > 0 and [P] = 0");
    // Setting a filter alone does not narrow the view; it takes effect once Filtered is true.
    EXPECT_EQ(table.RecordCount(), 5);
    table.SetFiltered(true);
    // UREA (46, 0) and AMSUL (21, 0) match. DAP and MAP have P above 0, and POTASH has N 0.
    EXPECT_EQ(Column(table, "ITEM"), (std::vector<std::string>{"UREA", "AMSUL"}));
    table.SetFilter("");
    EXPECT_EQ(table.RecordCount(), 5);
    // Field names in a filter match without regard to case and need no brackets. Only DAP is
    // excluded, which leaves 4 rows.
    table.SetFilter("Loc='001' and ITEM <> 'DAP'");
    EXPECT_EQ(table.RecordCount(), 4);

    try {
        // A filter with an unknown field is refused, and the previous filter and view stay in
        // force.
        table.SetFilter("[Water] = 0");
        FAIL() << "unknown field accepted";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.File(), ":memory:");
        EXPECT_THAT(error.what(), HasSubstr("unknown field \"Water\""));
    }
    EXPECT_EQ(table.Filter(), "Loc='001' and ITEM <> 'DAP'");
    EXPECT_EQ(table.RecordCount(), 4);

    table.SetFiltered(false);
    EXPECT_EQ(table.RecordCount(), 5);
}

TEST(TableFilterTest, ARowThatStopsMatchingLeavesTheView) {
    Table table;
    MakeMaterials(table);
    table.SetFilter("[K] = 0");
    table.SetFiltered(true);
    table.Locate("ITEM", Value("DAP"));
    table.Edit();
    table.FieldByName("K").SetFloat(10);
    table.Post();
    // Setting DAP's K to 10 takes it out of the view. UREA, MAP and AMSUL remain, and the cursor
    // moves on to MAP.
    EXPECT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(table.FieldByName("ITEM").AsString(), "MAP");  // the next visible row
}

TEST(TableFilterTest, AFilterSetWhileClosedIsCheckedAtOpen) {
    TempFolder folder;
    {
        Table table;
        MakeTable(table, folder / "F.cds", kMaterialFields);
    }
    Table table;
    table.SetFileName(folder / "F.cds");
    // A filter set on a closed table is not checked until Open. There the unknown field makes Open
    // throw and leaves the table closed.
    table.SetFilter("[Nitrogen] > 0");
    table.SetFiltered(true);
    EXPECT_THROW(table.Open(), StoreError);
    EXPECT_FALSE(table.Active());
    table.SetFilter("[N] > 0");
    table.Open();
    EXPECT_TRUE(table.Active());
}

class MasterDetailTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeMemoryTable(items, {{"Loc", FieldType::Text, 3}, {"Item", FieldType::Text, 8}});
        AppendRow(items, {{"Loc", "001"}, {"Item", "UREA"}});
        AppendRow(items, {{"Loc", "001"}, {"Item", "DAP"}});
        AppendRow(items, {{"Loc", "002"}, {"Item", "UREA"}});
        MakeMemoryTable(materials, kMaterialFields);
        AppendMaterial(materials, "DAP", 18, 46, 0);
        AppendMaterial(materials, "UREA", 46, 0, 0);
        AppendMaterial(materials, "UREA", 45, 0, 0, "002");
        MakeMemoryTable(sources, {{"LOC", FieldType::Text, 3},
                                  {"ITEM", FieldType::Text, 8},
                                  {"Name", FieldType::Text, 32}});
        AppendRow(sources, {{"LOC", "001"}, {"ITEM", "DAP"}, {"Name", "Diammonium phosphate"}});
        AppendRow(sources, {{"LOC", "001"}, {"ITEM", "UREA"}, {"Name", "Urea"}});
        AppendRow(sources, {{"LOC", "002"}, {"ITEM", "UREA"}, {"Name", "Urea (2)"}});
        // The links form a chain: items leads materials, and materials leads sources. Each pair is
        // linked on location and item, with the master's field names first.
        materials.SetMasterSource(&items, "Loc;Item", "LOC;ITEM");
        sources.SetMasterSource(&materials, "LOC;ITEM", "LOC;ITEM");
    }
    Table items;
    Table materials;
    Table sources;
};

TEST_F(MasterDetailTest, DetailsFollowTheMasterAsItMoves) {
    items.First();
    // On items' first row (001 UREA), only the 001 UREA material is shown, with N 46 and not the
    // 45 of location 002.
    EXPECT_EQ(Column(materials, "N"), (std::vector<std::string>{"46"}));
    EXPECT_EQ(Column(sources, "Name"), (std::vector<std::string>{"Urea"}));
    items.Next();
    EXPECT_EQ(Column(materials, "N"), (std::vector<std::string>{"18"}));
    EXPECT_EQ(Column(sources, "Name"), (std::vector<std::string>{"Diammonium phosphate"}));
    // A case-insensitive Locate moves items to 002 UREA, and sources follows through two levels of
    // links.
    items.Locate("Loc;Item", {Value("002"), Value("urea")}, {.caseInsensitive = true});
    EXPECT_EQ(Column(sources, "Name"), (std::vector<std::string>{"Urea (2)"}));

    items.Append();
    items.FieldByName("Loc").SetString("001");
    items.FieldByName("Item").SetString("MAP");
    items.Post();
    // No material has item MAP, so both details show no rows.
    EXPECT_TRUE(materials.IsEmpty());
    EXPECT_TRUE(sources.IsEmpty());
}

TEST_F(MasterDetailTest, AppendInADetailTakesTheMastersKey) {
    items.Locate("Item", Value("DAP"));
    sources.Append();
    // Append in a detail fills the link fields from the master's current row.
    EXPECT_EQ(sources.FieldByName("LOC").AsString(), "001");
    EXPECT_EQ(sources.FieldByName("ITEM").AsString(), "DAP");
    sources.FieldByName("Name").SetString("Ammonia");
    sources.Post();
    EXPECT_EQ(Column(sources, "Name"),
              (std::vector<std::string>{"Diammonium phosphate", "Ammonia"}));
}

TEST_F(MasterDetailTest, DetailListenersHearWhenTheMasterMoves) {
    items.First();
    int heard = 0;
    sources.AddListener([&](TableEvent event) {
        if (event == TableEvent::DataChanged)
            ++heard;
    });
    items.Next();
    EXPECT_GE(heard, 1);
    const int before = heard;
    // While controls are disabled, moving the master does not notify the detail. EnableControls
    // then sends exactly one notification, which the +1 shows.
    items.DisableControls();
    items.Next();
    items.First();
    EXPECT_EQ(heard, before);
    items.EnableControls();
    EXPECT_EQ(heard, before + 1);
}

TEST(TableLocateTest, MatchesByKeyFieldsWithOptions) {
    struct Case {
        std::string fields;
        std::vector<Value> values;
        LocateOptions options;
        std::string expected;  // ITEM of the row found; empty: not found
    };
    // By default Locate is exact and case-sensitive. partialKey matches a prefix. A number matches
    // by value whether given as text or as a number. A value longer than MIXNAME's width of 16
    // finds nothing. Each case starts on DAP, and the cursor stays there when nothing is found.
    const std::vector<Case> cases{
        {"ITEM", {Value("MAP")}, {}, "MAP"},
        {"ITEM", {Value("map")}, {}, ""},
        {"ITEM", {Value("map")}, {.caseInsensitive = true}, "MAP"},
        {"ITEM", {Value("PO")}, {}, ""},
        {"ITEM", {Value("PO")}, {.partialKey = true}, "POTASH"},
        {"ITEM", {Value("am")}, {.caseInsensitive = true, .partialKey = true}, "AMSUL"},
        {"N", {Value("11")}, {}, "MAP"},
        {"N", {Value(21)}, {}, "AMSUL"},
        {"N", {Value("eleven")}, {}, ""},
        {"LOC;N", {Value("001"), Value(0.0)}, {}, "POTASH"},
        {"LOC;N", {Value("002"), Value(0.0)}, {}, ""},
        {"MIXNAME", {Value("UREAXXXXXXXXXXXXXXXXXXXX")}, {}, ""},
    };
    Table table;
    MakeMaterials(table);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields + " = " + ValueToText(c.values[0]));
        table.Locate("ITEM", Value("DAP"));
        const bool found = table.Locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, !c.expected.empty());
        EXPECT_EQ(table.FieldByName("ITEM").AsString(), c.expected.empty() ? "DAP" : c.expected);
    }
    table.SetFilter("[P] = 0");
    table.SetFiltered(true);
    // With the filter on, DAP (P 46) is hidden, so Locate fails. Lookup searches only visible
    // rows, so MAP (P 52) gives null.
    EXPECT_FALSE(table.Locate("ITEM", Value("DAP")));
    EXPECT_EQ(ValueToText(table.Lookup("ITEM", {Value("AMSUL")}, "N")), "21");
    EXPECT_TRUE(table.Lookup("ITEM", {Value("MAP")}, "N").IsNull());
}

TEST(TableLookupTest, LookupFieldTakesTheNameOfAVisibleRow) {
    Table active;
    MakeMemoryTable(active, {{"ITEM", FieldType::Text, 8},
                             {"ITEMTYPE", FieldType::Text, 10},
                             {"NAME", FieldType::Text, 32}});
    AppendRow(active, {{"ITEM", "UREA"}, {"ITEMTYPE", "1"}, {"NAME", "Urea"}});
    AppendRow(active, {{"ITEM", "NH3"}, {"ITEMTYPE", "1"}, {"NAME", "Ammonia"}});
    AppendRow(active, {{"ITEM", "SECRET"}, {"ITEMTYPE", "2"}, {"NAME", "Hidden"}});
    AppendRow(active,
              {{"ITEM", "LONG"}, {"ITEMTYPE", "1"}, {"NAME", "Monoammonium phosphate, granular"}});
    active.SetFilter("ITEMTYPE=1");
    active.SetFiltered(true);

    Table from;
    MakeMemoryTable(from, {{"ITEM", FieldType::Text, 8}, {"AI", FieldType::Text, 8}});
    // AIName looks up AI in active's ITEM and returns NAME, with a width of 30.
    from.AddLookupField({"AIName", FieldType::Text, 30, "AI", &active, "ITEM", "NAME"});
    AppendRow(from, {{"ITEM", "UAN28"}, {"AI", "UREA"}});
    AppendRow(from, {{"ITEM", "UAN28"}, {"AI", "NH3"}});
    AppendRow(from, {{"ITEM", "UAN28"}, {"AI", "SECRET"}});
    AppendRow(from, {{"ITEM", "UAN28"}, {"AI", "NOPE"}});
    AppendRow(from, {{"ITEM", "MAP"}, {"AI", "LONG"}});
    // SECRET is hidden by active's filter and NOPE does not exist, so both give "". The long name
    // is cut to 30 characters.
    EXPECT_EQ(Column(from, "AIName"), (std::vector<std::string>{"Urea", "Ammonia", "", "",
                                                                "Monoammonium phosphate, granul"}));
    from.First();
    from.Edit();
    // A lookup field is read-only even in edit mode.
    EXPECT_THROW(from.FieldByName("AIName").SetString("x"), StoreError);
    from.FieldByName("AI").SetString("NH3");
    // After AI is set in edit mode, the lookup gives the new name before any post.
    EXPECT_EQ(from.FieldByName("AIName").AsString(), "Ammonia");
}

TEST(TableCloneTest, CloneIsAnIndependentCursorOverTheSameRows) {
    Table table;
    MakeMaterials(table);
    table.SetFilter("[P] > 0");
    table.SetFiltered(true);
    table.SetIndexFieldNames("ITEM");
    table.Last();

    Table clone;
    clone.CloneCursor(table);
    // The clone takes neither the filter nor the order. It shows all 5 rows and stands on the
    // first in table order.
    EXPECT_FALSE(clone.Filtered());
    EXPECT_EQ(clone.RecordCount(), 5);
    EXPECT_EQ(clone.FieldByName("ITEM").AsString(), "UREA");  // its own position, table order
    EXPECT_EQ(table.FieldByName("ITEM").AsString(), "MAP");

    clone.Append();
    clone.FieldByName("ITEM").SetString("TSP");
    clone.FieldByName("P").SetFloat(46);
    clone.Post();
    // The clone's post is visible through table, under table's own filter (P > 0) and ITEM order.
    EXPECT_EQ(Column(table, "ITEM"), (std::vector<std::string>{"DAP", "MAP", "TSP"}));
    table.First();
    table.Delete();
    // Deleting DAP through table is seen by the clone: 6 rows less 1 gives 5.
    EXPECT_EQ(clone.RecordCount(), 5);
    EXPECT_FALSE(clone.Locate("ITEM", Value("DAP")));
}

}  // namespace
}  // namespace mixtal::data

namespace mixtal::data {
namespace {

TEST(TableReopenTest, ReopeningSeesWhatOthersChangedWhileClosed) {
    TempFolder folder;
    const auto path = folder / "Firm.CDS";
    Table table;
    MakeTable(table, path, kMaterialFields);
    AppendMaterial(table, "A", 1, 0, 0);
    table.Close();
    table.Open();  // unchanged: the same rows
    EXPECT_EQ(Column(table, "ITEM"), (std::vector<std::string>{"A"}));
    table.Close();

    {
        Table other;  // another connection writes while the table is closed
        other.SetFileName(path);
        other.Open();
        AppendMaterial(other, "B", 2, 0, 0);
    }
    // Open reads the file anew, so the row added by the other connection appears.
    table.Open();
    EXPECT_EQ(Column(table, "ITEM"), (std::vector<std::string>{"A", "B"}));
    table.Close();

    // The file is renamed away and a new one takes its name.
    ASSERT_TRUE(RenameFileNoCase(path, folder / "FIRM2.CDS"));
    {
        Table fresh;
        MakeTable(fresh, path, kMaterialFields);
        AppendMaterial(fresh, "C", 3, 0, 0);
    }
    // Opening by name finds the new file at the path, not the renamed one.
    table.Open();
    EXPECT_EQ(Column(table, "ITEM"), (std::vector<std::string>{"C"}));
    table.Close();
    std::filesystem::remove(path);
    // With no file at the path, Open throws rather than creating one.
    EXPECT_THROW(table.Open(), StoreError);
    table.SetFileName(folder / "firm2.cds");
    // The lowercase name finds FIRM2.CDS, which still holds A and B.
    table.Open();
    EXPECT_EQ(Column(table, "ITEM"), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace mixtal::data

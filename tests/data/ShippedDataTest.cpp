// SPDX-License-Identifier: Apache-2.0
// Loading the shipped CSV data into table files and installing it at first start.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/FileNames.h"
#include "data/ShippedData.h"
#include "data/Table.h"
#include "TestSupport.h"

namespace mixtal::data {
namespace {

using mixtal::testing::TempFolder;
using mixtal::testing::WriteTextFile;
using ::testing::HasSubstr;

// Fixture folder set by the build; its "catalogue" subfolder holds the CSV files read below.
const std::filesystem::path kFixtures = MIXTAL_TEST_SHIPPED_DIR;

// Only the file name is set, with no field definitions, so the fields come from the file itself.
int RowCount(const std::filesystem::path& path) {
    Table table;
    table.SetFileName(path);
    table.Open();
    return table.RecordCount();
}

TEST(ShippedDataTest, CsvValuesAreReadIntoTheSchemaTypes) {
    const auto rows = ReadShippedRows(kFixtures / "catalogue" / "Fert.csv", schemas::Fert());
    // Fert.csv yields six data rows; the header line is not counted.
    ASSERT_EQ(rows.size(), 6u);
    auto field = [&](std::size_t row, const char* name) {
        return rows[row][FindFieldDef(schemas::Fert().fields, name)];
    };
    EXPECT_EQ(field(0, "ITEM"), Value("UREA"));  // header "item" matched without regard to case
    EXPECT_EQ(field(0, "N"), Value(46.0));
    EXPECT_EQ(field(0, "UFTRS"), Value(8));
    EXPECT_EQ(field(0, "REPORT"), Value(false));
    EXPECT_EQ(field(1, "REGULATED"), Value(true));
    EXPECT_EQ(field(1, "POLYCOAT"), Value(false));  // "False"
    EXPECT_EQ(field(4, "POLYCOAT"), Value(true));   // "True"
    EXPECT_EQ(field(0, "DATETIME"), Value(*ParseDateTime("2024-01-15")));
    EXPECT_TRUE(field(1, "DATETIME").IsNull());
    EXPECT_TRUE(field(0, "AMMN").IsNull());
    EXPECT_TRUE(field(0, "CHEM1").IsNull());  // not in the file
    EXPECT_EQ(field(3, "NAME"), Value("Urea ammonium nitrate, 28%"));
}

TEST(ShippedDataTest, BadCsvFilesAreRefusedNamingFileRowAndField) {
    TempFolder folder;
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases{
        {"ZIP,County,ST\n30680,GA013,GA\n", "column \"County\" is not a field of table ZIPCODES"},
        {"ZIP,zip\n1,2\n", "column \"zip\" appears twice"},
        {"ZIP,CITY\n306801,Winder\n", "data row 1, field \"ZIP\": \"306801\" is longer than 5"},
        {"ZIP,ST\n30680,GA\n30681,GA,x\n", "line 3: "},
        {"ZIP,ST\n30680,\"GA\n", "line 2: quoted field is never closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto path = folder / "ZIPCODES.csv";
        WriteTextFile(path, c.text);
        try {
            ReadShippedRows(path, schemas::ZipCodes());
            FAIL() << "accepted";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.File(), path.string());
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
    const auto fert = folder / "Fert.csv";
    WriteTextFile(fert, "ITEM,N,REPORT\nUREA,46,1\nDAP,1 8,1\n");
    // The inner catch checks the message and then rethrows, so EXPECT_THROW still sees the
    // StoreError. The error names data row 2 (DAP), which shows that row 1's REPORT value "1" was
    // accepted.
    EXPECT_THROW(
        {
            try {
                ReadShippedRows(fert, schemas::Fert());
            } catch (const StoreError& error) {
                EXPECT_THAT(
                    error.what(),
                    HasSubstr(
                        "data row 2, field \"N\": '1 8' is not a valid floating point value"));
                throw;
            }
        },
        StoreError);
    WriteTextFile(fert, "ITEM,REPORT\nUREA,yes\n");
    // "yes" is refused as a bool value, unlike the "1" above.
    EXPECT_THROW(ReadShippedRows(fert, schemas::Fert()), StoreError);
}

TEST(ShippedDataTest, CommunityIsInstalledWholeOrNotAtAll) {
    TempFolder folder;
    const auto community = folder / "Mixtal" / "Community";
    std::filesystem::create_directories(community.parent_path());
    // No notes come back when every table had shipped rows to load.
    const auto notes = InstallCommunity(kFixtures, community);
    EXPECT_TRUE(notes.empty());
    const std::vector<std::pair<std::string, int>> expected{
        {"Units.cds", 4},   {"Fert.cds", 6},     {"Active.cds", 4},   {"Tag.cds", 4},
        {"From.cds", 5},    {"STATES.CDS", 3},   {"COUNTIES.CDS", 4}, {"ZIPCODES.CDS", 4},
        {"FertDEf.CDS", 2}, {"AgProduct.CDS", 1}};
    for (const auto& [file, rows] : expected) {
        EXPECT_EQ(RowCount(community / file), rows) << file;
    }
    // Community holds exactly the ten table files, and its parent holds nothing but Community, so
    // no staging folder is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(community), {}), 10);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(community.parent_path()), {}), 1);
    // Installing again over an existing Community is refused.
    EXPECT_THROW(InstallCommunity(kFixtures, community), StoreError);

    // A shipped file that does not load leaves neither "Community" nor a staging folder.
    const auto broken = folder / "broken";
    std::filesystem::copy(kFixtures, broken, std::filesystem::copy_options::recursive);
    // A seven-digit ZIP is longer than the field's five characters, so this table cannot load.
    WriteTextFile(broken / "catalogue" / "ZIPCODES.csv", "ZIP,CITY\n1234567,Nowhere\n");
    const auto second = folder / "Second" / "Community";
    std::filesystem::create_directories(second.parent_path());
    EXPECT_THROW(InstallCommunity(broken, second), StoreError);
    // After the failure the target's parent is left empty, holding neither Community nor a staging
    // folder.
    EXPECT_TRUE(std::filesystem::is_empty(second.parent_path()));

    // A table without shipped rows is created empty and reported.
    std::filesystem::remove(broken / "catalogue" / "ZIPCODES.csv");
    // With ZIPCODES.csv removed, the install succeeds, creates that table empty, and returns one
    // note naming it.
    const auto notesMissing = InstallCommunity(broken, second);
    ASSERT_EQ(notesMissing.size(), 1u);
    EXPECT_THAT(notesMissing[0], HasSubstr("ZIPCODES.CDS"));
    EXPECT_EQ(RowCount(second / "ZIPCODES.CDS"), 0);

    // A source folder with no shipped data fails, and no target folder is made.
    EXPECT_THROW(InstallCommunity(folder / "nothing", folder / "Third" / "Community"), StoreError);
    EXPECT_FALSE(std::filesystem::exists(folder / "Third" / "Community"));
}

TEST(ShippedDataTest, ExampleDataFillsOnlyWhatIsMissing) {
    TempFolder folder;
    const auto example = folder / "Example";
    std::filesystem::create_directories(example);
    WriteTextFile(example / "blend.mps", "mine");
    // The existing "blend.mps" is kept. No BLEND.MPS is written beside it, because the existing
    // name is matched without regard to case. MyChem is created with no rows.
    InstallExample(kFixtures, example);
    EXPECT_EQ(RowCount(example / "Item.cds"), 2);
    EXPECT_EQ(RowCount(example / "MyFert.cds"), 2);
    EXPECT_EQ(RowCount(example / "MySource.cds"), 2);
    EXPECT_EQ(RowCount(example / "MyChem.cds"), 0);
    EXPECT_FALSE(FileExistsNoCase(example / "Firm.CDS"));  // made by the tonnage module
    EXPECT_EQ(mixtal::testing::ReadTextFile(example / "blend.mps"), "mine");
    EXPECT_FALSE(std::filesystem::exists(example / "BLEND.MPS"));

    // Once the two files are removed, a second run writes BLEND.MPS and a new empty MyChem. Item
    // keeps its two rows.
    std::filesystem::remove(example / "blend.mps");
    std::filesystem::remove(example / "MyChem.cds");
    InstallExample(kFixtures, example);
    EXPECT_EQ(mixtal::testing::ReadTextFile(example / "BLEND.MPS"),
              "NAME          BLEND\r\nENDATA\r\n");
    // Group files of the "groups" folder land beside the tables.
    EXPECT_EQ(mixtal::testing::ReadTextFile(example / "CORN.MPS"),
              "NAME          CORN\r\nENDATA\r\n");
    // Only the group files are copied, not the "groups" folder itself.
    EXPECT_FALSE(std::filesystem::exists(example / "groups"));
    EXPECT_EQ(RowCount(example / "MyChem.cds"), 0);
    EXPECT_EQ(RowCount(example / "Item.cds"), 2);
}

// The data that ships with the program: every CSV file must load into its table.
TEST(ShippedDataTest, TheShippedCatalogueAndExampleDataLoad) {
    const std::filesystem::path shipped = MIXTAL_SOURCE_DATA_DIR;
    // The check of the real data is skipped when the source tree has no catalogue.
    if (!std::filesystem::is_directory(shipped / "catalogue")) {
        GTEST_SKIP() << "no shipped data in " << shipped;
    }
    for (const char* part : {"catalogue", "example"}) {
        for (const auto& entry : std::filesystem::directory_iterator(shipped / part)) {
            if (!EqualsNoCase(entry.path().extension().string(), ".csv"))
                continue;
            // The table is found from the file's stem, so "Fert.csv" looks up "Fert".
            const TableSchema* schema = schemas::FindSchema(entry.path().stem().string());
            ASSERT_NE(schema, nullptr) << entry.path() << " names no table";
            EXPECT_NO_THROW(ReadShippedRows(entry.path(), *schema)) << entry.path();
        }
    }
    TempFolder folder;
    // The full install of the real data, loading every community table, must not throw.
    EXPECT_NO_THROW(InstallCommunity(shipped, folder / "Community"));
}

}  // namespace
}  // namespace mixtal::data

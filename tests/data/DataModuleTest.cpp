// SPDX-License-Identifier: Apache-2.0
// The two data modules: folders, start-up, own and tonnage tables created when missing, the
// tables' order, filters, links, lookups and clones, the example switch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/DataModule1.h"
#include "data/FileNames.h"
#include "data/Schemas.h"
#include "data/ShippedData.h"
#include "TestSupport.h"
#include "data/UFTRSData.h"

namespace mixtal::data {
namespace {

using mixtal::testing::ReadTextFile;
using mixtal::testing::ScopedEnv;
using mixtal::testing::ScopedHome;
using mixtal::testing::WriteTextFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Drives the two data modules, TDataModule1 and TuData, against a fresh home folder that each test
// gets from ScopedHome. The tests cover the folder paths and the example flag, what a first start
// writes into the Company folder, and how catalogue tables copied from the fixture folder open
// with their index order, filters, master links and lookups. They also cover how TuData's tonnage
// tables and their clones follow the data folder. A module opens its tables while it is
// constructed, so tests that need the catalogue call InstallCatalogue before building one, and
// TuData is built on an existing module. Column walks a table from First to Eof, so it moves that
// table's cursor and any detail tables linked to it.
const std::filesystem::path kFixtures = MIXTAL_TEST_SHIPPED_DIR;

// Collects one field's text from every row the table currently shows, so its filter and master
// link decide which rows come back; the cursor is left at Eof, and callers Locate or First again
// before reading linked details.
std::vector<std::string> Column(Table& table, const char* field) {
    std::vector<std::string> values;
    for (table.First(); !table.Eof(); table.Next())
        values.push_back(table.FieldByName(field).AsString());
    return values;
}

class DataModuleTest : public ::testing::Test {
  protected:
    // Home folder as text, so that expected paths can be built by concatenation with the trailing
    // slashes the module's path getters return.
    std::string Home() const { return home.Path().string(); }
    // Copies the Community fixtures under the shared folder; it must run before a module is
    // constructed, because a module built without it starts with no catalogue, as the first-start
    // test shows.
    void InstallCatalogue() {
        std::filesystem::create_directories(home.Shared());
        InstallCommunity(kFixtures, home.Shared() / "Community");
    }

    // home.Shared() is the folder behind SharedDocumentsPath, and tests use it to reach the files
    // the module writes.
    ScopedHome home;
};

TEST_F(DataModuleTest, FoldersFollowTheDataRootAndTheExampleSwitch) {
    TDataModule1 module;
    const std::string shared = Home() + "/TarvSoftware/Mixtal/";
    EXPECT_EQ(module.AppName(), "Mixtal");
    EXPECT_EQ(module.SharedDocumentsPath(), shared);
    EXPECT_EQ(module.AppPath(), shared + "Community/");
    EXPECT_EQ(module.UsrPath(), shared + "Company/");
    EXPECT_EQ(module.GroupPath(), shared + "Company/");
    EXPECT_EQ(module.DocumentsPath(), Home() + "/Documents/TarvSoftware/Mixtal/");
    EXPECT_EQ(module.PublicPath(), Home() + "/Public/TarvSoftware/Mixtal/");
    EXPECT_FALSE(module.Example());
    // Turning the example flag on replaces Company with Example in both the user path and the
    // group path.
    module.SetExample(true);
    EXPECT_EQ(module.UsrPath(), shared + "Example/");
    EXPECT_EQ(module.GroupPath(), shared + "Example/");
    module.SetGroupPath("/elsewhere/");
    EXPECT_EQ(module.UsrPath(), shared + "Example/");  // UsrPath follows only the flag
    // The paths are recomputed on each call: setting MIXTAL_HOME after construction moves AppPath
    // from the home folder to that value at once.
    ScopedEnv moved("MIXTAL_HOME", Home() + "/moved/");
    EXPECT_EQ(module.AppPath(), Home() + "/moved/TarvSoftware/Mixtal/Community/");
}

// Without the catalogue, the module reports its three folders and a support line, leaves the
// catalogue tables closed, and still creates and opens its own tables in Company.
TEST_F(DataModuleTest, FirstStartWithoutCatalogueCreatesTheOwnAndTonnageTables) {
    TDataModule1 module;
    const std::string shared = Home() + "/TarvSoftware/Mixtal/";
    const std::vector<std::string>& messages = module.StartupMessages();
    ASSERT_GE(messages.size(), 4u);
    EXPECT_EQ(messages[0], "Documents " + Home() + "/Documents/TarvSoftware/Mixtal/");
    EXPECT_EQ(messages[1], "Shared Documents " + shared);
    EXPECT_EQ(messages[2], "Public " + Home() + "/Public/TarvSoftware/Mixtal/");
    EXPECT_EQ(messages[3], "Call Support");
    // Exactly four lines, so the missing catalogue files add no message of their own.
    EXPECT_EQ(messages.size(), 4u);
    EXPECT_FALSE(module.CatalogueOpen());
    EXPECT_FALSE(module.UnitsClientDataSet.Active());
    EXPECT_FALSE(module.FertClientDataSet.Active());

    const auto company = home.Shared() / "Company";
    // These files did not exist before the module was constructed, so the module wrote them.
    for (const char* file : {"Item.cds", "MyFert.cds", "MyChem.cds", "MySource.cds"}) {
        EXPECT_TRUE(std::filesystem::exists(company / file)) << file;
    }
    EXPECT_TRUE(module.ItemClientDataSet.Active());
    EXPECT_TRUE(module.MyFertClientDataSet.Active());
    EXPECT_TRUE(module.MySourceClientDataSet.Active());
    EXPECT_EQ(module.ItemClientDataSet.FieldCount(), 57);
    // Item keeps a file index named ITEM over Loc then Item, with the two flags given here.
    EXPECT_THAT(module.ItemClientDataSet.FileIndexes(),
                ::testing::Contains(IndexDef{"ITEM", {"Loc", "Item"}, true, false}));

    // TuData is built on the same module and writes its tonnage tables into the module's Company
    // folder, where none existed, and FirstTime reads true.
    TuData tonnage(module);
    EXPECT_TRUE(tonnage.FirstTime);
    EXPECT_FALSE(tonnage.ExampleData);
    EXPECT_EQ(tonnage.UFTRS.FieldCount(), 36 + 8);  // stored fields and display columns
    EXPECT_EQ(tonnage.Grades.FieldCount(), 21);
    EXPECT_EQ(tonnage.Firm.FieldCount(), 13);
    for (const char* file : {"UFTRS.CDS", "GRADES.CDS", "Firm.CDS"}) {
        EXPECT_TRUE(std::filesystem::exists(company / file)) << file;
    }
    // Report.CDS is not among the files a first start creates.
    EXPECT_FALSE(std::filesystem::exists(company / "Report.CDS"));
    ASSERT_EQ(tonnage.StartupMessages().size(), 5u);  // the five reference lists
    // The first message names the missing STATES.CDS reference list, yet the firm clone cFirm
    // still opens.
    EXPECT_THAT(tonnage.StartupMessages()[0], HasSubstr("STATES.CDS: table file not found"));
    EXPECT_TRUE(tonnage.cFirm.Active());
}

// Item.cds decides whether the own tables are kept: while it exists, MyFert's row survives a
// restart; once it is removed, every own table is made anew.
TEST_F(DataModuleTest, DeletingOnlyTheItemFileRecreatesEveryOwnTable) {
    {
        TDataModule1 module;
        module.MyFertClientDataSet.Append();
        module.MyFertClientDataSet.FieldByName("LOC").SetString("001");
        module.MyFertClientDataSet.Post();
        EXPECT_EQ(module.MyFertClientDataSet.RecordCount(), 0);  // not linked to any item
    }
    TDataModule1 again;  // Item.cds present: MyFert kept
    // ClearMasterSource drops the link to Item, so RecordCount counts every stored MyFert row
    // instead of only those of the current item.
    again.MyFertClientDataSet.ClearMasterSource();
    EXPECT_EQ(again.MyFertClientDataSet.RecordCount(), 1);
    again.Close();
    std::filesystem::remove(home.Shared() / "Company" / "Item.cds");
    // Item.cds is gone but MyFert.cds is still on disk, and MyFert still comes back empty.
    TDataModule1 third;
    third.MyFertClientDataSet.ClearMasterSource();
    EXPECT_EQ(third.MyFertClientDataSet.RecordCount(), 0);
}

// With the catalogue installed, no start-up message appears; Groups gets a file name in Company
// but is left closed.
TEST_F(DataModuleTest, CatalogueTablesOpenWithTheirOrderFiltersLinksAndLookups) {
    InstallCatalogue();
    TDataModule1 module;
    EXPECT_TRUE(module.CatalogueOpen());
    EXPECT_TRUE(module.StartupMessages().empty());
    EXPECT_EQ(module.GroupsClientDataSet.FileName(), home.Shared() / "Company/Groups.cds");
    EXPECT_FALSE(module.GroupsClientDataSet.Active());

    EXPECT_EQ(Column(module.UnitsClientDataSet, "Index"),
              (std::vector<std::string>{"0", "1", "2", "3"}));
    // Fert opens on the index named FertClientDataSetIndexNPK, and Column reads Fert in that
    // index's order.
    EXPECT_EQ(module.FertClientDataSet.IndexName(), "FertClientDataSetIndexNPK");
    EXPECT_EQ(Column(module.FertClientDataSet, "ITEM"),
              (std::vector<std::string>{"UREA", "ESN", "UAN28", "AMS", "DAP", "MOP"}));
    EXPECT_EQ(Column(module.ActiveClientDataSet, "ITEM"),
              (std::vector<std::string>{"AN", "DAP", "UREA"}));
    EXPECT_EQ(Column(module.TagClientDataSet, "Code"), (std::vector<std::string>{"N", "P", "K"}));
    // SetFilter replaces the filter Tag opened with; with Language='FR', one row remains.
    module.TagClientDataSet.SetFilter("Language='FR'");
    EXPECT_EQ(Column(module.TagClientDataSet, "TagName"),
              (std::vector<std::string>{"Azote total (N)"}));

    // From follows Fert; its AIName comes from the visible Active rows.
    ASSERT_TRUE(module.FertClientDataSet.Locate("ITEM", Value("UAN28")));
    // UAN28 has three From rows; the AI of the last one is not among Active's visible rows, so its
    // AIName lookup reads empty.
    EXPECT_EQ(Column(module.FromClientDataSet, "AIName"),
              (std::vector<std::string>{"Urea", "Ammonium nitrate", ""}));
    module.FertClientDataSet.Locate("ITEM", Value("MOP"));
    // MOP has no From rows, so the detail is empty and does not keep UAN28's rows.
    EXPECT_TRUE(module.FromClientDataSet.IsEmpty());
    module.FertClientDataSet.Locate("ITEM", Value("DAP"));
    // A row appended while DAP is current is linked to DAP, and its AIName is looked up as soon as
    // it is posted.
    module.FromClientDataSet.Append();
    module.FromClientDataSet.FieldByName("AI").SetString("AN");
    module.FromClientDataSet.Post();
    EXPECT_EQ(Column(module.FromClientDataSet, "AIName"),
              (std::vector<std::string>{"Diammonium phosphate", "Ammonium nitrate"}));
}

// Item is the master of MyFert and MySource; each source row here gets its own LOC and ITEM, and
// only rows matching the current item on both show through the link.
TEST_F(DataModuleTest, OwnTablesAreLinkedItemToMaterialToSources) {
    TDataModule1 module;
    Table& item = module.ItemClientDataSet;
    Table& myFert = module.MyFertClientDataSet;
    Table& source = module.MySourceClientDataSet;
    for (const char* code : {"UREA", "DAP"}) {
        item.Append();
        item.FieldByName("Loc").SetString("001");
        item.FieldByName("Item").SetString(code);
        item.Post();
        myFert.Append();  // takes LOC and ITEM from the item
        // Nitrogen 46 for UREA and 18 for DAP, so each item's MyFert row can be told apart below.
        myFert.FieldByName("N").SetFloat(code[0] == 'U' ? 46 : 18);
        myFert.Post();
        // Two source rows per item, one for each location; only the 001 row matches the item's
        // Loc.
        for (const char* loc : {"001", "002"}) {
            source.Append();
            source.FieldByName("LOC").SetString(loc);
            source.FieldByName("ITEM").SetString(code);
            source.FieldByName("Name").SetString(std::string(code) + " from " + loc);
            source.Post();
        }
    }
    // This item is stored at Loc 002, which Item's filter on Loc hides, so Column leaves it out.
    item.Append();
    item.FieldByName("Loc").SetString("002");
    item.FieldByName("Item").SetString("HIDDEN");
    item.Post();

    EXPECT_EQ(Column(item, "Item"), (std::vector<std::string>{"UREA", "DAP"}));  // descending
    item.Locate("Item", Value("DAP"));
    // With DAP current, MyFert shows only DAP's row, with N written as 18, and the sources show
    // only the row from 001.
    EXPECT_EQ(Column(myFert, "N"), (std::vector<std::string>{"18"}));
    EXPECT_EQ(Column(source, "Name"), (std::vector<std::string>{"DAP from 001"}));
    // First moves to UREA, the first row in descending order, and both details follow it.
    item.First();
    EXPECT_EQ(Column(myFert, "ITEM"), (std::vector<std::string>{"UREA"}));
    EXPECT_EQ(Column(source, "Name"), (std::vector<std::string>{"UREA from 001"}));

    item.Append();
    item.FieldByName("Loc").SetString("001");
    item.FieldByName("Item").SetString("UREA");
    // A second 001/UREA item repeats a Loc and Item pair, so Post throws StoreError; Cancel then
    // discards the refused insert.
    EXPECT_THROW(item.Post(), StoreError);
    item.Cancel();
}

// SetExample reopens only the own tables in the Example folder; catalogue tables such as Fert keep
// their file and stay open.
TEST_F(DataModuleTest, TheExampleSwitchRepointsOnlyTheOwnTables) {
    InstallCatalogue();
    std::filesystem::create_directories(home.Shared() / "Example");
    InstallExample(kFixtures, home.Shared() / "Example");
    TDataModule1 module;
    // Company's Item is empty on this fresh home, while the Example fixtures hold UREA and DAP.
    EXPECT_TRUE(module.ItemClientDataSet.IsEmpty());
    const auto fertFile = module.FertClientDataSet.FileName();

    module.SetExample(true);
    EXPECT_EQ(module.ItemClientDataSet.FileName(), home.Shared() / "Example/Item.cds");
    EXPECT_EQ(Column(module.ItemClientDataSet, "Item"), (std::vector<std::string>{"UREA", "DAP"}));
    EXPECT_EQ(module.FertClientDataSet.FileName(), fertFile);
    EXPECT_TRUE(module.FertClientDataSet.Active());
    // After the switch, Item carries the Loc='001' filter.
    EXPECT_EQ(module.ItemClientDataSet.Filter(), "Loc='001'");

    // Switching back reopens Company's empty Item.
    module.SetExample(false);
    EXPECT_TRUE(module.ItemClientDataSet.IsEmpty());
    std::filesystem::remove_all(home.Shared() / "Example");
    module.SetExample(true);  // a missing folder is made, with empty own tables
    EXPECT_TRUE(module.ItemClientDataSet.IsEmpty());
    EXPECT_TRUE(std::filesystem::exists(home.Shared() / "Example/MyChem.cds"));
}

// Table files are matched without regard to letter case: a file renamed to ITEM.CDS is opened with
// its row, and no Item.cds is created beside it.
TEST_F(DataModuleTest, FileNamesInTheDataFolderIgnoreLetterCase) {
    {
        TDataModule1 module;
        module.ItemClientDataSet.Append();
        module.ItemClientDataSet.FieldByName("Loc").SetString("001");
        module.ItemClientDataSet.FieldByName("Item").SetString("KEEP");
        module.ItemClientDataSet.Post();
    }
    const auto company = home.Shared() / "Company";
    std::filesystem::rename(company / "Item.cds", company / "ITEM.CDS");
    TDataModule1 module;
    EXPECT_EQ(Column(module.ItemClientDataSet, "Item"), (std::vector<std::string>{"KEEP"}));
    EXPECT_FALSE(std::filesystem::exists(company / "Item.cds"));
}

// A file that does not read as a table is reported by its path, left closed and unchanged on disk,
// and the other tables still open.
TEST_F(DataModuleTest, ACorruptTableFileLeavesTheOtherTablesUsable) {
    InstallCatalogue();
    { TDataModule1 first; }
    const auto item = home.Shared() / "Company/Item.cds";
    WriteTextFile(item, "this is not a table");
    TDataModule1 module;
    ASSERT_EQ(module.StartupMessages().size(), 1u);
    EXPECT_THAT(module.StartupMessages()[0], HasSubstr(item.string()));
    EXPECT_FALSE(module.ItemClientDataSet.Active());
    EXPECT_TRUE(module.MyFertClientDataSet.Active());
    EXPECT_TRUE(module.FertClientDataSet.Active());
    EXPECT_EQ(ReadTextFile(item), "this is not a table");
    // Fert stays writable: editing and posting its REPORT flag must not throw.
    module.FertClientDataSet.First();
    module.FertClientDataSet.Edit();
    module.FertClientDataSet.FieldByName("REPORT").SetBoolean(true);
    module.FertClientDataSet.Post();
}

// Every tonnage test starts with the catalogue installed, so the reference lists open without
// messages.
class TonnageTest : public DataModuleTest {
  protected:
    void SetUp() override { InstallCatalogue(); }
};

TEST_F(TonnageTest, ModuleConstantsAndDisplayColumns) {
    TDataModule1 module;
    TuData tonnage(module);
    EXPECT_TRUE(tonnage.StartupMessages().empty());
    // AccPath returns a fixed text, and SetAccPath leaves it unchanged.
    EXPECT_EQ(tonnage.AccPath(), "No UFTRS export Support");
    tonnage.SetAccPath("C:\\export");
    EXPECT_EQ(tonnage.AccPath(), "No UFTRS export Support");

    // Tons is QUANTITY divided by 1000; container 1 fills Bag, 2 Bulk and 3 Liq; use 1 fills Farm,
    // while 2 and 3 fill NonFarm. An empty quantity blanks every column, and container x with an
    // empty use leaves only Tons, e.g. 12500 gives 12.5.
    struct Case {
        const char* quantity;
        const char* container;
        const char* use;
        std::vector<std::string> shown;  // Tons, Bag, Bulk, Liq, Farm, NonFarm
    };
    const std::vector<Case> cases{
        {"12500", "2", "3", {"12.5", "0", "12.5", "0", "0", "12.5"}},
        {"500", "1", "1", {"0.5", "0.5", "0", "0", "0.5", "0"}},
        {"3000", "3", "2", {"3", "0", "0", "3", "0", "3"}},
        {"", "2", "1", {"", "", "", "", "", ""}},
        {"12500", "x", "", {"12.5", "", "", "", "", ""}},
    };
    Table& uftrs = tonnage.UFTRS;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + "/" + c.container + "/" + c.use);
        uftrs.Append();
        uftrs.FieldByName("STATE").SetString("GA");
        uftrs.FieldByName("COUNTY").SetString("013");
        uftrs.FieldByName("FERTCODE").SetString("8");
        uftrs.FieldByName("QUANTITY").SetString(c.quantity);
        uftrs.FieldByName("CONTAINER").SetString(c.container);
        uftrs.FieldByName("USE").SetString(c.use);
        std::vector<std::string> shown;
        for (const char* column : {"Tons", "Bag", "Bulk", "Liq", "Farm", "NonFarm"}) {
            shown.push_back(uftrs.FieldByName(column).AsString());
        }
        EXPECT_EQ(shown, c.shown);
        // CountyKey joins STATE and COUNTY, so GA and 013 give GA013; FertCode2 repeats FERTCODE.
        EXPECT_EQ(uftrs.FieldByName("CountyKey").AsString(), "GA013");
        EXPECT_EQ(uftrs.FieldByName("FertCode2").AsString(), "8");
        // Cancel drops the unposted row, so each case starts from a fresh append.
        uftrs.Cancel();
    }
}

// ZipCodes drives States and Counties, so locating a zip narrows each to its row, while the clones
// cStates and cCounties keep showing every row.
TEST_F(TonnageTest, ReferenceListsFollowTheZipCodeWhileClonesListEverything) {
    TDataModule1 module;
    TuData tonnage(module);
    EXPECT_EQ(tonnage.ZipCodes.RecordCount(), 4);
    ASSERT_TRUE(tonnage.ZipCodes.Locate("Zip", Value("35801")));
    EXPECT_EQ(Column(tonnage.States, "STATENAME"), (std::vector<std::string>{"Alabama"}));
    EXPECT_EQ(Column(tonnage.Counties, "COUNTYNAME"), (std::vector<std::string>{"Madison"}));
    ASSERT_TRUE(tonnage.ZipCodes.Locate("Zip", Value("30680")));
    EXPECT_EQ(Column(tonnage.Counties, "COUNTYNAME"), (std::vector<std::string>{"Barrow"}));
    EXPECT_EQ(Column(tonnage.cStates, "STATEID"), (std::vector<std::string>{"AL", "FL", "GA"}));
    EXPECT_EQ(tonnage.cCounties.RecordCount(), 4);
    EXPECT_TRUE(tonnage.FertDef.Active());
    EXPECT_TRUE(tonnage.AgProduct.Active());
}

TEST_F(TonnageTest, DataFolderTablesAreKeptAndFollowTheDataFolder) {
    {
        TDataModule1 module;
        TuData tonnage(module);
        EXPECT_TRUE(tonnage.FirstTime);
        tonnage.Firm.Append();
        tonnage.Firm.FieldByName("StoreID").SetString("0S1001");
        tonnage.Firm.FieldByName("FirmType").SetInteger(3);
        tonnage.Firm.Post();
        // The clone sees the posted firm at once.
        EXPECT_EQ(tonnage.cFirm.RecordCount(), 1);
    }
    const auto company = home.Shared() / "Company";
    // With UFTRS.CDS already present and a copy named uftrs2.cds beside it, the next TuData
    // reports FirstTime false and ExampleData true.
    std::filesystem::copy_file(company / "UFTRS.CDS", company / "uftrs2.cds");
    TDataModule1 module;
    TuData tonnage(module);
    EXPECT_FALSE(tonnage.FirstTime);
    EXPECT_TRUE(tonnage.ExampleData);
    EXPECT_EQ(tonnage.Firm.RecordCount(), 1);

    module.SetExample(true);
    // RefreshUser reopens the tonnage tables from the module's current folder; Example has none,
    // so they are created empty and FirstTime becomes true again.
    tonnage.RefreshUser();
    EXPECT_EQ(tonnage.Firm.FileName(), home.Shared() / "Example/Firm.CDS");
    EXPECT_TRUE(tonnage.FirstTime);
    EXPECT_FALSE(tonnage.ExampleData);
    EXPECT_TRUE(tonnage.Firm.IsEmpty());
    EXPECT_TRUE(tonnage.cFirm.IsEmpty());
    EXPECT_TRUE(std::filesystem::exists(home.Shared() / "Example/UFTRS.CDS"));

    module.SetExample(false);
    // Back in Company, cFirm again lists the firm posted in the first block.
    tonnage.RefreshUser();
    EXPECT_EQ(Column(tonnage.cFirm, "StoreID"), (std::vector<std::string>{"0S1001"}));
}

}  // namespace
}  // namespace mixtal::data

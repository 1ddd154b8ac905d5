// SPDX-License-Identifier: Apache-2.0
#include "data/DataModule1.h"

#include <algorithm>
#include <system_error>

#include "data/DataFolders.h"
#include "data/FileNames.h"
#include "data/Schemas.h"

namespace mixtal::data {

namespace {

// The view of the item list: location, then item code, both descending.
const IndexDef kItemIndex{"ItemClientDataSetIndexItem", {"LOC", "ITEM"}, false, true};

}  // namespace

// access_ is set before ConfigureTables, which reads ReadOnly; every table gets its fields,
// indexes and filters before DataModuleCreate names the files and opens them.
TDataModule1::TDataModule1(DataAccess access) : access_(access) {
    ConfigureTables();
    DataModuleCreate();
}

TDataModule1::~TDataModule1() = default;

void TDataModule1::ConfigureTables() {
    UnitsClientDataSet.SetFieldDefs(schemas::Units().fields);
    UnitsClientDataSet.SetIndexFieldNames("Index");

    FertClientDataSet.SetFieldDefs(schemas::Fert().fields);
    for (const IndexDef& index : schemas::Fert().indexes)
        FertClientDataSet.AddIndexDef(index);
    FertClientDataSet.SetIndexName("FertClientDataSetIndexNPK");

    ActiveClientDataSet.SetFieldDefs(schemas::Active().fields);
    ActiveClientDataSet.SetIndexFieldNames("ITEM");
    ActiveClientDataSet.SetFilter("ITEMTYPE=1");
    ActiveClientDataSet.SetFiltered(true);

    TagClientDataSet.SetFieldDefs(schemas::Tag().fields);
    for (const IndexDef& index : schemas::Tag().indexes)
        TagClientDataSet.AddIndexDef(index);
    TagClientDataSet.SetIndexName("TagNutNum");
    TagClientDataSet.SetFilter("Language='EN'");
    TagClientDataSet.SetFiltered(true);

    FromClientDataSet.SetFieldDefs(schemas::From().fields);
    FromClientDataSet.SetIndexFieldNames("ITEM");
    // From is linked to Fert through ITEM and takes AIName from Active, so both tables must be
    // configured in this module.
    FromClientDataSet.SetMasterSource(FertDataSource.DataSet(), "ITEM", "ITEM");
    FromClientDataSet.AddLookupField(
        {"AIName", FieldType::Text, 30, "AI", ActiveDataSource.DataSet(), "ITEM", "NAME"});

    ItemClientDataSet.SetFieldDefs(schemas::Item().fields);
    ItemClientDataSet.AddIndexDef(kItemIndex);
    ItemClientDataSet.SetIndexName(kItemIndex.name);
    ItemClientDataSet.SetFilter("Loc='001'");
    ItemClientDataSet.SetFiltered(true);

    MyFertClientDataSet.SetFieldDefs(schemas::MyFert().fields);
    MyFertClientDataSet.SetIndexFieldNames("LOC;ITEM");
    MyFertClientDataSet.SetMasterSource(ItemDataSource.DataSet(), "Loc;Item", "LOC;ITEM");

    MySourceClientDataSet.SetFieldDefs(schemas::MySource().fields);
    MySourceClientDataSet.SetIndexFieldNames("LOC;ITEM");
    MySourceClientDataSet.SetFilter("LOC='001'");
    MySourceClientDataSet.SetFiltered(true);
    // MySource is filtered to location '001' and linked to MyFert on LOC and ITEM, which in turn
    // is linked to Item.
    MySourceClientDataSet.SetMasterSource(MyFertDataSource.DataSet(), "LOC;ITEM", "LOC;ITEM");

    if (ReadOnly()) {
        // All nine tables are marked, including Groups, which is never opened.
        for (Table* table : {&UnitsClientDataSet, &FertClientDataSet, &ActiveClientDataSet,
                             &TagClientDataSet, &FromClientDataSet, &ItemClientDataSet,
                             &MyFertClientDataSet, &MySourceClientDataSet, &GroupsClientDataSet}) {
            table->SetReadOnly(true);
        }
    }
}

std::string TDataModule1::AppName() const {
    return DataFolders::AppName();
}
std::string TDataModule1::AppPath() const {
    return DataFolders::AppPath();
}
std::string TDataModule1::UsrPath() const {
    // Follows xExample; after SetExample this is the same folder that xGroupPath names, unless
    // SetGroupPath changed it later.
    return DataFolders::DataFolder(xExample);
}
std::string TDataModule1::DocumentsPath() const {
    return DataFolders::DocumentsPath();
}
std::string TDataModule1::SharedDocumentsPath() const {
    return DataFolders::SharedDocumentsPath();
}
std::string TDataModule1::PublicPath() const {
    return DataFolders::PublicPath();
}

void TDataModule1::SetExample(bool example) {
    // The flag and the group path are set before the tables are renamed, since UsrPath and the
    // creation steps below read them.
    xExample = example;
    xGroupPath = DataFolders::DataFolder(example);
    // Closed before renaming so that no table stays open on the file in the old folder.
    ItemClientDataSet.Close();
    MyFertClientDataSet.Close();
    MySourceClientDataSet.Close();
    ItemClientDataSet.SetFileName(xGroupPath + "Item.cds");
    MyFertClientDataSet.SetFileName(xGroupPath + "MyFert.cds");
    MySourceClientDataSet.SetFileName(xGroupPath + "MySource.cds");
    // Keeps only the first StoreError from creating and opening; later ones are dropped.
    std::optional<StoreError> first;
    if (!ReadOnly())
        CreateMissingOwnTables(first);
    // Each table is tried even after an earlier one failed; a failed one is left closed.
    for (Table* table : {&ItemClientDataSet, &MyFertClientDataSet, &MySourceClientDataSet}) {
        try {
            table->OpenOrEmpty();
        } catch (const StoreError& error) {
            if (!first)
                first = error;
        }
    }
    if (first)
        throw *first;
}

void TDataModule1::CreateOwnTable(const TableSchema& schema) {
    // The file goes below UsrPath, which after SetExample is the folder xGroupPath names.
    Table table(schema.table);
    table.SetFileName(UsrPath() + schema.fileName);
    table.SetFieldDefs(schema.fields);
    for (const IndexDef& index : schema.indexes)
        table.AddIndexDef(index);
    // Created and then closed, so the file exists and SetExample opens it afterwards.
    table.CreateDataSet();
    table.Close();
}

void TDataModule1::CreateMissingOwnTables(std::optional<StoreError>& first) {
    std::error_code ec;
    std::filesystem::create_directories(xGroupPath, ec);
    // Without the folder no table can be made, so the error is recorded and no creation is tried.
    if (ec) {
        first = StoreError(xGroupPath, "cannot create the data folder", ec.message());
        return;
    }
    // Without "Item.cds" the own tables start afresh, all four; with it, each one that is missing
    // is made, so that a start cut short after the item table was made is finished now.
    const bool fresh = !FileExistsNoCase(xGroupPath + schemas::Item().fileName);
    // For example, with Item.cds missing but MyFert.cds present, fresh is true and all four are
    // made, MyFert included.
    for (const TableSchema* schema :
         {&schemas::Item(), &schemas::MyFert(), &schemas::MyChem(), &schemas::MySource()}) {
        if (!fresh && FileExistsNoCase(xGroupPath + schema->fileName))
            continue;
        try {
            CreateOwnTable(*schema);
        } catch (const StoreError& error) {
            if (!first)
                first = error;
        }
    }
}

void TDataModule1::CreateAllTables() {
    CreateTableITEM();
    CreateTableMyFert();
    CreateTableMyChem();
    CreateTableMySource();
}

void TDataModule1::CreateTableITEM() {
    CreateOwnTable(schemas::Item());
}
void TDataModule1::CreateTableMyFert() {
    CreateOwnTable(schemas::MyFert());
}
void TDataModule1::CreateTableMyChem() {
    CreateOwnTable(schemas::MyChem());
}
void TDataModule1::CreateTableMySource() {
    CreateOwnTable(schemas::MySource());
}

// Errors are recorded rather than thrown, and a message text already in the list is not added
// again.
void TDataModule1::OpenRecordingErrors(Table& table) {
    try {
        table.Open();
    } catch (const StoreError& error) {
        const std::string message = error.what();
        if (std::find(startupMessages_.begin(), startupMessages_.end(), message) ==
            startupMessages_.end()) {
            startupMessages_.push_back(message);
        }
    }
}

void TDataModule1::DataModuleCreate() {
    // SetExample(false) runs first, so the Company tables are made and opened even when the
    // catalogue turns out to be missing; its error becomes a startup message.
    startupMessages_.clear();
    catalogueOpen_ = false;
    try {
        SetExample(false);
    } catch (const StoreError& error) {
        startupMessages_.push_back(error.what());
    }
    // Without Units.cds the four folder lines go in front of any message SetExample left, and no
    // catalogue table is named or opened.
    if (!FileExistsNoCase(AppPath() + "Units.cds")) {
        startupMessages_.insert(
            startupMessages_.begin(),
            {"Documents " + DocumentsPath(), "Shared Documents " + SharedDocumentsPath(),
             "Public " + PublicPath(), "Call Support"});
        return;
    }
    UnitsClientDataSet.SetFileName(AppPath() + "Units.cds");
    FertClientDataSet.SetFileName(AppPath() + "Fert.cds");
    ActiveClientDataSet.SetFileName(AppPath() + "Active.cds");
    TagClientDataSet.SetFileName(AppPath() + "Tag.cds");
    FromClientDataSet.SetFileName(AppPath() + "From.cds");
    // Groups is only given its file name here; it is not in the list opened below.
    GroupsClientDataSet.SetFileName(GroupPath() + "Groups.cds");
    for (Table* table :
         {&UnitsClientDataSet, &FertClientDataSet, &ActiveClientDataSet, &TagClientDataSet,
          &FromClientDataSet, &ItemClientDataSet, &MyFertClientDataSet, &MySourceClientDataSet}) {
        OpenRecordingErrors(*table);
    }
    // Only Units decides; other catalogue tables that failed to open show up in the messages
    // instead.
    catalogueOpen_ = UnitsClientDataSet.Active();
}

void TDataModule1::Close() {
    // Closed in reverse order of opening, detail tables before the tables they are linked to;
    // Groups is not in the list.
    for (Table* table :
         {&MySourceClientDataSet, &MyFertClientDataSet, &ItemClientDataSet, &FromClientDataSet,
          &TagClientDataSet, &ActiveClientDataSet, &FertClientDataSet, &UnitsClientDataSet}) {
        table->Close();
    }
}

}  // namespace mixtal::data

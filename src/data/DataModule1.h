// SPDX-License-Identifier: Apache-2.0
#pragma once
// TDataModule1: the material data module. It owns the catalogue tables (Units, Fert, Active,
// Tag, From) of the Community folder and the own tables (Item, MyFert, MySource; MyChem is only
// created) of the current data folder, and exposes the data folders.

#include <optional>
#include <string>
#include <vector>

#include "data/Table.h"

namespace mixtal::data {

struct TableSchema;

// Whether this program may change the data: only the one program that holds the data lock may.
enum class DataAccess { ReadWrite, ReadOnly };

class TDataModule1 {
  public:
    // Runs DataModuleCreate. Reading only, every table is opened for reading only and no table is
    // created.
    explicit TDataModule1(DataAccess access = DataAccess::ReadWrite);
    ~TDataModule1();
    TDataModule1(const TDataModule1&) = delete;
    TDataModule1& operator=(const TDataModule1&) = delete;

    Table UnitsClientDataSet{"UnitsClientDataSet"};
    Table FertClientDataSet{"FertClientDataSet"};
    Table ActiveClientDataSet{"ActiveClientDataSet"};
    Table TagClientDataSet{"TagClientDataSet"};
    Table FromClientDataSet{"FromClientDataSet"};
    Table ItemClientDataSet{"ItemClientDataSet"};
    Table MyFertClientDataSet{"MyFertClientDataSet"};
    Table MySourceClientDataSet{"MySourceClientDataSet"};
    // Named GroupPath + "Groups.cds" at start; never opened.
    Table GroupsClientDataSet{"GroupsClientDataSet"};

    DataSource UnitsDataSource{&UnitsClientDataSet};
    DataSource FertDataSource{&FertClientDataSet};
    DataSource ActiveDataSource{&ActiveClientDataSet};
    DataSource TagDataSource{&TagClientDataSet};
    DataSource FromDataSource{&FromClientDataSet};
    DataSource ItemDataSource{&ItemClientDataSet};
    DataSource MyFertDataSource{&MyFertClientDataSet};
    DataSource MySourceDataSource{&MySourceClientDataSet};

    // Folder properties; each folder text ends with "/".
    std::string AppName() const;
    std::string AppPath() const;  // Community
    std::string UsrPath() const;  // Example or Company, following Example
    std::string DocumentsPath() const;
    std::string SharedDocumentsPath() const;
    std::string PublicPath() const;
    std::string GroupPath() const { return xGroupPath; }
    void SetGroupPath(std::string path) { xGroupPath = std::move(path); }

    // Setting Example re-points Item, MyFert and MySource to the Example or Company folder,
    // creates the own tables that are missing there (all four when "Item.cds" is missing, so
    // that a first start cut short, by a full disk for instance, is finished by the next one),
    // and opens them. A table that cannot be made or opened is left closed; the first such error
    // is thrown after the others were tried.
    bool Example() const { return xExample; }
    void SetExample(bool example);

    bool ReadOnly() const { return access_ == DataAccess::ReadOnly; }

    void CreateAllTables();
    void CreateTableITEM();
    void CreateTableMyFert();
    void CreateTableMyChem();
    void CreateTableMySource();

    void DataModuleCreate();

    // True when "Units.cds" was found at start and the catalogue tables were opened.
    bool CatalogueOpen() const { return catalogueOpen_; }
    // The messages of the start for the user, in order: the four folder messages when the
    // catalogue is missing, then a line for every table that could not be opened.
    const std::vector<std::string>& StartupMessages() const { return startupMessages_; }

    // Closes every table (a pending edit is posted first).
    void Close();

  private:
    void ConfigureTables();
    void CreateOwnTable(const TableSchema& schema);
    void CreateMissingOwnTables(std::optional<StoreError>& first);
    void OpenRecordingErrors(Table& table);

    DataAccess access_;
    bool xExample = false;
    std::string xGroupPath;
    bool catalogueOpen_ = false;
    std::vector<std::string> startupMessages_;
};

}  // namespace mixtal::data

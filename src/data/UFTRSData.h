// SPDX-License-Identifier: Apache-2.0
#pragma once
// TuData: the tonnage data module. It owns the tonnage records (UFTRS), grades, firms and the
// tonnage summary of the data folder, and the reference lists of states, counties, zip codes,
// fertilizer codes and agricultural products of the Community folder.

#include <string>
#include <vector>

#include "data/DataModule1.h"
#include "data/Table.h"
#include "data/TicketData.h"
#include "data/TonnageRecords.h"

namespace mixtal::data {

class TuData {
  public:
    // Runs DataModuleCreate; the folders are those of `dataModule`, which must outlive this.
    explicit TuData(TDataModule1& dataModule);
    ~TuData();
    TuData(const TuData&) = delete;
    TuData& operator=(const TuData&) = delete;

    Table UFTRS{"UFTRS"};
    Table Grades{"Grades"};
    Table Firm{"Firm"};
    Table cFirm{"cFirm"};
    Table Report{"Report"};
    Table States{"States"};
    Table cStates{"cStates"};
    Table Counties{"Counties"};
    Table cCounties{"cCounties"};
    Table ZipCodes{"ZipCodes"};
    Table FertDef{"FertDef"};
    Table AgProduct{"AgProduct"};

    DataSource UFTRSSource{&UFTRS};
    DataSource GradesSource{&Grades};
    DataSource FirmSource{&Firm};
    DataSource cFirmSource{&cFirm};
    DataSource ReportSource{&Report};
    DataSource StatesSource{&States};
    DataSource cStatesSource{&cStates};
    DataSource CountiesSource{&Counties};
    DataSource cCountiesSource{&cCounties};
    DataSource ZipCodesSource{&ZipCodes};
    DataSource FertDefSource{&FertDef};

    // True when "Firm.CDS" had to be created in the current data folder.
    bool FirstTime = false;
    // True when "UFTRS2.CDS" exists in the current data folder, and after example firms were
    // generated.
    bool ExampleData = false;

    std::string AccPath() const { return "No UFTRS export Support"; }
    void SetAccPath(const std::string&) {}

    void CreateUFTRS();
    void CreateGrades();
    void CreateReport();
    void CreateFirm();

    // The blends sold from the stores of the data folder.
    TicketData Tickets;

    // Turns the tickets of the period into its UFTRS records, replacing the records the period
    // had (see BuildTonnageRecords). Throws StoreError.
    TonnageBuild PavexToUFTRS(const TonnagePeriod& period);

    // Closes UFTRS, Grades, Firm, cFirm and the tickets and reopens them from the current data
    // folder.
    void RefreshUser();
    void DataModuleCreate();

    // A line for every table that could not be opened at start.
    const std::vector<std::string>& StartupMessages() const { return startupMessages_; }

    // Closes every table (a pending edit is posted first).
    void Close();

  private:
    void ConfigureTables();
    void CreateDataFolderTable(Table& table, const TableSchema& schema);
    void OpenDataFolderTables(std::vector<std::string>& errors);

    TDataModule1& dataModule_;
    std::vector<std::string> startupMessages_;
};

}  // namespace mixtal::data

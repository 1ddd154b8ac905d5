// SPDX-License-Identifier: Apache-2.0
#pragma once
// A data root for the firm tests: the shipped test catalogue with a small state, county and
// zip-code list (tests/workspace/firms), the example data, and the program started on it.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/DataModule1.h"
#include "workspace/FirmOperations.h"
#include "data/Schemas.h"
#include "data/ShippedData.h"
#include "workspace/Startup.h"
#include "data/Table.h"
#include "TestSupport.h"
#include "data/UFTRSData.h"

namespace mixtal::workspace::testing {

inline const std::filesystem::path kShipped = MIXTAL_TEST_SHIPPED_DIR;
inline const std::filesystem::path kFirmLists = MIXTAL_TEST_FIRM_LISTS_DIR;

// Every file of a folder with its bytes.
inline std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename().string()] = mixtal::testing::ReadTextFile(entry.path());
    }
    return files;
}

// The text of one field for every row of the table's view, in view order.
inline std::vector<std::string> Column(data::Table& table, const char* field) {
    std::vector<std::string> values;
    const int index = table.FieldIndex(field);
    for (int row = 1; row <= table.RecordCount(); ++row) {
        values.push_back(data::ValueToText(table.ValueAt(row, index)));
    }
    return values;
}

// The rows of a table file, read through a table of its own.
inline std::vector<std::string> FileColumn(const std::filesystem::path& file, const char* field) {
    data::Table table("Check");
    table.SetFileName(file);
    table.Open();
    return Column(table, field);
}

using mixtal::testing::AppendRow;

inline void AddFirm(data::Table& firm, const std::string& storeId, int type,
                    const std::string& firmId, const std::string& name = {}) {
    AppendRow(firm, {{"StoreID", storeId},
                     {"FirmType", type},
                     {"FirmID", firmId},
                     {"FirmName", name.empty() ? firmId + " Name" : name}});
}

// A firm of the store "0S1001" in Athens, GA 30601, at the street "<name> <street>", appended
// through a cursor of its own so that no firm view gets in the way.
inline void AddFirmInAthens(data::Table& firm, const std::string& firmId, int type,
                            const std::string& name, const std::string& street) {
    mixtal::testing::AppendRowThroughClone(firm, {{"StoreID", "0S1001"},
                                                  {"FirmType", type},
                                                  {"FirmID", firmId},
                                                  {"FirmName", name},
                                                  {"FirmAddress", name + " " + street},
                                                  {"FirmCity", "Athens"},
                                                  {"FirmState", "GA"},
                                                  {"FirmZipCode", "30601"}});
}

class FirmFixture : public ::testing::Test {
  protected:
    FirmFixture() {
        InstallData();
        Start();
    }
    ~FirmFixture() override { Stop(); }

    std::filesystem::path Shared() const { return home.Shared(); }
    std::filesystem::path Company() const { return home.Company(); }
    std::filesystem::path Example() const { return home.Example(); }

    data::TDataModule1& module() { return start->DataModule1(); }
    data::TuData& uData() { return start->uData(); }
    data::Table& Firm() { return uData().Firm; }

    // Shipper numbers 1, 2, 3 ... so that generated rows are predictable.
    void Start() {
        start = std::make_unique<Startup>(StartupHooks{}, kShipped);
        firms = std::make_unique<FirmOperations>(module(), uData());
        firms->SetShipperNumberSource([n = 0]() mutable { return ++n; });
    }
    void Stop() {
        firms.reset();
        if (start)
            start->Close(FormSettings{});
        start.reset();
    }
    void Restart() {
        Stop();
        Start();
    }

    mixtal::testing::ScopedHome home;
    std::unique_ptr<Startup> start;
    std::unique_ptr<FirmOperations> firms;

  private:
    void InstallData() {
        std::filesystem::create_directories(Shared());
        data::InstallCommunity(kShipped, Shared() / "Community");
        data::InstallExample(kShipped, Example());
        const std::pair<const char*, const data::TableSchema*> lists[] = {
            {"STATES", &data::schemas::States()},
            {"COUNTIES", &data::schemas::Counties()},
            {"ZIPCODES", &data::schemas::ZipCodes()},
        };
        for (const auto& [name, schema] : lists) {
            data::LoadCsvIntoTableFile(kFirmLists / "catalogue" / (std::string(name) + ".csv"),
                                       *schema, Shared() / "Community" / schema->fileName);
        }
    }
};

}  // namespace mixtal::workspace::testing

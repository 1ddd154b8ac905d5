// SPDX-License-Identifier: Apache-2.0
#pragma once
// A data root with the shipped catalogue installed, one program run over it (start-up, solver,
// item workspace), and the requests a user types, for the item tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/DataModule1.h"
#include "workspace/ItemsWorkspace.h"
#include "workspace/Startup.h"
#include "lp/TMPS.h"
#include "TestSupport.h"
#include "data/UFTRSData.h"

namespace mixtal::testing {

// A fresh data root holding the catalogue and example data that ship with the program, as a
// first start installs them. The installation is done once per test program and copied.
class ItemsHome {
  public:
    ItemsHome();
    const std::filesystem::path& Path() const { return home_.Path(); }
    std::filesystem::path Company() const { return home_.Company(); }

  private:
    ScopedHome home_;
};

// One run of the program over the data root: the start-up, the one solver and the item side of
// the window, with the Auto switch as given.
class ProgramRun {
  public:
    explicit ProgramRun(bool autoSwitch = true);

    data::TDataModule1& Module() { return start.DataModule1(); }
    workspace::ItemsWorkspace& Items() { return *items; }

    bool autoOn;
    int modelsShown = 0;
    std::string currentGroup;
    workspace::Startup start;
    lp::TMPS solver;
    std::unique_ptr<workspace::ItemsWorkspace> items;
};

// A test over one program run on a fresh data root, with the item table at hand.
class ItemsTest : public ::testing::Test {
  protected:
    data::TDataModule1& Module() { return run.Module(); }
    data::Table& Item() { return Module().ItemClientDataSet; }
    // Makes the item of location "001" with this code the item table's current row.
    bool LocateItem(const std::string& code);
    // Ticks these catalogue materials and imports them as items; a material that fails to import
    // fails the test.
    void ImportMaterials(const std::vector<std::string>& codes);

    ItemsHome home;
    ProgramRun run;
};

// The item pages write into the catalogue ("Include" ticks, derived-from rows, Tag flags): a test
// home whose catalogue files are links to a shared installed copy gets copies of its own.
void MakeCatalogueOwn(const std::filesystem::path& communityFolder);

// Ticks "Include" (REPORT) on these catalogue materials.
void TickMaterials(data::Table& fert, const std::vector<std::string>& codes, bool ticked = true);
// Ticks "Include" (Hazardous) on these items, and only on them.
void IncludeOnly(data::Table& item, const std::vector<std::string>& codes);
// Sets one field of the row with this key.
void SetField(data::Table& table, const std::string& keyFields, const std::vector<data::Value>& key,
              const std::string& field, const data::Value& value);
// The codes of the rows a table shows, in its order.
std::vector<std::string> Codes(data::Table& table, const std::string& field);

// What showing a loaded model does to its request mode: grade mode ("PRODUCT" fixed at 1) when
// the model's "PRODUCT" lower bound is exactly 1, else per-acre mode ("PRODUCT" from 0 to
// infinity).
void ShowRequestMode(lp::TFUS& solver);
// Grade mode: "PRODUCT" fixed at 1 and N, P, K at least the given percentages.
void RequestGrade(lp::TFUS& solver, double n, double p, double k);
// Per-acre mode: "PRODUCT" free, and each restriction at least the amount given in user units
// (pounds per acre, divided by the row's input scale).
void RequestPerAcre(lp::TFUS& solver, const std::map<std::string, double>& amounts);
// The solved levels of the activities, by code.
std::map<std::string, double> Levels(lp::TFUS& solver);

}  // namespace mixtal::testing

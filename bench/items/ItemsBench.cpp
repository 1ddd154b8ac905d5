// SPDX-License-Identifier: Apache-2.0
// The item side's two bulk operations on the shipped catalogue: "DoMy" with every material
// ticked, into empty own tables, and "Build" (with the Auto switch's mirror into the tables) from
// 150 included items. The data root is a fresh folder under the temporary folder ($TMPDIR), so
// the figures include the disk's flushes of the committed writes.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "workspace/CatalogueImport.h"
#include "data/DataModule1.h"
#include "workspace/ItemsWorkspace.h"
#include "workspace/Startup.h"
#include "lp/TMPS.h"
#include "data/UFTRSData.h"

namespace {

namespace fs = std::filesystem;
using mixtal::data::Table;

// A data root with the shipped data installed; removed at the end.
class BenchHome {
  public:
    BenchHome() {
        std::string pattern = (fs::temp_directory_path() / "mixtal-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        root_ = pattern;
        ::setenv("MIXTAL_HOME", root_.c_str(), 1);
        start_ = std::make_unique<mixtal::workspace::Startup>(mixtal::workspace::StartupHooks{},
                                                              MIXTAL_SOURCE_DATA_DIR);
    }
    ~BenchHome() {
        start_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    mixtal::workspace::Startup& Start() { return *start_; }
    mixtal::data::TDataModule1& Module() { return start_->DataModule1(); }

  private:
    fs::path root_;
    std::unique_ptr<mixtal::workspace::Startup> start_;
};

void SetEveryRow(Table& source, const char* field, bool value) {
    Table rows("rows");
    rows.CloneCursor(source);
    mixtal::data::TableBatch batch(rows);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        rows.Edit();
        rows.FieldByName(field).SetBoolean(value);
        rows.Post();
    }
    batch.Commit();
}

// Empty own tables, as in a new company folder.
void EmptyOwnTables(mixtal::data::TDataModule1& module) {
    module.ItemClientDataSet.Close();
    module.MyFertClientDataSet.Close();
    module.MySourceClientDataSet.Close();
    fs::remove(module.ItemClientDataSet.FileName());
    module.SetExample(false);
}

void BM_ImportWholeCatalogue(benchmark::State& state) {
    BenchHome home;
    mixtal::data::TDataModule1& module = home.Module();
    SetEveryRow(module.FertClientDataSet, "REPORT", true);
    std::size_t written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyOwnTables(module);
        state.ResumeTiming();
        const mixtal::workspace::ImportReport report =
            mixtal::workspace::ImportIncludedMaterials(module);
        written = report.written.size();
        if (!report.failed.empty())
            state.SkipWithError("an import failed");
    }
    state.counters["materials"] = static_cast<double>(written);
}
BENCHMARK(BM_ImportWholeCatalogue)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BuildGroupFrom150Items(benchmark::State& state) {
    BenchHome home;
    mixtal::data::TDataModule1& module = home.Module();
    SetEveryRow(module.FertClientDataSet, "REPORT", true);
    mixtal::workspace::ImportIncludedMaterials(module);
    mixtal::lp::TMPS solver;
    mixtal::workspace::ItemsHooks hooks;
    hooks.AutoSwitch = [] { return true; };
    mixtal::workspace::ItemsWorkspace items(module, home.Start().uData(), solver, hooks);
    // 150 of the 153 items ticked "Include".
    SetEveryRow(module.ItemClientDataSet, "Hazardous", true);
    Table item("Item");
    item.CloneCursor(module.ItemClientDataSet);
    for (int i = 0; i < 3; ++i) {
        item.SetRecNo(i + 1);
        item.Edit();
        item.FieldByName("Hazardous").SetBoolean(false);
        item.Post();
    }
    int materials = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Every nutrient flag cleared, so that each build writes the Tag flags it sets.
        SetEveryRow(module.TagClientDataSet, "ActiveIngredient", false);
        state.ResumeTiming();
        materials = items.Build().materials;
    }
    state.counters["materials"] = materials;
    state.counters["nutrients"] = static_cast<double>(solver.ResC.size() - 1);
}
BENCHMARK(BM_BuildGroupFrom150Items)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

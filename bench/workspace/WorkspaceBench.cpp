// SPDX-License-Identifier: Apache-2.0
// The speeds the user feels: one request edit on the largest shipped group (the bound set, the
// solve, the request, activity and restriction grids drawn again, the mix sheet and legal tag
// rebuilt), the program's start up to its window shown with every table open, and the largest
// group a model file may hold opened in the window with its LP data page in view.
//
// Runs in a data folder tree of its own under the system's temporary folder, installed from
// the shipped data before anything is timed.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QCoreApplication>
#include <QListWidget>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include "lp/TMPS.h"
#include "lp/TextFile.h"
#include "ui/DesktopProgram.h"
#include "ui/EditLpDataPage.h"
#include "ui/FormulatePage.h"
#include "ui/MainWindow.h"
#include "workspace/FormulateForm.h"
#include "workspace/GroupFilesPart.h"
#include "workspace/LpDataEditors.h"
#include "workspace/Program.h"
#include "workspace/RequestPart.h"
#include "workspace/UserDialogs.h"

namespace {

namespace fs = std::filesystem;
using namespace mixtal;

// Nothing is asked during a benchmark; a message would mean the run went wrong.
class QuietDialogs : public workspace::UserDialogs {
  public:
    void ShowMessage(const std::string& text) override { last = text; }
    bool Confirm(const std::string&) override { return false; }
    workspace::UnsavedChoice AskToSave(const std::string&) override {
        return workspace::UnsavedChoice::Discard;
    }
    std::optional<std::string> InputQuery(const std::string&, const std::string&,
                                          const std::string&) override {
        return std::nullopt;
    }
    std::string last;
};

constexpr const char* kLargestGroup = "MICROS";

std::string LargeGroupName(std::size_t materials, std::size_t nutrients) {
    return "M" + std::to_string(materials) + "N" + std::to_string(nutrients);
}

// A group of the given size, every material holding every nutrient, two to a line as the
// program writes them.
void WriteLargeGroup(const fs::path& company, std::size_t materials, std::size_t nutrients) {
    std::vector<std::string> lines = {"NAME          " + LargeGroupName(materials, nutrients),
                                      "ROWS"};
    for (std::size_t j = 0; j < nutrients; ++j) {
        lines.push_back(" G  R" + std::to_string(j));
    }
    lines.insert(lines.end(), {" E  WT", " N  COST", "COLUMNS"});
    auto field = [](std::string text, std::size_t width) {
        text.resize(width, ' ');
        return text;
    };
    for (std::size_t i = 0; i < materials; ++i) {
        const std::string prefix = "    " + field("M" + std::to_string(i), 10);
        for (std::size_t j = 0; j < nutrients; j += 2) {
            std::string line = prefix + field("R" + std::to_string(j), 10) + "        0.001000";
            if (j + 1 < nutrients) {
                line += "   " + field("R" + std::to_string(j + 1), 10) + "        0.001000";
            }
            lines.push_back(line);
        }
        lines.push_back(prefix + "WT                   1   COST                12");
    }
    lines.push_back("    PRODUCT   WT                  -1");
    lines.push_back("BOUNDS");
    lines.push_back(" LO BND1      PRODUCT              1");
    lines.push_back(" UP BND1      PRODUCT              1");
    lines.push_back("ENDATA");
    lp::WriteTextLines(company / (LargeGroupName(materials, nutrients) + ".MPS"), lines);
}

// Groups up to the largest a model file may hold (with "PRODUCT" and the weight row).
const std::vector<std::pair<std::size_t, std::size_t>> kLargeGroups = {
    {200, 20}, {1000, 40}, {lp::TMPS::kMaxActivities - 1, lp::TMPS::kMaxRestrictions - 1}};

fs::path BenchHome() {
    static const fs::path home = [] {
        const fs::path folder =
            fs::temp_directory_path() / ("mixtal-bench-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        ::setenv("MIXTAL_HOME", folder.c_str(), 1);
        // The first start installs the catalogue and the example data.
        { workspace::Program install(MIXTAL_SOURCE_DATA_DIR); }
        const fs::path company = folder / "TarvSoftware" / "Mixtal" / "Company";
        fs::create_directories(company);
        fs::copy_file(fs::path(MIXTAL_SOURCE_DATA_DIR) / "example" / "groups" /
                          (std::string(kLargestGroup) + ".MPS"),
                      company / (std::string(kLargestGroup) + ".MPS"),
                      fs::copy_options::overwrite_existing);
        for (const auto& [materials, nutrients] : kLargeGroups) {
            WriteLargeGroup(company, materials, nutrients);
        }
        return folder;
    }();
    return home;
}

// Every cell of a grid, as a view draws it.
std::size_t DrawGrid(workspace::GridSource& grid) {
    std::size_t characters = 0;
    const int rows = grid.State().Rows();
    const int columns = grid.State().Columns();
    for (int column = 0; column < columns; ++column) {
        characters += grid.Header(column).size();
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            characters += grid.Cell(row, column).text.size();
        }
    }
    return characters;
}

void BM_RequestEdit(benchmark::State& state) {
    BenchHome();
    QuietDialogs dialogs;
    workspace::Program program(MIXTAL_SOURCE_DATA_DIR);
    workspace::TFormulateForm form(program.Solver(), program.Start(), dialogs);
    form.FormCreate();
    form.Groups().GroupEditItemClick(kLargestGroup);
    workspace::RequestGrid& request = form.Request().InputGrid();
    if (request.State().Rows() == 0 || !dialogs.last.empty()) {
        state.SkipWithError(("the group did not open: " + dialogs.last).c_str());
        return;
    }
    const char* const requests[] = {"120", "135", "110", "150"};
    std::size_t edit = 0;
    for (auto _ : state) {
        request.SetText(0, workspace::RequestGrid::ValueColumn, requests[edit++ % 4]);
        std::size_t drawn = DrawGrid(request);
        drawn += DrawGrid(form.LpData().AGrid());
        drawn += DrawGrid(form.LpData().RGrid());
        benchmark::DoNotOptimize(drawn);
    }
    if (!program.Solver().IsSolved() || form.View().MixMemo.Lines().size() < 3) {
        state.SkipWithError("the request did not solve");
    }
    state.counters["activities"] = static_cast<double>(program.Solver().ActC.size());
    state.counters["restrictions"] = static_cast<double>(program.Solver().ResC.size());
}
BENCHMARK(BM_RequestEdit)->Unit(benchmark::kMicrosecond);

void BM_StartToWindowShown(benchmark::State& state) {
    BenchHome();
    QuietDialogs dialogs;
    for (auto _ : state) {
        auto desktop = std::make_unique<ui::DesktopProgram>(&dialogs);
        desktop->window().show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(desktop->window().isVisible());
        // Closing is not part of the start.
        state.PauseTiming();
        desktop.reset();
        state.ResumeTiming();
    }
    if (!dialogs.last.empty()) {
        state.SkipWithError(dialogs.last.c_str());
    }
}
BENCHMARK(BM_StartToWindowShown)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mixtal"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(BenchHome(), ec);
    return 0;
}

void BM_OpenALargeGroup(benchmark::State& state) {
    BenchHome();
    const auto materials = static_cast<std::size_t>(state.range(0));
    const auto nutrients = static_cast<std::size_t>(state.range(1));
    QuietDialogs dialogs;
    ui::DesktopProgram desktop(&dialogs);
    desktop.window().show();
    desktop.window().pages()->setCurrentWidget(&desktop.window().editLpData());
    QCoreApplication::processEvents();
    QListWidget* groups = desktop.window().formulate().controls().GroupEdit;
    const auto found = groups->findItems(
        QString::fromStdString(LargeGroupName(materials, nutrients)), Qt::MatchExactly);
    if (found.isEmpty()) {
        state.SkipWithError("the group is not listed");
        return;
    }
    for (auto _ : state) {
        emit groups->itemClicked(found.front());
        QCoreApplication::processEvents();
    }
    if (!dialogs.last.empty() || desktop.program().Solver().ActC.size() != materials + 1) {
        state.SkipWithError(("the group did not open: " + dialogs.last).c_str());
    }
}
BENCHMARK(BM_OpenALargeGroup)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (const auto& [materials, nutrients] : kLargeGroups) {
            b->Args({static_cast<std::int64_t>(materials), static_cast<std::int64_t>(nutrients)});
        }
    });

// SPDX-License-Identifier: Apache-2.0
// What the failure diagnosis and the cost panel add to a solve of the largest shipped group
// (the most tableau cells among data/models and data/example/groups):
//   Solve / SolveAndCostPanel            - a solve as the request grid makes it, alone and with
//                                          the cost panel after it;
//   FailedSolve / FailedSolveAndDiagnosis - a request that cannot be met (the application rate
//                                          capped below what the requests need), alone and
//                                          with the diagnosis after it;
//   CostPanel / Diagnosis                - the two on their own, on a model solved once.
// Every timed iteration starts from a copy of the freshly read model, made in every benchmark
// alike, so the differences are what the panel and the diagnosis cost.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "lp/Diagnosis.h"
#include "lp/Sensitivity.h"
#include "lp/TMPS.h"

namespace {

using mixtal::lp::TFUS;
using mixtal::lp::TMPS;

// The rate cap of the failing request: two thirds of the solved rate.
constexpr double kRateCapShare = 2.0 / 3.0;

bool IsModelFile(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return extension == ".MPS";
}

std::filesystem::path LargestShippedGroup() {
    const std::filesystem::path data = MIXTAL_SOURCE_DATA_DIR;
    std::filesystem::path largest;
    std::size_t cells = 0;
    for (const auto& folder : {data / "models", data / "example" / "groups"}) {
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file() || !IsModelFile(entry.path())) {
                continue;
            }
            TMPS model;
            model.ReadMPSFile(entry.path());
            const std::size_t size = model.ActC.size() * model.ResC.size();
            if (size > cells) {
                cells = size;
                largest = entry.path();
            }
        }
    }
    if (largest.empty()) {
        throw std::runtime_error("no shipped group model found under " + data.string());
    }
    return largest;
}

// The model as the Formulate page shows it: grade mode when the product is fixed at 1, else
// per-acre mode with the product free.
TMPS ReadAsShown(const std::filesystem::path& file) {
    TMPS model;
    model.ReadMPSFile(file);
    const bool grade = model.ActRes.at("PRODUCT").LowerBound == 1;
    model.SetGradeUsed(grade);
    model.SetGrade(grade);
    return model;
}

struct Fixture {
    std::filesystem::path file;
    TMPS fresh;    // read and shown, not solved
    TMPS failing;  // read and shown, the product capped so that the requests cannot be met

    Fixture() : file(LargestShippedGroup()), fresh(ReadAsShown(file)), failing(fresh) {
        TMPS solved(fresh);
        if (!solved.Solve()) {
            throw std::runtime_error(file.string() + " cannot be solved as shipped");
        }
        TFUS::DataType& product = failing.ActRes.at("PRODUCT");
        const double level = solved.ActRes.at("PRODUCT").Level;
        product.LowerBound = std::min(product.LowerBound, level * kRateCapShare);
        product.UpperBound = level * kRateCapShare;
        TMPS check(failing);
        if (check.Solve()) {
            throw std::runtime_error("the capped request on " + file.string() + " can be met");
        }
    }
};

const Fixture& Shared() {
    static const Fixture fixture;
    return fixture;
}

void Label(benchmark::State& state) {
    const Fixture& fixture = Shared();
    state.SetLabel(fixture.file.filename().string() + " " +
                   std::to_string(fixture.fresh.ActC.size()) + "x" +
                   std::to_string(fixture.fresh.ResC.size()));
}

void Solve(benchmark::State& state) {
    const Fixture& fixture = Shared();
    for (auto _ : state) {
        TMPS model(fixture.fresh);
        benchmark::DoNotOptimize(model.Solve());
    }
    Label(state);
}

void SolveAndCostPanel(benchmark::State& state) {
    const Fixture& fixture = Shared();
    for (auto _ : state) {
        TMPS model(fixture.fresh);
        if (model.Solve()) {
            benchmark::DoNotOptimize(mixtal::lp::PriceSolution(model));
        }
    }
    Label(state);
}

void FailedSolve(benchmark::State& state) {
    const Fixture& fixture = Shared();
    for (auto _ : state) {
        TMPS model(fixture.failing);
        benchmark::DoNotOptimize(model.Solve());
    }
    Label(state);
}

void FailedSolveAndDiagnosis(benchmark::State& state) {
    const Fixture& fixture = Shared();
    for (auto _ : state) {
        TMPS model(fixture.failing);
        if (!model.Solve()) {
            benchmark::DoNotOptimize(mixtal::lp::DiagnoseFailedSolve(model));
        }
    }
    Label(state);
}

void CostPanel(benchmark::State& state) {
    const Fixture& fixture = Shared();
    TMPS model(fixture.fresh);
    model.Solve();
    for (auto _ : state) {
        benchmark::DoNotOptimize(mixtal::lp::PriceSolution(model));
    }
    Label(state);
}

void Diagnosis(benchmark::State& state) {
    const Fixture& fixture = Shared();
    TMPS model(fixture.failing);
    model.Solve();
    for (auto _ : state) {
        benchmark::DoNotOptimize(mixtal::lp::DiagnoseFailedSolve(model));
    }
    const mixtal::lp::Diagnosis diagnosis = mixtal::lp::DiagnoseFailedSolve(model);
    Label(state);
    state.counters["moved_requests"] = static_cast<double>(diagnosis.requests.size());
}

BENCHMARK(Solve)->Unit(benchmark::kMicrosecond);
BENCHMARK(SolveAndCostPanel)->Unit(benchmark::kMicrosecond);
BENCHMARK(FailedSolve)->Unit(benchmark::kMicrosecond);
BENCHMARK(FailedSolveAndDiagnosis)->Unit(benchmark::kMicrosecond);
BENCHMARK(CostPanel)->Unit(benchmark::kMicrosecond);
BENCHMARK(Diagnosis)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

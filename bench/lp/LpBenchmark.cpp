// SPDX-License-Identifier: Apache-2.0
// The solver beside GLPK on the same generated grade-mode blends, in one process:
//   Solve*     - solving a freshly read model (the copy of the read model is not timed);
//   ReadSolve* - reading the model file and solving it (ReadMPSFile + Solve against
//                glp_read_mps + glp_simplex on the same file).
// Sizes are materials x nutrients.

#include <benchmark/benchmark.h>
#include <glpk.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "lp/NumberText.h"
#include "lp/TMPS.h"
#include "lp/TextFile.h"
#include "support/BlendModels.h"

namespace {

using mixtal::lp::TMPS;
using Clock = std::chrono::steady_clock;

struct Fixture {
    std::filesystem::path ownFile;   // the program's model file
    std::filesystem::path glpkFile;  // the same model up to ENDATA, as GLPK reads it
    TMPS freshModel;
    glp_prob* freshProblem = nullptr;
};

glp_smcp SimplexParameters() {
    glp_smcp parameters;
    glp_init_smcp(&parameters);
    parameters.msg_lev = GLP_MSG_OFF;
    return parameters;
}

glp_prob* ReadWithGlpk(const std::filesystem::path& file) {
    glp_prob* problem = glp_create_prob();
    if (glp_read_mps(problem, GLP_MPS_DECK, nullptr, file.c_str()) != 0) {
        glp_delete_prob(problem);
        return nullptr;
    }
    return problem;
}

// The same line without the objective row "PRICE", which GLPK would keep as a free row;
// empty when nothing is left.
std::string WithoutPriceRow(const std::string& line) {
    auto field = [&line](std::size_t first, std::size_t last) {
        return line.size() < first ? std::string()
                                   : mixtal::lp::Trim(line.substr(first - 1, last - first + 1));
    };
    if (line == " N  PRICE" || (line.rfind("    ", 0) == 0 && field(15, 22) == "PRICE")) {
        return std::string();
    }
    if (line.rfind("    ", 0) == 0 && field(40, 47) == "PRICE") {
        return line.substr(0, 39);
    }
    return line;
}

// One model per size, from a fixed seed, checked to be solvable and to have the same least
// cost in both solvers.
Fixture& ModelOfSize(int materials, int nutrients) {
    static std::map<std::pair<int, int>, Fixture> fixtures;
    const auto key = std::make_pair(materials, nutrients);
    if (auto found = fixtures.find(key); found != fixtures.end()) {
        return found->second;
    }
    glp_term_out(GLP_OFF);
    Fixture& fixture = fixtures[key];
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mixtal-bench";
    std::filesystem::create_directories(folder);
    for (unsigned seed = 1; seed < 1000; ++seed) {
        std::mt19937_64 random(seed * 1000003u + static_cast<unsigned>(materials));
        mixtal::lp::testing::BlendOptions options;
        options.materials = materials;
        options.nutrients = nutrients;
        options.gradeMode = true;
        options.fixedShare = 0;
        options.rangedAndEqualRows = false;
        TMPS model;
        mixtal::lp::testing::BuildModel(mixtal::lp::testing::GenerateBlend(random, options), model);
        std::vector<std::string> lines;
        model.SaveMPS("BENCH", lines);
        const std::string stem = "B" + std::to_string(materials) + "x" + std::to_string(nutrients);
        fixture.ownFile = folder / (stem + ".MPS");
        fixture.glpkFile = folder / (stem + "-glpk.mps");
        mixtal::lp::WriteTextLines(fixture.ownFile, lines);
        std::vector<std::string> deck;
        for (const std::string& line : lines) {
            deck.push_back(WithoutPriceRow(line));
            if (deck.back().empty()) {
                deck.pop_back();
            }
            if (line == "ENDATA") {
                break;
            }
        }
        mixtal::lp::WriteTextLines(fixture.glpkFile, deck);

        fixture.freshModel = TMPS();
        fixture.freshModel.ReadMPSFile(fixture.ownFile);
        TMPS check = fixture.freshModel;
        if (fixture.freshProblem != nullptr) {
            glp_delete_prob(fixture.freshProblem);
        }
        fixture.freshProblem = ReadWithGlpk(fixture.glpkFile);
        if (fixture.freshProblem == nullptr || !check.Solve()) {
            continue;
        }
        glp_prob* problem = glp_create_prob();
        glp_copy_prob(problem, fixture.freshProblem, GLP_OFF);
        const glp_smcp parameters = SimplexParameters();
        glp_simplex(problem, &parameters);
        // The file's costs are per ton: GLPK's objective is the total cost of the blend.
        const bool same = glp_get_status(problem) == GLP_OPT &&
                          std::fabs(glp_get_obj_val(problem) - check.GetTotalCost()) <=
                              1e-6 * std::max(1.0, std::fabs(check.GetTotalCost()));
        glp_delete_prob(problem);
        if (same) {
            return fixture;
        }
    }
    std::fprintf(stderr, "no solvable %d x %d model agreed on by both solvers\n", materials,
                 nutrients);
    std::abort();
}

void SolveMixtal(benchmark::State& state) {
    Fixture& fixture =
        ModelOfSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        TMPS model = fixture.freshModel;
        const auto start = Clock::now();
        benchmark::DoNotOptimize(model.Solve());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void SolveGlpk(benchmark::State& state) {
    Fixture& fixture =
        ModelOfSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const glp_smcp parameters = SimplexParameters();
    for (auto _ : state) {
        glp_prob* problem = glp_create_prob();
        glp_copy_prob(problem, fixture.freshProblem, GLP_OFF);
        const auto start = Clock::now();
        benchmark::DoNotOptimize(glp_simplex(problem, &parameters));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        glp_delete_prob(problem);
    }
}

void ReadSolveMixtal(benchmark::State& state) {
    Fixture& fixture =
        ModelOfSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        TMPS model;
        model.ReadMPSFile(fixture.ownFile);
        benchmark::DoNotOptimize(model.Solve());
    }
}

void ReadSolveGlpk(benchmark::State& state) {
    Fixture& fixture =
        ModelOfSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const glp_smcp parameters = SimplexParameters();
    for (auto _ : state) {
        glp_prob* problem = ReadWithGlpk(fixture.glpkFile);
        benchmark::DoNotOptimize(glp_simplex(problem, &parameters));
        glp_delete_prob(problem);
    }
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (const auto& [materials, nutrients] :
         {std::pair{20, 8}, std::pair{50, 15}, std::pair{200, 25}, std::pair{1000, 40}}) {
        benchmark->Args({materials, nutrients});
    }
    benchmark->ArgNames({"materials", "nutrients"});
}

BENCHMARK(SolveMixtal)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SolveGlpk)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadSolveMixtal)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadSolveGlpk)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// SPDX-License-Identifier: Apache-2.0
// The solver beside its peers on the same generated grade-mode blends, in one process. Peers:
// GLPK's primal and dual simplex (glp_simplex with GLP_PRIMAL and GLP_DUALP) and CLP's dual
// simplex (ClpSimplex::dual), each on its own reader's copy of the same model. Benchmarks are
// named Family/Peer/SIZE/kind (SIZE materials x nutrients, kind as bench/support/BenchModels.h
// describes it); each figure is the mean over the three models of the size and kind:
//   Solve     - solving a freshly read model (making the copy to solve is not timed);
//   Warm      - one bound edit (the requirement of the nutrient with the highest shadow price
//               2 % up, or back down again) and the re-solve from the basis the last solve left;
//   ReadSolve - reading the model file and solving it;
//   CostPanel - the cost panel's figures (PriceSolution) of the solved model (the program only).

#include <benchmark/benchmark.h>
#include <coin/ClpSimplex.hpp>
#include <glpk.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "lp/Sensitivity.h"
#include "lp/TMPS.h"
#include "support/BenchModels.h"

namespace {

using mixtal::bench::Kind;
using mixtal::bench::ModelFiles;
using mixtal::bench::Size;
using mixtal::lp::TFUS;
using mixtal::lp::TMPS;
using Clock = std::chrono::steady_clock;

// A 2 % raise: a requirement of 15 becomes 15.3 for the warm edit.
constexpr double kWarmRaise = 1.02;

// Elapsed time in seconds on the steady clock, as SetIterationTime expects it.
double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Lets GlpkProblem free its problem with glp_delete_prob when the pointer goes out of scope.
struct GlpkDeleter {
    void operator()(glp_prob* problem) const { glp_delete_prob(problem); }
};
using GlpkProblem = std::unique_ptr<glp_prob, GlpkDeleter>;

// Terminal output is switched off before reading. The deck is read in fixed MPS format. A read
// error aborts the whole run, so no figure is ever taken on a model that failed to load.
GlpkProblem ReadWithGlpk(const std::filesystem::path& deck) {
    glp_term_out(GLP_OFF);
    GlpkProblem problem(glp_create_prob());
    if (glp_read_mps(problem.get(), GLP_MPS_DECK, nullptr, deck.c_str()) != 0) {
        std::fprintf(stderr, "GLPK cannot read %s\n", deck.c_str());
        std::abort();
    }
    return problem;
}

// GLP_ON copies the row and column names as well, which glp_find_row on the warm copy needs.
GlpkProblem CopyOf(glp_prob* problem) {
    GlpkProblem copy(glp_create_prob());
    glp_copy_prob(copy.get(), problem, GLP_ON);
    return copy;
}

// Starts from GLPK's default parameters with messages off. The returned code only tells whether
// glp_simplex ran; whether it found the optimum is read with glp_get_status.
int GlpkSolve(glp_prob* problem, int method) {
    glp_smcp parameters;
    glp_init_smcp(&parameters);
    parameters.msg_lev = GLP_MSG_OFF;
    parameters.meth = method;
    return glp_simplex(problem, &parameters);
}

// keepNames is true so ClpRow can find the edited row by name. ignoreErrors is false so a faulty
// deck is reported.
std::unique_ptr<ClpSimplex> ReadWithClp(const std::filesystem::path& deck) {
    auto model = std::make_unique<ClpSimplex>();
    model->setLogLevel(0);
    if (model->readMps(deck.c_str(), true, false) != 0) {
        std::fprintf(stderr, "CLP cannot read %s\n", deck.c_str());
        std::abort();
    }
    return model;
}

// A linear search over the row names. It runs once per model during setup and is never timed; a
// missing name aborts.
int ClpRow(const ClpSimplex& model, const std::string& name) {
    for (int row = 0; row < model.numberRows(); ++row) {
        if (model.getRowName(row) == name) {
            return row;
        }
    }
    std::fprintf(stderr, "CLP has no row %s\n", name.c_str());
    std::abort();
}

// The tolerance is relative to b, with a floor of 1. For b = 250 it is 2.5e-4; for b = 0.3 it is
// 1e-6.
bool Near(double a, double b) {
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
}

// One model in every peer's form, with the bound edit of the warm re-solves.
struct PeerModels {
    ModelFiles files;
    // Read once and never solved; every Solve and CostPanel iteration solves its own copy.
    TMPS fresh;
    GlpkProblem glpk;
    std::unique_ptr<ClpSimplex> clp;
    std::string row;          // the nutrient edited, as the deck names it
    double lower[2] = {0, 0};  // its requirement as read and raised (model units)

    // The solved forms the warm re-solves start from, and which of the two bounds each holds.
    TMPS warmMixtal;
    GlpkProblem warmGlpkPrimal;
    GlpkProblem warmGlpkDual;
    std::unique_ptr<ClpSimplex> warmClp;
    // Row numbers of the edited nutrient in the GLPK copies and in CLP, found once during setup.
    int glpkRow = 0;
    int clpRow = 0;
    // One toggle per peer (program, GLPK primal, GLPK dual, CLP). Each peer's toggle picks
    // lower[0] or lower[1] on its next warm solve.
    int state[4] = {0, 0, 0, 0};
};

// The "at least" nutrient whose requirement costs the most per unit: raising it moves the
// solution.
std::string BindingNutrient(const TMPS& solved) {
    // Only keys other than "_WT" are candidates. Each must have the Basic flag, a positive lower
    // bound and no upper limit (GetBigNumber). The largest absolute Marginal wins. Because the
    // comparison is strict, a zero price never wins and ties keep the first key. No candidate
    // aborts.
    std::string best;
    double price = 0;
    for (const std::string& key : solved.ResC) {
        const TFUS::DataType& record = solved.ActRes.at(key);
        if (key != "_WT" && record.Basic && record.LowerBound > 0 &&
            record.UpperBound == TFUS::GetBigNumber() && std::fabs(record.Marginal) > price) {
            price = std::fabs(record.Marginal);
            best = key;
        }
    }
    if (best.empty()) {
        std::fprintf(stderr, "no binding nutrient to edit\n");
        std::abort();
    }
    return best;
}

void SetUpWarm(PeerModels& model) {
    model.warmMixtal = model.fresh;
    model.warmMixtal.Solve();
    const std::string key = BindingNutrient(model.warmMixtal);
    // Drops the key's first character to get the deck's row name. WarmMixtal seeks it again with a
    // leading underscore.
    model.row = key.substr(1);
    model.lower[0] = model.warmMixtal.ActRes.at(key).LowerBound;
    model.lower[1] = model.lower[0] * kWarmRaise;

    model.warmGlpkPrimal = CopyOf(model.glpk.get());
    model.warmGlpkDual = CopyOf(model.glpk.get());
    // Only the primal copy gets a name index. The row number found also holds for the dual copy,
    // since both copy the same problem.
    glp_create_index(model.warmGlpkPrimal.get());
    model.glpkRow = glp_find_row(model.warmGlpkPrimal.get(), model.row.c_str());
    // Each peer is solved once here so its first warm re-solve starts from a basis.
    GlpkSolve(model.warmGlpkPrimal.get(), GLP_PRIMAL);
    GlpkSolve(model.warmGlpkDual.get(), GLP_DUALP);
    model.warmClp = std::make_unique<ClpSimplex>(*model.clp);
    model.warmClp->setLogLevel(0);
    model.clpRow = ClpRow(*model.warmClp, model.row);
    model.warmClp->dual();

    // Both bounds once in every peer: the same least cost, or the edit is no fair test.
    for (int step = 1; step <= 2; ++step) {
        // Step 1 applies the raised bound and step 2 the read one. Every peer therefore ends setup
        // at lower[0] with its toggle at 0, and its first timed warm solve really moves the bound.
        const double lower = model.lower[step % 2];
        model.warmMixtal.ActRes.at(key).LowerBound = lower;
        const bool solved = model.warmMixtal.Solve();
        const double cost = model.warmMixtal.GetTotalCost();
        for (glp_prob* problem : {model.warmGlpkPrimal.get(), model.warmGlpkDual.get()}) {
            glp_set_row_bnds(problem, model.glpkRow, GLP_LO, lower, 0);
            GlpkSolve(problem, problem == model.warmGlpkDual.get() ? GLP_DUALP : GLP_PRIMAL);
            if (!solved || glp_get_status(problem) != GLP_OPT ||
                !Near(glp_get_obj_val(problem), cost)) {
                std::fprintf(stderr, "GLPK and the program differ after the edit of %s in %s\n",
                             model.row.c_str(), model.files.own.c_str());
                std::abort();
            }
        }
        model.warmClp->setRowLower(model.clpRow, lower);
        model.warmClp->dual();
        // CLP's status 0 means an optimal solution was found.
        if (model.warmClp->status() != 0 || !Near(model.warmClp->objectiveValue(), cost)) {
            std::fprintf(stderr, "CLP and the program differ after the edit of %s in %s\n",
                         model.row.c_str(), model.files.own.c_str());
            std::abort();
        }
    }
}

std::vector<PeerModels>& ModelsOf(const Size& size) {
    // Keyed by materials, nutrients and kind. The first call for a size loads and checks its
    // models; later calls, from other peers or families, reuse them. The map keeps the vectors at
    // fixed addresses.
    static std::map<std::tuple<int, int, Kind>, std::vector<PeerModels>> loaded;
    const auto key = std::make_tuple(size.materials, size.nutrients, size.kind);
    auto found = loaded.find(key);
    if (found != loaded.end()) {
        return found->second;
    }
    std::vector<PeerModels>& models = loaded[key];
    for (const ModelFiles& files : mixtal::bench::ModelsOfSize(size)) {
        PeerModels& model = models.emplace_back();
        model.files = files;
        model.fresh.ReadMPSFile(files.own);
        model.glpk = ReadWithGlpk(files.deck);
        model.clp = ReadWithClp(files.deck);
        TMPS solved(model.fresh);
        solved.Solve();
        ClpSimplex clp(*model.clp);
        clp.setLogLevel(0);
        clp.dual();
        // The cold CLP solve must reach the program's least cost before the model is used at all.
        if (clp.status() != 0 || !Near(clp.objectiveValue(), solved.GetTotalCost())) {
            std::fprintf(stderr, "CLP and the program differ on %s\n", files.own.c_str());
            std::abort();
        }
        SetUpWarm(model);
    }
    return models;
}

// Runs `timed` on each model of the size in every iteration; the iteration's time is the mean
// of the timed parts.
void EachModel(benchmark::State& state, const Size& size,
               const std::function<double(PeerModels&)>& timed) {
    // Loading happens here, before the timing loop, so it never counts toward any figure.
    std::vector<PeerModels>& models = ModelsOf(size);
    for (auto _ : state) {
        double seconds = 0;
        for (PeerModels& model : models) {
            seconds += timed(model);
        }
        // The manual time is the mean over the models. For example, three models at 30, 40 and 50
        // µs give 40 µs.
        state.SetIterationTime(seconds / static_cast<double>(models.size()));
    }
}

// ---------------------------------------------------------------- Solve

double SolveMixtal(PeerModels& model) {
    // The copy is made before the clock starts, so only the solve is timed.
    TMPS copy(model.fresh);
    const auto start = Clock::now();
    benchmark::DoNotOptimize(copy.Solve());
    return Seconds(start);
}

double SolveGlpk(PeerModels& model, int method) {
    GlpkProblem copy = CopyOf(model.glpk.get());
    const auto start = Clock::now();
    benchmark::DoNotOptimize(GlpkSolve(copy.get(), method));
    return Seconds(start);
}

double SolveClp(PeerModels& model) {
    ClpSimplex copy(*model.clp);
    copy.setLogLevel(0);
    const auto start = Clock::now();
    benchmark::DoNotOptimize(copy.dual());
    return Seconds(start);
}

// ---------------------------------------------------------------- Warm

double WarmMixtal(PeerModels& model) {
    int& state = model.state[0];
    // Flips between 1 (the raised bound) and 0 (the read bound), so successive iterations
    // alternate the edit.
    state = 1 - state;
    const auto start = Clock::now();
    // The edit itself is timed along with the re-solve, and it goes through Seek and SetLower.
    model.warmMixtal.Seek("_" + model.row);
    model.warmMixtal.SetLower(model.lower[state]);
    benchmark::DoNotOptimize(model.warmMixtal.Solve());
    return Seconds(start);
}

double WarmGlpk(PeerModels& model, int method) {
    const bool dual = method == GLP_DUALP;
    // Primal and dual keep separate toggles because each edits its own problem.
    int& state = model.state[dual ? 2 : 1];
    state = 1 - state;
    glp_prob* problem = dual ? model.warmGlpkDual.get() : model.warmGlpkPrimal.get();
    const auto start = Clock::now();
    // For a GLP_LO row GLPK ignores the upper bound argument, so 0 there has no effect.
    glp_set_row_bnds(problem, model.glpkRow, GLP_LO, model.lower[state], 0);
    benchmark::DoNotOptimize(GlpkSolve(problem, method));
    return Seconds(start);
}

double WarmClp(PeerModels& model) {
    int& state = model.state[3];
    state = 1 - state;
    const auto start = Clock::now();
    model.warmClp->setRowLower(model.clpRow, model.lower[state]);
    benchmark::DoNotOptimize(model.warmClp->dual());
    return Seconds(start);
}

// ---------------------------------------------------------------- ReadSolve

double ReadSolveMixtal(PeerModels& model) {
    // The clock starts before construction, so reading the file counts.
    const auto start = Clock::now();
    TMPS read;
    read.ReadMPSFile(model.files.own);
    benchmark::DoNotOptimize(read.Solve());
    return Seconds(start);
}

double ReadSolveGlpk(PeerModels& model, int method) {
    const auto start = Clock::now();
    // ReadWithGlpk's output switch and problem creation fall inside the timed part as well.
    GlpkProblem read = ReadWithGlpk(model.files.deck);
    benchmark::DoNotOptimize(GlpkSolve(read.get(), method));
    return Seconds(start);
}

double ReadSolveClp(PeerModels& model) {
    const auto start = Clock::now();
    std::unique_ptr<ClpSimplex> read = ReadWithClp(model.files.deck);
    benchmark::DoNotOptimize(read->dual());
    return Seconds(start);
}

// ---------------------------------------------------------------- CostPanel

double CostPanelMixtal(PeerModels& model) {
    // The solve runs before the clock starts; only PriceSolution is timed.
    TMPS solved(model.fresh);
    solved.Solve();
    const auto start = Clock::now();
    benchmark::DoNotOptimize(mixtal::lp::PriceSolution(solved));
    return Seconds(start);
}

// ---------------------------------------------------------------- registration

using Timed = std::function<double(PeerModels&)>;

void Register(const std::string& family, const std::string& peer, const Size& size,
              const Timed& timed) {
    // Names follow Family/Peer/SIZE as SizeLabel writes SIZE. The lambda captures size and timed
    // by value because it outlives this call.
    const std::string name = family + "/" + peer + "/" + mixtal::bench::SizeLabel(size);
    benchmark::RegisterBenchmark(name.c_str(),
                                 [size, timed](benchmark::State& state) {
                                     EachModel(state, size, timed);
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}

void RegisterPeers(const std::string& family, const Size& size, const Timed& mixtal,
                   const std::function<double(PeerModels&, int)>& glpk, const Timed& clp) {
    Register(family, "Mixtal", size, mixtal);
    // Both GLPK entries share one function and differ only in the method bound here.
    Register(family, "GlpkPrimal", size, [glpk](PeerModels& m) { return glpk(m, GLP_PRIMAL); });
    Register(family, "GlpkDual", size, [glpk](PeerModels& m) { return glpk(m, GLP_DUALP); });
    Register(family, "ClpDual", size, clp);
}

// Solve and ReadSolve cover every size and kind. Warm and CostPanel cover only sizes with at least
// 200 materials. Families are registered in this order, one kind after the other.
void RegisterAll() {
    const std::vector<std::pair<int, int>>& sizes = mixtal::bench::BenchSizes();
    for (const Kind kind : {Kind::Plain, Kind::Degenerate}) {
        for (const auto& [materials, nutrients] : sizes) {
            const Size size{materials, nutrients, kind};
            RegisterPeers("Solve", size, SolveMixtal, SolveGlpk, SolveClp);
        }
    }
    for (const Kind kind : {Kind::Plain, Kind::Degenerate}) {
        for (const auto& [materials, nutrients] : sizes) {
            if (materials >= 200) {
                RegisterPeers("Warm", {materials, nutrients, kind}, WarmMixtal, WarmGlpk,
                              WarmClp);
            }
        }
    }
    for (const Kind kind : {Kind::Plain, Kind::Degenerate}) {
        for (const auto& [materials, nutrients] : sizes) {
            RegisterPeers("ReadSolve", {materials, nutrients, kind}, ReadSolveMixtal,
                          ReadSolveGlpk, ReadSolveClp);
        }
    }
    for (const Kind kind : {Kind::Plain, Kind::Degenerate}) {
        for (const auto& [materials, nutrients] : sizes) {
            if (materials >= 200) {
                Register("CostPanel", "Mixtal", {materials, nutrients, kind}, CostPanelMixtal);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Registration comes before Initialize so that command-line filters can match these names. An
    // unrecognised argument ends the run with status 1.
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// SPDX-License-Identifier: Apache-2.0
#include "BenchModels.h"

#include <glpk.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <tuple>

#include "lp/NumberText.h"
#include "lp/TMPS.h"
#include "lp/TextFile.h"
#include "support/BlendModels.h"

namespace mixtal::bench {

namespace {

// Number of models each size and kind must yield; WriteModels stops trying seeds once it has this
// many and aborts if it ends with fewer.
constexpr int kModelsPerSize = 3;

// The default folder is computed on the first call, and SetModelFolder overwrites the same static.
// A change after the first ModelsOfSize does not move models already cached there.
std::filesystem::path& ModelFolder() {
    static std::filesystem::path folder = std::filesystem::temp_directory_path() / "mixtal-bench";
    return folder;
}

// The same line without the objective row "PRICE", which GLPK and CLP would keep as a free
// row; empty when nothing is left.
std::string WithoutPriceRow(const std::string& line) {
    // Takes 1-based, inclusive fixed-MPS columns, trimmed; field(15, 22) reads substr(14, 8). It
    // gives empty when the line is shorter than the first column.
    auto field = [&line](std::size_t first, std::size_t last) {
        return line.size() < first ? std::string()
                                   : lp::Trim(line.substr(first - 1, last - first + 1));
    };
    // Drops the ROWS entry of PRICE, and any data line whose first row name (columns 15-22) is
    // PRICE, as a whole line.
    if (line == " N  PRICE" || (line.rfind("    ", 0) == 0 && field(15, 22) == "PRICE")) {
        return std::string();
    }
    // When only the second pair (columns 40-47) names PRICE, keeps the first 39 characters: the
    // column name and the first row/value pair.
    if (line.rfind("    ", 0) == 0 && field(40, 47) == "PRICE") {
        return line.substr(0, 39);
    }
    return line;
}

// Copies lines through ENDATA inclusive and stops there, so anything after it is left out; lines
// that WithoutPriceRow empties are skipped.
std::vector<std::string> DeckOf(const std::vector<std::string>& lines) {
    std::vector<std::string> deck;
    for (const std::string& line : lines) {
        const std::string kept = WithoutPriceRow(line);
        if (!kept.empty()) {
            deck.push_back(kept);
        }
        if (line == "ENDATA") {
            break;
        }
    }
    return deck;
}

// Both kinds use grade mode, no fixed share and no ranged or equal rows. The degenerate kind
// switches to three-material requests with 40 % duplicates, full request strength, and ranged and
// equal rows.
lp::testing::BlendOptions OptionsFor(const Size& size) {
    lp::testing::BlendOptions options;
    options.materials = size.materials;
    options.nutrients = size.nutrients;
    options.gradeMode = true;
    options.fixedShare = 0;
    options.rangedAndEqualRows = false;
    if (size.kind == Kind::Degenerate) {
        options.requestMixSize = 3;
        options.duplicateShare = 0.4;
        options.requestStrength = 1.0;
        options.rangedAndEqualRows = true;
    }
    return options;
}

// GLPK's least cost of the deck (dual simplex), or NaN when it finds none.
double GlpkObjective(const std::filesystem::path& deck) {
    // The objective stays NaN if the read fails, the simplex returns an error, or the status is
    // not optimal. The problem is deleted on every path.
    glp_term_out(GLP_OFF);
    glp_prob* problem = glp_create_prob();
    double objective = std::nan("");
    if (glp_read_mps(problem, GLP_MPS_DECK, nullptr, deck.c_str()) == 0) {
        glp_smcp parameters;
        glp_init_smcp(&parameters);
        parameters.msg_lev = GLP_MSG_OFF;
        parameters.meth = GLP_DUALP;
        if (glp_simplex(problem, &parameters) == 0 && glp_get_status(problem) == GLP_OPT) {
            objective = glp_get_obj_val(problem);
        }
    }
    glp_delete_prob(problem);
    return objective;
}

std::vector<ModelFiles> WriteModels(const Size& size) {
    const std::filesystem::path& folder = ModelFolder();
    std::filesystem::create_directories(folder);
    const std::string kind = size.kind == Kind::Plain ? "P" : "D";
    std::vector<ModelFiles> models;
    // Tries seeds 1 to 999 until three models pass. The generator seed mixes in the material
    // count: seed 2 with 50 materials gives 2000056. Plain and degenerate models of one size share
    // seeds but differ in options.
    for (unsigned seed = 1; seed < 1000 && models.size() < kModelsPerSize; ++seed) {
        std::mt19937_64 random(seed * 1000003u + static_cast<unsigned>(size.materials));
        lp::TMPS model;
        lp::testing::BuildModel(lp::testing::GenerateBlend(random, OptionsFor(size)), model);
        std::vector<std::string> lines;
        model.SaveMPS("BENCH", lines);
        // For example "D1999x40-3", which gives D1999x40-3.MPS and D1999x40-3-deck.mps.
        const std::string stem = kind + std::to_string(size.materials) + "x" +
                                 std::to_string(size.nutrients) + "-" + std::to_string(seed);
        ModelFiles files{folder / (stem + ".MPS"), folder / (stem + "-deck.mps")};
        lp::WriteTextLines(files.own, lines);
        lp::WriteTextLines(files.deck, DeckOf(lines));

        // Reads back the file just written, so the check covers what the benchmarks will load
        // rather than the in-memory model.
        lp::TMPS check;
        check.ReadMPSFile(files.own);
        if (!check.Solve()) {
            continue;
        }
        // The file's costs are per ton: the peers' objective is the total cost of the blend.
        const double cost = check.GetTotalCost();
        const double peer = GlpkObjective(files.deck);
        // Relative tolerance with a floor of 1: a cost of 250000 allows 0.25, and a cost of 0.5
        // allows 1e-6. A NaN peer fails the comparison, so that seed is skipped.
        if (std::fabs(peer - cost) <= 1e-6 * std::max(1.0, std::fabs(cost))) {
            models.push_back(files);
        }
    }
    if (models.size() < kModelsPerSize) {
        std::fprintf(stderr, "too few solvable %s models agreed on by GLPK\n",
                     SizeLabel(size).c_str());
        std::abort();
    }
    return models;
}

}  // namespace

// The largest is the largest group a model file may hold: with the product, TMPS::kMaxActivities
// activities.
const std::vector<std::pair<int, int>>& BenchSizes() {
    // Pairs of materials and nutrients, smallest first.
    static const std::vector<std::pair<int, int>> sizes = {
        {20, 8}, {50, 15}, {200, 25}, {1000, 40}, {1999, 40}};
    return sizes;
}

void SetModelFolder(const std::filesystem::path& folder) { ModelFolder() = folder; }

std::string SizeLabel(const Size& size) {
    return std::to_string(size.materials) + "x" + std::to_string(size.nutrients) +
           (size.kind == Kind::Plain ? "/plain" : "/degenerate");
}

// Caches by materials, nutrients and kind, so each combination is written at most once per
// process. std::map nodes do not move, so returned references stay valid as more sizes are added.
const std::vector<ModelFiles>& ModelsOfSize(const Size& size) {
    static std::map<std::tuple<int, int, Kind>, std::vector<ModelFiles>> written;
    const auto key = std::make_tuple(size.materials, size.nutrients, size.kind);
    auto found = written.find(key);
    if (found == written.end()) {
        found = written.emplace(key, WriteModels(size)).first;
    }
    return found->second;
}

}  // namespace mixtal::bench

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The generated blends the solver benchmarks share, written as model files: the program's own
// file and the same model as a plain MPS deck (up to ENDATA, without the PRICE row) that GLPK's
// and CLP's readers take. Three models per size and kind; each one checked to be solvable and
// to have the same least cost in the program and in GLPK.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace mixtal::bench {

enum class Kind {
    // Requests from a mix of about 30 % of the materials: every nutrient asked for.
    Plain,
    // Requests from a mix of three materials, so most nutrients are asked at 0 and met exactly
    // by a blend without them, some nutrients asked exactly ("E" rows) or at most ("L" rows):
    // rows standing at their bound in the basis. Four materials in ten are exact copies of
    // another (ties).
    Degenerate,
};

struct Size {
    int materials = 0;
    int nutrients = 0;
    Kind kind = Kind::Plain;
};

struct ModelFiles {
    std::filesystem::path own;   // the program's model file
    std::filesystem::path deck;  // the same model as GLPK and CLP read it
};

// Materials x nutrients of the benchmarks, smallest first.
const std::vector<std::pair<int, int>>& BenchSizes();

// "200x25/plain", "1999x40/degenerate".
std::string SizeLabel(const Size& size);

// Where ModelsOfSize writes the models: "mixtal-bench" in the temporary directory unless set
// (before the first ModelsOfSize).
void SetModelFolder(const std::filesystem::path& folder);

// The three models of the size, written once per process into the model folder.
const std::vector<ModelFiles>& ModelsOfSize(const Size& size);

}  // namespace mixtal::bench

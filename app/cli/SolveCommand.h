// SPDX-License-Identifier: Apache-2.0
#pragma once
// "mixtal-cli solve": reads a group's model file (or, named "-", a model from standard input),
// sets the request mode and bounds as the Formulate page does, solves (and re-solves after each
// --then edit from the basis the last solve left) and prints the solution, as text or as one
// JSON object.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/FluidOptions.h"
#include "cli/Json.h"
#include "lp/Diagnosis.h"
#include "lp/Requests.h"

namespace mixtal::cli {

// One bound edit "CODE>=V", "CODE<=V" or "CODE=V"; V in user units.
struct BoundEdit {
    enum class Kind { AtLeast, AtMost, Equal };
    std::string code;
    Kind kind = Kind::AtLeast;
    double value = 0;
    std::string text;  // as typed, for messages
};

// The model file name that stands for standard input.
inline constexpr const char* kStandardInput = "-";

struct SolveRequest {
    std::string modelPath;          // kStandardInput: read the model from standard input
    std::optional<bool> gradeMode;  // --grade / --acre; else as the model says
    std::vector<BoundEdit> sets;    // before the first solve
    std::vector<std::optional<BoundEdit>> thens;  // empty optional: "--then solve"
    bool maxGrade = false;
    std::optional<std::string> traceFolder;
    bool json = false;
    FluidOptions fluid;  // --design-temp, --material-system, --cap-salt-out
};

// "CODE>=V", "CODE<=V" or "CODE=V" given to `option`, V read with ".". Throws CliError naming
// the option and the text.
BoundEdit ParseBoundEdit(const std::string& text, const std::string& option);

// Grade mode when "PRODUCT" has the lower bound 1 exactly, per-acre mode otherwise (or as
// forced), then "PRODUCT" gets the bounds of that mode: 1 and 1, or 0 and +infinity.
void ShowRequestMode(lp::TFUS& solver, std::optional<bool> forcedGradeMode);

// The fields of the last solve in the JSON object being written: "status", "iterations",
// "objective", "total_cost", "product", then what `beforeEntries` writes, "activities" and
// "restrictions" (levels and bounds in model units), and "diagnosis" when the solve failed or,
// when `priceSolution`, "nutrient_costs" and "material_ranges" (in metric units when the model is
// metric). A failed solve's objective, total
// cost, product, levels and marginals are null: its tableau describes no blend.
void WriteSolutionFields(JsonWriter& json, const lp::TFUS& solver, bool solved, long pivots,
                         const lp::DiagnosisOptions& diagnosis, bool priceSolution,
                         const std::function<void(JsonWriter&)>& beforeEntries = {});

// Applies one edit in the units the request grid shows (kilograms per hectare per acre with
// metric measures); throws CliError when the model has no such code or the value is too large.
void ApplyBoundEdit(lp::TFUS& solver, const BoundEdit& edit);

// The bounds the edits set, as requests for the failure diagnosis (an edit "CODE=V" sets two).
std::vector<lp::RequestRef> EditedRequests(const lp::TFUS& solver,
                                           const std::vector<BoundEdit>& edits);

// The whole command; returns the exit status (0 solved or help printed, 1 failed, 2 bad input).
// A model named "-" is read from `in`.
int RunSolveCommand(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                    std::ostream& err);
// The same with the model of "-" read from the program's standard input.
int RunSolveCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);

}  // namespace mixtal::cli

// SPDX-License-Identifier: Apache-2.0
#pragma once
// "mixtal-cli solve": reads a group's model file (or, named "-", a model from standard input),
// sets the request mode and bounds as the Formulate page does, solves (and re-solves after each
// --then edit from the basis the last solve left) and prints the solution, as text or as one
// JSON object.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/FluidOptions.h"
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

// Applies one edit in user units; throws CliError when the model has no such code.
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

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The command line's design temperature for fluid grades: "--design-temp F" rates the grade
// request (the N, P and K lower bounds of a grade-mode model) in a material system
// ("--material-system S", by number or name, "55% Poly UAN" when not given), and
// "--cap-salt-out" caps a grade that salts out above it at the strongest grade of its ratio that
// stays in solution, before the blend is solved.

#include <iosfwd>
#include <optional>

#include "cli/Json.h"
#include "lp/TFUS.h"
#include "saltout/DesignTemperature.h"

namespace CLI {
class App;
}

namespace mixtal::cli {

struct FluidOptions {
    std::optional<double> designTemperature;  // °F
    int materialSystem = saltout::k55PolyUAN;
    bool cap = false;
};

// The three options, in a group of their own in the command's help. Their values are checked as
// they are parsed (CliError on a bad one).
void AddFluidOptions(CLI::App& parser, FluidOptions& options);

// Throws CliError when a material system or a cap is asked for without a design temperature.
void CheckFluidOptions(const FluidOptions& options);

// What the options did to the model's grade request.
struct FluidResult {
    saltout::DesignCheck check;  // of the grade as asked
    bool capped = false;
};

// Rates (and with --cap-salt-out caps) the model's grade request; nothing without
// --design-temp. Throws CliError when the model is not in grade mode or has no N, P or K row.
std::optional<FluidResult> ApplyFluidOptions(lp::TFUS& model, const FluidOptions& options);

// "salt_out": {...} as one key of the object being written.
void WriteSaltOutField(JsonWriter& json, const FluidResult& result);
// The rating, and the cap when there was one, as text lines.
void PrintSaltOut(std::ostream& out, const FluidResult& result);

}  // namespace mixtal::cli

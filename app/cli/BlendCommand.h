// SPDX-License-Identifier: Apache-2.0
#pragma once
// "mixtal-cli blend": the blend documents without a window; with --sell the blend is sold to a
// customer and recorded as a ticket. Starts as the desktop program does
// (installing the shipped data on a first start), reads a group's model from the company or the
// example folder, sets a grade or per-acre request as the Formulate page does, solves, and
// prints the mix sheet, legal tag, invoice and file copy, or writes them as "Mix.txt",
// "Label.txt", "Invoice.txt" and "File.txt" into a folder.

#include <array>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/SolveCommand.h"
#include "documents/RegionalSettings.h"

namespace mixtal::cli {

struct BlendRequest {
    bool example = false;
    std::string group;
    // N-P-K in percent: grade mode. Otherwise per-acre requests (`acre`), each a lower bound in
    // user units, as typed into the request grid.
    std::optional<std::array<double, 3>> grade;
    std::vector<BoundEdit> acre;
    // Order size, tons in grade mode and acres otherwise, with the regional decimal separator.
    std::string acresText = "1";
    std::string language = "EN";
    std::optional<std::filesystem::path> printFolder;
    FluidOptions fluid;  // --design-temp, --material-system, --cap-salt-out
    // The batches of the mix sheet, in the units of the request: pounds and cubic feet, or
    // kilograms and cubic metres with --metric.
    int maxBatch = 2000;                 // --max-batch
    std::optional<int> maxVolume;        // --max-volume: the blender's volume, a second limit
    std::optional<std::string> density;  // --density: the blend's bulk density for it
    bool metric = false;                 // --metric: every figure in metric units
    bool json = false;                   // --json
    // --sell: the customer the blend is sold to, and the store when several have that ID.
    std::optional<std::string> sellTo;
    std::string store;
    std::optional<std::string> date;  // --date, with --sell
};

// "10-20-10": three numbers, not negative, with "." as the decimal point. Throws CliError.
std::array<double, 3> ParseGrade(const std::string& text);

// The whole command; returns the exit status (0 solved or help printed, 1 solve failed, 2 bad
// input). Numbers on the command line are read with "."; numbers in the documents follow
// `settings`. A failed solve builds no document and writes no file; a document that cannot be
// built whole (no Tag table, a figure too large to print) is bad input: nothing is printed or
// written.
int RunBlendCommand(const std::vector<std::string>& arguments,
                    const documents::RegionalSettings& settings, std::ostream& out,
                    std::ostream& err);

}  // namespace mixtal::cli

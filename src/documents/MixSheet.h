// SPDX-License-Identifier: Apache-2.0
#pragma once
// The mix sheet (the materials of a solved blend with their amounts per batch) and the batching
// panel beside it (how many batches of at most a given weight an order takes).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/DocumentData.h"
#include "documents/RegionalSettings.h"
#include "lp/TFUS.h"

namespace mixtal::documents {

// ---- Batching -------------------------------------------------------------------------------

// Range of NumBatchesSpinBox: far more batches than any order a plant mixes; an order that needs
// more is refused as too large to count.
inline constexpr int kMinBatches = 1;
inline constexpr int kMaxBatches = 9'999'999;
inline constexpr int kMinBatchWeight = 1;  // range of MaxBatchSpinBox
inline constexpr int kMaxBatchWeight = 40000;
inline constexpr int kMinBatchVolume = 1;  // range of MaxCFSpinBox
inline constexpr int kMaxBatchVolume = 40000;

// How an order is split into batches, in the mix unit (pounds, or kilograms when metric): what
// the mix sheet prints.
struct BatchPlan {
    double OrderWeight = 2000;
    int Count = 1;
    double BatchSize = 2000;  // every batch, or every batch but the last when LastSize differs
    double LastSize = 2000;   // the last batch
    bool Metric = false;

    // Whether the last batch is smaller than the others (batches not equal, with a remainder).
    bool LastDiffers() const { return Count > 1 && LastSize != BatchSize; }
};

// One ton (tonne) of blend in one batch: the mix sheet of a blend without an order.
BatchPlan OneTonPlan(bool metric);

// The values of the Formulate tab and the batching panel that the batching reads, each in the
// units shown (pounds, acres, cubic feet ... or their metric counterparts).
struct BatchRequest {
    std::string AcresText = "1";  // AcresEdit: tons (tonnes) in grade mode, acres (hectares)
    int Rate = 516;               // RateSpinBox, pounds per acre (kilograms per hectare)
    int MaxBatch = 2000;          // MaxBatchSpinBox, pounds (kilograms)
    bool GradeUsed = true;        // the solver's GradeUsed flag
    bool Equal = true;            // EqualSwitch: batches of equal size
    bool Metric = false;          // the Metric switch
    // MaxCFSpinBox: what the blender holds, in cubic feet, gallons or cubic metres.
    int MaxVolume = 200;
    // DensityEdit: the blend's bulk density in weight per volume unit of MaxVolume; empty: the
    // volume sets no limit.
    std::string DensityText;
};

// The window state and the panel values after the batching.
struct BatchResult {
    double TotalWeight = 0;  // the order in the mix unit: A x 2000 (1000) in grade mode, A x rate
    int BatchCount = 1;      // batches needed so that none exceeds the largest batch
    double BatchSize = 0;    // weight of one batch (of every batch but the last when not Equal)
    double ExtraSize = 0;    // weight of the last, partial batch when not Equal; else the remainder
    double LargestBatch = 0;  // the maximum batch, or the blender's volume x density when less
    bool VolumeLimits = false;  // the blender's volume, not the maximum batch, sets the limit
    int NumBatchesShown = 1;    // NumBatchesSpinBox: BatchCount
    std::string AcresText;    // AcresEdit written back: A with six significant digits, 5 decimals
    int Rate = 0;             // RateSpinBox written back
    int MaxBatch = 0;         // MaxBatchSpinBox written back
    BatchPlan Plan;           // the split the mix sheet prints
};

// Splits the order into batches of at most the maximum batch and, when a density is given, of
// at most the blender's volume x that density. Throws DocumentInputError, changing nothing, when
// the acres text is not a non-negative number, the rate is negative, the maximum batch or volume
// is below 1, the density is not a positive number, or the order is larger than can be counted
// in batches.
BatchResult ComputeBatches(const BatchRequest& request, const RegionalSettings& settings);

// A bulk density as the density box shows it: one decimal.
std::string DensityText(double shown, const RegionalSettings& settings);

// The order size, the largest batch, the blender's volume and the bulk density of `request`
// (typed in the units of request.Metric) written in the units of `metric`: tons and tonnes,
// acres and hectares, pounds and kilograms, cubic feet (gallons for a fluid, `dry` false) and
// cubic metres. The Metric switch converts them, so that 1500 lb stays the same batch when it
// is shown in kilograms. A figure that cannot be read is left as it was typed; whole-number
// boxes are rounded to the nearest whole number and at least 1.
BatchRequest BatchRequestInUnits(const BatchRequest& request, bool metric, bool dry,
                                 const RegionalSettings& settings);

// The blend's bulk density in pounds per cubic foot from its materials' densities (the volumes
// of the materials add up: 1 / density = sum of share / density of each listed material);
// nothing when a listed material has no known density, or there is no solution.
std::optional<double> BlendBulkDensity(lp::TFUS& solver,
                                       const std::vector<MaterialSources>& items);

// ---- Mix sheet ------------------------------------------------------------------------------

inline constexpr std::string_view kMixHeader = "Material          Per Batch     Scale  Unit";
inline constexpr std::string_view kSolveFailedLine = "Solve Failed!";

// One material in a batch: its amount and the scale reading once it is loaded, whole pounds
// (kilograms).
struct MixAmount {
    std::string key;
    std::string name;
    double amount = 0;
    double scale = 0;
};

// The batches firstBatch to lastBatch (counted from 1), all of `weight`.
struct BatchBlock {
    int firstBatch = 1;
    int lastBatch = 1;
    double weight = 0;
    std::vector<MixAmount> lines;
};

// The blocks the mix sheet prints: one, or two when the last batch is smaller.
std::vector<BatchBlock> MixBlocks(lp::TFUS& solver, const BatchPlan& plan);

// Appends the mix lines of the plan to `memo`. A block per batch size: the header, one line
// per listed material (ListedMaterials) with its amount in that batch and the scale reading once
// it is loaded (the running total), and the batch's weight. When the last batch is smaller than
// the others it gets a block of its own, each block under a line naming its batches. Then the
// number of batches and the order's weight. Amounts are whole pounds (kilograms when metric),
// taken from the rounded scale readings so that every column adds up; a material whose amount
// in a batch rounds to nothing is left out of that block.
void AppendMixLines(lp::TFUS& solver, const BatchPlan& plan, const RegionalSettings& settings,
                    std::vector<std::string>& memo);

// The mix sheet of the solved model; nothing when there is no solution (HasSolution).
std::optional<std::vector<std::string>> BuildMixSheet(lp::TFUS& solver, const BatchPlan& plan,
                                                      const RegionalSettings& settings);

// What the document memos hold after a failed solve: the one line "Solve Failed!".
std::vector<std::string> SolveFailedDocument();

// ---- Panel texts ----------------------------------------------------------------------------

struct BatchPanelLabels {
    std::string DensityLabel;
    std::string MaxLbsLabel;
    std::string MaxCFLabel;
};

// The texts at start.
BatchPanelLabels StartBatchPanelLabels();
// After the Dry switch changed (dry: on = dry materials).
BatchPanelLabels BatchPanelLabelsAfterDrySwitch(bool dry, bool metric);
// After the Metric switch changed; turned off it always shows the dry texts.
BatchPanelLabels BatchPanelLabelsAfterMetricSwitch(bool metric);

// EqualLabel: "=" when the Equal switch is on, "<>" when off.
std::string EqualLabelText(bool equal);

}  // namespace mixtal::documents

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The mix sheet (the materials of a solved blend with their amounts per batch) and the batching
// panel beside it (how many batches of at most a given weight an order takes).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/RegionalSettings.h"
#include "lp/TFUS.h"

namespace mixtal::documents {

// ---- Mix sheet ------------------------------------------------------------------------------

inline constexpr std::string_view kMixHeader = "Material      Per Batch     Unit";
inline constexpr std::string_view kSolveFailedLine = "Solve Failed!";

// Appends the mix lines to `memo` for one ton of blend: the header, one line per material with
// a positive level (name padded to 15, its share of the product (ProductShares) x 2000 as a whole
// number right-aligned in 5, "Lbs" or "Kgm" right-aligned in 12) and the total line (one unit of
// product in the InputScale of the last material). In grade mode, with PRODUCT at 1, the shares
// are the levels themselves. A slot whose key the model does not hold is passed over.
void AppendMixLines(lp::TFUS& solver, const RegionalSettings& settings,
                    std::vector<std::string>& memo);

// The mix sheet of the solved model; nothing when there is no solution (HasSolution), which
// leaves the memo as it was. The window refreshes the activity, restriction and request grids
// afterwards.
std::optional<std::vector<std::string>> BuildMixSheet(lp::TFUS& solver,
                                                      const RegionalSettings& settings);

// What the mix sheet and legal tag memos hold after a failed solve: the one line "Solve Failed!".
std::vector<std::string> SolveFailedDocument();

// ---- Batching -------------------------------------------------------------------------------

inline constexpr int kMinBatches = 1;  // range of NumBatchesSpinBox
inline constexpr int kMaxBatches = 20;
inline constexpr int kMinBatchWeight = 1;  // range of MaxBatchSpinBox
inline constexpr int kMaxBatchWeight = 40000;

// The values of the Formulate tab and the batching panel that the batching reads.
struct BatchRequest {
    std::string AcresText = "1";  // AcresEdit: tons in grade mode, acres otherwise
    int Rate = 516;               // RateSpinBox, pounds per acre
    int MaxBatch = 2000;          // MaxBatchSpinBox
    bool GradeUsed = true;        // the solver's GradeUsed flag
    bool Equal = true;            // EqualSwitch: batches of equal size
};

// The window state and the panel values after the batching.
struct BatchResult {
    double TotalWeight = 0;  // A x 2000 in grade mode, A x rate otherwise
    int BatchCount = 1;      // batches needed so that none exceeds MaxBatch
    double BatchSize = 0;    // weight of one batch (of every batch but the last when not Equal)
    double ExtraSize = 0;    // weight of the last, partial batch when not Equal; else the remainder
    int NumBatchesShown = 1;  // NumBatchesSpinBox: BatchCount limited to 1 to 20
    std::string AcresText;    // AcresEdit written back: A with six significant digits, 5 decimals
    int Rate = 0;             // RateSpinBox written back
    int MaxBatch = 0;         // MaxBatchSpinBox written back
};

// Splits the order into batches. Throws DocumentInputError, changing nothing, when the acres
// text is not a non-negative number, the rate is negative, the maximum batch is below 1 or the
// order needs more batches than a whole number holds. The boxes MaxCFSpinBox and DensityEdit
// are not read.
BatchResult ComputeBatches(const BatchRequest& request, const RegionalSettings& settings);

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

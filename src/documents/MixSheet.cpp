// SPDX-License-Identifier: Apache-2.0
#include "documents/MixSheet.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "documents/DocumentErrors.h"
#include "documents/NumberDisplay.h"
#include "documents/OrderSize.h"
#include "documents/SolvedModel.h"
#include "documents/TextColumns.h"

namespace mixtal::documents {

namespace {

constexpr int kAmountDigits = 6;
constexpr double kPoundsPerTon = 2000;
constexpr std::size_t kNameWidth = 15;
constexpr std::size_t kAmountWidth = 5;
constexpr std::size_t kUnitWidth = 12;
constexpr std::size_t kTotalCaptionWidth = 8;
constexpr std::size_t kTotalAmountWidth = 12;
constexpr std::string_view kTotalUnit = "         Lbs";
// The scale of a new activity, for a total when no material of the model could be found.
constexpr double kDefaultActivityScale = 2000;

std::string WholeAmount(double value, const RegionalSettings& settings) {
    return FormatFixed(value, kAmountDigits, 0, settings);
}

std::string MaterialLine(const lp::TFUS& solver, double share, const RegionalSettings& settings) {
    const std::string unit = solver.GetMetric() ? "Kgm" : "Lbs";
    return PadRightTo(solver.GetName(), kNameWidth) +
           PadLeftTo(WholeAmount(share * kPoundsPerTon, settings), kAmountWidth) +
           PadLeftTo(unit, kUnitWidth);
}

// How many batches a remainder smaller than this share of the maximum batch is taken for none:
// 2.2 tons in batches of 2200 lbs is 2 batches, though 2.2 x 2000 is a hair above 4400.
constexpr double kRemainderTolerance = 1e-9;

}  // namespace

void AppendMixLines(lp::TFUS& solver, const RegionalSettings& settings,
                    std::vector<std::string>& memo) {
    memo.emplace_back(kMixHeader);
    const ProductShares shares(solver);
    double lastScale = kDefaultActivityScale;
    const std::size_t materials = MaterialSlotCount(solver);
    for (std::size_t slot = 0; slot < materials; ++slot) {
        if (!solver.Seek(solver.ActC[slot])) {
            continue;
        }
        lastScale = solver.GetScale();
        if (solver.GetLevel() > 0) {
            memo.push_back(MaterialLine(solver, shares.Of(solver.GetLevel()), settings));
        }
    }
    // One unit of product in the last material's scale: a ton of blend, as the lines above.
    memo.push_back(PadRightTo("Total", kTotalCaptionWidth) +
                   PadLeftTo(WholeAmount(shares.Of(solver.GetProduct()) * lastScale, settings),
                             kTotalAmountWidth) +
                   std::string(kTotalUnit));
}

std::optional<std::vector<std::string>> BuildMixSheet(lp::TFUS& solver,
                                                      const RegionalSettings& settings) {
    if (!HasSolution(solver)) {
        return std::nullopt;
    }
    std::vector<std::string> memo;
    AppendMixLines(solver, settings, memo);
    return memo;
}

std::vector<std::string> SolveFailedDocument() {
    return {std::string(kSolveFailedLine)};
}

BatchResult ComputeBatches(const BatchRequest& request, const RegionalSettings& settings) {
    const double acres = ReadOrderSize(request.AcresText, settings);
    if (request.Rate < 0) {
        throw DocumentInputError("The rate can not be negative: " + std::to_string(request.Rate));
    }
    if (request.MaxBatch < kMinBatchWeight) {
        throw DocumentInputError("The maximum batch must be at least " +
                                 std::to_string(kMinBatchWeight) + ": " +
                                 std::to_string(request.MaxBatch));
    }
    const double maxBatch = request.MaxBatch;
    BatchResult result;
    result.TotalWeight = request.GradeUsed ? acres * kPoundsPerTon : acres * request.Rate;
    const double total = result.TotalWeight;
    if (total <= maxBatch) {
        result.BatchCount = 1;
        result.BatchSize = total;
    } else {
        const double whole = std::trunc(total / maxBatch);
        if (!(whole < static_cast<double>(std::numeric_limits<int>::max()))) {
            throw DocumentInputError("The order of " + FormatFixed(total, 6, 0, settings) +
                                     " needs more batches than can be counted");
        }
        int count = static_cast<int>(whole);
        double extra = total - whole * maxBatch;
        if (extra <= kRemainderTolerance * maxBatch) {
            extra = 0;
        }
        if (extra > 0) {
            ++count;
        }
        result.BatchCount = count;
        result.ExtraSize = extra;
        result.BatchSize = request.Equal ? total / count : maxBatch;
    }
    result.NumBatchesShown = std::clamp(result.BatchCount, kMinBatches, kMaxBatches);
    result.AcresText = FormatFixed(acres, 6, 5, settings);
    result.Rate = request.Rate;
    result.MaxBatch = request.MaxBatch;
    return result;
}

BatchPanelLabels StartBatchPanelLabels() {
    return {"LB/CF", "Max Lbs.", "Max CF."};
}

BatchPanelLabels BatchPanelLabelsAfterDrySwitch(bool dry, bool metric) {
    if (metric) {
        return {"Kg./CM.", "Max Kgs.", "Max CM."};
    }
    return dry ? BatchPanelLabels{"Lbs/CF.", "Max Lbs.", "Max CF."}
               : BatchPanelLabels{"Lbs/Gal.", "Max Lbs.", "Max Gal"};
}

BatchPanelLabels BatchPanelLabelsAfterMetricSwitch(bool metric) {
    return metric ? BatchPanelLabels{"Kg./CM.", "Max Kgs.", "Max CM."}
                  : BatchPanelLabels{"Lbs/CF.", "Max Lbs.", "Max CF."};
}

std::string EqualLabelText(bool equal) {
    return equal ? "=" : "<>";
}

}  // namespace mixtal::documents

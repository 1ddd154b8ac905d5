// SPDX-License-Identifier: Apache-2.0
#include "documents/MixSheet.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "documents/DocumentErrors.h"
#include "documents/Measures.h"
#include "documents/NumberDisplay.h"
#include "documents/OrderSize.h"
#include "documents/SolvedModel.h"
#include "documents/TextColumns.h"

namespace mixtal::documents {

namespace {

// Whole figures go through FormatFixed with 0 places and this digit count.
constexpr int kWholeDigits = 15;
// Names get at least 18 columns, amounts and scale readings are right-aligned in 9 and 10, and two
// blanks come before the unit.
constexpr std::size_t kNameWidth = 18;
constexpr std::size_t kAmountWidth = 9;
constexpr std::size_t kScaleWidth = 10;
constexpr std::string_view kUnitGap = "  ";

// How many batches a remainder smaller than this share of the largest batch is taken for none:
// 2.2 tons in batches of 2200 lbs is 2 batches, though 2.2 x 2000 is a hair above 4400.
constexpr double kRemainderTolerance = 1e-9;

std::string Whole(double value, const RegionalSettings& settings) {
    return FormatFixed(value, kWholeDigits, 0, settings);
}

// A name in its column with at least one blank after it, however long it is.
std::string NameColumn(const std::string& name) {
    // A 25-character name gets width 26, so it never runs into the amount.
    return PadRightTo(name, std::max(kNameWidth, CharCount(name) + 1));
}

std::string MixLine(const std::string& name, const std::string& amount, const std::string& scale,
                    const std::string& unit) {
    // The Batch and Order lines pass an empty scale, leaving that column blank.
    return NameColumn(name) + PadLeftTo(amount, kAmountWidth) + PadLeftTo(scale, kScaleWidth) +
           std::string(kUnitGap) + unit;
}

std::string BatchesHeading(int first, int last, int count) {
    // A single batch reads "Batch 3 of 3"; a run of equal batches reads "Batches 1 to 2 of 3".
    if (first == last) {
        return "Batch " + std::to_string(first) + " of " + std::to_string(count);
    }
    return "Batches " + std::to_string(first) + " to " + std::to_string(last) + " of " +
           std::to_string(count);
}

// The block of one batch of `weight`: each material's amount is the step of the rounded scale
// reading it brings, so the amounts add up to the readings and the last reading is the batch.
BatchBlock BlockOf(lp::TFUS& solver, const std::vector<BlendMaterial>& materials, double weight,
                   int firstBatch, int lastBatch) {
    BatchBlock block;
    block.firstBatch = firstBatch;
    block.lastBatch = lastBatch;
    block.weight = weight;
    // loaded holds the exact running weight, and each amount is the difference of successive
    // rounded readings: shares 0.5005 and 0.4995 of 1000 give readings 501 and 1000, so the
    // amounts are 501 and 499 and the rounding never drifts.
    double loaded = 0;
    double shownBefore = 0;
    for (const BlendMaterial& material : materials) {
        loaded += material.share * weight;
        const double shown = std::round(loaded);
        const double amount = shown - shownBefore;
        // shownBefore advances even when the material is skipped below, so its step is not carried
        // onto the next line.
        shownBefore = shown;
        // A step of 0, such as a material adding 0.3 lb, gets no line, but its weight stays in
        // loaded and appears in a later reading.
        if (amount <= 0 || !solver.Seek(material.key)) {
            continue;
        }
        block.lines.push_back({material.key, solver.GetName(), amount, shown});
    }
    return block;
}

void AppendBatchBlock(const BatchBlock& block, const std::string& unit,
                      const RegionalSettings& settings, std::vector<std::string>& memo) {
    // Each block is kMixHeader, one line per material with its step and scale reading, then the
    // batch weight.
    memo.emplace_back(kMixHeader);
    for (const MixAmount& line : block.lines) {
        memo.push_back(
            MixLine(line.name, Whole(line.amount, settings), Whole(line.scale, settings), unit));
    }
    memo.push_back(MixLine("Batch", Whole(block.weight, settings), "", unit));
}

double ReadDensity(const std::string& text, const RegionalSettings& settings) {
    const std::optional<double> value = ParseNumber(text, settings);
    if (!value) {
        throw DocumentInputError(InvalidFloatMessage(text));
    }
    // The negated comparison also rejects NaN, and isfinite rejects infinity.
    if (!(*value > 0) || !std::isfinite(*value)) {
        throw DocumentInputError("The bulk density must be above 0: '" + text + "'");
    }
    return *value;
}

void CheckAtLeast(int value, int least, const std::string& what) {
    // For example, CheckAtLeast(50, 100, "maximum batch") throws "The maximum batch must be at
    // least 100: 50".
    if (value < least) {
        throw DocumentInputError("The " + what + " must be at least " + std::to_string(least) +
                                 ": " + std::to_string(value));
    }
}

}  // namespace

std::optional<double> BlendBulkDensity(lp::TFUS& solver,
                                       const std::vector<MaterialSources>& items) {
    if (!HasSolution(solver)) {
        return std::nullopt;
    }
    double volume = 0;
    double weight = 0;
    // The result is the weight divided by the summed volumes of the shares: shares 0.5 and 0.5 at
    // 60 and 40 give 1 / (0.5/60 + 0.5/40) = 48. A listed material without a positive density
    // leaves the volume unknown, so nothing is returned.
    for (const BlendMaterial& material : ListedMaterials(solver)) {
        const MaterialSources* item = FindSources(items, material.key);
        if (item == nullptr || !item->Density || !(*item->Density > 0)) {
            return std::nullopt;
        }
        volume += material.share / *item->Density;
        weight += material.share;
    }
    // No listed materials leaves the volume at 0; nothing is returned instead of dividing by it.
    if (!(volume > 0)) {
        return std::nullopt;
    }
    return weight / volume;
}

BatchPlan OneTonPlan(bool metric) {
    // The plan is one batch of exactly one ton or tonne (2000 lb or 1000 kg), with the last batch
    // the same size.
    const double ton = Measures(metric).BlendUnitWeight();
    return {ton, 1, ton, ton, metric};
}

std::vector<BatchBlock> MixBlocks(lp::TFUS& solver, const BatchPlan& plan) {
    const std::vector<BlendMaterial> materials = ListedMaterials(solver);
    // When the last batch differs there are two blocks, batches 1 to Count - 1 and batch Count;
    // ComputeBatches sets a different last size only when the count is at least 2.
    if (plan.LastDiffers()) {
        return {BlockOf(solver, materials, plan.BatchSize, 1, plan.Count - 1),
                BlockOf(solver, materials, plan.LastSize, plan.Count, plan.Count)};
    }
    return {BlockOf(solver, materials, plan.BatchSize, 1, plan.Count)};
}

void AppendMixLines(lp::TFUS& solver, const BatchPlan& plan, const RegionalSettings& settings,
                    std::vector<std::string>& memo) {
    const std::string unit = Measures(plan.Metric).WeightUnitText();
    const std::vector<BatchBlock> blocks = MixBlocks(solver, plan);
    for (const BatchBlock& block : blocks) {
        // Headings and blank separators are written only for two blocks; a single block stands
        // alone.
        if (blocks.size() > 1) {
            memo.push_back(BatchesHeading(block.firstBatch, block.lastBatch, plan.Count));
        }
        AppendBatchBlock(block, unit, settings, memo);
        if (blocks.size() > 1) {
            memo.emplace_back();
        }
    }
    // The closing lines hold the batch count in the amount column and the order weight.
    memo.push_back(NameColumn("Batches") + PadLeftTo(std::to_string(plan.Count), kAmountWidth));
    memo.push_back(MixLine("Order", Whole(plan.OrderWeight, settings), "", unit));
}

std::optional<std::vector<std::string>> BuildMixSheet(lp::TFUS& solver, const BatchPlan& plan,
                                                      const RegionalSettings& settings) {
    if (!HasSolution(solver)) {
        return std::nullopt;
    }
    std::vector<std::string> memo;
    AppendMixLines(solver, plan, settings, memo);
    return memo;
}

std::vector<std::string> SolveFailedDocument() {
    return {std::string(kSolveFailedLine)};
}

std::string DensityText(double shown, const RegionalSettings& settings) {
    // One decimal place, with the regional separator.
    return FormatFixed(shown, 6, 1, settings);
}

namespace {

// A weight, area or volume in the US unit per the same in the metric unit.
struct UnitRatios {
    double order = 1;
    double weight = kKilogramsPerPound;
    double volume = 1;
};

UnitRatios MetricPerUs(bool gradeUsed, bool dry) {
    UnitRatios ratios;
    // In grade mode a short ton is 2000 × 0.45359237 / 1000 ≈ 0.907 tonnes; per acre, an acre is ≈
    // 0.405 hectares.
    ratios.order = gradeUsed ? kPoundsPerShortTon * kKilogramsPerPound / kKilogramsPerTonne
                             : kHectaresPerAcre;
    // A cubic foot is ≈ 0.0283 m³, and a gallon, 1/7.4805 of a cubic foot, is ≈ 0.00379 m³.
    const double cubicFeetPerUsVolume = dry ? 1 : 1 / kGallonsPerCubicFoot;
    ratios.volume = cubicFeetPerUsVolume / kCubicFeetPerCubicMetre;
    return ratios;
}

int WholeBoxValue(double value) {
    // Clamping to 2e9 before lround keeps the int cast in range, and the floor of 1 means a box
    // never shows 0 or a negative.
    return std::max(1, static_cast<int>(std::lround(std::min(value, 2e9))));
}

}  // namespace

BatchRequest BatchRequestInUnits(const BatchRequest& request, bool metric, bool dry,
                                 const RegionalSettings& settings) {
    BatchRequest converted = request;
    converted.Metric = metric;
    // When the units already match, only the flag is copied; the figures are converted once per
    // switch, in either direction.
    if (metric == request.Metric) {
        return converted;
    }
    const UnitRatios ratios = MetricPerUs(request.GradeUsed, dry);
    // Converting to metric multiplies by the ratio and converting back divides by it: a MaxBatch
    // of 4000 lb becomes 1814 kg.
    const auto convert = [metric](double value, double ratio) {
        return metric ? value * ratio : value / ratio;
    };
    // An order text that is blank, unreadable or negative is kept as typed rather than converted.
    if (const std::optional<double> order = ParseNumber(request.AcresText, settings);
        order && std::isfinite(*order) && *order >= 0) {
        converted.AcresText = FormatFixed(convert(*order, ratios.order), 6, 5, settings);
    }
    converted.MaxBatch = WholeBoxValue(convert(request.MaxBatch, ratios.weight));
    converted.MaxVolume = WholeBoxValue(convert(request.MaxVolume, ratios.volume));
    // The density goes through pounds per cubic foot, from the old blender volume unit to the new
    // one: 62.4 lb/ft³ becomes ≈ 999.6 kg/m³.
    if (const std::optional<double> density = ParseNumber(request.DensityText, settings);
        density && std::isfinite(*density) && *density > 0) {
        const Measures from(request.Metric);
        const Measures to(metric);
        const double poundsPerCubicFoot =
            from.DensityInPoundsPerCubicFoot(*density, from.BlenderVolumeUnit(dry));
        converted.DensityText =
            DensityText(to.DensityShown(poundsPerCubicFoot, to.BlenderVolumeUnit(dry)), settings);
    }
    return converted;
}

BatchResult ComputeBatches(const BatchRequest& request, const RegionalSettings& settings) {
    // Input is checked in this order: order size, rate, maximum batch, then blender volume and
    // density only when a density is typed. A blank density means volume does not limit the
    // batches.
    const double acres = ReadOrderSize(request.AcresText, settings);
    if (request.Rate < 0) {
        throw DocumentInputError("The rate can not be negative: " + std::to_string(request.Rate));
    }
    CheckAtLeast(request.MaxBatch, kMinBatchWeight, "maximum batch");
    std::optional<double> density;
    if (!TrimSpaces(request.DensityText).empty()) {
        CheckAtLeast(request.MaxVolume, kMinBatchVolume, "blender volume");
        density = ReadDensity(request.DensityText, settings);
    }
    const Measures measures(request.Metric);
    BatchResult result;
    // In grade mode, 3 tons are 3 × 2000 = 6000 lb; per acre, 10 acres at rate 300 are 3000 lb.
    result.TotalWeight = request.GradeUsed ? acres * measures.BlendUnitWeight()
                                           : acres * request.Rate;
    CheckOrderWeight(result.TotalWeight, measures, settings);
    const double total = result.TotalWeight;
    double largest = request.MaxBatch;
    // A blender of 50 ft³ at 60 lb/ft³ holds 3000 lb, which is below a 4000 lb maximum, so 3000
    // becomes the largest batch and VolumeLimits is set.
    if (density && request.MaxVolume * *density < largest) {
        largest = request.MaxVolume * *density;
        result.VolumeLimits = true;
    }
    result.LargestBatch = largest;
    if (total <= largest) {
        result.BatchCount = 1;
        result.BatchSize = total;
    } else {
        // For 7000 lb in batches of at most 3000, there are 2 whole batches and 1000 left, so 3
        // batches of 3000 with a last of 1000. With Equal set, each of the 3 batches is ≈ 2333.33.
        const double whole = std::trunc(total / largest);
        // The count is checked as a double before the int cast so it cannot overflow; the negated
        // test also rejects NaN.
        if (!(whole < kMaxBatches)) {
            throw DocumentInputError("The order of " + Whole(total, settings) + " " +
                                     measures.WeightUnitText() +
                                     " needs more batches than can be counted");
        }
        int count = static_cast<int>(whole);
        double extra = total - whole * largest;
        // The tolerance scales with the batch: with batches of 2200 lb, a remainder up to
        // 0.0000022 lb counts as no extra batch.
        if (extra <= kRemainderTolerance * largest) {
            extra = 0;
        }
        if (extra > 0) {
            ++count;
        }
        result.BatchCount = count;
        result.ExtraSize = extra;
        result.BatchSize = request.Equal ? total / count : largest;
    }
    result.NumBatchesShown = result.BatchCount;
    result.AcresText = FormatFixed(acres, 6, 5, settings);
    result.Rate = request.Rate;
    result.MaxBatch = request.MaxBatch;
    // With Equal on, every batch is total / count, so the last never differs even when there was a
    // remainder.
    const bool lastDiffers = !request.Equal && result.ExtraSize > 0;
    result.Plan = {total, result.BatchCount, result.BatchSize,
                   lastDiffers ? result.ExtraSize : result.BatchSize, request.Metric};
    return result;
}

BatchPanelLabels StartBatchPanelLabels() {
    // These are the labels at start; after a switch the labels come from the two functions below.
    return {"LB/CF", "Max Lbs.", "Max CF."};
}

BatchPanelLabels BatchPanelLabelsAfterDrySwitch(bool dry, bool metric) {
    // Metric picks the cubic-metre labels whatever dry says.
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
    // "=" is shown for equal batches and "<>" otherwise.
    return equal ? "=" : "<>";
}

}  // namespace mixtal::documents

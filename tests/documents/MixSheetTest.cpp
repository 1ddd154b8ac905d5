// SPDX-License-Identifier: Apache-2.0
#include "documents/MixSheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BlendFixture.h"
#include "documents/DocumentErrors.h"

namespace mixtal::documents {
namespace {

using testing::BuildModel;
using testing::SetSolution;

// Checks the batching side of the documents. BuildMixSheet turns a solved model and a BatchPlan
// into a sheet: per material its amount in one batch and the running scale reading, then the batch
// size, the number of batches and the order weight. ComputeBatches reads a typed order of acres or
// tons, rate, largest batch, blender volume and bulk density. It returns the batch count and sizes
// and the BatchPlan that BuildMixSheet takes, or throws DocumentInputError. BatchRequestInUnits
// rewrites a request when the units change, and the panel label functions name the unit fields.
// Sheets and messages are compared as exact strings.
const RegionalSettings kEnUs = EnUsRegionalSettings();
const RegionalSettings kDeDe = DeDeRegionalSettings();

// The one-ton plan is a single batch of 2000 lbs; OneTonPlan(true) is a single batch of 1000 kg.
const BatchPlan kOneTon = OneTonPlan(false);

// A model with one material "MAT" under the given display name; its level over PRODUCT is its
// share of each batch.
lp::TMPS OneMaterial(const std::string& name, double level, double product = 1) {
    lp::TMPS model = BuildModel({"N"}, {{"MAT", name, "", 300, 350, 0, {{"N", 0.2}}}});
    SetSolution(model, {{"MAT", level}, {"PRODUCT", product}});
    return model;
}

// The expected single-block sheet is the header, the material lines, then the Batch, Batches and
// Order totals padded to the header's columns. Metric sheets pass "Kgm" as the unit.
std::vector<std::string> Sheet(const std::vector<std::string>& lines, const char* batch,
                               const char* batches, const char* order, const char* unit = "Lbs") {
    std::vector<std::string> sheet{std::string(kMixHeader)};
    sheet.insert(sheet.end(), lines.begin(), lines.end());
    sheet.push_back(std::string("Batch             ") + batch + "            " + unit);
    sheet.push_back(std::string("Batches           ") + batches);
    sheet.push_back(std::string("Order             ") + order + "            " + unit);
    return sheet;
}

// The amount is the share times 2000, rounded: 0.434782609 gives 869.57, which shows 870, and
// 0.01874 gives 37.48, which shows 37. A name wider than its column, such as "Ammonium Nitrate
// 34-0", pushes both numbers right and is not cut. Five lines are a header, one material and three
// totals.
TEST(BuildMixSheet, MaterialLinesAlignWithTheHeader) {
    const struct {
        const char* name;
        double level;
        const char* line;
    } cases[] = {
        {"Urea", 0.25, "Urea                    500       500  Lbs"},
        {"DAP 18-46-0", 0.434782609, "DAP 18-46-0             870       870  Lbs"},
        {"Urea", 0.01874, "Urea                     37        37  Lbs"},
        // a name as wide as its column keeps a blank before the amount
        {"Ammonium Sulfate", 0.0625, "Ammonium Sulfate        125       125  Lbs"},
        {"Ammonium Nitrate 34-0", 0.1, "Ammonium Nitrate 34-0       200       200  Lbs"},
        {"Общий", 0.25, "Общий                   500       500  Lbs"},
    };
    for (const auto& c : cases) {
        lp::TMPS model = OneMaterial(c.name, c.level);
        const auto sheet = BuildMixSheet(model, kOneTon, kEnUs);
        ASSERT_TRUE(sheet.has_value());
        EXPECT_EQ(sheet->at(1), c.line) << c.name << " " << c.level;
        EXPECT_EQ(sheet->size(), 5u) << c.name;
    }
}

// The sheet a plant loads a batch from: per material its amount in that batch and the scale
// reading once it is in, then the batch, the number of batches and the order. The amounts are
// the steps of the rounded readings, so they add up to each reading and to the batch.
TEST(BuildMixSheet, EachBatchWithTheRunningScaleReading) {
    // The readings are rounded running totals, and each amount is the step between them. Dolomite
    // is 2000 - 1365 = 635, so the last reading always equals the batch. For four batches of 1250
    // the urea share gives 37.48 × 0.625 = 23.4, which shows 23.
    lp::TMPS blend = testing::SolvedExampleBlend();
    const struct {
        BatchPlan plan;
        std::vector<std::string> sheet;
    } cases[] = {
        {kOneTon,
         Sheet({"Urea                     37        37  Lbs",
                "Ammonium Sulfate        125       162  Lbs",
                "DAP 18-46-0             870      1032  Lbs",
                "Potash 0-0-60           333      1365  Lbs",
                "Dolomite Filler         635      2000  Lbs"},
               "     2000", "        1", "     2000")},
        // 2.5 tons in batches of at most 1500 lbs: four equal batches
        {{5000, 4, 1250, 1250, false},
         Sheet({"Urea                     23        23  Lbs",
                "Ammonium Sulfate         79       102  Lbs",
                "DAP 18-46-0             543       645  Lbs",
                "Potash 0-0-60           208       853  Lbs",
                "Dolomite Filler         397      1250  Lbs"},
               "     1250", "        4", "     5000")},
        // 25 tons in batches of a ton: every batch counted
        {{50000, 25, 2000, 2000, false},
         Sheet({"Urea                     37        37  Lbs",
                "Ammonium Sulfate        125       162  Lbs",
                "DAP 18-46-0             870      1032  Lbs",
                "Potash 0-0-60           333      1365  Lbs",
                "Dolomite Filler         635      2000  Lbs"},
               "     2000", "       25", "    50000")},
        // a tonne in metric units
        {OneTonPlan(true),
         Sheet({"Urea                     19        19  Kgm",
                "Ammonium Sulfate         62        81  Kgm",
                "DAP 18-46-0             435       516  Kgm",
                "Potash 0-0-60           167       683  Kgm",
                "Dolomite Filler         317      1000  Kgm"},
               "     1000", "        1", "     1000", "Kgm")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(*BuildMixSheet(blend, c.plan, kEnUs), c.sheet) << c.plan.Count;
    }
}

// Batches not of equal size: the full batches and the last one each get their own block.
TEST(BuildMixSheet, ALastSmallerBatchHasABlockOfItsOwn) {
    lp::TMPS blend = testing::SolvedExampleBlend();
    // The plan is 5000 lbs in 3 batches of 2000 with a last one of 1000. The first block is headed
    // "Batches 1 to 2 of 3" and the second "Batch 3 of 3". Each block has its own header,
    // readings, Batch line and empty line, while Batches and Order are written once at the end.
    const std::vector<std::string> sheet = *BuildMixSheet(blend, {5000, 3, 2000, 1000, false}, kEnUs);
    const std::vector<std::string> expected{
        "Batches 1 to 2 of 3",
        std::string(kMixHeader),
        "Urea                     37        37  Lbs",
        "Ammonium Sulfate        125       162  Lbs",
        "DAP 18-46-0             870      1032  Lbs",
        "Potash 0-0-60           333      1365  Lbs",
        "Dolomite Filler         635      2000  Lbs",
        "Batch                  2000            Lbs",
        "",
        "Batch 3 of 3",
        std::string(kMixHeader),
        "Urea                     19        19  Lbs",
        "Ammonium Sulfate         62        81  Lbs",
        "DAP 18-46-0             435       516  Lbs",
        "Potash 0-0-60           167       683  Lbs",
        "Dolomite Filler         317      1000  Lbs",
        "Batch                  1000            Lbs",
        "",
        "Batches                   3",
        "Order                  5000            Lbs",
    };
    EXPECT_EQ(sheet, expected);
}

// Rounding crumbs of a solve and amounts that round to nothing are no ingredients.
TEST(BuildMixSheet, MaterialsThatRoundToNothingGetNoLine) {
    // LIME at 1.1e-16 is a solve's crumb, and SAND at 0.0002 is 0.4 lbs of a ton, which rounds to
    // 0. Neither gets a line, and urea takes the whole 2000.
    lp::TMPS model = BuildModel({"N"}, {{"UREA", "Urea", "", 520, 600, 0, {{"N", 0.46}}},
                                        {"LIME", "Lime", "", 10, 20, 0, {}},
                                        {"SAND", "Sand", "", 10, 20, 0, {}}});
    SetSolution(model, {{"UREA", 1}, {"LIME", 1.1e-16}, {"SAND", 0.0002}, {"PRODUCT", 1}});
    const std::vector<std::string> sheet = *BuildMixSheet(model, kOneTon, kEnUs);
    EXPECT_EQ(sheet, Sheet({"Urea                   2000      2000  Lbs"}, "     2000",
                           "        1", "     2000"));
}

// Per acre the solver's levels are hundreds of pounds per acre; the sheet lists the batch by
// each material's share of the product.
TEST(BuildMixSheet, PerAcreBlendIsListedByShares) {
    // For each request the loop rebuilds the expected running reading from level / product × 2000.
    // It looks for that rounded number, printed 10 wide as the sheet does, in the next material
    // line. A material at level 0 has no line, so the line index advances only for positive
    // levels, and the Batch line must follow the last one.
    const struct {
        double n, p, k;
    } requests[] = {{120, 0, 0}, {120, 10, 10}, {150, 60, 90}, {40, 80, 200}};
    for (const auto& r : requests) {
        lp::TMPS model = testing::SolvedPerAcreBlend(r.n, r.p, r.k);
        const double product = model.GetProduct();
        ASSERT_GT(product, 1) << r.n << "-" << r.p << "-" << r.k;
        const std::vector<std::string> sheet = *BuildMixSheet(model, kOneTon, kEnUs);
        double loaded = 0;
        std::size_t line = 1;
        for (const char* key : {"UREA", "DAP", "POTASH"}) {
            ASSERT_TRUE(model.Seek(key));
            loaded += model.GetLevel() / product * 2000;
            if (model.GetLevel() > 0) {
                char scale[16];
                std::snprintf(scale, sizeof scale, "%10.0f", std::round(loaded));
                EXPECT_NE(sheet.at(line++).find(scale), std::string::npos)
                    << r.n << "-" << r.p << "-" << r.k << " " << key;
            }
        }
        EXPECT_EQ(sheet.at(line), "Batch                  2000            Lbs");
    }
}

TEST(BuildMixSheet, NothingWithoutASolution) {
    // The three ways to have no solution are a model never solved, a model with no materials even
    // with an iteration count, and a solved model whose Solved flag is cleared. Each gives no
    // sheet.
    lp::TMPS unsolved = BuildModel({"N"}, {{"UREA", "Urea", "", 520, 600, 0, {{"N", 0.46}}}});
    EXPECT_FALSE(BuildMixSheet(unsolved, kOneTon, kEnUs).has_value());

    lp::TMPS productOnly = BuildModel({"N"}, {});
    productOnly.Iteration = 3;
    EXPECT_FALSE(BuildMixSheet(productOnly, kOneTon, kEnUs).has_value());

    lp::TMPS failed = testing::SolvedExampleBlend();
    failed.Solved = false;
    EXPECT_FALSE(BuildMixSheet(failed, kOneTon, kEnUs).has_value());
}

TEST(BuildMixSheet, SolveFailedIsOneLine) {
    EXPECT_EQ(SolveFailedDocument(), std::vector<std::string>{"Solve Failed!"});
}

// The expected results of one ComputeBatches call: count, the equal or largest batch size, the
// extra left over, the acres text as shown, and the plan handed on to BuildMixSheet.
struct BatchCase {
    BatchRequest request;
    int count;
    double size;
    double extra;
    const char* acresShown;
    BatchPlan plan;
};

// Fills BatchRequest in its field order. By default the units are US, the blender holds 200 and
// the density is empty, which by TellsWhichLimitRules means no volume limit.
BatchRequest Order(const char* acres, int rate, int maxBatch, bool grade, bool equal,
                   bool metric = false, int maxVolume = 200, const char* density = "") {
    return {acres, rate, maxBatch, grade, equal, metric, maxVolume, density};
}

TEST(ComputeBatches, SplitsTheOrderIntoBatchesOfAtMostTheLargest) {
    // With the grade switch on, the acres text is read as tons and the order is tons × 2000, e.g.
    // 2.5 gives 5000 lbs. Off, the order is acres × rate, e.g. 10 × 516 = 5160. The count is the
    // order over the largest batch, rounded up: 5000 / 1500 gives 3.33 and so 4. Equal batches
    // share the order (5000 / 4 = 1250); otherwise the last batch takes the rest (5000 - 2 × 2000
    // = 1000). In these cases with more than one batch, extra is the order minus the whole largest
    // batches, as in 5000 - 3 × 1500 = 500.
    const BatchCase cases[] = {
        {Order("1", 516, 2000, true, true), 1, 2000, 0, "1.00000", {2000, 1, 2000, 2000, false}},
        {Order("2", 516, 2000, true, true), 2, 2000, 0, "2.00000", {4000, 2, 2000, 2000, false}},
        {Order("2.5", 516, 2000, true, true), 3, 5000.0 / 3, 1000, "2.50000",
         {5000, 3, 5000.0 / 3, 5000.0 / 3, false}},
        {Order("2.5", 516, 2000, true, false), 3, 2000, 1000, "2.50000",
         {5000, 3, 2000, 1000, false}},
        {Order("2.5", 516, 1500, true, true), 4, 1250, 500, "2.50000",
         {5000, 4, 1250, 1250, false}},
        {Order("10", 516, 2000, false, true), 3, 1720, 1160, "10.00000",
         {5160, 3, 1720, 1720, false}},
        {Order("10", 516, 2000, false, false), 3, 2000, 1160, "10.00000",
         {5160, 3, 2000, 1160, false}},
        {Order("0", 516, 2000, true, true), 1, 0, 0, "0.00000", {0, 1, 0, 0, false}},
        {Order(" 0.25 ", 516, 2000, true, true), 1, 500, 0, "0.25000", {500, 1, 500, 500, false}},
        // 2.2 x 2000 is a hair above 4400: still exactly two batches of 2200
        {Order("2.2", 516, 2200, true, true), 2, 2200, 0, "2.20000", {4400, 2, 2200, 2200, false}},
        // no count is too many to show
        {Order("25", 516, 2000, true, true), 25, 2000, 0, "25.00000",
         {50000, 25, 2000, 2000, false}},
        {Order("1234567.891", 516, 40000, true, false), 61729, 40000, 15782, "1.23457E+06",
         {2469135782, 61729, 40000, 15782, false}},
        {Order("1", 516, 1, true, true), 2000, 1, 0, "1.00000", {2000, 2000, 1, 1, false}},
        // metric: tonnes of 1000 kg, hectares at kilograms per hectare
        {Order("2.5", 516, 1500, true, true, true), 2, 1250, 1000, "2.50000",
         {2500, 2, 1250, 1250, true}},
        {Order("10", 578, 2000, false, true, true), 3, 5780.0 / 3, 1780, "10.00000",
         {5780, 3, 5780.0 / 3, 5780.0 / 3, true}},
        // the blender's volume at the blend's density is the second limit: 20 cubic feet of a
        // blend of 60 lb per cubic foot hold 1200 lbs
        {Order("2.5", 516, 2000, true, true, false, 20, "60"), 5, 1000, 200, "2.50000",
         {5000, 5, 1000, 1000, false}},
        {Order("2.5", 516, 2000, true, true, false, 200, "60"), 3, 5000.0 / 3, 1000, "2.50000",
         {5000, 3, 5000.0 / 3, 5000.0 / 3, false}},
    };
    for (const BatchCase& c : cases) {
        // In each case the count shown equals the count computed, and the rate and largest batch
        // are echoed back unchanged.
        const BatchResult result = ComputeBatches(c.request, kEnUs);
        const std::string label = c.request.AcresText + " max " + std::to_string(c.request.MaxBatch);
        EXPECT_EQ(result.BatchCount, c.count) << label;
        EXPECT_NEAR(result.BatchSize, c.size, 1e-4) << label;
        EXPECT_NEAR(result.ExtraSize, c.extra, 1e-4) << label;
        EXPECT_EQ(result.NumBatchesShown, c.count) << label;
        EXPECT_EQ(result.AcresText, c.acresShown) << label;
        EXPECT_EQ(result.Rate, c.request.Rate);
        EXPECT_EQ(result.MaxBatch, c.request.MaxBatch);
        EXPECT_NEAR(result.Plan.OrderWeight, c.plan.OrderWeight, 1e-4) << label;
        EXPECT_EQ(result.Plan.Count, c.plan.Count) << label;
        EXPECT_NEAR(result.Plan.BatchSize, c.plan.BatchSize, 1e-4) << label;
        EXPECT_NEAR(result.Plan.LastSize, c.plan.LastSize, 1e-4) << label;
        EXPECT_EQ(result.Plan.Metric, c.plan.Metric) << label;
    }
}

TEST(ComputeBatches, TellsWhichLimitRules) {
    // 20 cubic feet at 60 lb each hold 1200 lbs, below the 2000 by weight, so the volume rules.
    // 200 cubic feet hold 12000, so the weight of 2000 rules. With no density the volume is not
    // used at all.
    const BatchResult byVolume = ComputeBatches(Order("2.5", 516, 2000, true, true, false, 20, "60"), kEnUs);
    EXPECT_TRUE(byVolume.VolumeLimits);
    EXPECT_DOUBLE_EQ(byVolume.LargestBatch, 1200);
    const BatchResult byWeight = ComputeBatches(Order("2.5", 516, 2000, true, true, false, 200, "60"), kEnUs);
    EXPECT_FALSE(byWeight.VolumeLimits);
    EXPECT_DOUBLE_EQ(byWeight.LargestBatch, 2000);
    const BatchResult noDensity = ComputeBatches(Order("2.5", 516, 2000, true, true, false, 1, ""), kEnUs);
    EXPECT_FALSE(noDensity.VolumeLimits);
}

TEST(ComputeBatches, ReadsTheRegionalDecimalSeparator) {
    // Under German settings "3,5" tons gives 7000 lbs, and "62,5" times a volume of 100 gives
    // 6250, above the 2000 by weight. So the weight rules: 7000 / 2000 rounds up to 4 batches of
    // 1750. The acres are shown back with a comma.
    const BatchResult result =
        ComputeBatches(Order("3,5", 516, 2000, true, true, false, 100, "62,5"), kDeDe);
    EXPECT_EQ(result.BatchCount, 4);
    EXPECT_DOUBLE_EQ(result.BatchSize, 1750);
    EXPECT_EQ(result.AcresText, "3,50000");
}

// Turning the Metric switch writes the same order and the same blender in the other units: a
// figure only relabelled would make a 1500 lb blender take 1500 kg.
TEST(BatchRequestInUnits, TheSameOrderAndBlenderInTheOtherUnits) {
    // Each figure is converted, not relabelled. 2.5 tons give 2.26796 tonnes and 1500 lbs give 680
    // kg. 200 cubic feet give 5.66 cubic metres, shown as 6, and 61.8 lb per cubic foot give 989.9
    // kg per cubic metre. With the dry switch off, volume and density are in gallons. Text that
    // cannot be read stays as typed, and a request already in the chosen units is returned as
    // typed. The rate is left unchanged in every case.
    const struct {
        const char* name;
        BatchRequest typed;
        bool metric;
        bool dry;
        const RegionalSettings* settings;
        const char* acres;
        int maxBatch;
        int maxVolume;
        const char* density;
    } cases[] = {
        {"tons to tonnes", Order("2.5", 516, 1500, true, true, false, 200, "61.8"), true, true,
         &kEnUs, "2.26796", 680, 6, "989.9"},
        {"acres to hectares", Order("40", 516, 2000, false, true, false, 200, ""), true, true,
         &kEnUs, "16.18740", 907, 6, ""},
        {"gallons to cubic metres", Order("1", 516, 2000, true, true, false, 1000, "10"), true,
         false, &kEnUs, "0.90719", 907, 4, "1198.3"},
        {"tonnes to tons", Order("2.26796", 516, 680, true, true, true, 6, "989.9"), false, true,
         &kEnUs, "2.50000", 1499, 212, "61.8"},
        {"hectares to acres", Order("16.18743", 516, 907, false, true, true, 6, ""), false, true,
         &kEnUs, "40.00000", 2000, 212, ""},
        {"decimal comma", Order("2,5", 516, 1500, true, true, false, 200, "61,8"), true, true,
         &kDeDe, "2,26796", 680, 6, "989,9"},
        {"unreadable figures stay", Order("abc", 516, 1, true, true, false, 1, "x"), true, true,
         &kEnUs, "abc", 1, 1, "x"},
        {"no change of units", Order("2.5", 516, 1500, true, true, true, 200, "61.8"), true,
         true, &kEnUs, "2.5", 1500, 200, "61.8"},
    };
    for (const auto& c : cases) {
        const BatchRequest shown = BatchRequestInUnits(c.typed, c.metric, c.dry, *c.settings);
        EXPECT_EQ(shown.Metric, c.metric) << c.name;
        EXPECT_EQ(shown.AcresText, c.acres) << c.name;
        EXPECT_EQ(shown.MaxBatch, c.maxBatch) << c.name;
        EXPECT_EQ(shown.MaxVolume, c.maxVolume) << c.name;
        EXPECT_EQ(shown.DensityText, c.density) << c.name;
        EXPECT_EQ(shown.Rate, c.typed.Rate) << c.name;
    }
}

TEST(ComputeBatches, BadInputIsRefusedWithAMessage) {
    const struct {
        BatchRequest request;
        const char* message;
    } cases[] = {
        {Order("abc", 516, 2000, true, true), "'abc' is not a valid floating point value"},
        {Order("", 516, 2000, true, true), "'' is not a valid floating point value"},
        {Order("1.5.2", 516, 2000, true, true), "'1.5.2' is not a valid floating point value"},
        {Order("-2", 516, 2000, true, true), "The order size can not be negative: '-2'"},
        {Order("1", -5, 2000, false, true), "The rate can not be negative: -5"},
        {Order("1", 516, 0, true, true), "The maximum batch must be at least 1: 0"},
        {Order("1", 516, 2000, true, true, false, 0, "60"),
         "The blender volume must be at least 1: 0"},
        {Order("1", 516, 2000, true, true, false, 200, "x"),
         "'x' is not a valid floating point value"},
        {Order("1", 516, 2000, true, true, false, 200, "0"),
         "The bulk density must be above 0: '0'"},
        // an order whose weight is no number, or more than a billion tons
        {Order("1e308", 516, 1, true, true),
         "The order is too large: at most 1,000,000,000 tons can be printed"},
        {Order("1e300", 516, 40000, true, true, true),
         "The order is too large: at most 1,000,000,000 tonnes can be printed"},
    };
    for (const auto& c : cases) {
        // Bad input must throw DocumentInputError with exactly this text; a call that returns
        // marks the case as failed through ADD_FAILURE.
        try {
            ComputeBatches(c.request, kEnUs);
            ADD_FAILURE() << "accepted " << c.request.AcresText;
        } catch (const DocumentInputError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(BatchPanel, UnitLabelsFollowTheDryAndMetricSwitches) {
    // The start labels differ from those after either switch only in the density label, "LB/CF"
    // against "Lbs/CF.". With metric on, the dry switch changes nothing. With it off, dry picks
    // cubic feet and wet picks gallons.
    const struct {
        BatchPanelLabels labels;
        const char* density;
        const char* maxWeight;
        const char* maxVolume;
    } cases[] = {
        {StartBatchPanelLabels(), "LB/CF", "Max Lbs.", "Max CF."},
        {BatchPanelLabelsAfterDrySwitch(true, false), "Lbs/CF.", "Max Lbs.", "Max CF."},
        {BatchPanelLabelsAfterDrySwitch(false, false), "Lbs/Gal.", "Max Lbs.", "Max Gal"},
        {BatchPanelLabelsAfterDrySwitch(false, true), "Kg./CM.", "Max Kgs.", "Max CM."},
        {BatchPanelLabelsAfterDrySwitch(true, true), "Kg./CM.", "Max Kgs.", "Max CM."},
        {BatchPanelLabelsAfterMetricSwitch(true), "Kg./CM.", "Max Kgs.", "Max CM."},
        {BatchPanelLabelsAfterMetricSwitch(false), "Lbs/CF.", "Max Lbs.", "Max CF."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.labels.DensityLabel, c.density);
        EXPECT_EQ(c.labels.MaxLbsLabel, c.maxWeight);
        EXPECT_EQ(c.labels.MaxCFLabel, c.maxVolume);
    }
    // The equal-batches mark shows "=" when on and "<>" when off.
    EXPECT_EQ(EqualLabelText(true), "=");
    EXPECT_EQ(EqualLabelText(false), "<>");
}

}  // namespace
}  // namespace mixtal::documents

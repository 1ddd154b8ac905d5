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

const RegionalSettings kEnUs = EnUsRegionalSettings();
const RegionalSettings kDeDe = DeDeRegionalSettings();

const std::string kTotal2000 = "Total           2000         Lbs";

lp::TMPS OneMaterial(const std::string& name, double level, double product = 1) {
    lp::TMPS model = BuildModel({"N"}, {{"MAT", name, "", 300, 350, 0, {{"N", 0.2}}}});
    SetSolution(model, {{"MAT", level}, {"PRODUCT", product}});
    return model;
}

TEST(BuildMixSheet, MaterialLinesAlignWithTheHeader) {
    const struct {
        const char* name;
        double level;
        bool metric;
        const char* line;
    } cases[] = {
        {"Urea", 0.25, false, "Urea             500         Lbs"},
        {"DAP 18-46-0", 0.434782609, false, "DAP 18-46-0      870         Lbs"},
        {"Urea", 0.01874, false, "Urea              37         Lbs"},
        {"Urea", 10, false, "Urea           20000         Lbs"},
        // a longer name pushes amount and unit to the right by the excess
        {"Ammonium Sulfate", 0.0625, false, "Ammonium Sulfate  125         Lbs"},
        {"Ammonium Nitrate 34", 0.1, false, "Ammonium Nitrate 34  200         Lbs"},
        // more than six integer digits: exponent form
        {"Urea", 1000, false, "Urea           2E+06         Lbs"},
        {"Urea", 0.25, true, "Urea             500         Kgm"},
        {"Общий", 0.25, false, "Общий            500         Lbs"},
    };
    for (const auto& c : cases) {
        lp::TMPS model = OneMaterial(c.name, c.level);
        model.SetMetric(c.metric);
        const auto sheet = BuildMixSheet(model, kEnUs);
        ASSERT_TRUE(sheet.has_value());
        // the total's unit stays "Lbs" in metric mode
        EXPECT_EQ(*sheet, (std::vector<std::string>{std::string(kMixHeader), c.line, kTotal2000}))
            << c.name << " " << c.level;
    }
}

TEST(BuildMixSheet, HeaderAndTotalAreThirtyTwoWide) {
    EXPECT_EQ(kMixHeader.size(), 32u);
    EXPECT_EQ(kTotal2000.size(), 32u);
}

TEST(BuildMixSheet, MaterialsWithoutALevelGetNoLine) {
    lp::TMPS model = BuildModel({"N"}, {{"UREA", "Urea", "", 520, 600, 0, {{"N", 0.46}}},
                                        {"SAND", "Sand", "", 10, 20, 0, {}}});
    SetSolution(model, {{"UREA", 0}, {"SAND", -1e-12}, {"PRODUCT", 1}});
    EXPECT_EQ(*BuildMixSheet(model, kEnUs),
              (std::vector<std::string>{std::string(kMixHeader), kTotal2000}));
}

TEST(BuildMixSheet, TotalIsOneUnitOfProductInTheScaleOfTheLastMaterial) {
    // the last material's scale counts whatever its level
    lp::TMPS model = BuildModel({"N"}, {{"UREA", "Urea", "", 520, 600, 0, {{"N", 0.46}}},
                                        {"SAND", "Sand", "", 10, 20, 0, {}}});
    SetSolution(model, {{"UREA", 0.5}, {"SAND", 0}, {"PRODUCT", 1}});
    ASSERT_TRUE(model.Seek("SAND"));
    model.SetScale(100);
    EXPECT_EQ(BuildMixSheet(model, kEnUs)->back(), "Total            100         Lbs");

    // no positive PRODUCT level: Product counts as 2000
    lp::TMPS empty = OneMaterial("Urea", 0.5, 0);
    EXPECT_EQ(BuildMixSheet(empty, kEnUs)->back(), "Total          4E+06         Lbs");
}

// Per acre the solver's levels are hundreds of pounds per acre; the sheet still lists one ton of
// the blend, each material by its share of the product.
TEST(BuildMixSheet, PerAcreBlendIsListedPerTon) {
    const struct {
        double n, p, k;
    } requests[] = {{120, 0, 0}, {120, 10, 10}, {150, 60, 90}, {40, 80, 200}};
    for (const auto& r : requests) {
        lp::TMPS model = testing::SolvedPerAcreBlend(r.n, r.p, r.k);
        const double product = model.GetProduct();
        ASSERT_GT(product, 1) << r.n << "-" << r.p << "-" << r.k;
        std::vector<std::string> expected{std::string(kMixHeader)};
        double pounds = 0;
        for (const char* key : {"UREA", "DAP", "POTASH"}) {
            ASSERT_TRUE(model.Seek(key));
            if (model.GetLevel() > 0) {
                const double amount = std::round(model.GetLevel() / product * 2000);
                pounds += amount;
                char line[64];
                std::snprintf(line, sizeof line, "%-15s%5.0f         Lbs", model.GetName().c_str(),
                              amount);
                expected.emplace_back(line);
            }
        }
        expected.push_back(kTotal2000);
        EXPECT_EQ(*BuildMixSheet(model, kEnUs), expected) << r.n << "-" << r.p << "-" << r.k;
        EXPECT_NEAR(pounds, 2000, 2) << r.n << "-" << r.p << "-" << r.k;
    }
}

TEST(BuildMixSheet, NothingWithoutASolution) {
    lp::TMPS unsolved = BuildModel({"N"}, {{"UREA", "Urea", "", 520, 600, 0, {{"N", 0.46}}}});
    EXPECT_FALSE(BuildMixSheet(unsolved, kEnUs).has_value());

    lp::TMPS productOnly = BuildModel({"N"}, {});
    productOnly.Iteration = 3;
    EXPECT_FALSE(BuildMixSheet(productOnly, kEnUs).has_value());
}

TEST(BuildMixSheet, SolveFailedIsOneLine) {
    EXPECT_EQ(SolveFailedDocument(), std::vector<std::string>{"Solve Failed!"});
}

struct BatchCase {
    const char* acres;
    int rate;
    int maxBatch;
    bool grade;
    bool equal;
    int count;
    double size;
    double extra;
    int shown;
    const char* acresShown;
};

TEST(ComputeBatches, SplitsTheOrderIntoBatchesOfAtMostTheMaximum) {
    const BatchCase cases[] = {
        {"1", 516, 2000, true, true, 1, 2000, 0, 1, "1.00000"},
        {"2", 516, 2000, true, true, 2, 2000, 0, 2, "2.00000"},
        {"2.5", 516, 2000, true, true, 3, 5000.0 / 3, 1000, 3, "2.50000"},
        {"2.5", 516, 2000, true, false, 3, 2000, 1000, 3, "2.50000"},
        {"10", 516, 2000, false, true, 3, 1720, 1160, 3, "10.00000"},
        {"10", 516, 2000, false, false, 3, 2000, 1160, 3, "10.00000"},
        {"0", 516, 2000, true, true, 1, 0, 0, 1, "0.00000"},
        {" 0.25 ", 516, 2000, true, true, 1, 500, 0, 1, "0.25000"},
        // 2.2 x 2000 is a hair above 4400: still exactly two batches of 2200
        {"2.2", 516, 2200, true, true, 2, 2200, 0, 2, "2.20000"},
        {"2.2", 516, 2200, true, false, 2, 2200, 0, 2, "2.20000"},
        // more than the spin box shows: the true count is kept
        {"30", 516, 2000, true, true, 30, 2000, 0, 20, "30.00000"},
        {"1234567.891", 516, 40000, true, false, 61729, 40000, 15782, 20, "1.23457E+06"},
        {"1", 0, 2000, false, true, 1, 0, 0, 1, "1.00000"},
        {"1", 516, 1, true, true, 2000, 1, 0, 20, "1.00000"},
    };
    for (const BatchCase& c : cases) {
        const BatchResult result =
            ComputeBatches({c.acres, c.rate, c.maxBatch, c.grade, c.equal}, kEnUs);
        EXPECT_EQ(result.BatchCount, c.count) << c.acres;
        EXPECT_NEAR(result.BatchSize, c.size, 1e-4) << c.acres;
        EXPECT_NEAR(result.ExtraSize, c.extra, 1e-4) << c.acres;
        EXPECT_EQ(result.NumBatchesShown, c.shown) << c.acres;
        EXPECT_EQ(result.AcresText, c.acresShown) << c.acres;
        EXPECT_EQ(result.Rate, c.rate);
        EXPECT_EQ(result.MaxBatch, c.maxBatch);
    }
}

TEST(ComputeBatches, ReadsTheRegionalDecimalSeparator) {
    const BatchResult result = ComputeBatches({"3,5", 516, 2000, true, true}, kDeDe);
    EXPECT_EQ(result.BatchCount, 4);
    EXPECT_DOUBLE_EQ(result.BatchSize, 1750);
    EXPECT_EQ(result.AcresText, "3,50000");
}

TEST(ComputeBatches, BadInputIsRefusedWithAMessage) {
    const struct {
        BatchRequest request;
        const char* message;
    } cases[] = {
        {{"abc", 516, 2000, true, true}, "'abc' is not a valid floating point value"},
        {{"", 516, 2000, true, true}, "'' is not a valid floating point value"},
        {{"1.5.2", 516, 2000, true, true}, "'1.5.2' is not a valid floating point value"},
        {{"-2", 516, 2000, true, true}, "The order size can not be negative: '-2'"},
        {{"1", -5, 2000, false, true}, "The rate can not be negative: -5"},
        {{"1", 516, 0, true, true}, "The maximum batch must be at least 1: 0"},
        {{"1e300", 516, 1, true, true},
         "The order of 2E+303 needs more batches than can be counted"},
    };
    for (const auto& c : cases) {
        try {
            ComputeBatches(c.request, kEnUs);
            ADD_FAILURE() << "accepted " << c.request.AcresText;
        } catch (const DocumentInputError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(BatchPanel, UnitLabelsFollowTheDryAndMetricSwitches) {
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
    EXPECT_EQ(EqualLabelText(true), "=");
    EXPECT_EQ(EqualLabelText(false), "<>");
}

}  // namespace
}  // namespace mixtal::documents

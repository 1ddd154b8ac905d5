// SPDX-License-Identifier: Apache-2.0
#include "documents/DocumentData.h"

#include <gtest/gtest.h>

#include "BlendFixture.h"
#include "documents/FileCopy.h"
#include "lp/LpErrors.h"

namespace mixtal::documents {
namespace {

// UnitFactor converts an amount from one unit to another through each unit's weight in pounds: 3
// Ton (2000 lb each) is 3 × 2000 / 1 = 6000 Lbs, and 300 Lbs is 300 × 1 / 2000 = 0.15 Ton. A unit
// with no row, or with a weight of 0, gives no value instead of a division.
TEST(DocumentData, UnitWeightsServeTheUnitConversion) {
    const UnitWeightLookup lbs =
        UnitWeights({{0, "Ton", "Short Ton", 2000}, {1, "Lbs", "Pound", 1}, {5, "Bag", "Bag", 0}});
    EXPECT_EQ(UnitFactor(0, 1, 3, lbs), 6000);
    EXPECT_EQ(UnitFactor(1, 0, 300, lbs), 0.15);
    EXPECT_FALSE(UnitFactor(0, 7, 1, lbs).has_value());  // no Units row
    EXPECT_FALSE(UnitFactor(5, 0, 1, lbs).has_value());  // no weight
}

TEST(DocumentData, RowsAreFoundByTheirKeys) {
    const DocumentData data = testing::ExampleDocumentData();
    ASSERT_NE(FindUnit(data.Units, 11), nullptr);
    EXPECT_EQ(FindUnit(data.Units, 11)->Unit, "Kg");
    EXPECT_EQ(FindUnit(data.Units, 2), nullptr);
    ASSERT_NE(FindSources(data.Sources, "DAP"), nullptr);
    EXPECT_EQ(FindSources(data.Sources, "dap"), nullptr);  // item codes compare exactly

    // The list is out of order and has one French row. Only the EN rows are expected back, ordered
    // by their leading number: N (1), AMMN (1), P (2), K (3), with N kept ahead of AMMN as in the
    // list.
    std::vector<TagRow> rows{{3, "EN", "K", "", "", 0, true, false},
                             {1, "FR", "N", "", "", 0, true, false},
                             {1, "EN", "N", "", "", 0, true, false},
                             {2, "EN", "P", "", "", 0, true, false},
                             {1, "EN", "AMMN", "", "", 0, true, true}};
    std::vector<std::string> codes;
    for (const TagRow* row : TagRowsOfLanguage(rows, "EN")) {
        codes.push_back(row->Code);
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"N", "AMMN", "P", "K"}));
}

// The model has a restriction and a material but no PRODUCT column, and N and Iteration are set by
// hand so that it looks solved. Building then throws ItemNotFound rather than returning no
// documents.
TEST(DocumentData, AModelWithoutProductIsReportedNotShown) {
    lp::TMPS model;
    model.SetLengths(1, 1);
    model.InitLP();
    model.AddData(true, "001", "N", "N", 0, 0, "G");
    model.AddData(false, "001", "UREA", "Urea", 0, 0, "");
    model.N = 1;
    model.Iteration = 1;
    EXPECT_THROW(BuildDocuments(model, testing::ExampleDocumentData(), {}, EnUsRegionalSettings()),
                 lp::ItemNotFound);
}

}  // namespace
}  // namespace mixtal::documents

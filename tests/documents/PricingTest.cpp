// SPDX-License-Identifier: Apache-2.0
#include "documents/Pricing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mixtal::documents {
namespace {

// Checks the pricing rules behind item prices. MarginPrice divides cost plus a per-ton addition by
// one minus the margin percentage, rounds half to even, and reports failures through a
// PriceStatus. PriceBoxText takes the same inputs as box text and returns either price text or a
// message. Further tables cover the five Margin All levels, unit conversion through a
// pounds-weight lookup, estimated costs from nutrient percentages and tag relative values, and
// case-insensitive catalogue matching. The namespace-scope constants and helpers are read-only and
// shared by the tests.
const RegionalSettings kEnUs = EnUsRegionalSettings();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- MarginPrice --------------------------------------------------------------------------------

struct MarginCase {
    const char* name;
    int places;
    double perTon;
    double margin;
    double cost;
    // status is the expected PriceStatus; price is compared only when status is Ok, so the 0 in
    // failing rows is never checked.
    PriceStatus status;
    double price;
};

TEST(MarginPrice, Table) {
    // Worked rows: (100 + 5) / (1 - 0.25) = 140; (-200 + 50) / 0.8 = -187.5; 200 / 0.7 = 285.714
    // gives 286 at 0 places. A margin of 100 or more is refused even with zero cost, where the
    // division would be 0/0. A result that overflows, such as 1e307 / 0.01, is reported as
    // NotANumber, like NaN or infinite inputs.
    const MarginCase cases[] = {
        {"published example", 2, 0, 20, 200, PriceStatus::Ok, 250},
        {"per-ton addition before the margin", 2, 5, 25, 100, PriceStatus::Ok, 140},
        {"margin 0", 2, 0, 0, 123.456, PriceStatus::Ok, 123.46},
        {"negative margin", 2, 0, -25, 100, PriceStatus::Ok, 80},
        {"negative cost", 2, 0, 20, -200, PriceStatus::Ok, -250},
        {"negative cost, addition", 2, 50, 20, -200, PriceStatus::Ok, -187.5},
        {"0 places", 0, 0, 30, 200, PriceStatus::Ok, 286},
        {"20 places", 20, 0, 0, 0.1, PriceStatus::Ok, 0.1},
        {"typed margin close to 100", 2, 0, 99.9, 1, PriceStatus::Ok, 1000},
        {"huge price is left whole", 2, 0, 0, 1e17, PriceStatus::Ok, 1e17},
        {"places above 20", 21, 0, 20, 200, PriceStatus::InvalidPlaces, 0},
        {"negative places", -1, 0, 20, 200, PriceStatus::InvalidPlaces, 0},
        {"margin 100", 2, 0, 100, 200, PriceStatus::MarginTooHigh, 0},
        {"margin above 100", 2, 0, 150, 200, PriceStatus::MarginTooHigh, 0},
        {"margin 100, zero cost", 2, 0, 100, 0, PriceStatus::MarginTooHigh, 0},
        {"cost not a number", 2, 0, 20, kNaN, PriceStatus::NotANumber, 0},
        {"infinite addition", 2, kInf, 20, 200, PriceStatus::NotANumber, 0},
        {"margin not a number", 2, 0, kNaN, 200, PriceStatus::NotANumber, 0},
        {"price overflows", 2, 0, 99, 1e307, PriceStatus::NotANumber, 0},
    };
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PriceResult result = MarginPrice(c.places, c.perTon, c.margin, c.cost);
        EXPECT_EQ(result.status, c.status);
        // Ok() must agree with the status field, so it is checked on every row, not only on the Ok
        // ones.
        EXPECT_EQ(result.Ok(), c.status == PriceStatus::Ok);
        if (result.Ok()) {
            EXPECT_EQ(result.price, c.price);
        }
    }
}

// Rounding works on the decimal value, not the stored binary one. 2.675 sits just below the half
// in binary, yet it rounds up to 2.68 because 7 is odd. 1.005 goes down to 1.00 because 0 is even.
// 100.10 / 0.8 = 125.125 is an exact half and goes to 125.12.
TEST(MarginPrice, HalvesGoToTheEvenNeighbour) {
    const MarginCase cases[] = {
        {"exact binary half", 2, 0, 0, 0.125, PriceStatus::Ok, 0.12},
        {"half with odd digit", 2, 0, 0, 0.135, PriceStatus::Ok, 0.14},
        {"2.675 is a decimal half", 2, 0, 0, 2.675, PriceStatus::Ok, 2.68},
        {"1.005 is a decimal half", 2, 0, 0, 1.005, PriceStatus::Ok, 1.00},
        {"0.30 / 0.8 = 0.375", 2, 0, 20, 0.30, PriceStatus::Ok, 0.38},
        {"100.10 / 0.8 = 125.125", 2, 0, 20, 100.10, PriceStatus::Ok, 125.12},
        {"negative half", 2, 0, 0, -0.125, PriceStatus::Ok, -0.12},
        {"whole places: 2.5", 0, 0, 0, 2.5, PriceStatus::Ok, 2},
        {"whole places: 3.5", 0, 0, 0, 3.5, PriceStatus::Ok, 4},
        {"whole places: 0.5", 0, 0, 0, 0.5, PriceStatus::Ok, 0},
        {"half of the first place", 2, 0, 0, 0.005, PriceStatus::Ok, 0},
        {"half a cent with carry", 2, 0, 0, 9.995, PriceStatus::Ok, 10},
        {"just above a half", 2, 0, 0, 0.12500001, PriceStatus::Ok, 0.13},
        {"just below a half", 2, 0, 0, 0.12499999, PriceStatus::Ok, 0.12},
    };
    for (const MarginCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PriceResult result = MarginPrice(c.places, c.perTon, c.margin, c.cost);
        ASSERT_TRUE(result.Ok());
        EXPECT_EQ(result.price, c.price);
    }
}

// -0.004 rounds to zero at two places. The sign bit is checked separately because EXPECT_EQ treats
// -0.0 and 0 as equal.
TEST(MarginPrice, TinyNegativePriceIsPlainZero) {
    const PriceResult result = MarginPrice(2, 0, 0, -0.004);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.price, 0);
    EXPECT_FALSE(std::signbit(result.price));
}

// RoundHalfEven throws for places outside 0 to 20, whereas MarginPrice reports the same case as
// InvalidPlaces; NaN is returned unchanged instead of throwing.
TEST(RoundHalfEven, PlacesOutsideTheirRangeThrow) {
    EXPECT_THROW(RoundHalfEven(1, -1), std::out_of_range);
    EXPECT_THROW(RoundHalfEven(1, 21), std::out_of_range);
    EXPECT_TRUE(std::isnan(RoundHalfEven(kNaN, 2)));
}

// Ok maps to an empty message. Only the InvalidPlaces wording is fixed; the other two messages
// need only be non-empty.
TEST(PriceStatusMessage, SaysWhyThereIsNoPrice) {
    EXPECT_EQ(PriceStatusMessage(PriceStatus::InvalidPlaces), "Invalid argument");
    EXPECT_EQ(PriceStatusMessage(PriceStatus::Ok), "");
    EXPECT_NE(PriceStatusMessage(PriceStatus::MarginTooHigh), "");
    EXPECT_NE(PriceStatusMessage(PriceStatus::NotANumber), "");
}

// ---- Margin All ---------------------------------------------------------------------------------

TEST(MarginAll, FivePriceLevelsOfACostOf200) {
    // Each level is 200 divided by 0.80, 0.75, 0.70, 0.65 and 0.60 in turn, rounded to two places;
    // for example, 200 / 0.65 = 307.6923 gives 307.69.
    const std::array<double, 5> expected{250.00, 266.67, 285.71, 307.69, 333.33};
    const std::array<PriceResult, 5> prices = MarginAllPrices(200);
    for (std::size_t level = 0; level < prices.size(); ++level) {
        SCOPED_TRACE(level + 1);
        ASSERT_TRUE(prices[level].Ok());
        EXPECT_EQ(prices[level].price, expected[level]);
    }
}

TEST(MarginAll, OnlyTypeFIsRepriced) {
    EXPECT_TRUE(IsRepricedByMarginAll("F"));
    // The type must be exactly F: lower case, padding, an empty string and longer codes are all
    // rejected.
    for (const char* type : {"f", "C", "", "FF", " F"}) {
        EXPECT_FALSE(IsRepricedByMarginAll(type)) << '"' << type << '"';
    }
}

TEST(MarginAll, Message) {
    EXPECT_EQ(MarginAllMessage(12), "12 Item Prices Updated");
    EXPECT_EQ(MarginAllMessage(0), "0 Item Prices Updated");
}

// ---- Price box ----------------------------------------------------------------------------------

TEST(PriceBoxText, Table) {
    struct Case {
        const char* name;
        RegionalSettings settings;
        const char* cost;
        const char* perTon;
        int margin;
        int places;
        std::optional<std::string> text;
        std::string message;
    };
    // The regional row shows parsing and rounding together: 200,5 reads as 200.5, and 200.5 / 0.8
    // = 250.625, an exact half that goes to the even 250.62. An empty addition box is an error
    // rather than zero, and its message quotes it as ''. Bad places and margins report the
    // PriceStatusMessage text.
    const Case cases[] = {
        {"default boxes", kEnUs, "200", "0.0", 20, 2, "250.00", ""},
        {"per-ton addition", kEnUs, "100", "5", 25, 2, "140.00", ""},
        {"no decimals", kEnUs, "200", "0", 20, 0, "250", ""},
        {"six significant digits", kEnUs, "1234567", "0", 0, 2, "1.23457E+06", ""},
        {"regional separator", DeDeRegionalSettings(), "200,5", "0", 20, 2, "250,62", ""},
        {"cost not a number", kEnUs, "abc", "0", 20, 2, std::nullopt,
         "'abc' is not a valid floating point value"},
        {"addition not a number", kEnUs, "200", "", 20, 2, std::nullopt,
         "'' is not a valid floating point value"},
        {"places above 20", kEnUs, "200", "0", 20, 21, std::nullopt, "Invalid argument"},
        {"margin 100", kEnUs, "200", "0", 100, 2, std::nullopt,
         PriceStatusMessage(PriceStatus::MarginTooHigh)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PriceBoxUpdate update =
            PriceBoxText(c.cost, c.perTon, c.margin, c.places, c.settings);
        EXPECT_EQ(update.priceText, c.text);
        EXPECT_EQ(update.message, c.message);
    }
}

// ---- Units of measure ---------------------------------------------------------------------------

// Units rows: 0 ton (2000 lb), 1 pound, 2 a bag of 50 lb, 3 a unit with weight 0, 4 negative.
const std::map<int, double> kUnitWeights{{0, 2000}, {1, 1}, {2, 50}, {3, 0}, {4, -1}};

// Weight lookup passed to the unit functions. A unit without a row gives std::nullopt, while rows
// 3 and 4 return their zero and negative weights, so the functions under test must reject those
// themselves.
std::optional<double> WeightOf(int unit) {
    const auto it = kUnitWeights.find(unit);
    if (it == kUnitWeights.end()) {
        return std::nullopt;
    }
    return it->second;
}

TEST(UnitFactor, ByWeightsAndByUnitNumbers) {
    struct Case {
        int from;
        int to;
        double x;
        std::optional<double> result;
    };
    // The result is x times the source weight over the target weight. Three tons to pounds is 3 ×
    // 2000 / 1 = 6000. A cost of 300 from unit 1 into unit 0 is 300 × 1 / 2000 = 0.15. A missing,
    // zero or negative weight on either side gives std::nullopt.
    const Case cases[] = {
        {0, 1, 3, 6000},                                   // three tons are 6000 pounds
        {1, 0, 6000, 3},         {1, 0, 300, 0.15},        // 300 per ton is 0.15 per pound
        {2, 0, 40, 1},                                     // 40 bags of 50 lb are one ton
        {1, 1, 7.5, 7.5},        {1, 3, 5, std::nullopt},  // target weight 0
        {3, 1, 5, std::nullopt},                           // source weight 0
        {4, 1, 5, std::nullopt},                           // negative weight
        {9, 1, 5, std::nullopt},                           // no Units row
        {1, 9, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        EXPECT_EQ(UnitFactor(c.from, c.to, c.x, WeightOf), c.result);
    }
    // This form takes numbers instead of unit numbers and a lookup; an infinite or NaN argument
    // gives no result.
    EXPECT_FALSE(UnitFactor(kInf, 1, 1).has_value());
    EXPECT_FALSE(UnitFactor(1, kNaN, 1).has_value());
}

TEST(ChangeItemUnit, TonToPoundAndBack) {
    // The fields are FUSUOM, FUSMixUOM, InvoiceUOM, FUSCost and Price1, in that order.
    const ItemUnitFields perTon{0, 0, 0, 300, 375};
    // Moving from tons to pounds sets all three unit fields to the new unit and divides cost and
    // Price1 by 2000: 300 becomes 0.15 and 375 becomes 0.1875. Converting back must restore the
    // original values.
    const UnitChange toPound = ChangeItemUnit(perTon, 1, WeightOf);
    ASSERT_TRUE(toPound.item.has_value()) << toPound.message;
    EXPECT_EQ(toPound.item->FUSUOM, 1);
    EXPECT_EQ(toPound.item->FUSMixUOM, 1);
    EXPECT_EQ(toPound.item->InvoiceUOM, 1);
    EXPECT_DOUBLE_EQ(toPound.item->FUSCost, 0.15);
    EXPECT_DOUBLE_EQ(toPound.item->Price1, 0.1875);

    const UnitChange back = ChangeItemUnit(*toPound.item, 0, WeightOf);
    ASSERT_TRUE(back.item.has_value());
    EXPECT_DOUBLE_EQ(back.item->FUSCost, 300);
    EXPECT_DOUBLE_EQ(back.item->Price1, 375);
    EXPECT_EQ(back.item->FUSUOM, 0);
}

TEST(ChangeItemUnit, UnitWithoutWeightIsRefused) {
    struct Case {
        int oldUnit;
        int newUnit;
        const char* message;
    };
    // The message names whichever unit lacks a usable weight, new or old. No item is returned, so
    // the caller keeps the old fields unchanged.
    const Case cases[] = {
        {0, 9, "Unit 9 has no weight in pounds: the blend unit was not changed"},
        {0, 3, "Unit 3 has no weight in pounds: the blend unit was not changed"},
        {3, 1, "Unit 3 has no weight in pounds: the blend unit was not changed"},
        {9, 1, "Unit 9 has no weight in pounds: the blend unit was not changed"},
    };
    for (const Case& c : cases) {
        const ItemUnitFields item{c.oldUnit, c.oldUnit, c.oldUnit, 300, 375};
        const UnitChange change = ChangeItemUnit(item, c.newUnit, WeightOf);
        EXPECT_FALSE(change.item.has_value());
        EXPECT_EQ(change.message, c.message);
    }
}

// ---- Estimate costs -----------------------------------------------------------------------------

std::size_t FieldIndex(std::string_view field) {
    // Linear search over the field names. An unknown name fails the test and falls back to index
    // 0, so the analysis still builds but writes into the first field.
    for (std::size_t i = 0; i < kEstimateNutrientFields.size(); ++i) {
        if (kEstimateNutrientFields[i] == field) {
            return i;
        }
    }
    ADD_FAILURE() << "no estimate field " << field;
    return 0;
}

EstimateAnalysis Analysis(std::initializer_list<std::pair<std::string_view, double>> percents) {
    // Value-initialised, so every field not listed stays at zero percent; a field listed twice
    // keeps the later percent.
    EstimateAnalysis analysis{};
    for (const auto& [field, percent] : percents) {
        analysis[FieldIndex(field)] = percent;
    }
    return analysis;
}

// Tag codes are spelled as the analyses are ("AmmN", "Cl", "Ca"), the MyFert fields in capitals.
const std::vector<TagRelativeValue> kTags{
    {"N", 1000}, {"AmmN", 10}, {"P", 1200},  {"K", 700}, {"S", 200},
    {"Cl", 50},  {"Ca", 100},  {"K", 99999},  // a second row for a code: the first one counts
};

TEST(EstimateCost, Table) {
    struct Case {
        const char* name;
        EstimateAnalysis analysis;
        std::vector<TagRelativeValue> tags;
        double estimate;
    };
    // Each field adds percent × relative value / 100, with tag codes matched regardless of case:
    // ammonium sulfate gives 21 × 1000 / 100 = 210, 21 × 10 / 100 = 2.1 and 24 × 200 / 100 = 48.
    // Potassium without chlorine adds a 346 premium with these tags. Without a K tag, neither the
    // potassium value nor the premium appears. The 99999 K row never counts, because the first K
    // row is used.
    const Case cases[] = {
        {"urea", Analysis({{"N", 46}}), kTags, 460},
        {"ammonium sulfate", Analysis({{"N", 21}, {"AMMN", 21}, {"S", 24}}), kTags, 210 + 2.1 + 48},
        {"muriate of potash: chlorine, no premium", Analysis({{"K", 60}, {"CL", 47}}), kTags,
         420 + 23.5},
        {"sulfate of potash: chloride-free premium", Analysis({{"K", 50}, {"S", 18}}), kTags,
         350 + 36 + 346},
        {"calcium read through the Ca row", Analysis({{"CA", 30}}), kTags, 30},
        {"no MyFert row", EstimateAnalysis{}, kTags, 0},
        {"no Tag rows", Analysis({{"N", 46}, {"K", 10}}), {}, 0},
        {"no K row: no potassium value, no premium",
         Analysis({{"K", 60}}),
         {{"N", 1000}, {"Cl", 50}},
         0},
        {"fields without Tag row add nothing", Analysis({{"ZN", 35}, {"WSZN", 35}}), kTags, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(EstimateCost(c.analysis, c.tags), c.estimate, 1e-9);
    }
}

// Repeating the muriate estimate after the chloride-free one must give the same 443.5, so no
// potassium or chlorine state may carry from one call to the next.
TEST(EstimateCost, EachItemStartsWithoutPotassiumOrChlorine) {
    const EstimateAnalysis muriate = Analysis({{"K", 60}, {"CL", 47}});
    const EstimateAnalysis sulfate = Analysis({{"K", 50}});
    EXPECT_NEAR(EstimateCost(muriate, kTags), 443.5, 1e-9);
    EXPECT_NEAR(EstimateCost(sulfate, kTags), 350 + 346, 1e-9);
    EXPECT_NEAR(EstimateCost(muriate, kTags), 443.5, 1e-9);
}

TEST(EstimateMessage, CodeSpaceAndTwoDecimals) {
    // The estimate follows the code and one space, with two decimals and six significant digits.
    // 1234567 therefore falls into exponent form, and German settings use a comma.
    EXPECT_EQ(EstimateMessage("UREA", 460, kEnUs), "UREA 460.00");
    EXPECT_EQ(EstimateMessage("SOP", 731.996, kEnUs), "SOP 732.00");
    EXPECT_EQ(EstimateMessage("X", 1234567, kEnUs), "X 1.23457E+06");
    EXPECT_EQ(EstimateMessage("KCL", 443.5, DeDeRegionalSettings()), "KCL 443,50");
}

// ---- Relative values ----------------------------------------------------------------------------

TEST(RelativeValueUpdates, MatchesCatalogueItemsIgnoringCase) {
    // Activity names match catalogue names regardless of case; _N and NOSUCH have no catalogue row
    // and give no update. Updates follow activity order, copy the activity's two numbers into PH
    // and BAGSIZE, and point at the first matching catalogue row.
    const std::vector<ActivityCost> activities{
        {"UREA", 520, 0}, {"_N", 0, 0}, {"potash", 410, 1}, {"NOSUCH", 1, 0}, {"DAP", 690, 2}};
    const std::vector<std::string> catalogue{"Urea", "DAP", "POTASH", "dap"};
    const std::vector<CatalogueUpdate> updates = RelativeValueUpdates(activities, catalogue);
    ASSERT_EQ(updates.size(), 3u);
    EXPECT_EQ(updates[0].catalogueRow, 0u);
    EXPECT_EQ(updates[0].PH, 520);
    EXPECT_EQ(updates[0].BAGSIZE, 0);
    EXPECT_EQ(updates[1].catalogueRow, 2u);
    EXPECT_EQ(updates[1].PH, 410);
    EXPECT_EQ(updates[1].BAGSIZE, 1);
    EXPECT_EQ(updates[2].catalogueRow, 1u);  // the first of "DAP" and "dap"
    EXPECT_EQ(updates[2].BAGSIZE, 2);
}

// Only A to Z and a to z fold. [ and { differ by the same bit as a letter pair yet must not match,
// and multi-byte UTF-8 letters are compared byte for byte.
TEST(EqualsIgnoringCase, AsciiLettersOnly) {
    EXPECT_TRUE(EqualsIgnoringCase("AmmN", "AMMN"));
    EXPECT_TRUE(EqualsIgnoringCase("", ""));
    EXPECT_FALSE(EqualsIgnoringCase("K", "KCL"));
    EXPECT_FALSE(EqualsIgnoringCase("[", "{"));
    EXPECT_FALSE(EqualsIgnoringCase("\xC3\xA9", "\xC3\x89"));  // é and É
}

}  // namespace
}  // namespace mixtal::documents

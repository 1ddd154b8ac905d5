// SPDX-License-Identifier: Apache-2.0
#pragma once
// Item prices from costs and margins, the unit-of-measure change of an item, the estimate of a
// material's value from its analysis and the relative values written into the catalogue. Only
// the arithmetic and the texts live here; reading and writing the Item, Units, Tag and catalogue
// tables is the caller's part.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/RegionalSettings.h"

namespace mixtal::documents {

// ---- Margin prices -------------------------------------------------------------------------

inline constexpr int kMaxPricePlaces = 20;

enum class PriceStatus {
    Ok,
    InvalidPlaces,  // places outside 0 to 20
    MarginTooHigh,  // margin of 100 % or more: no selling price covers the cost
    NotANumber,     // cost, addition or margin infinite or not a number, or the price overflows
};

struct PriceResult {
    PriceStatus status = PriceStatus::Ok;
    double price = 0;  // only meaningful when Ok()

    bool Ok() const { return status == PriceStatus::Ok; }
};

// (cost + perTon) / (1 - margin / 100) rounded to `places` decimals with ties to even. The
// margin is the gross margin on the selling price, in percent; negative costs and margins are
// computed like any other.
PriceResult MarginPrice(int places, double perTon, double margin, double cost);

// Rounds to `places` decimals (0 to 20), halves to the even neighbour. Whether a value is a half
// is decided on its decimal value read to 12 significant digits, so that 0.30 / 0.8 (0.375 in
// decimal, 0.37499999999999994 as a double) counts as a half and gives 0.38, and 2.675 gives
// 2.68; values that are not halves round to the nearest, on the full binary value. The result is
// the double nearest to the rounded decimal.
double RoundHalfEven(double value, int places);

// What the user is told when there is no price: "Invalid argument" for places outside 0 to 20.
std::string PriceStatusMessage(PriceStatus status);

// The five price levels: Price1 to Price5 at these margins, 2 places, no per-ton addition.
inline constexpr std::array<double, 5> kMarginAllMargins{20, 25, 30, 35, 40};
inline constexpr int kMarginAllPlaces = 2;

std::array<PriceResult, 5> MarginAllPrices(double cost);

// Only items of type exactly "F" (fertilizers) are repriced by "Margin All".
bool IsRepricedByMarginAll(std::string_view itemType);

// count + " Item Prices Updated"
std::string MarginAllMessage(int count);

// The Price1 box after a change of margin, places or $/Ton: either the price written with
// `places` decimals (at most six significant digits) or the message to show, the box left as is.
struct PriceBoxUpdate {
    std::optional<std::string> priceText;
    std::string message;  // not empty exactly when priceText is empty
};

PriceBoxUpdate PriceBoxText(std::string_view blendCostText, std::string_view perTonText, int margin,
                            int places, const RegionalSettings& settings);

// ---- Units of measure ----------------------------------------------------------------------

// Pounds in one unit of the Units row with the given Index; nothing when there is no such row.
using UnitWeightLookup = std::function<std::optional<double>(int unitIndex)>;

// x * lbsFrom / lbsTo: x units of weight lbsFrom in units of weight lbsTo, or a price per unit
// of lbsTo as a price per unit of lbsFrom. Nothing unless both weights are positive and finite.
std::optional<double> UnitFactor(double lbsFrom, double lbsTo, double x);

// The same with the weights looked up by unit number.
std::optional<double> UnitFactor(int from, int to, double x, const UnitWeightLookup& lbs);

// The fields of an item that a change of its blend unit rewrites.
struct ItemUnitFields {
    int FUSUOM = 0;
    int FUSMixUOM = 0;
    int InvoiceUOM = 0;
    double FUSCost = 0;
    double Price1 = 0;
};

struct UnitChange {
    std::optional<ItemUnitFields> item;  // the new field values; nothing when refused
    std::string message;                 // why the change was refused
};

// The item moved to unit `newUnit`: all three unit fields set to it, FUSCost and Price1
// converted from the old blend unit (FUSUOM). Refused, item unchanged, when either unit has no
// positive weight.
UnitChange ChangeItemUnit(const ItemUnitFields& item, int newUnit, const UnitWeightLookup& lbs);

// ---- Estimate costs ------------------------------------------------------------------------

// The MyFert analysis fields, in this order, that the estimate reads.
inline constexpr std::array<std::string_view, 33> kEstimateNutrientFields{
    "N",    "AMMN", "NITN", "UREAN", "OTHERN", "WINN", "COATN", "OCCLUDEDN", "SLOWN",
    "P",    "K",    "CA",   "MG",    "S",      "B",    "CO",    "CU",        "FE",
    "MN",   "MO",   "ZN",   "CL",    "WSCA",   "WSMG", "WSS",   "WSB",       "WSCO",
    "WSCU", "WSFE", "WSMN", "WSMO",  "WSZN",   "CHCA"};

// Percentages of the item's MyFert row in the order above (all 0 when it has none).
using EstimateAnalysis = std::array<double, kEstimateNutrientFields.size()>;

// One row of the Tag table in the current language.
struct TagRelativeValue {
    std::string code;
    double relativeValue = 0;
};

// Added to the estimate of a potash source without chlorine.
inline constexpr double kChlorideFreePotashValue = 346;

// Sum over the fields of RelativeValue x percent / 100 for each field that has a Tag row (the
// first row whose Code equals the field name, letters compared without regard to case), plus
// kChlorideFreePotashValue when potassium is above 0 and chlorine is 0.
double EstimateCost(const EstimateAnalysis& analysis, const std::vector<TagRelativeValue>& tags);

// item code + " " + estimate with 2 decimals (at most six significant digits)
std::string EstimateMessage(std::string_view itemCode, double estimate,
                            const RegionalSettings& settings);

// ---- Relative values -----------------------------------------------------------------------

struct ActivityCost {
    std::string code;  // ActCode
    double cost = 0;   // ActCost
    int unitNum = 0;   // UnitNum
};

// A catalogue row to edit: PH takes the activity's cost, BAGSIZE its unit number.
struct CatalogueUpdate {
    std::size_t catalogueRow = 0;  // position in the ITEM list handed in
    double PH = 0;
    int BAGSIZE = 0;
};

// For each activity, in order, the first catalogue row whose ITEM equals its code without
// regard to case; activities without one (restrictions among them) give nothing.
std::vector<CatalogueUpdate> RelativeValueUpdates(const std::vector<ActivityCost>& activities,
                                                  const std::vector<std::string>& catalogueItems);

// ASCII letters compared without regard to case; other bytes must be equal.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace mixtal::documents

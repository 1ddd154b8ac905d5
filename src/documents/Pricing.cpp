// SPDX-License-Identifier: Apache-2.0
#include "documents/Pricing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "documents/DecimalDigits.h"
#include "documents/NumberDisplay.h"

namespace mixtal::documents {

namespace {

using detail::DecimalDigits;
using detail::TieRule;

// Digits at which a computed price is tested for being a decimal half. Far more than any price
// needs, and far fewer than the 15.9 a double carries, so the representation error of typed
// costs and margins and of the division (a few units in the 16th digit, more when a typed
// margin such as 99.9 nearly cancels against 100) cannot hide a half.
constexpr int kTieDetectionDigits = 12;

// At and above this magnitude every double is a whole number.
constexpr double kAllDoublesWhole = 4503599627370496.0;  // 2^52

double WithoutNegativeZero(double value) {
    // -0.0 compares equal to 0, so a negative zero left by rounding comes back as +0.0.
    return value == 0 ? 0.0 : value;
}

double RoundNearestBinary(double value, int places) {
    // std::to_chars with a fixed precision rounds the exact binary value to the nearest. The
    // buffer starts as `value`, so if nothing is read back the value comes back unrounded.
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
    double rounded = value;
    std::from_chars(buffer, written.ptr, rounded);
    return rounded;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char AsciiUpper(char c) {
    // ASCII only and independent of the locale.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsUsableWeight(double lbs) {
    // A unit weight is used as a divisor, so it must be finite and above zero.
    return std::isfinite(lbs) && lbs > 0;
}

std::string NoWeightMessage(int unit) {
    return "Unit " + std::to_string(unit) +
           " has no weight in pounds: the blend unit was not changed";
}

}  // namespace

double RoundHalfEven(double value, int places) {
    if (places < 0 || places > kMaxPricePlaces) {
        throw std::out_of_range("RoundHalfEven: places " + std::to_string(places) +
                                " outside 0 to " + std::to_string(kMaxPricePlaces));
    }
    // From 2^52 up every double is whole, so it is returned unrounded, as are INF and NaN.
    if (!std::isfinite(value) || std::fabs(value) >= kAllDoublesWhole) {
        return value;
    }
    DecimalDigits decimal = detail::ToDecimalDigits(value, kTieDetectionDigits);
    // `keep` is the number of digits through the last decimal place. A true decimal half is
    // rounded to even, so 0.125 gives 0.12 and 0.375 gives 0.38. Any other value takes nearest
    // binary rounding.
    const int keep = decimal.exponent + places + 1;
    if (detail::IsTieAt(decimal, keep)) {
        detail::RoundToDigitCount(decimal, keep, TieRule::ToEven);
        return WithoutNegativeZero(detail::ToDouble(decimal));
    }
    return WithoutNegativeZero(RoundNearestBinary(value, places));
}

PriceResult MarginPrice(int places, double perTon, double margin, double cost) {
    if (places < 0 || places > kMaxPricePlaces) {
        return {PriceStatus::InvalidPlaces, 0};
    }
    if (!std::isfinite(perTon) || !std::isfinite(margin) || !std::isfinite(cost)) {
        return {PriceStatus::NotANumber, 0};
    }
    // Only margins of 100 or more are refused: 100 divides by zero and anything above it gives a
    // negative price.
    if (margin >= 100) {
        return {PriceStatus::MarginTooHigh, 0};
    }
    // (cost + perTon) / (1 - margin / 100), with the exact 100 - margin of whole margins.
    const long double price =
        (static_cast<long double>(cost) + perTon) * 100.0L / (100.0L - margin);
    const auto asDouble = static_cast<double>(price);
    // The long double quotient can be too large for a double; that case is reported as no number.
    if (!std::isfinite(asDouble)) {
        return {PriceStatus::NotANumber, 0};
    }
    return {PriceStatus::Ok, RoundHalfEven(asDouble, places)};
}

std::string PriceStatusMessage(PriceStatus status) {
    switch (status) {
        case PriceStatus::Ok:
            return {};
        case PriceStatus::InvalidPlaces:
            return "Invalid argument";
        case PriceStatus::MarginTooHigh:
            return "No price: the margin must be below 100%";
        case PriceStatus::NotANumber:
            return "No price: cost, $/Ton and margin must be finite numbers";
    }
    // Reached only for a status outside the listed values.
    return {};
}

std::array<PriceResult, 5> MarginAllPrices(double cost) {
    std::array<PriceResult, 5> prices;
    std::transform(
        kMarginAllMargins.begin(), kMarginAllMargins.end(), prices.begin(),
        [cost](double margin) { return MarginPrice(kMarginAllPlaces, 0, margin, cost); });
    return prices;
}

bool IsRepricedByMarginAll(std::string_view itemType) {
    // Case-sensitive: only an upper-case "F" matches.
    return itemType == "F";
}

std::string MarginAllMessage(int count) {
    return std::to_string(count) + " Item Prices Updated";
}

PriceBoxUpdate PriceBoxText(std::string_view blendCostText, std::string_view perTonText, int margin,
                            int places, const RegionalSettings& settings) {
    // The cost is read before $/Ton, so a bad cost is the one reported when both are bad.
    const std::optional<double> cost = ParseNumber(blendCostText, settings);
    if (!cost) {
        return {std::nullopt, InvalidFloatMessage(blendCostText)};
    }
    const std::optional<double> perTon = ParseNumber(perTonText, settings);
    if (!perTon) {
        return {std::nullopt, InvalidFloatMessage(perTonText)};
    }
    const PriceResult price = MarginPrice(places, *perTon, margin, *cost);
    if (!price.Ok()) {
        return {std::nullopt, PriceStatusMessage(price.status)};
    }
    // The price shows with 6 significant digits, so 125 with 2 places is "125.00" and 1234567 is
    // "1.23457E+06".
    return {FormatFixed(price.price, 6, places, settings), {}};
}

std::optional<double> UnitFactor(double lbsFrom, double lbsTo, double x) {
    if (!IsUsableWeight(lbsFrom) || !IsUsableWeight(lbsTo)) {
        return std::nullopt;
    }
    // Scales a per-unit figure by the ratio of unit weights. Example: $400 per 2000-lb unit gives
    // 400 × 50 / 2000 = $10 per 50-lb unit.
    return x * lbsFrom / lbsTo;
}

std::optional<double> UnitFactor(int from, int to, double x, const UnitWeightLookup& lbs) {
    const std::optional<double> lbsFrom = lbs(from);
    const std::optional<double> lbsTo = lbs(to);
    if (!lbsFrom || !lbsTo) {
        return std::nullopt;
    }
    return UnitFactor(*lbsFrom, *lbsTo, x);
}

UnitChange ChangeItemUnit(const ItemUnitFields& item, int newUnit, const UnitWeightLookup& lbs) {
    // Both the new and the current unit are checked first. That way the UnitFactor results at 693
    // and 694 always hold a value, and a failure leaves no changed item.
    for (const int unit : {newUnit, item.FUSUOM}) {
        const std::optional<double> weight = lbs(unit);
        if (!weight || !IsUsableWeight(*weight)) {
            return {std::nullopt, NoWeightMessage(unit)};
        }
    }
    ItemUnitFields changed = item;
    // The stock, mix and invoice units all take the new unit together.
    changed.FUSUOM = newUnit;
    changed.FUSMixUOM = newUnit;
    changed.InvoiceUOM = newUnit;
    changed.FUSCost = *UnitFactor(newUnit, item.FUSUOM, item.FUSCost, lbs);
    changed.Price1 = *UnitFactor(newUnit, item.FUSUOM, item.Price1, lbs);
    return {changed, {}};
}

double EstimateCost(const EstimateAnalysis& analysis, const std::vector<TagRelativeValue>& tags) {
    double estimate = 0;
    double potassium = 0;
    double chlorine = 0;
    for (std::size_t i = 0; i < kEstimateNutrientFields.size(); ++i) {
        const std::string_view field = kEstimateNutrientFields[i];
        const auto tag = std::find_if(tags.begin(), tags.end(), [field](const auto& row) {
            // Nutrient fields match tag codes ignoring case. A field with no tag adds nothing.
            return EqualsIgnoringCase(row.code, field);
        });
        if (tag == tags.end()) {
            continue;
        }
        // The analysis is in percent. Example: K at 60% with a relative value of 500 adds 300.
        const double fraction = analysis[i] / 100;
        estimate += tag->relativeValue * fraction;
        if (field == "K") {
            potassium = fraction;
        } else if (field == "CL") {
            chlorine = fraction;
        }
    }
    // Potash earns the chloride-free value when chlorine is 0 or has no tag, since `chlorine` then
    // stays 0.
    if (potassium > 0 && chlorine == 0) {
        estimate += kChlorideFreePotashValue;
    }
    return estimate;
}

std::string EstimateMessage(std::string_view itemCode, double estimate,
                            const RegionalSettings& settings) {
    // The estimate is shown with 6 significant digits and 2 decimals.
    return std::string(itemCode) + " " + FormatFixed(estimate, 6, 2, settings);
}

std::vector<CatalogueUpdate> RelativeValueUpdates(const std::vector<ActivityCost>& activities,
                                                  const std::vector<std::string>& catalogueItems) {
    std::vector<CatalogueUpdate> updates;
    for (const ActivityCost& activity : activities) {
        // Only the first catalogue item with a matching code is updated. An activity that appears
        // twice yields two updates for the same row, and one with no match yields none.
        const auto row = std::find_if(catalogueItems.begin(), catalogueItems.end(),
                                      [&activity](const std::string& item) {
                                          return EqualsIgnoringCase(item, activity.code);
                                      });
        if (row != catalogueItems.end()) {
            updates.push_back({static_cast<std::size_t>(row - catalogueItems.begin()),
                               activity.cost, activity.unitNum});
        }
    }
    return updates;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Lengths are compared first. Letters are compared upper-cased; all other bytes must be
    // identical.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return IsAsciiLetter(x) ? AsciiUpper(x) == AsciiUpper(y) : x == y;
           });
}

}  // namespace mixtal::documents

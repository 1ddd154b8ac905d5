// SPDX-License-Identifier: Apache-2.0
#pragma once
// How numbers are written in documents and boxes, and how typed numbers are read back.
//
// A number is first rounded to at most a given count of significant digits and then written in
// fixed point with a given count of decimals: 7.6336 with 2 significant digits and 2 decimals is
// "7.60", 12.47 is "12.00", 65.02 with 3 significant digits and no decimals is "65". A value that
// after that rounding has more integer digits than the significant-digit cap is written in
// exponent form instead: 1234567 with 6 significant digits is "1.23457E+06".
//
// Rounding is done on decimal digits, halves away from zero. Before that, the double is read as
// its 15-significant-digit decimal, so that a value typed as 2.675 (stored as 2.67499999...)
// shows as 2.68 with two decimals, as a user expects. Zero is never written with a minus sign.
// Infinite and not-a-number values are written "INF", "-INF" and "NAN".

#include <optional>
#include <string>
#include <string_view>

#include "documents/RegionalSettings.h"

namespace mixtal::documents {

// Limits of the arguments below; other values throw std::out_of_range.
inline constexpr int kMaxSignificantDigits = 15;
inline constexpr int kMaxDecimals = 20;

enum class DigitGrouping { None, Thousands };

// The number display rule with the regional decimal separator (and, when asked, thousands
// separators). Documents use it without grouping.
std::string FormatFixed(double value, int significantDigits, int decimals,
                        const RegionalSettings& settings,
                        DigitGrouping grouping = DigitGrouping::None);

// What a value is given before it is rounded down: enough to let 9.9999999999, the arithmetic's
// rendering of 10, show as 10; far too little to lift a real figure to the next place.
inline constexpr double kRoundingHair = 1e-9;

// The display rule rounding down instead of to nearest, after adding kRoundingHair: the figure
// a guarantee or a limit may state (9.6 with no decimals is "9", 33.77 with 2 significant digits
// and 2 decimals "33.00"). Never above the value but for the hair.
std::string FormatFixedDown(double value, int significantDigits, int decimals,
                            const RegionalSettings& settings);

// The value rounded down to `decimals` decimals by the same rule, as a number.
double RoundDown(double value, int decimals);

// The same rule in the regional currency format: symbol and its position, thousands
// separators and negative form. A value in exponent form keeps the symbol.
std::string FormatCurrency(double value, int significantDigits, int decimals,
                           const RegionalSettings& settings);

// Reads a number typed in a box: optional blanks around it, an optional sign, digits with the
// regional decimal separator (no thousands separators), an optional exponent (E or e). Nothing
// when the text is not such a number or is out of the range of a double.
std::optional<double> ParseNumber(std::string_view text, const RegionalSettings& settings);

// The message shown when a box's text is not a number: 'text' is not a valid floating point value
std::string InvalidFloatMessage(std::string_view text);

}  // namespace mixtal::documents

// SPDX-License-Identifier: Apache-2.0
#pragma once
// Decimal digit strings of doubles, rounded in decimal. Number display and prices both decide
// rounding on decimal digits rather than on the binary value, so that 2.675 typed by a user rounds
// as the user sees it, not as the nearest double (2.67499999...) would.

#include <string>
#include <string_view>

namespace mixtal::documents::detail {

enum class TieRule {
    AwayFromZero,  // 0.125 -> 0.13, -0.125 -> -0.13
    ToEven,        // 0.125 -> 0.12, 0.135 -> 0.14
    Down,          // toward minus infinity: 0.129 -> 0.12, -0.121 -> -0.13
};

// A finite decimal number: value = d0.d1d2... x 10^exponent. Kept normalised: no trailing zeros
// in `digits`, d0 is not 0 unless the value is zero, and zero is "0", exponent 0, not negative.
struct DecimalDigits {
    bool negative = false;
    std::string digits = "0";
    int exponent = 0;

    bool IsZero() const { return digits == "0"; }
};

// The value correctly rounded to `significantDigits` (1 to 17) decimal digits. `value` must be
// finite.
DecimalDigits ToDecimalDigits(double value, int significantDigits);

// The double nearest to the decimal value.
double ToDouble(const DecimalDigits& number);

// Keeps the first `keep` digits (keep may be 0 or negative: the value is then rounded at a place
// above its first digit) and rounds away what is dropped.
void RoundToDigitCount(DecimalDigits& number, int keep, TieRule rule);

void RoundToSignificantDigits(DecimalDigits& number, int significantDigits, TieRule rule);

void RoundToDecimals(DecimalDigits& number, int decimals, TieRule rule);

// Whether dropping all but the first `keep` digits would drop exactly one half of a unit in the
// last kept place.
bool IsTieAt(const DecimalDigits& number, int keep);

// Magnitude in fixed point with `decimals` decimals (the number must already be rounded to them),
// integer digits grouped by three with `groupSeparator` when it is not empty. No sign.
std::string FixedMagnitude(const DecimalDigits& number, int decimals,
                           std::string_view decimalSeparator, std::string_view groupSeparator);

// Magnitude in exponent form: the digits as d.ddd, then "E", the exponent's sign and at least
// two exponent digits (1.23457E+07). No sign in front.
std::string ExponentMagnitude(const DecimalDigits& number, std::string_view decimalSeparator);

}  // namespace mixtal::documents::detail

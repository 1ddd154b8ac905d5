// SPDX-License-Identifier: Apache-2.0
#include "documents/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <system_error>

namespace mixtal::documents::detail {

namespace {

// Trailing zeros are stripped so that the last digit is always significant; the rounding helpers
// rely on this. A string of zeros only is reset to a default-constructed number, so a negative
// zero loses its sign.
void Normalise(DecimalDigits& number) {
    const auto last = number.digits.find_last_not_of('0');
    if (last == std::string::npos) {
        number = DecimalDigits{};
        return;
    }
    number.digits.erase(last + 1);
}

// Adds one unit in the last place of `digits`; returns true when the carry runs out of the
// front (999 -> 000 with a carry), which the caller turns into a leading 1.
bool IncrementLastDigit(std::string& digits) {
    // Works from the last digit forwards, e.g. "129" becomes "130" and "99" becomes "00" with a
    // carry.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

// `keep` digits stay and the rest are dropped; `keep` is below the digit count, so at least one
// nonzero digit is dropped.
bool DroppedPartRoundsUp(const DecimalDigits& number, int keep, TieRule rule) {
    if (rule == TieRule::Down) {
        // The dropped part is never zero (no trailing zeros): a negative value grows in size.
        return number.negative;
    }
    // The first dropped digit decides unless it is a 5: "124" with keep 2 drops '4' and stays at
    // "12".
    const char first = number.digits[static_cast<std::size_t>(keep)];
    if (first != '5') {
        return first > '5';
    }
    // A 5 followed by more digits is more than half, so it always rounds up.
    if (!IsTieAt(number, keep)) {
        return true;
    }
    if (rule == TieRule::AwayFromZero) {
        return true;
    }
    // For an exact half under any other rule, the last kept digit decides: "25" with keep 1 stays
    // "2", while "35" becomes "4". With keep 0 there is no kept digit, so it counts as even and
    // the value rounds to zero.
    const bool lastKeptIsOdd =
        keep > 0 && (number.digits[static_cast<std::size_t>(keep - 1)] - '0') % 2 == 1;
    return lastKeptIsOdd;
}

}  // namespace

DecimalDigits ToDecimalDigits(double value, int significantDigits) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument("ToDecimalDigits: the value is not a finite number");
    }
    if (significantDigits < 1 || significantDigits > 17) {
        throw std::out_of_range("ToDecimalDigits: significant digits must lie in 1 to 17");
    }
    char buffer[64];
    // The scientific form carries significantDigits - 1 digits after the point, e.g. -1234.56 with
    // 5 digits gives "-1.2346e+03". Here the digits are "12346", the exponent is 3 and the number
    // is negative.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, significantDigits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));

    DecimalDigits number;
    std::size_t pos = 0;
    number.negative = text[pos] == '-';
    if (number.negative) {
        ++pos;
    }
    number.digits.clear();
    for (; pos < text.size() && text[pos] != 'e'; ++pos) {
        if (text[pos] != '.') {
            number.digits.push_back(text[pos]);
        }
    }
    // from_chars does not accept a leading '+', so the '+' is skipped; a '-' is kept for the
    // parse.
    ++pos;  // past 'e'
    if (text[pos] == '+') {
        ++pos;
    }
    std::from_chars(text.data() + pos, text.data() + text.size(), number.exponent);
    Normalise(number);
    return number;
}

double ToDouble(const DecimalDigits& number) {
    // The exponent belongs to the first digit, so the last digit sits at exponent - count + 1:
    // "12346" with exponent 3 gives "12346e-1", which is 1234.6.
    const int lastPlace = number.exponent - static_cast<int>(number.digits.size()) + 1;
    const std::string text =
        (number.negative ? "-" : "") + number.digits + "e" + std::to_string(lastPlace);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        return number.negative ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

void RoundToDigitCount(DecimalDigits& number, int keep, TieRule rule) {
    const int count = static_cast<int>(number.digits.size());
    // Nothing is dropped when keep already covers every digit.
    if (keep >= count || number.IsZero()) {
        return;
    }
    // Every digit lies below the kept place, so even rounding up cannot reach it, e.g. 0.004
    // rounded to 0 decimals.
    if (keep < 0) {
        number = DecimalDigits{};
        return;
    }
    const bool up = DroppedPartRoundsUp(number, keep, rule);
    number.digits.erase(static_cast<std::size_t>(keep));
    if (up) {
        // Only the place above the first digit is left: 0.6 (digits "6", exponent -1) rounded to 0
        // decimals becomes "1" with exponent 0.
        if (number.digits.empty()) {
            number.digits = "1";
            number.exponent += 1;
        } else if (IncrementLastDigit(number.digits)) {
            number.digits.insert(number.digits.begin(), '1');
            number.exponent += 1;
        }
    }
    // Rounding down with keep 0 leaves no digits, e.g. 0.4 rounded to 0 decimals gives zero.
    if (number.digits.empty()) {
        number = DecimalDigits{};
        return;
    }
    Normalise(number);
}

void RoundToSignificantDigits(DecimalDigits& number, int significantDigits, TieRule rule) {
    RoundToDigitCount(number, significantDigits, rule);
}

void RoundToDecimals(DecimalDigits& number, int decimals, TieRule rule) {
    // exponent + 1 digits lie before the point: 1234.56 (exponent 3) rounded to 1 decimal keeps 5
    // digits and gives 1234.6.
    RoundToDigitCount(number, number.exponent + decimals + 1, rule);
}

bool IsTieAt(const DecimalDigits& number, int keep) {
    const int last = static_cast<int>(number.digits.size()) - 1;
    // Trailing zeros are stripped, so a 5 in last place is exactly half.
    return keep >= 0 && keep == last && number.digits[static_cast<std::size_t>(keep)] == '5';
}

std::string FixedMagnitude(const DecimalDigits& number, int decimals,
                           std::string_view decimalSeparator, std::string_view groupSeparator) {
    const int count = static_cast<int>(number.digits.size());
    // Places outside the stored digits read as '0'; decimals past the stored digits are cut off,
    // not rounded.
    auto digitAt = [&](int index) {
        return index >= 0 && index < count ? number.digits[static_cast<std::size_t>(index)] : '0';
    };

    std::string integerPart;
    if (number.exponent < 0) {
        integerPart = "0";
    } else {
        for (int i = 0; i <= number.exponent; ++i) {
            integerPart.push_back(digitAt(i));
        }
    }

    std::string text;
    const auto integerLength = static_cast<int>(integerPart.size());
    for (int i = 0; i < integerLength; ++i) {
        const int remaining = integerLength - i;
        // A separator goes before each digit that starts a group of three counted from the right:
        // "1234567" gives "1,234,567".
        if (i > 0 && remaining % 3 == 0) {
            text += groupSeparator;
        }
        text.push_back(integerPart[static_cast<std::size_t>(i)]);
    }
    if (decimals > 0) {
        text += decimalSeparator;
        for (int place = 1; place <= decimals; ++place) {
            text.push_back(digitAt(number.exponent + place));
        }
    }
    return text;
}

std::string ExponentMagnitude(const DecimalDigits& number, std::string_view decimalSeparator) {
    // The digits must not be empty; e.g. "125" with exponent -3 gives "1.25E-03".
    std::string text(1, number.digits.front());
    if (number.digits.size() > 1) {
        text += decimalSeparator;
        text.append(number.digits, 1);
    }
    text += number.exponent < 0 ? "E-" : "E+";
    const std::string exponent = std::to_string(std::abs(number.exponent));
    // The exponent always has at least two digits.
    if (exponent.size() < 2) {
        text.push_back('0');
    }
    return text + exponent;
}

}  // namespace mixtal::documents::detail

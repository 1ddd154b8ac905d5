// SPDX-License-Identifier: Apache-2.0
#include "lp/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace mixtal::lp {

namespace {

// The one decimal separator that WithRegionalSeparator, the second path of ParseNumber and
// GroupedFourDecimals all read. Until SetDecimalSeparator changes it, the report texts match the C
// format.
char gDecimalSeparator = '.';

// Replaces the first "." of a C-formatted number by the regional separator.
std::string WithRegionalSeparator(std::string text) {
    // With "." in force the text comes back unchanged. A C-formatted number holds at most one dot,
    // so replacing only the first one is enough.
    if (gDecimalSeparator != '.') {
        const auto dot = text.find('.');
        if (dot != std::string::npos) {
            text[dot] = gDecimalSeparator;
        }
    }
    return text;
}

// Locale-independent C-style formatting: the program's locale must never reach a model file.
std::string Format(double value, std::chars_format format, int precision, bool upper = false) {
    // The fixed-format calls in this file only get magnitudes below 1e8, and the scientific and
    // general texts have at most 15 significant digits, so every text is far shorter than this
    // buffer.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    // std::to_chars writes no terminator, so the text ends at result.ptr.
    std::string text(buffer, result.ptr);
    // Upper case turns "e" into "E", and "inf" and "nan" into "INF" and "NAN", which FixedSix
    // returns for non-finite values.
    if (upper) {
        for (char& c : text) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
    }
    return text;
}

// Reads back text that Format produced, which always uses "."; the value stays 0 when nothing can
// be read.
double Read(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "1.5e-07" -> "1.5E-7": the exponent without zeros in front and with a capital E.
std::string TidyExponent(const std::string& text) {
    // "+00" becomes "E0", and a plus sign is dropped, so "1e+20" becomes "1E20". Both "e" and "E"
    // are found, because ShortestText has already upper-cased the text.
    const auto e = text.find_first_of("eE");
    if (e == std::string::npos) {
        return text;
    }
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    std::string sign;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        if (exponent[0] == '-') {
            sign = "-";
        }
        exponent.erase(0, 1);
    }
    // An exponent made only of zeros keeps one "0".
    const auto firstDigit = exponent.find_first_not_of('0');
    exponent = firstDigit == std::string::npos ? "0" : exponent.substr(firstDigit);
    return mantissa + "E" + sign + exponent;
}

// The common short decimal ("0.460000", "-12.5") without the general conversion: with at most
// 15 significant digits the digits form an exact double, as does a power of ten up to 1e22, so
// one multiplication or division gives the correctly rounded value. Anything else: nullopt.
std::optional<double> QuickDecimal(std::string_view text) {
    // 1e22 is the largest power of ten that a double holds exactly, which is why more than 22
    // decimals are refused.
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::size_t i = 0;
    // A lone sign leaves anyDigit false and gives nullopt. A negative zero such as "-0.0" returns
    // -0.0.
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        i = 1;
    }
    std::uint64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool afterPoint = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // A second "." fails the digit test below, so "1.2.3" goes to the general path and is
        // rejected there.
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (c < '0' || c > '9') {
            return std::nullopt;  // an exponent, a regional separator or no number at all
        }
        anyDigit = true;
        // For "0.460000" the first '0' is skipped, "46" builds the mantissa, and the trailing
        // zeros do count: the mantissa becomes 460000 with 6 decimals, and 460000 / 1e6 gives
        // 0.46. Zeros after the point that come before the first nonzero digit still raise the
        // decimal count, so "0.005" is 5 / 1e3.
        if (mantissa == 0 && c == '0') {
            decimals += afterPoint ? 1 : 0;
            continue;  // leading zeros carry no digit
        }
        // Fifteen digits keep the mantissa below 1e15, under 2^53, so it is exact. Trailing zeros
        // count toward this limit.
        if (++digits > 15) {
            return std::nullopt;
        }
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        decimals += afterPoint ? 1 : 0;
    }
    // A text such as "0." followed by 23 digits is handed to the general conversion rather than
    // refused.
    if (!anyDigit || decimals > 22) {
        return std::nullopt;
    }
    const double value = static_cast<double>(mantissa) / kPowers[decimals];
    return negative ? -value : value;
}

}  // namespace

char DecimalSeparator() {
    return gDecimalSeparator;
}

void SetDecimalSeparator(char separator) {
    gDecimalSeparator = separator;
}

std::string Trim(std::string_view text) {
    return std::string(TrimView(text));
}

std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z') {
            x = static_cast<char>(x - 'a' + 'A');
        }
        if (y >= 'a' && y <= 'z') {
            y = static_cast<char>(y - 'a' + 'A');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

// Plain "." decimals go through QuickDecimal. Texts with the regional separator, an exponent, more
// than 15 significant digits or stray characters fall through to the checked copy below.
std::optional<double> ParseNumber(std::string_view text) {
    const std::string_view trimmed = TrimView(text);
    if (const auto quick = QuickDecimal(trimmed)) {
        return quick;
    }
    // Model files hold many thousands of numbers: no allocation on the way.
    char number[64];
    // Texts of 64 characters or more are refused rather than truncated.
    if (trimmed.empty() || trimmed.size() >= sizeof number) {
        return std::nullopt;
    }
    std::copy(trimmed.begin(), trimmed.end(), number);
    const std::size_t size = trimmed.size();
    // Only one leading sign is skipped. "+" or "-" alone is refused, and a second sign fails the
    // character loop.
    const std::size_t start = number[0] == '+' || number[0] == '-' ? 1 : 0;
    if (start >= size) {
        return std::nullopt;
    }
    // Only digits, one separator and an exponent: this keeps "inf", "nan" and hex out.
    bool seenSeparator = false;
    bool seenDigit = false;
    for (std::size_t i = start; i < size; ++i) {
        char& c = number[i];
        if (c >= '0' && c <= '9') {
            seenDigit = true;
            continue;
        }
        // The regional separator is rewritten to "." in the copy because std::from_chars always
        // reads ".". With ',' in force, "1,5" becomes "1.5".
        if ((c == '.' || c == gDecimalSeparator) && !seenSeparator) {
            seenSeparator = true;
            c = '.';
            continue;
        }
        // An exponent needs a digit before it, then an optional sign and at least one digit, so
        // "1e" and "1e+" are refused while "1.5E-3" passes. The break ends the scan because the
        // tail has just been checked.
        if ((c == 'e' || c == 'E') && seenDigit) {
            std::size_t k = i + 1;
            if (k < size && (number[k] == '+' || number[k] == '-')) {
                ++k;
            }
            if (k >= size) {
                return std::nullopt;
            }
            for (; k < size; ++k) {
                if (number[k] < '0' || number[k] > '9') {
                    return std::nullopt;
                }
            }
            break;
        }
        return std::nullopt;
    }
    if (!seenDigit) {
        return std::nullopt;
    }
    // std::from_chars does not accept a leading '+', so it is skipped; a '-' stays and is parsed.
    const char* first = number + (number[0] == '+' ? 1 : 0);
    const char* last = number + size;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // end != last catches any text that is not fully read. A value too large for a double, such as
    // "1e999", fails through the error code.
    if (error != std::errc() || end != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Trim makes a copy here, unlike TrimView in ParseNumber. One '+' is skipped and a second one
// ("++5") is refused. Values outside int range fail with result_out_of_range.
std::optional<int> ParseInteger(std::string_view text) {
    const std::string number = Trim(text);
    if (number.empty()) {
        return std::nullopt;
    }
    const char* first = number.data() + (number[0] == '+' ? 1 : 0);
    const char* last = number.data() + number.size();
    if (first == last || *first == '+') {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

std::string FixedSix(double value) {
    // Zero, including -0.0, becomes "0.000000". Infinity and NaN give "INF", "-INF" or "NAN".
    if (value == 0 || !std::isfinite(value)) {
        return std::isfinite(value) ? "0.000000"
                                    : Format(value, std::chars_format::scientific, 5, true);
    }
    // Rounded to six significant digits first, as the file's number fields hold.
    const double rounded = Read(Format(value, std::chars_format::scientific, 5));
    // The exponent comes from the rounded value, so 999999.7, which rounds to 1.00000e+06, reaches
    // exponent 6 and is written "1.00000E+06" instead of a seven-digit fixed text.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
    if (exponent >= 6) {
        return Format(value, std::chars_format::scientific, 5, true);
    }
    const std::string fixed = Format(rounded, std::chars_format::fixed, 6);
    // For 1.23456e-4, "0.000123" differs by 4.56e-7, which exceeds 1.23456e-4 × 5e-7 ≈ 6.2e-11, so
    // the exponent form "1.23456E-04" is chosen. For 0.123456 the fixed text reads back within the
    // tolerance and is kept.
    if (std::fabs(Read(fixed) - rounded) > std::fabs(rounded) * 5e-7) {
        return Format(value, std::chars_format::scientific, 5,
                      true);  // six decimals would lose its digits
    }
    return fixed;
}

std::string FixedSixInWidth(double value, std::size_t width) {
    std::string text = FixedSix(value);
    if (text.size() <= width) {
        return text;
    }
    if (text.find('E') == std::string::npos) {
        // Six significant digits and at most six integer digits: what is cut are zeros.
        return text.substr(0, width);
    }
    // Each pass keeps one fewer mantissa decimal. For example, "-1.23457E+100" (13 characters)
    // fits width 12 as "-1.2346E+100". If even 0 decimals does not fit, the longer text is
    // returned.
    for (int digits = 4; digits >= 0 && text.size() > width; --digits) {
        text = Format(value, std::chars_format::scientific, digits, true);
    }
    return text;
}

std::string ShortestText(double value) {
    // Zero, including -0.0, is written as "0".
    if (value == 0) {
        return "0";
    }
    // Format with precision 15 drops trailing zeros, so 1.5e-7 gives "1.5e-07", and TidyExponent
    // turns that into "1.5E-7".
    return WithRegionalSeparator(TidyExponent(Format(value, std::chars_format::general, 15, true)));
}

std::string GroupedFourDecimals(double value) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    }
    const double magnitude = std::fabs(value);
    // At 1e8 and above, 7 mantissa decimals keep eight significant digits, so 123456789 becomes
    // "1.2345679E8", with no grouping.
    if (magnitude >= 1e8) {
        return WithRegionalSeparator(
            TidyExponent(Format(value, std::chars_format::scientific, 7, true)));
    }
    // Eight significant digits at most: fewer decimals are kept for large values, and the
    // missing ones are written as zeros so that there are always four.
    const int integerDigits =
        magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    // 1234.56789 has 4 integer digits, keeps 4 decimals and becomes "1,234.5679". 1234567.891 has
    // 7 integer digits, keeps 1 decimal ("1234567.9") and is padded to "1,234,567.9000".
    // Magnitudes below 1 count as one integer digit.
    const int keptDecimals = std::max(0, std::min(4, 8 - integerDigits));
    const std::string digits = Format(magnitude, std::chars_format::fixed, keptDecimals);
    std::string integerPart = digits.substr(0, digits.find('.'));
    std::string decimals =
        digits.find('.') == std::string::npos ? "" : digits.substr(digits.find('.') + 1);
    // keptDecimals is at most 4, so the padding is never negative.
    decimals.append(4 - decimals.size(), '0');
    // The grouping mark is the opposite of the decimal separator: with ',' in force, 1234.5
    // becomes "1.234,5000".
    const char thousands = gDecimalSeparator == ',' ? '.' : ',';
    std::string grouped;
    for (std::size_t i = 0; i < integerPart.size(); ++i) {
        // A mark goes before each digit whose remaining count is a multiple of 3. For "1234567"
        // that is before positions 1 and 4, giving "1,234,567".
        if (i > 0 && (integerPart.size() - i) % 3 == 0) {
            grouped.push_back(thousands);
        }
        grouped.push_back(integerPart[i]);
    }
    // A value that rounds to all zeros loses its sign: -0.00001 becomes "0.0000".
    const bool negative = value < 0 && digits.find_first_not_of("0.") != std::string::npos;
    return (negative ? "-" : "") + grouped + gDecimalSeparator + decimals;
}

std::string PadLeft(std::string_view text, std::size_t width) {
    std::string result;
    if (text.size() < width) {
        result.assign(width - text.size(), ' ');
    }
    result.append(text);
    return result;
}

std::string PadRight(std::string_view text, std::size_t width) {
    std::string result(text);
    if (result.size() < width) {
        result.append(width - result.size(), ' ');
    }
    return result;
}

// A width beyond the text's length returns the whole text.
std::string Cut(std::string_view text, std::size_t width) {
    return std::string(text.substr(0, std::min(width, text.size())));
}

}  // namespace mixtal::lp

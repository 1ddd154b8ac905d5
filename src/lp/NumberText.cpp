#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace mixtal::lp {

namespace {

char gDecimalSeparator = '.';

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Replaces the first "." of a C-formatted number by the regional separator.
std::string WithRegionalSeparator(std::string text) {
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
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    std::string text(buffer, result.ptr);
    if (upper) {
        for (char& c : text) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
    }
    return text;
}

double Read(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "1.5e-07" -> "1.5E-7": the exponent without zeros in front and with a capital E.
std::string TidyExponent(const std::string& text) {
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
    const auto firstDigit = exponent.find_first_not_of('0');
    exponent = firstDigit == std::string::npos ? "0" : exponent.substr(firstDigit);
    return mantissa + "E" + sign + exponent;
}

}  // namespace

char DecimalSeparator() { return gDecimalSeparator; }

void SetDecimalSeparator(char separator) { gDecimalSeparator = separator; }

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    return std::string(text.substr(begin, end - begin));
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

std::optional<double> ParseNumber(std::string_view text) {
    std::string number = Trim(text);
    if (number.empty() || number.size() > 64) {
        return std::nullopt;
    }
    std::size_t start = 0;
    if (number[0] == '+') {
        start = 1;  // from_chars takes no plus sign
    } else if (number[0] == '-') {
        start = 1;
    }
    if (start >= number.size()) {
        return std::nullopt;
    }
    // Only digits, one separator and an exponent: this keeps "inf", "nan" and hex out.
    bool seenSeparator = false;
    bool seenDigit = false;
    for (std::size_t i = start; i < number.size(); ++i) {
        char& c = number[i];
        if (c >= '0' && c <= '9') {
            seenDigit = true;
            continue;
        }
        if ((c == '.' || c == gDecimalSeparator) && !seenSeparator) {
            seenSeparator = true;
            c = '.';
            continue;
        }
        if ((c == 'e' || c == 'E') && seenDigit) {
            std::size_t k = i + 1;
            if (k < number.size() && (number[k] == '+' || number[k] == '-')) {
                ++k;
            }
            if (k >= number.size()) {
                return std::nullopt;
            }
            for (; k < number.size(); ++k) {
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
    const char* first = number.data() + (number[0] == '+' ? 1 : 0);
    const char* last = number.data() + number.size();
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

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
    if (value == 0 || !std::isfinite(value)) {
        return std::isfinite(value) ? "0.000000" : Format(value, std::chars_format::scientific, 5, true);
    }
    // Rounded to six significant digits first, as the file's number fields hold.
    const double rounded = Read(Format(value, std::chars_format::scientific, 5));
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
    if (exponent >= 6) {
        return Format(value, std::chars_format::scientific, 5, true);
    }
    const std::string fixed = Format(rounded, std::chars_format::fixed, 6);
    if (std::fabs(Read(fixed) - rounded) > std::fabs(rounded) * 5e-7) {
        return Format(value, std::chars_format::scientific, 5, true);  // six decimals would lose its digits
    }
    return fixed;
}

std::string ShortestText(double value) {
    if (value == 0) {
        return "0";
    }
    return WithRegionalSeparator(TidyExponent(Format(value, std::chars_format::general, 15, true)));
}

std::string GroupedFourDecimals(double value) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    }
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e8) {
        return WithRegionalSeparator(TidyExponent(Format(value, std::chars_format::scientific, 7, true)));
    }
    // Eight significant digits at most: fewer decimals are kept for large values, and the
    // missing ones are written as zeros so that there are always four.
    const int integerDigits = magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    const int keptDecimals = std::max(0, std::min(4, 8 - integerDigits));
    const std::string digits = Format(magnitude, std::chars_format::fixed, keptDecimals);
    std::string integerPart = digits.substr(0, digits.find('.'));
    std::string decimals = digits.find('.') == std::string::npos ? "" : digits.substr(digits.find('.') + 1);
    decimals.append(4 - decimals.size(), '0');
    const char thousands = gDecimalSeparator == ',' ? '.' : ',';
    std::string grouped;
    for (std::size_t i = 0; i < integerPart.size(); ++i) {
        if (i > 0 && (integerPart.size() - i) % 3 == 0) {
            grouped.push_back(thousands);
        }
        grouped.push_back(integerPart[i]);
    }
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

std::string Cut(std::string_view text, std::size_t width) {
    return std::string(text.substr(0, std::min(width, text.size())));
}

}  // namespace mixtal::lp

// SPDX-License-Identifier: Apache-2.0
#include "workspace/GridText.h"

#include <cmath>
#include <cstdio>

#include "documents/NumberDisplay.h"

namespace mixtal::workspace {

namespace {

// Formats with printf's %G at `digits` significant digits. This drops trailing zeros and switches
// to E notation when the exponent is below -4 or at least `digits`. For example, 4347.826087 at 6
// digits gives "4347.83", and 1.5e20 at 10 digits gives "1.5E+20".
std::string NumberWithDigits(double value, int digits,
                             const documents::RegionalSettings& settings) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Inf" : "-Inf";
    }
    // Zero is caught before printf because -0.0 compares equal to 0 here, and %G would otherwise
    // print it as "-0".
    if (value == 0) {
        return "0";  // never "-0"
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
    std::string text(buffer);
    // The single point the printed text may hold is swapped for the regional separator, which may
    // be longer than one character.
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        text.replace(point, 1, settings.decimalSeparator);
    }
    return text;
}

}  // namespace

std::string GridNumber(double value, const documents::RegionalSettings& settings) {
    return NumberWithDigits(value, 10, settings);
}

std::string ShortGridNumber(double value, const documents::RegionalSettings& settings) {
    return NumberWithDigits(value, kShortGridDigits, settings);
}

// Reads the regional spelling first, then retries with "." as the separator. With "," as the
// separator, "12,5" is taken by the first call and "12.5" by the second.
std::optional<double> ParseTypedNumber(std::string_view text,
                                       const documents::RegionalSettings& settings) {
    if (auto value = documents::ParseNumber(text, settings)) {
        return value;
    }
    // When the separator already is ".", a retry would only repeat the first parse.
    if (settings.decimalSeparator != ".") {
        documents::RegionalSettings withPoint = settings;
        withPoint.decimalSeparator = ".";
        return documents::ParseNumber(text, withPoint);
    }
    return std::nullopt;
}

std::string NotANumberMessage(std::string_view text,
                              const documents::RegionalSettings& settings) {
    return "\"" + std::string(text) + "\" is not a number: type digits, for example 10 or 12" +
           settings.decimalSeparator + "5";
}

std::optional<std::string> AmountProblem(std::string_view text, std::string_view what,
                                         const documents::RegionalSettings& settings) {
    const auto value = ParseTypedNumber(text, settings);
    // A parse that yields infinity or NaN gets the same message as a text that is no number at
    // all.
    if (!value || !std::isfinite(*value)) {
        return NotANumberMessage(text, settings);
    }
    // Zero passes; only values below it are refused.
    if (*value < 0) {
        return std::string(what) + " cannot be negative: type 0 or more";
    }
    return std::nullopt;
}

}  // namespace mixtal::workspace

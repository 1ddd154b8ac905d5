// SPDX-License-Identifier: Apache-2.0
#pragma once
// Number texts of the grids and edit boxes of the formulation side, and the reading of numbers
// the user types into them.

#include <optional>
#include <string>
#include <string_view>

#include "documents/RegionalSettings.h"

namespace mixtal::workspace {

// Grid numbers: up to 10 significant digits with trailing zeros dropped ("120", "0.46",
// "1.5E+20" for very large values), the regional decimal separator; "Inf" and "-Inf" for the
// unbounded values.
std::string GridNumber(double value, const documents::RegionalSettings& settings);
// The same to at most kShortGridDigits significant digits, for a grid of many narrow columns
// (a coefficient of a solved tableau reads "4347.83", not "4347.826087").
inline constexpr int kShortGridDigits = 6;
std::string ShortGridNumber(double value, const documents::RegionalSettings& settings);

// A number typed into a grid cell or a box: blanks around it, an optional sign, the regional
// decimal separator or ".", an optional exponent. Nothing for an empty text, a text that is
// not such a number, or a number out of the range of a double.
std::optional<double> ParseTypedNumber(std::string_view text,
                                       const documents::RegionalSettings& settings);

// Why a typed text is not an amount the blend can take: not a number, or below zero (`what`
// names the amount in the message: "A request", "A cost"). Nothing for a usable amount.
std::optional<std::string> AmountProblem(std::string_view text, std::string_view what,
                                         const documents::RegionalSettings& settings);

// The message for a text that is not a number, with an example in the regional spelling.
std::string NotANumberMessage(std::string_view text, const documents::RegionalSettings& settings);

}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
#pragma once
// Number texts of the engine: model-file fields (always with "."), the report's texts (with the
// regional decimal separator), and reading numbers typed with either separator.

#include <optional>
#include <string>
#include <string_view>

namespace mixtal::lp {

// The decimal separator of the regional settings in force. The program sets it from its locale
// at start; it is "." until then. Reading accepts "." and this separator; the report writes it.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// A finite decimal number: optional sign, digits with "." or the regional separator, optional
// exponent, blanks at both ends allowed. Infinity and NaN texts are not numbers.
std::optional<double> ParseNumber(std::string_view text);

// A whole number that fits in 32 bits; an empty (blank) text is not a number here.
std::optional<int> ParseInteger(std::string_view text);

// Model-file number: six significant digits written with six decimals ("0.460000"); values with
// more than six integer digits, and values so small that six decimals would drop their digits,
// in exponent form ("1.23457E+07"). Always ".".
std::string FixedSix(double value);

// FixedSix in at most `width` characters without changing the value it reads as: a fixed-point
// text loses only zeros of its decimals, an exponent form that would not fit (a minus sign and a
// three-digit exponent) keeps fewer digits. The widths of model-file fields always leave room.
std::string FixedSixInWidth(double value, std::size_t width);

// Shortest general text of a double with at most 15 significant digits ("0", "0.1", "2000",
// "1E-20"), with the regional decimal separator.
std::string ShortestText(double value);

// Tableau cell text of the trace: thousands separators, exactly four decimals, at most eight
// significant digits ("1.0000", "-1,234.5000").
std::string GroupedFourDecimals(double value);

// Text with blanks put in front up to `width` (nothing is cut).
std::string PadLeft(std::string_view text, std::size_t width);
// Text with blanks appended up to `width` (nothing is cut).
std::string PadRight(std::string_view text, std::size_t width);
// The first `width` characters of a text.
std::string Cut(std::string_view text, std::size_t width);

std::string Trim(std::string_view text);

// The text without blanks (space, tab, line and page ends) at either end. Inline: the model
// file reader calls it for every field.
inline std::string_view TrimView(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin])) {
        ++begin;
    }
    while (end > begin && blank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}
std::string UpperCase(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace mixtal::lp

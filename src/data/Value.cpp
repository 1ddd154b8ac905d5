// SPDX-License-Identifier: Apache-2.0
#include "data/Value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace mixtal::data {

namespace {

// Only spaces and tabs are removed. Other white space, such as a newline, stays and makes the
// parsers below fail.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Reads exactly `count` digits, moving pos past each one. On short or non-digit input it returns
// false, with pos at the failing character and out holding the digits read so far.
bool ReadDigits(std::string_view text, std::size_t& pos, int count, int& out) {
    out = 0;
    for (int i = 0; i < count; ++i, ++pos) {
        if (pos >= text.size() || text[pos] < '0' || text[pos] > '9')
            return false;
        out = out * 10 + (text[pos] - '0');
    }
    return true;
}

bool ReadChar(std::string_view text, std::size_t& pos, char expected) {
    if (pos >= text.size() || text[pos] != expected)
        return false;
    ++pos;
    return true;
}

// Pads with zeros on the left up to width, and longer numbers are written whole. 7 with width 2
// gives "07", and 123 gives "123".
void AppendPadded(std::string& out, long long value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        out.append(width - digits.size(), '0');
    out += digits;
}

}  // namespace

std::string_view FieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::Text:
            return "text";
        case FieldType::Int16:
            return "int16";
        case FieldType::Int32:
            return "int32";
        case FieldType::Bool:
            return "bool";
        case FieldType::Float:
            return "float";
        case FieldType::DateTime:
            return "date-time";
        case FieldType::Memo:
            return "memo";
        case FieldType::Decimal:
            return "decimal(20,4)";
    }
    // Reached only for a value outside the listed enumerators.
    return "unknown";
}

std::string FormatDateTime(DateTime value) {
    using namespace std::chrono;
    // floor is used rather than a cast, so a time before the epoch still lands on its own day with
    // a non-negative time of day.
    const auto day = floor<days>(value);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> time{value - day};
    std::string out;
    AppendPadded(out, static_cast<int>(ymd.year()), 4);
    out += '-';
    AppendPadded(out, static_cast<unsigned>(ymd.month()), 2);
    out += '-';
    AppendPadded(out, static_cast<unsigned>(ymd.day()), 2);
    out += 'T';
    AppendPadded(out, time.hours().count(), 2);
    out += ':';
    AppendPadded(out, time.minutes().count(), 2);
    out += ':';
    AppendPadded(out, time.seconds().count(), 2);
    // Milliseconds are written only when nonzero, and then always as three digits. 5 ms gives
    // ".005"; with none, the text ends at the seconds with no dot.
    if (time.subseconds().count() != 0) {
        out += '.';
        AppendPadded(out, time.subseconds().count(), 3);
    }
    return out;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    using namespace std::chrono;
    // Accepts a date "YYYY-MM-DD" alone, or followed by 'T' or a space and "HH:MM", then
    // optionally ":SS" and a fraction. Anything left over makes the result null.
    text = TrimBlanks(text);
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    if (!ReadDigits(text, pos, 4, y) || !ReadChar(text, pos, '-') ||
        !ReadDigits(text, pos, 2, mo) || !ReadChar(text, pos, '-') ||
        !ReadDigits(text, pos, 2, d)) {
        return std::nullopt;
    }
    if (pos < text.size()) {
        if (text[pos] != 'T' && text[pos] != ' ')
            return std::nullopt;
        ++pos;
        if (!ReadDigits(text, pos, 2, h) || !ReadChar(text, pos, ':') ||
            !ReadDigits(text, pos, 2, mi)) {
            return std::nullopt;
        }
        if (pos < text.size() && ReadChar(text, pos, ':')) {
            if (!ReadDigits(text, pos, 2, s))
                return std::nullopt;
            // Any number of fraction digits is read, but only the first three count. They are
            // truncated, not rounded, and then scaled to milliseconds: ".5" gives 500 and ".1239"
            // gives 123.
            if (pos < text.size() && ReadChar(text, pos, '.')) {
                int digits = 0;
                ms = 0;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    if (digits < 3)
                        ms = ms * 10 + (text[pos] - '0');
                    ++digits;
                    ++pos;
                }
                if (digits == 0)
                    return std::nullopt;
                for (; digits < 3; ++digits)
                    ms *= 10;
            }
        }
        if (pos != text.size())
            return std::nullopt;
    }
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)},
                             day{static_cast<unsigned>(d)}};
    // year_month_day::ok rejects days the month does not have, such as a 30th of February. No
    // field can be negative, since only digits are read.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return sys_days{ymd} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
}

std::optional<Decimal> Decimal::FromDouble(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    // The value is scaled to units and rounded to the nearest one, so 1.23456 becomes 1.2346.
    const double scaled = std::round(value * kScale);
    // This bound stays below the int64 maximum of about 9.22e18, so the cast below cannot
    // overflow.
    if (std::fabs(scaled) >= 9.2e18)
        return std::nullopt;
    return FromUnits(static_cast<std::int64_t>(scaled));
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    text = TrimBlanks(text);
    bool negative = false;
    // Only one leading sign is taken. "+-5" then fails on the '-' as a non-digit.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
    // Either part may be empty, so "5." and ".5" parse, but "." or a bare sign does not.
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    std::int64_t units = 0;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    auto addDigit = [&](char c) {
        if (c < '0' || c > '9')
            return false;
        // Rejects a digit that would push units past the int64 maximum, so overlong numbers give
        // null instead of wrapping.
        if (units > (kMax - (c - '0')) / 10)
            return false;
        units = units * 10 + (c - '0');
        return true;
    };
    for (char c : whole) {
        if (!addDigit(c))
            return std::nullopt;
    }
    // The first four fraction digits are always added, padded with zeros, so "3.5" becomes 35000
    // units.
    for (std::size_t i = 0; i < 4; ++i) {
        if (!addDigit(i < fraction.size() ? fraction[i] : '0'))
            return std::nullopt;
    }
    // Digits past the fifth must still be digits, but they do not change the rounding.
    // "0.00004999" gives 0, since only the fifth digit, 4, is looked at.
    for (std::size_t i = 4; i < fraction.size(); ++i) {
        if (fraction[i] < '0' || fraction[i] > '9')
            return std::nullopt;
    }
    // "12.34567" gives 123456 units before this step and 123457 after, which prints as "12.3457".
    if (fraction.size() > 4 && fraction[4] >= '5') {
        if (units == kMax)
            return std::nullopt;
        ++units;  // the fifth decimal rounds, ties away from zero
    }
    // The magnitude was built as a positive number, so this negation cannot overflow.
    return FromUnits(negative ? -units : units);
}

std::string Decimal::ToString() const {
    const bool negative = units_ < 0;
    // Negating in unsigned arithmetic keeps the lowest int64 from overflowing.
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(units_) + 1 : static_cast<std::uint64_t>(units_);
    std::string out = negative ? "-" : "";
    out += std::to_string(magnitude / kScale);
    std::uint64_t fraction = magnitude % kScale;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // The fraction is padded back to four digits before zeros are trimmed. Units of -12500
        // give "-1.25", and units of 5 give "0.0005".
        digits.insert(0, 4 - digits.size(), '0');
        while (digits.back() == '0')
            digits.pop_back();
        out += '.';
        out += digits;
    }
    return out;
}

// Text and date-time values give null, and a bool counts as 1 or 0.
std::optional<double> Value::NumberOrNull() const {
    if (IsInt())
        return static_cast<double>(Int());
    if (IsFloat())
        return Float();
    if (IsDecimal())
        return Dec().ToDouble();
    if (IsBool())
        return Bool() ? 1.0 : 0.0;
    return std::nullopt;
}

std::string FormatFloat(double value) {
    std::array<char, 64> buffer{};
    // Fifteen significant digits in general format hide most binary rounding: 0.1 + 0.2 prints as
    // "0.3", and 1e20 as "1e+20".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 15);
    return std::string(buffer.data(), result.ptr);
}

std::optional<double> ParseFloat(std::string_view text) {
    text = TrimBlanks(text);
    // from_chars does not take a '+', so it is removed here.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const std::size_t first = (!text.empty() && text.front() == '-') ? 1 : 0;
    if (first >= text.size())
        return std::nullopt;
    // Requiring a digit or '.' first keeps out "inf" and "nan", which from_chars would accept.
    const char lead = text[first];
    if (!((lead >= '0' && lead <= '9') || lead == '.'))
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used, so "1.5kg" fails. A value outside the double range fails too.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text, a bare "+", trailing characters and values outside the int64 range all give
    // null.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = TrimBlanks(text);
    // Reads back what ValueToText writes for a bool ("True"/"False") in any letter case. Other
    // words, such as "yes", give null.
    if (text == "1" || EqualsNoCase(text, "true"))
        return true;
    if (text == "0" || EqualsNoCase(text, "false"))
        return false;
    return std::nullopt;
}

std::string ValueToText(const Value& value) {
    if (value.IsNull())
        return {};
    if (value.IsText())
        return value.Text();
    if (value.IsBool())
        return value.Bool() ? "True" : "False";
    if (value.IsInt())
        return std::to_string(value.Int());
    if (value.IsFloat())
        return FormatFloat(value.Float());
    if (value.IsDecimal())
        return value.Dec().ToString();
    // Every other kind falls through to here and is read as a date-time.
    return FormatDateTime(value.Time());
}

int CompareValues(const Value& a, const Value& b) {
    // Null sorts before any value and equals another null.
    if (a.IsNull() || b.IsNull())
        return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
    if (a.IsText() && b.IsText()) {
        const int c = a.Text().compare(b.Text());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.IsInt() && b.IsInt())
        return a.Int() < b.Int() ? -1 : (a.Int() > b.Int() ? 1 : 0);
    if (a.IsDecimal() && b.IsDecimal())
        return a.Dec() < b.Dec() ? -1 : (a.Dec() > b.Dec() ? 1 : 0);
    if (a.IsDateTime() && b.IsDateTime()) {
        return a.Time() < b.Time() ? -1 : (a.Time() > b.Time() ? 1 : 0);
    }
    // Mixed numeric kinds, such as an int against a float or a bool against an int, are compared
    // as doubles.
    const auto x = a.NumberOrNull();
    const auto y = b.NumberOrNull();
    if (x && y)
        return *x < *y ? -1 : (*x > *y ? 1 : 0);
    // Otherwise the text forms are compared byte by byte, which is case sensitive. Text "10"
    // against int 9 gives -1, since "10" sorts before "9".
    const int c = ValueToText(a).compare(ValueToText(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Only A to Z are changed. Other bytes, including non-ASCII ones, pass through unchanged.
std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = LowerAscii(c);
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

// An empty prefix matches any text.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace mixtal::data

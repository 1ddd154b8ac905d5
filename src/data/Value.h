// SPDX-License-Identifier: Apache-2.0
#pragma once
// Field types and the typed values a table row holds.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace mixtal::data {

// The type words of the table schemas: text(n), int16, int32, bool, float, date-time, memo,
// decimal(20,4).
enum class FieldType { Text, Int16, Int32, Bool, Float, DateTime, Memo, Decimal };

std::string_view FieldTypeName(FieldType type);

// Calendar date and time, to the millisecond, without a time zone.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// "2024-03-01T08:30:00" (milliseconds only when not zero).
std::string FormatDateTime(DateTime value);
// Accepts "YYYY-MM-DD", "YYYY-MM-DDTHH:MM[:SS[.fff]]" and a blank instead of the "T".
std::optional<DateTime> ParseDateTime(std::string_view text);

// Fixed-point number with four decimals, held as a count of ten-thousandths. The 64-bit count
// covers 15 digits before the point.
class Decimal {
  public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Decimal() = default;
    static constexpr Decimal FromUnits(std::int64_t units) {
        Decimal d;
        d.units_ = units;
        return d;
    }
    // Rounds to four decimals, ties away from zero; nullopt when out of range or not finite.
    static std::optional<Decimal> FromDouble(double value);
    // Parses "-123.4567" exactly; further decimals round (ties away from zero). Out of range or
    // not a plain decimal number gives nullopt.
    static std::optional<Decimal> Parse(std::string_view text);

    std::int64_t Units() const { return units_; }
    double ToDouble() const { return static_cast<double>(units_) / kScale; }
    // Shortest exact text: "12.5", "-0.0001", "3".
    std::string ToString() const;

    friend constexpr bool operator==(Decimal a, Decimal b) = default;
    friend constexpr auto operator<=>(Decimal a, Decimal b) = default;

  private:
    std::int64_t units_ = 0;
};

// One field value. Null is the empty state; a value read with the wrong accessor converts the
// way the table's field access does (see Table).
class Value {
  public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : v_(v) {}
    Value(int v) : v_(static_cast<std::int64_t>(v)) {}
    Value(std::int64_t v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(std::string_view v) : v_(std::string(v)) {}
    Value(DateTime v) : v_(v) {}
    Value(Decimal v) : v_(v) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsBool() const { return std::holds_alternative<bool>(v_); }
    bool IsInt() const { return std::holds_alternative<std::int64_t>(v_); }
    bool IsFloat() const { return std::holds_alternative<double>(v_); }
    bool IsText() const { return std::holds_alternative<std::string>(v_); }
    bool IsDateTime() const { return std::holds_alternative<DateTime>(v_); }
    bool IsDecimal() const { return std::holds_alternative<Decimal>(v_); }
    bool IsNumber() const { return IsInt() || IsFloat() || IsDecimal(); }

    bool Bool() const { return std::get<bool>(v_); }
    std::int64_t Int() const { return std::get<std::int64_t>(v_); }
    double Float() const { return std::get<double>(v_); }
    const std::string& Text() const { return std::get<std::string>(v_); }
    DateTime Time() const { return std::get<DateTime>(v_); }
    Decimal Dec() const { return std::get<Decimal>(v_); }

    // Any number as a double (bool as 0 or 1); nullopt for text, date-time and null.
    std::optional<double> NumberOrNull() const;

    friend bool operator==(const Value& a, const Value& b) = default;

  private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, DateTime, Decimal> v_;
};

// "1.5", "12.5", "1e+20": the shortest text that reads back as the same double (at most 15
// significant digits, as the grids show numbers).
std::string FormatFloat(double value);
// Strict number parse with "." as the decimal point: an optional sign, digits, an optional
// fraction and exponent, nothing else (surrounding blanks allowed).
std::optional<double> ParseFloat(std::string_view text);
std::optional<std::int64_t> ParseInteger(std::string_view text);
// "1", "0", "True", "False" (any letter case); nullopt otherwise.
std::optional<bool> ParseBool(std::string_view text);

// The text form of a value as field access gives it: null "", bool "True"/"False", numbers by
// FormatFloat, date-times by FormatDateTime.
std::string ValueToText(const Value& value);

// Three-way order used by indexes and sorting: null first, then by value. Values of different
// kinds compare as numbers when both are numeric, else by their text.
int CompareValues(const Value& a, const Value& b);

// ASCII letter-case helpers for names and the case-insensitive options.
std::string AsciiLower(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

}  // namespace mixtal::data

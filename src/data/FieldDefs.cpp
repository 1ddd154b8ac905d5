// SPDX-License-Identifier: Apache-2.0
#include "data/FieldDefs.h"

namespace mixtal::data {

// Collects characters up to each ';' and passes them to flush, which trims only spaces (not tabs)
// and drops parts that are empty or all blank. The flush after the loop takes the part after the
// last ';'. Example: " LOC ; ;ITEM" gives LOC and ITEM.
std::vector<std::string> SplitFieldList(const std::string& list) {
    std::vector<std::string> names;
    std::string current;
    auto flush = [&] {
        const auto first = current.find_first_not_of(' ');
        if (first != std::string::npos) {
            const auto last = current.find_last_not_of(' ');
            names.push_back(current.substr(first, last - first + 1));
        }
        current.clear();
    };
    for (char c : list) {
        if (c == ';') {
            flush();
        } else {
            current += c;
        }
    }
    flush();
    return names;
}

// Walks only as far as the shorter list. Names A, B, C with values 1, 2, 3 give A "1", B "2" and C
// "3". Because " and " is chosen by comparing with names.size(), a values list shorter than names
// ends with ", " instead.
std::string KeyValuesText(const std::vector<std::string>& names, const std::vector<Value>& values) {
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " and " : ", ";
        text += names[i] + " \"" + ValueToText(values[i]) + "\"";
    }
    return text;
}

// Linear search, so when two fields differ only in case the first one wins.
int FindFieldDef(const std::vector<FieldDef>& fields, const std::string& name) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (EqualsNoCase(fields[i].name, name))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace mixtal::data

namespace mixtal::data {

namespace {

// Reads the value into a 64-bit number first and range-checks it for the field only afterwards; a
// bool becomes 1 or 0.
std::optional<Value> ToInteger(const FieldDef& field, const Value& value, std::string& problem) {
    std::optional<std::int64_t> number;
    if (value.IsInt()) {
        number = value.Int();
    } else if (value.IsBool()) {
        number = value.Bool() ? 1 : 0;
    } else if (value.IsText()) {
        number = ParseInteger(value.Text());
        if (!number) {
            problem = "'" + value.Text() + "' is not a valid integer value";
            return std::nullopt;
        }
    } else if (auto real = value.NumberOrNull()) {
        // *real != *real holds only for NaN. The ±9.2e18 bound keeps the rounded value inside
        // std::int64_t for the cast.
        if (*real != *real || *real > 9.2e18 || *real < -9.2e18) {
            problem = "'" + ValueToText(value) + "' is not a valid integer value";
            return std::nullopt;
        }
        // Rounds half away from zero: 2.5 gives 3, -2.5 gives -3, 2.4 gives 2.
        number = static_cast<std::int64_t>(*real < 0 ? *real - 0.5 : *real + 0.5);
    } else {
        problem = "a date-time is not a valid integer value";
        return std::nullopt;
    }
    // Int16 allows -32768..32767; any other type is held to -2147483648..2147483647. Example:
    // 40000 for an Int16 field fails with "40000 is out of range for" and the type's name.
    const std::int64_t limit = field.type == FieldType::Int16 ? 32767 : 2147483647;
    if (*number > limit || *number < -limit - 1) {
        problem = std::to_string(*number) + " is out of range for " +
                  std::string(FieldTypeName(field.type));
        return std::nullopt;
    }
    return Value(*number);
}

// Text must parse with ParseFloat. Any other value that NumberOrNull turns into a number keeps
// that number, and the rest get the date-time message.
std::optional<Value> ToFloat(const Value& value, std::string& problem) {
    if (value.IsText()) {
        const auto number = ParseFloat(value.Text());
        if (!number) {
            problem = "'" + value.Text() + "' is not a valid floating point value";
            return std::nullopt;
        }
        return Value(*number);
    }
    if (const auto number = value.NumberOrNull())
        return Value(*number);
    problem = "a date-time is not a valid floating point value";
    return std::nullopt;
}

std::optional<Value> ToBool(const Value& value, std::string& problem) {
    if (value.IsBool())
        return value;
    if (value.IsText()) {
        const auto flag = ParseBool(value.Text());
        if (!flag) {
            problem = "'" + value.Text() + "' is not a valid boolean value";
            return std::nullopt;
        }
        return Value(*flag);
    }
    if (const auto number = value.NumberOrNull())
        return Value(*number != 0);
    problem = "a date-time is not a valid boolean value";
    return std::nullopt;
}

std::optional<Value> ToDateTime(const Value& value, std::string& problem) {
    if (value.IsDateTime())
        return value;
    if (value.IsText()) {
        if (const auto time = ParseDateTime(value.Text()))
            return Value(*time);
    }
    problem = "'" + ValueToText(value) + "' is not a valid date and time";
    return std::nullopt;
}

std::optional<Value> ToDecimal(const Value& value, std::string& problem) {
    std::optional<Decimal> number;
    if (value.IsDecimal()) {
        number = value.Dec();
    } else if (value.IsInt()) {
        // The bounds keep Int() * kScale from overflowing int64 when it becomes a count of Decimal
        // units. An integer outside them leaves number empty and fails below.
        if (value.Int() < INT64_MAX / Decimal::kScale &&
            value.Int() > INT64_MIN / Decimal::kScale) {
            number = Decimal::FromUnits(value.Int() * Decimal::kScale);
        }
    } else if (value.IsText()) {
        // Text tries the exact decimal reading first and falls back to a float through FromDouble
        // only when Decimal::Parse rejects it.
        number = Decimal::Parse(value.Text());
        if (!number) {
            if (const auto real = ParseFloat(value.Text()))
                number = Decimal::FromDouble(*real);
        }
    } else if (const auto real = value.NumberOrNull()) {
        number = Decimal::FromDouble(*real);
    }
    if (!number) {
        problem = "'" + ValueToText(value) + "' is not a valid decimal(20,4) value";
        return std::nullopt;
    }
    return Value(*number);
}

}  // namespace

// Counts characters by their lead bytes, since every byte whose top two bits are not 10 starts a
// character. The text is cut just before character number characters+1 begins, so a multi-byte
// character is never split. Example: "aéb" cut to 2 gives "aé" (3 bytes). A count of 0 gives an
// empty string, and a negative count never matches, so the whole text is returned.
std::string CutToCharacters(std::string_view text, int characters) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80) {
            if (count == characters)
                return std::string(text.substr(0, i));
            ++count;
        }
    }
    return std::string(text);
}

std::optional<Value> ConvertForField(const FieldDef& field, const Value& value,
                                     std::string& problem) {
    // A null passes through unchanged for every field type, before any type check.
    if (value.IsNull())
        return value;
    switch (field.type) {
        case FieldType::Text:
            // Any value is first turned into its text form and then cut to field.size characters;
            // memo text is kept whole.
            return Value(CutToCharacters(ValueToText(value), field.size));
        case FieldType::Memo:
            return Value(ValueToText(value));
        case FieldType::Int16:
        case FieldType::Int32:
            return ToInteger(field, value, problem);
        case FieldType::Bool:
            return ToBool(value, problem);
        case FieldType::Float:
            return ToFloat(value, problem);
        case FieldType::DateTime:
            return ToDateTime(value, problem);
        case FieldType::Decimal:
            return ToDecimal(value, problem);
    }
    return std::nullopt;
}

}  // namespace mixtal::data

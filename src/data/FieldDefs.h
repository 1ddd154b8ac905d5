// SPDX-License-Identifier: Apache-2.0
#pragma once
// Field and index definitions of a table, as a table file holds them.

#include <optional>
#include <string>
#include <vector>

#include "data/Value.h"

namespace mixtal::data {

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Text;
    int size = 0;  // characters for text; 0 otherwise (memo fields may carry 1)

    friend bool operator==(const FieldDef&, const FieldDef&) = default;
};

struct IndexDef {
    std::string name;
    std::vector<std::string> fields;
    bool unique = false;
    bool descending = false;  // every field of the index descending

    friend bool operator==(const IndexDef&, const IndexDef&) = default;
};

// Splits "LOC;ITEM" into its field names (blanks around names dropped, empty parts skipped).
std::vector<std::string> SplitFieldList(const std::string& list);

// Index of a field by name without regard to letter case, or -1.
int FindFieldDef(const std::vector<FieldDef>& fields, const std::string& name);

// The values of key fields as messages name a row: Loc "001" and Item "UREA".
std::string KeyValuesText(const std::vector<std::string>& names, const std::vector<Value>& values);

}  // namespace mixtal::data

namespace mixtal::data {

// Converts a value to the stored form of a field: text cut to the field's size (in characters),
// integers range-checked, "1"/"0"/"True"/"False" for booleans, "." numbers, ISO date-times.
// Null stays null. Returns nullopt and sets `problem` when the value does not fit the field.
std::optional<Value> ConvertForField(const FieldDef& field, const Value& value,
                                     std::string& problem);

// Cuts UTF-8 text after `characters` characters.
std::string CutToCharacters(std::string_view text, int characters);

}  // namespace mixtal::data

// SPDX-License-Identifier: Apache-2.0
#include "workspace/TableRows.h"

namespace mixtal::workspace {

namespace {

// Null, empty text, False and a number equal to zero count as empty. A value of any other kind
// whose NumberOrNull gives nothing counts as not empty.
bool IsEmptyValue(const data::Value& value) {
    if (value.IsNull())
        return true;
    if (value.IsText())
        return value.Text().empty();
    if (value.IsBool())
        return !value.Bool();
    const auto number = value.NumberOrNull();
    return number && *number == 0;
}

}  // namespace

// Read-only fields are skipped, so the pairs hold only what can be written back, in field index
// order.
RowValues CurrentRowValues(data::Table& table) {
    RowValues values;
    for (int i = 0; i < table.FieldCount(); ++i) {
        data::Field field = table.FieldAt(i);
        if (field.ReadOnly())
            continue;
        values.emplace_back(field.Name(), field.AsValue());
    }
    return values;
}

// Two empty values match even when they are of different kinds, such as null and 0. Otherwise
// CompareValues alone decides.
bool SameFieldValue(const data::Value& a, const data::Value& b) {
    if (IsEmptyValue(a) && IsEmptyValue(b))
        return true;
    return data::CompareValues(a, b) == 0;
}

// The comparison comes before Edit, so a row that already holds the value is never put into edit
// state or posted.
bool PostIfDifferent(data::Table& table, std::string_view field, const data::Value& value) {
    if (SameFieldValue(table.FieldByName(field).AsValue(), value))
        return false;
    table.Edit();
    table.FieldByName(field).SetValue(value);
    table.Post();
    return true;
}

void ForEachRow(data::Table& table, const std::function<void()>& visit) {
    for (table.First(); !table.Eof(); table.Next())
        visit();
}

// The index definitions are copied before CloneCursor, so the index name set below names an index
// the clone has. A named index takes precedence over index field names when the source has both.
void CloneView(data::Table& clone, data::Table& source) {
    for (const data::IndexDef& index : source.IndexDefs())
        clone.AddIndexDef(index);
    clone.CloneCursor(source);
    if (!source.IndexName().empty()) {
        clone.SetIndexName(source.IndexName());
    } else if (!source.IndexFieldNames().empty()) {
        clone.SetIndexFieldNames(source.IndexFieldNames());
    }
    clone.SetFilter(source.Filter());
    clone.SetFiltered(source.Filtered());
}

// Only the bytes 'a' to 'z' change. All other bytes, including those of multi-byte UTF-8
// characters, are kept as they are.
std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

}  // namespace mixtal::workspace

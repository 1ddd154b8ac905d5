// SPDX-License-Identifier: Apache-2.0
#pragma once
// Row filters. A filter text ("[REGULATED] = False and [Company] <> 'Generic'", "Loc='001'",
// "ITEMTYPE=1") is parsed into an expression tree whose field names are checked against the
// table; rows are then tested in memory. Grammar:
//
//   filter     := empty | condition { "and" condition }
//   condition  := operand ( "=" | "<>" | ">" ) operand
//   operand    := field | number | text | "True" | "False"
//   field      := name | "[" any characters but "]" "]"
//   text       := "'" { any character, "''" for a quote } "'"
//
// Keywords and field names are matched without regard to letter case; blanks are ignored.
// Texts compare exactly (letter case counts). A null field compares as the empty value of its
// type (empty text, 0, False), so "[REGULATED] = False" holds for a row never flagged.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/Value.h"

namespace mixtal::data {

class FilterError : public std::runtime_error {
  public:
    FilterError(std::string filterText, std::size_t position, std::string problem);
    const std::string& FilterText() const { return filterText_; }
    std::size_t Position() const { return position_; }
    const std::string& Problem() const { return problem_; }

  private:
    std::string filterText_;
    std::size_t position_;
    std::string problem_;
};

struct FilterField {
    int index = -1;
    FieldType type = FieldType::Text;
};

// Finds a field of the table by name (without regard to case), or nullopt when unknown.
using FilterFieldResolver = std::function<std::optional<FilterField>(std::string_view name)>;

// The values of one row as the filter sees them.
class FilterRecord {
  public:
    virtual ~FilterRecord() = default;
    // The value of field `index`; may be built in `scratch` and returned from there.
    virtual const Value& FieldValue(int index, Value& scratch) const = 0;
};

class Filter {
  public:
    struct Node;

    Filter();  // matches every row
    ~Filter();
    Filter(const Filter&);
    Filter& operator=(const Filter&);

    // Throws FilterError for bad syntax, an unknown field or a literal that cannot be compared
    // with its field.
    static Filter Parse(std::string_view text, const FilterFieldResolver& resolve);

    bool MatchesAll() const { return !root_; }
    bool Matches(const FilterRecord& record) const;

  private:
    std::shared_ptr<const Node> root_;
};

// The text in single quotes with inner quotes doubled, for building filter texts from values.
std::string QuotedStr(std::string_view text);

}  // namespace mixtal::data

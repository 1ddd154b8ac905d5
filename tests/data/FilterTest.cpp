// SPDX-License-Identifier: Apache-2.0
// The filter language: the filter texts the program builds, what they select, and the texts
// that must be refused with a clear message.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "data/Filter.h"
#include "TestSupport.h"

namespace mixtal::data {
namespace {

using ::testing::HasSubstr;

// A catalogue-like row: field name -> value; names resolve without regard to case.
class Row final : public FilterRecord {
  public:
    // Tests Filter::Parse and Filter::Matches on in-memory rows: Row maps a fixed list of eleven
    // field names and types to indexes, and its resolver finds names without regard to letter
    // case. Selects parses a text with that resolver and applies it to one row. The first test
    // checks what the program's own filter texts select, including null fields, numbers against
    // text fields and doubled quotes. The second checks that each bad text throws FilterError with
    // its problem, its 0-based position and the text in what(), and the last checks that QuotedStr
    // makes any store id match only itself.
    static const std::vector<std::pair<std::string, FieldType>>& Fields() {
        static const std::vector<std::pair<std::string, FieldType>> fields{
            {"REGULATED", FieldType::Bool},  {"COMPANY", FieldType::Text},
            {"N", FieldType::Float},         {"WATER", FieldType::Float},
            {"POLYCOAT", FieldType::Bool},   {"ITEMTYPE", FieldType::Text},
            {"StoreID", FieldType::Text},    {"FirmType", FieldType::Int32},
            {"Unit Type", FieldType::Int16}, {"Stamp", FieldType::DateTime},
            {"Name", FieldType::Text}};
        return fields;
    }
    // Returns a field's position in Fields(), the slot Row stores its value in, or nullopt for a
    // name not in the list.
    static std::optional<FilterField> Resolve(std::string_view name) {
        for (std::size_t i = 0; i < Fields().size(); ++i) {
            if (EqualsNoCase(Fields()[i].first, name)) {
                return FilterField{static_cast<int>(i), Fields()[i].second};
            }
        }
        return std::nullopt;
    }

    // Names left out of the map keep a default Value, which filters read as null; callers pass
    // only names from Fields().
    explicit Row(std::map<std::string, Value> values) {
        values_.resize(Fields().size());
        for (auto& [name, value] : values)
            values_[Resolve(name)->index] = std::move(value);
    }
    const Value& FieldValue(int index, Value&) const override { return values_[index]; }

  private:
    std::vector<Value> values_;
};

Row MakeRow(std::map<std::string, Value> values) {
    return Row(std::move(values));
}

bool Selects(const std::string& text, const Row& row) {
    return Filter::Parse(text, &Row::Resolve).Matches(row);
}

TEST(FilterTest, TheProgramsFilterTextsSelectAsIntended) {
    const std::string catalogue =
        "[REGULATED] = False and [Company] <> 'Generic' and [POLYCOAT] =  False";
    const Row generic =
        MakeRow({{"REGULATED", false}, {"COMPANY", "Generic"}, {"POLYCOAT", false}});
    const Row maker = MakeRow({{"REGULATED", false}, {"COMPANY", "Yara"}, {"POLYCOAT", false}});
    const Row neverFlagged = MakeRow({{"COMPANY", "Yara"}});
    const Row favourite = MakeRow({{"REGULATED", true}, {"COMPANY", "Yara"}, {"POLYCOAT", false}});
    const Row fluid = MakeRow({{"N", 28.0}, {"WATER", 30.0}});
    const Row dry = MakeRow({{"N", 46.0}, {"WATER", 0.0}});
    const Row typeOne = MakeRow({{"ITEMTYPE", "1"}});
    const Row typeTwo = MakeRow({{"ITEMTYPE", "2"}});
    const Row typeText = MakeRow({{"ITEMTYPE", "salt"}});

    struct Case {
        std::string text;
        const Row* row;
        bool selected;
    };
    // The empty text selects everything. A null flag compares as False, a null text as '' and a
    // null number as 0, while a null date is not greater than any date. A number matches a text
    // field only when the text reads as that number, so salt fails =1 and passes <>1. Keywords and
    // bare names ignore letter case.
    const std::vector<Case> cases{
        {"", &generic, true},
        {catalogue, &generic, false},
        {catalogue, &maker, true},
        {catalogue, &neverFlagged, true},  // null flags and texts read as False and ''
        {catalogue, &favourite, false},
        {"[REGULATED] = True and [Company] =  'Generic'", &generic, false},
        {"[N] > 0 and [WATER] = 0", &dry, true},
        {"[N] > 0 and [Water] > 0", &fluid, true},
        {"[N] > 0 and [Water] > 0", &dry, false},
        {"N>45.5", &dry, true},
        {"0 > [N]", &dry, false},
        {"ITEMTYPE=1", &typeOne, true},
        {"ITEMTYPE=1", &typeTwo, false},
        {"ITEMTYPE=1", &typeText, false},
        {"ITEMTYPE<>1", &typeText, true},
        {"itemtype = '1' AND n = 0", &typeOne, true},
        {"[Unit Type] = 0", &typeOne, true},
        {"[Stamp] > '2020-01-01'", &typeOne, false},
        {"[Name] = 'O''Brien'", &typeOne, false},
        {"1 = 1", &typeOne, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Selects(c.text, *c.row), c.selected);
    }
    // A doubled quote inside a literal reads as one quote, and text comparison keeps letter case.
    EXPECT_TRUE(Selects("[Name] = 'O''Brien'", MakeRow({{"Name", "O'Brien"}})));
    EXPECT_FALSE(Selects("[Name] = 'o''brien'", MakeRow({{"Name", "O'Brien"}})));
}

TEST(FilterTest, BadTextsAreRefusedWithTheProblemAndItsPlace) {
    struct Case {
        std::string text;
        std::string problem;
        std::size_t position;  // 0-based
    };
    // Each position is where the offending token starts: the opening bracket of an unknown or
    // unclosed field, the opening quote of a bad or unclosed literal, or the text's length when
    // something is missing at the end.
    const std::vector<Case> cases{
        {"[Water] = 0 and [Nitrogen] > 0", "unknown field \"Nitrogen\"", 16},
        {"Loc = '001'", "unknown field \"Loc\"", 0},
        {"[N] > 0 and", "field or value expected at the end", 11},
        {" and [N] > 0", "field or value expected before \"and\"", 1},
        {"[N] >= 0", "\">=\" is not allowed", 4},
        {"[N] < 0", "\"<>\" expected", 4},
        {"[N] > 0 or [N] = 1", "\"and\" expected", 8},
        {"[N] 0", "\"=\", \"<>\" or \">\" expected", 4},
        {"[Name] = 'open", "closing quote missing", 9},
        {"[N = 1", "\"]\" missing", 0},
        {"[] = 1", "empty field name", 0},
        {"[N] = 'many'", "'many' is not a number", 6},
        {"[POLYCOAT] = 'maybe'", "cannot be compared", 13},
        {"[Company] = True", "cannot be compared", 12},
        {"[Stamp] = 'soon'", "'soon' is not a date and time", 10},
        {"[N] = 1.2.3", "\"1.2.3\" is not a number", 6},
        {"[N] = 1; drop", "unexpected character \";\"", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Filter::Parse(c.text, &Row::Resolve);
            ADD_FAILURE() << "accepted";
        } catch (const FilterError& error) {
            EXPECT_THAT(error.Problem(), HasSubstr(c.problem));
            EXPECT_EQ(error.Position(), c.position);
            EXPECT_THAT(error.what(), HasSubstr(c.text));
        }
    }
}

TEST(FilterTest, AQuotedStoreIdSelectsExactlyThatId) {
    const std::vector<std::string> awkwardIds{
        "0S1001", "O'Neil", "x' and [FirmType] <> '9", "[FirmType]", "'", "''", "a]b"};
    for (const std::string& id : awkwardIds) {
        SCOPED_TRACE(id);
        // Each id is quoted into a condition joined with FirmType = 1 by and; the condition must
        // select only that id, and the FirmType test must still apply.
        const std::string text = "[StoreID] = " + QuotedStr(id) + " and [FirmType] = 1";
        const Filter filter = Filter::Parse(text, &Row::Resolve);
        EXPECT_TRUE(filter.Matches(MakeRow({{"StoreID", id}, {"FirmType", 1}})));
        EXPECT_FALSE(filter.Matches(MakeRow({{"StoreID", "0S1002"}, {"FirmType", 1}})));
        EXPECT_FALSE(filter.Matches(MakeRow({{"StoreID", id}, {"FirmType", 2}})));
    }
    // Pasted without doubling, a quote cannot widen the selection: the text is refused.
    EXPECT_THROW(Filter::Parse("[StoreID] = 'x' or '1'='1'", &Row::Resolve), FilterError);
    EXPECT_THROW(Filter::Parse("[StoreID] = 'O'Neil'", &Row::Resolve), FilterError);
}

}  // namespace
}  // namespace mixtal::data

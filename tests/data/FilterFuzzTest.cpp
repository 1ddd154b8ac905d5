// SPDX-License-Identifier: Apache-2.0
// Random mutations of the program's filter texts and random bytes: the parser never crashes or
// hangs, refuses only with its own FilterError pointing inside the text, and every filter it
// takes can be tested on rows of any content.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/Filter.h"
#include "data/Schemas.h"

namespace mixtal::data {
namespace {

// Fuzzes Filter::Parse with texts made from the program's filter seeds by random edits, and with
// raw random bytes, resolving names against the combined fields of several table schemas. Each
// parse must either succeed or throw FilterError; that error must carry a position within the
// text, a non-empty problem and the input text, and any other exception fails the test. An
// accepted filter that does not match everything is compared on random rows with its own text
// joined to itself by and. The fixed seeds make every run repeatable over the 150000 iterations,
// and two further tests check QuotedStr literals and filters of up to a million conditions.
constexpr int kIterations = 150000;

// The filter texts the program builds, as the tables see them.
const char* const kSeeds[] = {
    "[REGULATED] = False and [Company] <> 'Generic' and [POLYCOAT] =  False and "
    "[SULFURCOAT] =  False and [CHELATE] =  False",
    "[REGULATED] = True and [N] > 0 and [WATER] = 0",
    "Loc = '001' and [IsFluid] =  True and [Type] = 'C'",
    "Loc='001'",
    "LOC='001'",
    "ITEMTYPE=1",
    "Language='EN'",
    "Language='RU'",
    "[StoreID] = '0S1001' and [FirmType] = 1",
    "[StoreID] = 'O''Brien' and [FirmType] = 0",
    "[FirmType] = 3",
    "[St] = 'IA'",
    "[N] > 10.5 and [P] > 0 and [K] > 0",
};

// Fragments the mutator inserts: brackets and quotes, keywords in several letter cases, operators
// including ones the parser refuses, numbers at the edges of range and precision, whitespace
// control characters, field names with and without brackets, and bytes outside ASCII.
const char* const kPieces[] = {
    "[",
    "]",
    "'",
    "''",
    " and ",
    "and",
    "AND",
    "=",
    "<>",
    ">",
    ">=",
    "<",
    "True",
    "False",
    "-",
    ".",
    "..",
    "-.",
    "0",
    "-0",
    "1.5",
    "99999999999999999999999999999999999999",
    "0.0000001",
    "[N]",
    "[Company]",
    "'Generic'",
    "Loc",
    "[]",
    "\t",
    "\n",
    "\r",
    "[Unit Type]",
    "'2024-01-31T10:00:00'",
    "'x'",
    "[Stamp]",
    "é",
    "\xff",
    "_",
};

// Every field of the tables that are filtered, found by name as a table finds its fields.
class Fields {
  public:
    // A name that a later schema repeats, in any letter case, is skipped, so each name keeps the
    // index and type of its first definition.
    Fields() {
        for (const TableSchema* schema :
             {&schemas::Fert(), &schemas::Item(), &schemas::Firm(), &schemas::Tag(),
              &schemas::ZipCodes(), &schemas::Active(), &schemas::Units()}) {
            for (const FieldDef& def : schema->fields) {
                if (!Resolve(def.name)) {
                    defs_.push_back(def);
                }
            }
        }
    }

    // The field index is the position in defs_, the same index RandomRow stores values under; an
    // unknown name yields nullopt.
    std::optional<FilterField> Resolve(std::string_view name) const {
        for (std::size_t i = 0; i < defs_.size(); ++i) {
            if (EqualsNoCase(defs_[i].name, name)) {
                return FilterField{static_cast<int>(i), defs_[i].type};
            }
        }
        return std::nullopt;
    }

    const std::vector<FieldDef>& Defs() const { return defs_; }

  private:
    std::vector<FieldDef> defs_;
};

// Built once on first use, so every test and row sees the same field order.
const Fields& AllFields() {
    static const Fields fields;
    return fields;
}

// A free function, so it can be passed to Filter::Parse as the resolver.
std::optional<FilterField> ResolveField(std::string_view name) {
    return AllFields().Resolve(name);
}

// Uniform in 0 to size - 1; every caller passes a size of at least 1.
std::size_t Pick(std::mt19937_64& random, std::size_t size) {
    return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
}

// The length runs from 0 to maxLength inclusive, and each byte comes from one draw, so NUL and
// high bytes occur.
std::string RandomBytes(std::mt19937_64& random, std::size_t maxLength) {
    std::string bytes(Pick(random, maxLength + 1), '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}

// A row as a table could hold it: values of each field's type, some null, texts now and then
// that read as numbers or hold quotes and bytes outside ASCII.
class RandomRow final : public FilterRecord {
  public:
    // One value per field, in AllFields order, so FieldValue can index directly by the resolved
    // field index.
    explicit RandomRow(std::mt19937_64& random) {
        for (const FieldDef& def : AllFields().Defs()) {
            values_.push_back(RandomValue(def.type, random));
        }
    }
    const Value& FieldValue(int index, Value&) const override { return values_.at(index); }

  private:
    static Value RandomValue(FieldType type, std::mt19937_64& random) {
        // One value in five is null.
        if (Pick(random, 5) == 0) {
            return {};
        }
        // The range -50 to 150 lets comparisons with seed constants such as 0 and 10.5 come out
        // both ways.
        const double number = std::uniform_real_distribution<double>(-50, 150)(random);
        switch (type) {
            case FieldType::Text:
            case FieldType::Memo: {
                const char* const texts[] = {"001",    "Generic", "EN", "C",   "1",
                                             "0S1001", "O'Brien", "",   "12.5"};
                // A quarter of the texts are random bytes; the rest come from the list, which
                // holds a number-like text, an apostrophe and the empty string.
                return Pick(random, 4) == 0 ? Value(RandomBytes(random, 12))
                                            : Value(texts[Pick(random, std::size(texts))]);
            }
            case FieldType::Int16:
            case FieldType::Int32:
                // Truncates toward zero, e.g. 12.9 becomes 12 and -3.7 becomes -3.
                return static_cast<std::int64_t>(number);
            case FieldType::Bool:
                return Pick(random, 2) == 0;
            case FieldType::Float:
                return number;
            case FieldType::Decimal:
                return *Decimal::FromDouble(number);
            case FieldType::DateTime:
                // Shifting right by 24 keeps 40 bits of the draw, a millisecond count of up to
                // about 35 years.
                return DateTime(
                    std::chrono::milliseconds(static_cast<std::int64_t>(random() >> 24)));
        }
        return {};
    }

    std::vector<Value> values_;
};

// Applies one of eight edits: overwrite a byte, insert a piece, erase a span, copy a span of 1 to
// 12 bytes, truncate, insert a whole seed, insert up to 6 random bytes, or redraw about a third of
// the digits.
void Mutate(std::string& text, std::mt19937_64& random) {
    // The insert point runs from 0 to size, so text can also be appended at the end.
    auto position = [&] { return text.empty() ? 0 : Pick(random, text.size() + 1); };
    switch (Pick(random, 8)) {
        case 0:
            if (!text.empty()) {
                text[Pick(random, text.size())] = static_cast<char>(random());
            }
            break;
        case 1:
            text.insert(position(), kPieces[Pick(random, std::size(kPieces))]);
            break;
        case 2:
            if (!text.empty()) {
                const std::size_t at = Pick(random, text.size());
                // The erase length runs from 0 up to the rest of the text after at.
                text.erase(at, Pick(random, text.size() - at + 1));
            }
            break;
        case 3:
            if (!text.empty()) {
                const std::size_t at = Pick(random, text.size());
                text.insert(position(), text.substr(at, Pick(random, 12) + 1));
            }
            break;
        case 4:
            text.resize(Pick(random, text.size() + 1));
            break;
        case 5:
            text.insert(position(), kSeeds[Pick(random, std::size(kSeeds))]);
            break;
        case 6:
            text.insert(position(), RandomBytes(random, 6));
            break;
        default:
            for (char& c : text) {
                if (c >= '0' && c <= '9' && Pick(random, 3) == 0) {
                    c = static_cast<char>('0' + Pick(random, 10));
                }
            }
            break;
    }
}

// Escapes bytes outside printable ASCII as \xHH so a failing input can be copied from the log;
// e.g. a tab, 0x09, shows as \x09.
std::string Printable(const std::string& text) {
    std::string shown;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            shown += static_cast<char>(c);
        } else {
            const char* digits = "0123456789abcdef";
            shown += std::string("\\x") + digits[c >> 4] + digits[c & 15];
        }
    }
    return shown;
}

TEST(FilterFuzz, MutatedFilterTextsAreParsedOrRefusedWithTheParsersOwnError) {
    // The fixed seed makes a failure repeatable from the iteration number in its message.
    std::mt19937_64 random(20250131);
    int parsed = 0;
    int refused = 0;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        std::string text;
        // Iterations 7, 15, 23 and so on parse up to 64 random bytes; the others take the seeds in
        // turn and apply one to four edits.
        if (iteration % 8 == 7) {
            text = RandomBytes(random, 64);
        } else {
            text = kSeeds[iteration % std::size(kSeeds)];
            const std::size_t mutations = Pick(random, 4) + 1;
            for (std::size_t m = 0; m < mutations; ++m) {
                Mutate(text, random);
            }
        }
        const std::string where =
            "iteration " + std::to_string(iteration) + ", filter \"" + Printable(text) + "\"";
        std::optional<Filter> filter;
        try {
            filter = Filter::Parse(text, &ResolveField);
        } catch (const FilterError& error) {
            ++refused;
            // The position may equal the size, pointing just past the end, as for a text that
            // stops after and.
            ASSERT_LE(error.Position(), text.size()) << where;
            ASSERT_FALSE(error.Problem().empty()) << where;
            ASSERT_EQ(error.FilterText(), text) << where;
            continue;
        } catch (const std::exception& error) {
            FAIL() << where << ": not a FilterError: " << error.what();
        }
        ++parsed;
        // A filter that MatchesAll reports as selecting every row has nothing to compare and is
        // skipped.
        if (filter->MatchesAll()) {
            continue;
        }
        try {
            // Joining a filter with itself by "and" selects the same rows.
            const Filter twice = Filter::Parse(text + " and " + text, &ResolveField);
            // Four random rows per filter; the doubled text must parse too, so a throw there also
            // fails the test.
            for (int r = 0; r < 4; ++r) {
                const RandomRow row(random);
                ASSERT_EQ(twice.Matches(row), filter->Matches(row)) << where;
            }
        } catch (const std::exception& error) {
            FAIL() << where << ": " << error.what();
        }
    }
    // Both outcomes must have been exercised for the run to mean anything.
    EXPECT_GT(parsed, kIterations / 20);
    // With 150000 iterations, these bounds ask for more than 7500 parsed and more than 30000
    // refused texts.
    EXPECT_GT(refused, kIterations / 5);
}

// For any byte string, QuotedStr must yield a literal that the parser reads back unchanged, on
// either side of the operator.
TEST(FilterFuzz, AnyTextQuotedByQuotedStrIsComparedExactly) {
    std::mt19937_64 random(7);
    const RandomRow blank(random);
    for (int iteration = 0; iteration < 20000; ++iteration) {
        const std::string value = RandomBytes(random, 24);
        const std::string where =
            "iteration " + std::to_string(iteration) + ", value \"" + Printable(value) + "\"";
        class OneText final : public FilterRecord {
          public:
            explicit OneText(std::string text) : value_(std::move(text)) {}
            // Every field index returns the same text, so the value is read whichever index
            // StoreID resolves to.
            const Value& FieldValue(int, Value&) const override { return value_; }

          private:
            Value value_;
        };
        try {
            const Filter same = Filter::Parse("[StoreID] = " + QuotedStr(value), &ResolveField);
            // The quoted value on the left and a bare field name on the right check that operand
            // order and unbracketed names also parse.
            const Filter other = Filter::Parse(QuotedStr(value) + "<>StoreID", &ResolveField);
            ASSERT_TRUE(same.Matches(OneText(value))) << where;
            // One extra quote makes the texts differ, so equality must fail and the doubling
            // inside QuotedStr must not absorb it.
            ASSERT_FALSE(same.Matches(OneText(value + "'"))) << where;
            ASSERT_FALSE(other.Matches(OneText(value))) << where;
            ASSERT_TRUE(other.Matches(OneText("'" + value))) << where;
        } catch (const std::exception& error) {
            FAIL() << where << ": " << error.what();
        }
    }
}

// Chains up to a million copies of one condition with and; the result on a row must equal that of
// the single condition.
TEST(FilterFuzz, LongFiltersAreParsedAndTestedWithoutExhaustingTheStack) {
    std::mt19937_64 random(11);
    const RandomRow row(random);
    for (const int conditions : {1000, 100000, 1000000}) {
        std::string text = "[N] > -1";
        // Each added condition is 13 characters, so reserving 14 per condition is enough.
        text.reserve(static_cast<std::size_t>(conditions) * 14);
        for (int c = 1; c < conditions; ++c) {
            text += " and [N] > -1";
        }
        const Filter filter = Filter::Parse(text, &ResolveField);
        EXPECT_EQ(filter.Matches(row), Filter::Parse("[N] > -1", &ResolveField).Matches(row))
            << conditions << " conditions";
        // An unclosed bracket at the end must still be refused after a million conditions.
        const std::string unclosed = text + " and [N";
        EXPECT_THROW(Filter::Parse(unclosed, &ResolveField), FilterError)
            << conditions << " conditions";
    }
}

}  // namespace
}  // namespace mixtal::data

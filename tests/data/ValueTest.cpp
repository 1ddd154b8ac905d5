// SPDX-License-Identifier: Apache-2.0
// Typed values: the text forms and conversions the store and the shipped data rely on.

#include <gtest/gtest.h>

#include "data/FieldDefs.h"
#include "TestSupport.h"
#include "data/Value.h"

namespace mixtal::data {
namespace {

// Numbers are written short: the binary error of 0.1 + 0.2 does not show, whole values get no
// decimal point and very large ones use an exponent.
TEST(ValueTest, NumbersAreWrittenShortAndReadStrictly) {
    EXPECT_EQ(FormatFloat(12.5), "12.5");
    EXPECT_EQ(FormatFloat(0.1 + 0.2), "0.3");
    EXPECT_EQ(FormatFloat(2000), "2000");
    EXPECT_EQ(FormatFloat(1e20), "1e+20");
    EXPECT_EQ(FormatFloat(-0.0001), "-0.0001");

    // Reading is strict. Surrounding spaces, a leading plus and a bare fraction pass, but a
    // decimal comma, trailing letters, a lone sign, empty text, inf and nan give no value.
    const std::vector<std::pair<std::string, std::optional<double>>> floats{
        {"1.5", 1.5},          {" -2 ", -2.0},          {"+3", 3.0},        {".5", 0.5},
        {"1e3", 1000.0},       {"1,5", std::nullopt},   {"", std::nullopt}, {"inf", std::nullopt},
        {"nan", std::nullopt}, {"12abc", std::nullopt}, {"-", std::nullopt}};
    for (const auto& [text, expected] : floats) {
        EXPECT_EQ(ParseFloat(text), expected) << text;
    }
    EXPECT_EQ(ParseInteger("42"), 42);
    EXPECT_EQ(ParseInteger("4.2"), std::nullopt);
    EXPECT_EQ(ParseBool("TRUE"), true);
    EXPECT_EQ(ParseBool("0"), false);
    EXPECT_EQ(ParseBool("2"), std::nullopt);
}

// Decimals keep four places and round halves away from zero, so 0.00005 becomes 0.0001 and
// -0.00005 becomes -0.0001. The last case is the largest signed 64-bit count of ten-thousandths;
// one ten-thousandth more is refused.
TEST(ValueTest, DecimalsAreExactToFourPlaces) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"12.5", "12.5"},
        {"-0.0001", "-0.0001"},
        {"3", "3"},
        {"0.00005", "0.0001"},
        {"0.00004", "0"},
        {"-0.00005", "-0.0001"},
        {"922337203685477.5807", "922337203685477.5807"}};
    for (const auto& [text, expected] : cases) {
        const auto parsed = Decimal::Parse(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->ToString(), expected);
    }
    EXPECT_FALSE(Decimal::Parse("922337203685477.5808"));
    EXPECT_FALSE(Decimal::Parse("1.2.3"));
    EXPECT_FALSE(Decimal::Parse("."));
    EXPECT_EQ(Decimal::FromDouble(0.125)->ToString(), "0.125");
}

TEST(ValueTest, DateTimesUseIsoText) {
    // A date alone reads as midnight and a space may stand for the T. Milliseconds are written
    // only when the time has them.
    const auto full = ParseDateTime("2024-02-29T23:59:58.5");
    ASSERT_TRUE(full);
    EXPECT_EQ(FormatDateTime(*full), "2024-02-29T23:59:58.500");
    EXPECT_EQ(FormatDateTime(*ParseDateTime("1999-12-31")), "1999-12-31T00:00:00");
    EXPECT_EQ(FormatDateTime(*ParseDateTime("1999-12-31 08:05")), "1999-12-31T08:05:00");
    // Refused: 29 February of a non-leap year, month 13, a two-digit year, hour 25 and any zone
    // suffix.
    for (const char* bad : {"2023-02-29", "2024-13-01", "24-01-01", "2024-01-01T25:00",
                            "2024-01-01T10:00:00Z", "yesterday"}) {
        EXPECT_FALSE(ParseDateTime(bad)) << bad;
    }
}

TEST(ValueTest, OrderPutsNullFirstAndComparesNumbersAsNumbers) {
    // Null sorts before every value, even a negative one. Integers, floats and decimals compare by
    // value, text compares by bytes so upper case comes first, and true sorts after false.
    EXPECT_LT(CompareValues(Value(), Value(-5)), 0);
    EXPECT_EQ(CompareValues(Value(), Value()), 0);
    EXPECT_LT(CompareValues(Value(9), Value(10.5)), 0);
    EXPECT_EQ(CompareValues(Value(2), Value(*Decimal::Parse("2"))), 0);
    EXPECT_LT(CompareValues(Value("B"), Value("a")), 0);  // binary text order
    EXPECT_GT(CompareValues(Value(true), Value(false)), 0);
}

TEST(ValueTest, TextIsCutByCharactersNotBytes) {
    // The cut counts whole multi-byte characters and never splits one. A limit longer than the
    // text keeps it as is, and 0 gives empty text.
    EXPECT_EQ(CutToCharacters("\xD0\x9E\xD0\xB1\xD1\x89\xD0\xB8\xD0\xB9", 3),
              "\xD0\x9E\xD0\xB1\xD1\x89");
    EXPECT_EQ(CutToCharacters("abc", 5), "abc");
    EXPECT_EQ(CutToCharacters("abc", 0), "");
}

}  // namespace
}  // namespace mixtal::data

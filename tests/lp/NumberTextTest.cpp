// SPDX-License-Identifier: Apache-2.0
// Number texts of model files and the report, and reading typed numbers.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <random>

#include "lp/NumberText.h"
#include "lp/TextFile.h"

namespace mixtal::lp {
namespace {

// Values up to 123456 are written with six decimals. 1234567 and values below about 1e-5 switch to
// E notation with six significant digits and a two-digit exponent.
TEST(NumberText, FixedSixKeepsSixSignificantDigits) {
    const std::pair<double, const char*> cases[] = {
        {0.46, "0.460000"},        {1, "1.000000"},
        {0.1234567, "0.123457"},   {-0.05, "-0.050000"},
        {560, "560.000000"},       {0, "0.000000"},
        {123456, "123456.000000"}, {1234567, "1.23457E+06"},
        {1e-7, "1.00000E-07"},     {0.0000123456, "1.23456E-05"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FixedSix(value), text) << value;
    }
}

// Spaces around the number, a leading '+' and a missing digit on either side of the point are
// accepted. inf, nan, hexadecimal, a bare exponent, an overflow such as 1e999, and a comma while
// the separator is '.' all give nullopt.
TEST(NumberText, ParseNumberAcceptsDecimalTextsOnly) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"0.46", 0.46},
        {" 0.46 ", 0.46},
        {"+1", 1.0},
        {"-2.5e3", -2500.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1.23457E+06", 1234570.0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1.2.3", std::nullopt},
        {"0x10", std::nullopt},
        {"1e", std::nullopt},
        {"-", std::nullopt},
        {"1e999", std::nullopt},
        {"1,5", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(ParseNumber(text), value) << text;
    }
}

TEST(NumberText, ShortDecimalsReadExactlyAsTheGeneralConversion) {
    // The quick path for short decimals must give the correctly rounded double every time.
    std::mt19937_64 random(11);
    for (int i = 0; i < 20000; ++i) {
        // A value in ±1e6 divided by 10 to a power of 0 to 11, printed with 0 to 15 decimals,
        // covers short and long fixed texts; from_chars gives the correctly rounded reference.
        const double value = std::uniform_real_distribution<double>(-1e6, 1e6)(random) /
                             std::pow(10.0, static_cast<int>(random() % 12));
        char text[64];
        const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                                       static_cast<int>(random() % 16))
                             .ptr;
        double expected = 0;
        std::from_chars(text, end, expected);
        const std::string number(text, end);
        ASSERT_EQ(ParseNumber(number), expected) << number;
    }
}

// A comma separator is read alongside the point. FixedSix keeps the point for model files, and
// ShortestText takes the comma; the separator is reset because it is shared by all tests.
TEST(NumberText, RegionalSeparatorIsReadBesideThePoint) {
    SetDecimalSeparator(',');
    EXPECT_EQ(ParseNumber("1,5"), 1.5);
    EXPECT_EQ(ParseNumber("1.5"), 1.5);
    EXPECT_EQ(FixedSix(1.5), "1.500000");  // model files always "."
    EXPECT_EQ(ShortestText(1.5), "1,5");
    SetDecimalSeparator('.');
}

// A leading zero is accepted, but a decimal point or a value too large for the result type gives
// nullopt.
TEST(NumberText, IntegersAreWholeNumbers) {
    EXPECT_EQ(ParseInteger("07"), 7);
    EXPECT_EQ(ParseInteger("-3"), -3);
    EXPECT_EQ(ParseInteger("1.0"), std::nullopt);
    EXPECT_EQ(ParseInteger("99999999999"), std::nullopt);
    EXPECT_EQ(ParseInteger(""), std::nullopt);
}

// ShortestText drops trailing zeros and writes very small values in E notation.
// GroupedFourDecimals puts commas between thousands and rounds to four decimals, so -0.00001 shows
// as "0.0000" with no minus sign.
TEST(NumberText, ShortestAndTableauTexts) {
    const std::pair<double, const char*> shortest[] = {
        {0, "0"}, {0.1, "0.1"}, {2000, "2000"}, {12.5, "12.5"}, {1e-20, "1E-20"}, {-3.25, "-3.25"}};
    for (const auto& [value, text] : shortest) {
        EXPECT_EQ(ShortestText(value), text) << value;
    }
    const std::pair<double, const char*> grouped[] = {{1, "1.0000"},        {-1, "-1.0000"},
                                                      {0, "0.0000"},        {1234.5, "1,234.5000"},
                                                      {-0.00001, "0.0000"}, {0.46, "0.4600"}};
    for (const auto& [value, text] : grouped) {
        EXPECT_EQ(GroupedFourDecimals(value), text) << value;
    }
}

// LF and CR LF both end a line, a final line break adds no empty line, and a leading byte-order
// mark is dropped. Bytes that are not valid UTF-8 are each turned into a two-byte UTF-8 sequence,
// while text already in UTF-8 passes through unchanged.
TEST(TextFile, LinesSplitOnLfAndCrLfAndLatinTextBecomesUtf8) {
    EXPECT_EQ(SplitTextLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(SplitTextLines("a\n\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitTextLines("\xEF\xBB\xBFROWS\r\n"), std::vector<std::string>{"ROWS"});
    EXPECT_EQ(SplitTextLines("Engrais \xE0 18\xB0"),
              std::vector<std::string>{"Engrais \xC3\xA0 18\xC2\xB0"});
    EXPECT_EQ(SplitTextLines("Engrais \xC3\xA0"), std::vector<std::string>{"Engrais \xC3\xA0"});
}

}  // namespace
}  // namespace mixtal::lp

// SPDX-License-Identifier: Apache-2.0
#include "documents/NumberDisplay.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace mixtal::documents {
namespace {

// Checks the number display helpers against fixed tables of inputs and expected text. FormatFixed
// is tested on rounding, the exponent fallback, signs, non-finite values, regional separators,
// grouping and argument limits. FormatCurrency is tested on the per-locale symbol and negative
// forms. ParseNumber is tested on typed strings and on text that FormatFixed produced, so the two
// must agree on separators and exponent form. The three locale constants are built once and shared
// read-only by every test; the currency test copies them before changing a field.
const RegionalSettings kEnUs = EnUsRegionalSettings();
const RegionalSettings kDeDe = DeDeRegionalSettings();
const RegionalSettings kFrFr = FrFrRegionalSettings();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct FixedCase {
    double value;
    int significantDigits;
    int decimals;
    const char* text;
};

// Worked pass: 7.6336 at two significant digits is 7.6, and padding to two decimals gives 7.60.
// 12.47 keeps only 12 and becomes 12.00, so digits past the significant ones print as zeros, not
// as the true digits.
TEST(FormatFixed, SignificantDigitsThenDecimals) {
    const FixedCase cases[] = {
        // rounded to the significant digits first, then padded to the decimals
        {7.6336, 2, 2, "7.60"},
        {12.47, 2, 2, "12.00"},
        {0.567, 2, 2, "0.57"},
        {65.02, 3, 0, "65"},
        {123.4, 3, 0, "123"},
        {32, 3, 0, "32"},
        {1, 6, 5, "1.00000"},
        {0.46, 6, 6, "0.460000"},
        {1, 6, 6, "1.000000"},
        {0.1234567, 6, 6, "0.123457"},
        {2000, 6, 0, "2000"},
        {516, 6, 0, "516"},
        // the two roundings one after the other: 0.0449 -> 0.045 -> 0.05
        {0.0449, 2, 2, "0.05"},
        // halves away from zero, on the decimal value the user typed
        {0.125, 10, 2, "0.13"},
        {2.675, 10, 2, "2.68"},
        {1.005, 10, 2, "1.01"},
        {2.675, 3, 2, "2.68"},
        {1.005, 3, 2, "1.01"},
        {0.285, 2, 2, "0.29"},
        {0.5, 6, 0, "1"},
        {2.5, 6, 0, "3"},
        {9.995, 10, 2, "10.00"},
        {999.5, 10, 0, "1000"},
        // tiny values and zero
        {0, 6, 2, "0.00"},
        {1e-30, 2, 2, "0.00"},
        {5e-7, 6, 6, "0.000001"},
        {4.9e-7, 6, 6, "0.000000"},
        {0.1, 6, 20, "0.10000000000000000000"},
        // more decimals than significant digits: the rest are zeros
        {3.14159265, 3, 6, "3.140000"},
        {123456789, 10, 4, "123456789.0000"},
    };
    for (const FixedCase& c : cases) {
        // The streamed text names the failing row's inputs, because the table loop would otherwise
        // show only the two strings.
        EXPECT_EQ(FormatFixed(c.value, c.significantDigits, c.decimals, kEnUs), c.text)
            << c.value << " with " << c.significantDigits << " digits, " << c.decimals
            << " decimals";
    }
}

// When the rounded value needs more integer digits than significantDigits allows, the expected
// text is scientific form. The mantissa has at most significantDigits digits with trailing zeros
// dropped (1E+06, 1.1E+02), and the exponent is signed with at least two digits. The decimals
// argument is ignored, so 1234567 gives the same text with 0 and 2 decimals.
TEST(FormatFixed, MoreIntegerDigitsThanTheCapGiveExponentForm) {
    const FixedCase cases[] = {
        {1234567, 6, 0, "1.23457E+06"}, {1234567, 6, 2, "1.23457E+06"},
        {999999.7, 6, 0, "1E+06"},  // rounds up to seven integer digits
        {999999.4, 6, 0, "999999"},     {100, 2, 2, "1E+02"},
        {112.5, 2, 2, "1.1E+02"},       {12345678901.5, 10, 2, "1.23456789E+10"},
        {1e300, 6, 2, "1E+300"},        {-1234567, 6, 0, "-1.23457E+06"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.significantDigits, c.decimals, kEnUs), c.text) << c.value;
    }
}

// -5.58 stays -5.58 at three digits, then rounds to -6 at no decimals; the minus is dropped only
// when the final text is all zeros.
TEST(FormatFixed, NegativeNumbers) {
    const FixedCase cases[] = {
        {-7.6336, 2, 2, "-7.60"},
        {-0.125, 10, 2, "-0.13"},
        {-5.58, 3, 0, "-6"},
        // a value that rounds to zero has no sign
        {-0.001, 6, 2, "0.00"},
        {-0.35, 3, 0, "0"},
        {-0.0, 6, 2, "0.00"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.significantDigits, c.decimals, kEnUs), c.text) << c.value;
    }
}

// Infinities and NaN bypass the digit rules and give fixed words; FormatCurrency also returns INF
// with no symbol.
TEST(FormatFixed, NonFiniteValues) {
    EXPECT_EQ(FormatFixed(kInf, 6, 2, kEnUs), "INF");
    EXPECT_EQ(FormatFixed(-kInf, 6, 2, kEnUs), "-INF");
    EXPECT_EQ(FormatFixed(kNaN, 6, 2, kEnUs), "NAN");
    EXPECT_EQ(FormatCurrency(kInf, 10, 2, kEnUs), "INF");
}

// The other tables omit the grouping argument and get ungrouped text such as 2000. 999.999 rounds
// to 1000.00 before grouping, so the carried digit gets its own separator. The exponent fallback
// still uses the regional decimal separator, as 1,23457E+06 shows.
TEST(FormatFixed, RegionalSeparatorsAndGrouping) {
    struct Case {
        const RegionalSettings* settings;
        double value;
        int significantDigits;
        int decimals;
        DigitGrouping grouping;
        const char* text;
    };
    const Case cases[] = {
        {&kDeDe, 7.6336, 2, 2, DigitGrouping::None, "7,60"},
        {&kDeDe, 1234.5, 10, 2, DigitGrouping::None, "1234,50"},
        {&kDeDe, 1234.5, 10, 2, DigitGrouping::Thousands, "1.234,50"},
        {&kFrFr, 1234.5, 10, 2, DigitGrouping::Thousands, "1\u202F234,50"},
        {&kEnUs, 1234567.891, 10, 2, DigitGrouping::Thousands, "1,234,567.89"},
        {&kEnUs, 123456.5, 10, 2, DigitGrouping::Thousands, "123,456.50"},
        {&kEnUs, 999.999, 10, 2, DigitGrouping::Thousands, "1,000.00"},
        {&kEnUs, -1234.5, 10, 2, DigitGrouping::Thousands, "-1,234.50"},
        {&kEnUs, 0.5, 10, 2, DigitGrouping::Thousands, "0.50"},
        {&kDeDe, 1234567, 6, 0, DigitGrouping::None, "1,23457E+06"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.significantDigits, c.decimals, *c.settings, c.grouping),
                  c.text)
            << c.value;
    }
}

// The limits implied here are 1 to 15 significant digits and 0 to 20 decimals, both inclusive;
// values outside them throw std::out_of_range instead of being clamped.
TEST(FormatFixed, DigitArgumentsOutsideTheirRangeThrow) {
    EXPECT_THROW(FormatFixed(1, 0, 2, kEnUs), std::out_of_range);
    EXPECT_THROW(FormatFixed(1, 16, 2, kEnUs), std::out_of_range);
    EXPECT_THROW(FormatFixed(1, 6, -1, kEnUs), std::out_of_range);
    EXPECT_THROW(FormatFixed(1, 6, 21, kEnUs), std::out_of_range);
    EXPECT_THROW(FormatCurrency(1, 0, 2, kEnUs), std::out_of_range);
    EXPECT_NO_THROW(FormatFixed(1, 15, 20, kEnUs));
}

// Every row is formatted with 10 significant digits and 2 decimals, and thousands grouping appears
// without being requested. The three copies change only negativeCurrencyForm, so parentheses and
// minus placement follow that field, while symbol position and separators stay with the locale.
TEST(FormatCurrency, PinnedLocales) {
    RegionalSettings parentheses = kEnUs;
    parentheses.negativeCurrencyForm = NegativeCurrencyForm::Parentheses;
    RegionalSettings minusBeforeNumber = kEnUs;
    minusBeforeNumber.negativeCurrencyForm = NegativeCurrencyForm::MinusBeforeNumber;
    RegionalSettings euroParentheses = kDeDe;
    euroParentheses.negativeCurrencyForm = NegativeCurrencyForm::Parentheses;

    struct Case {
        const RegionalSettings* settings;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {&kEnUs, 125, "$125.00"},
        {&kEnUs, 1234.5, "$1,234.50"},
        {&kEnUs, -1234.5, "-$1,234.50"},
        {&kEnUs, 0, "$0.00"},
        {&kEnUs, -0.001, "$0.00"},
        {&kEnUs, 2.675, "$2.68"},
        {&kEnUs, 12345678901.5, "$1.23456789E+10"},
        {&parentheses, -1234.5, "($1,234.50)"},
        {&minusBeforeNumber, -1234.5, "$-1,234.50"},
        {&kDeDe, 1234.5, "1.234,50\u00A0€"},
        {&kDeDe, -1234.5, "-1.234,50\u00A0€"},
        {&euroParentheses, -1234.5, "(1.234,50\u00A0€)"},
        {&kFrFr, 1234.5, "1\u202F234,50\u00A0€"},
        {&kFrFr, -0.5, "-0,50\u00A0€"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatCurrency(c.value, 10, 2, *c.settings), c.text) << c.value;
    }
}

// A name outside the three built-in locales gives std::nullopt rather than a default locale.
TEST(RegionalSettingsByName, KnowsThePinnedLocalesOnly) {
    ASSERT_TRUE(RegionalSettingsByName("de_DE").has_value());
    EXPECT_EQ(RegionalSettingsByName("de_DE")->decimalSeparator, ",");
    ASSERT_TRUE(RegionalSettingsByName("fr_FR").has_value());
    EXPECT_EQ(RegionalSettingsByName("fr_FR")->thousandsSeparator, "\u202F");
    ASSERT_TRUE(RegionalSettingsByName("en_US").has_value());
    EXPECT_EQ(RegionalSettingsByName("en_US")->currencySymbol, "$");
    EXPECT_FALSE(RegionalSettingsByName("xx_YY").has_value());
}

// Accepted: surrounding spaces, one leading sign, a bare leading or trailing decimal separator,
// and an exponent, using only the locale's own decimal separator. Thousands separators, trailing
// text, a dangling exponent, overflow to infinity, and the words inf and nan all give
// std::nullopt.
TEST(ParseNumber, TypedNumbers) {
    struct Case {
        const RegionalSettings* settings;
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {&kEnUs, "65", 65},
        {&kEnUs, "  65 ", 65},
        {&kEnUs, "-5.5", -5.5},
        {&kEnUs, "+5", 5},
        {&kEnUs, ".5", 0.5},
        {&kEnUs, "5.", 5},
        {&kEnUs, "1.5E3", 1500},
        {&kEnUs, "2e-2", 0.02},
        {&kEnUs, "0.0", 0},
        {&kDeDe, "1,5", 1.5},
        {&kDeDe, "-0,25", -0.25},
        {&kEnUs, "1,5", std::nullopt},
        {&kDeDe, "1.5", std::nullopt},
        {&kEnUs, "1,000", std::nullopt},
        {&kEnUs, "1 000", std::nullopt},
        {&kEnUs, "", std::nullopt},
        {&kEnUs, "   ", std::nullopt},
        {&kEnUs, "abc", std::nullopt},
        {&kEnUs, "12abc", std::nullopt},
        {&kEnUs, ".", std::nullopt},
        {&kEnUs, "-", std::nullopt},
        {&kEnUs, "1e", std::nullopt},
        {&kEnUs, "1e+", std::nullopt},
        {&kEnUs, "--1", std::nullopt},
        {&kEnUs, "1e999", std::nullopt},
        {&kEnUs, "inf", std::nullopt},
        {&kEnUs, "nan", std::nullopt},
        {&kEnUs, "Outside model", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseNumber(c.text, *c.settings), c.value) << '"' << c.text << '"';
    }
}

// At 15 significant digits, 1e21 has 22 integer digits and is written in exponent form, so the
// parser must read that form back with each locale's separator. EXPECT_DOUBLE_EQ allows a few
// units in the last place.
TEST(ParseNumber, ReadsBackWhatIsWritten) {
    for (const RegionalSettings* settings : {&kEnUs, &kDeDe, &kFrFr}) {
        for (const double value : {7.6, -1234.56789, 0.000125, 1e21}) {
            const std::string text = FormatFixed(value, 15, 6, *settings);
            const std::optional<double> back = ParseNumber(text, *settings);
            ASSERT_TRUE(back.has_value()) << text;
            EXPECT_DOUBLE_EQ(*back, value) << text;
        }
    }
}

TEST(InvalidFloatMessage, QuotesTheText) {
    EXPECT_EQ(InvalidFloatMessage("abc"), "'abc' is not a valid floating point value");
}

}  // namespace
}  // namespace mixtal::documents

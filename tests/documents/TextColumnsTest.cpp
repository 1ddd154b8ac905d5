// SPDX-License-Identifier: Apache-2.0
#include "documents/TextColumns.h"

#include <gtest/gtest.h>

#include <string>

namespace mixtal::documents {
namespace {

TEST(TextColumns, WidthsCountCharactersNotBytes) {
    const struct {
        const char* text;
        std::size_t chars;
    } cases[] = {
        {"", 0},
        {"Total Nitrogen (N)", 18},
        {"Общий азот (N)", 14},
        {"Nitrógeno total (N)", 19},
        {"125,00\u00A0€", 8},
        {"\xFF\xFE", 2},   // bytes that are no UTF-8 count one each
        {"\xD0", 1},       // a sequence cut short counts as one
        {"a\xE2\x82", 3},  // so do both bytes of a three-byte sequence missing its last
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CharCount(c.text), c.chars) << c.text;
    }
}

// Each case expects PadText to cut a text to its first width characters and then fill with spaces
// up to width. The spaces go on the right when left is true and on the left otherwise. "Общий
// азот" at width 6 keeps five letters and the space, 11 bytes, and width 0 gives an empty string.
TEST(TextColumns, PadTextCutsThenPads) {
    const struct {
        const char* text;
        std::size_t width;
        bool left;
        const char* padded;
    } cases[] = {
        {"Item", 6, true, "Item  "},
        {"Qty", 6, false, "   Qty"},
        {"10.0000", 6, false, "10.000"},  // a quantity of ten loses its last decimal
        {"Diammonium Phosphate 18-46-0", 27, true, "Diammonium Phosphate 18-46-"},
        {"", 3, true, "   "},
        {"abc", 0, true, ""},
        {"Общий азот", 6, true, "Общий "},  // never cuts inside a character
        {"Азот", 6, false, "  Азот"},
        {"$600.00/Ton", 12, false, " $600.00/Ton"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PadText(c.text, c.width, c.left), c.padded) << c.text;
    }
}

// The cases expect PadNumberText to cut to width only when width is at least wholeChars, and
// otherwise to return the text whole. "123456.0000" with 6 whole characters cuts to "123456", but
// "1234567.0000" with 7 stays as it is.
TEST(TextColumns, NumberColumnsNeverLoseWholeDigits) {
    const struct {
        const char* text;
        std::size_t width;
        std::size_t wholeChars;
        const char* shown;
    } cases[] = {
        {"0.5000", 6, 1, "0.5000"},
        {"10.0000", 6, 2, "10.000"},
        {"123456.0000", 6, 6, "123456"},
        {"1234567.0000", 6, 7, "1234567.0000"},  // cut would show 123456: kept whole
        {"1.000000000E+10", 6, 15, "1.000000000E+10"},
        {"$1,234.56/Ton", 12, 6, "$1,234.56/To"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PadNumberText(c.text, c.width, c.wholeChars), c.shown) << c.text;
    }
}

// Unlike PadText, PadRightTo returns a text longer than the width uncut, and PadLeftTo with no
// fill pads with spaces. FirstChars and AfterChars split "Общий" after two characters, not after
// two bytes.
TEST(TextColumns, PaddingWithAFillKeepsLongerTexts) {
    EXPECT_EQ(PadRightTo("Sulfur (S)", 14, '.'), "Sulfur (S)....");
    EXPECT_EQ(PadRightTo("Сера (S)", 10, '.'), "Сера (S)..");
    EXPECT_EQ(PadRightTo("Neutral-ammoncitratlösliches", 5, '.'), "Neutral-ammoncitratlösliches");
    EXPECT_EQ(PadLeftTo("2000", 12), "        2000");
    EXPECT_EQ(FirstChars("Общий", 2), "Об");
    EXPECT_EQ(AfterChars("Общий", 2), "щий");
    EXPECT_EQ(TrimSpaces(" \t Urea  "), "Urea");
    EXPECT_TRUE(IsBlank("   "));
    EXPECT_FALSE(IsBlank(" x "));
}

}  // namespace
}  // namespace mixtal::documents

// SPDX-License-Identifier: Apache-2.0
#include "saltout/SaltOutDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace mixtal::saltout {
namespace {

using documents::DeDeRegionalSettings;
using documents::EnUsRegionalSettings;
using Texts = std::array<std::string, 3>;

// US settings use a point separator; the cases that test a comma take DeDeRegionalSettings
// instead.
const RegionalSettings kEnUs = EnUsRegionalSettings();

// ---- Formulate tab ----------------------------------------------------------------------------

TEST(SaltOutDisplay, TemperatureTextHasThreeSignificantDigitsAndNoDecimals) {
    struct Case {
        double degreesF;
        const char* text;
    };
    // 99.95 shows rounding carrying into a third digit, and -0.35 gives "0" with no minus sign.
    // 1234.5 needs four digits, so three significant digits force the exponent form "1.23E+03".
    const Case cases[] = {
        {65.02, "65"}, {123.4, "123"}, {32, "32"},     {27.62, "28"},
        {-5.58, "-6"}, {-0.35, "0"},   {99.95, "100"}, {1234.5, "1.23E+03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degreesF);
        // Only degreesF varies. Status and region stay fixed at an in-model state, so the text
        // depends on the temperature alone.
        const SaltOutTemperature t{SaltOutStatus::InModel, 8, c.degreesF};
        EXPECT_EQ(SaltOutTempText(t, kEnUs), c.text);
    }
}

TEST(SaltOutDisplay, NoTemperatureSaysOutsideModel) {
    for (const auto status :
         {SaltOutStatus::TooMuchPhosphate, SaltOutStatus::NoGrade, SaltOutStatus::NoModel}) {
        // Region 0 goes with TooMuchPhosphate and 9 with the other two, as Temp reports them in
        // TVASaltOutTempTest.
        const SaltOutTemperature t{status, status == SaltOutStatus::TooMuchPhosphate ? 0 : 9,
                                   std::nullopt};
        // Every status without a temperature shows the same box text, and the status text carries
        // the reason. InModel needs no reason, so its text is empty.
        EXPECT_EQ(SaltOutTempText(t, kEnUs), "Outside model");
        EXPECT_FALSE(SaltOutStatusText(status).empty());
    }
    EXPECT_TRUE(SaltOutStatusText(SaltOutStatus::InModel).empty());
}

TEST(SaltOutDisplay, InitialTemperatureIs32) {
    EXPECT_EQ(InitialSaltOutTempText(kEnUs), "32");
}

TEST(SaltOutDisplay, FormulateTabAlwaysRatesAs55PolyUAN) {
    struct Case {
        double N, P, K;
        const char* text;
    };
    // 10-34-0 gives "-6" from its -5.58 F in the region table. 0-20-0 has too much phosphate and
    // 0-0-0 has no grade.
    const Case cases[] = {
        {10, 10, 10, "65"},         {9, 18, 9, "55"},  // 58 in "No Poly UAN", 93 in "No Poly Urea"
        {10, 34, 0, "-6"},          {0, 20, 0, "Outside model"},
        {0, 0, 0, "Outside model"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TVASaltOutTemp model;
        // The model is first used in No Poly Urea, whose 9-18-9 would read 93. This shows the
        // Formulate rating ignores the system the model last used.
        model.Temp(9, 18, 9, kNoPolyUrea);
        EXPECT_EQ(FormulateSaltOutTemp(model, c.N, c.P, c.K, kEnUs), c.text);
    }
}

TEST(SaltOutDisplay, TemperatureBoxOnlyForFluidBlends) {
    // A true argument hides the box and a false one shows it.
    EXPECT_FALSE(SaltOutTempVisible(true));
    EXPECT_TRUE(SaltOutTempVisible(false));
}

// ---- Edit Info page ---------------------------------------------------------------------------

// The most of a nutrient that stays in solution is never shown above itself: its two significant
// digits are rounded down (after a hair, so that the arithmetic's 9.9999999999 is still 10).
TEST(SaltOutDisplay, MaxGradeTextRoundsDownToTwoSignificantDigitsFirst) {
    struct Case {
        double value;
        const char* text;
    };
    // Two significant digits rounded down, then shown with two decimals. 9.96 becomes 9.9, shown
    // as "9.90" and not "10.00". 0.0449 becomes 0.044, shown as "0.04". 9.9999999999 passes 10
    // only because of the hair added first.
    const Case cases[] = {{7.6336, "7.60"}, {12.47, "12.00"}, {0.567, "0.56"},
                          {0, "0.00"},      {9.96, "9.90"},   {0.0449, "0.04"},
                          {33.77, "33.00"}, {6.48, "6.40"},   {19.44, "19.00"},
                          {9.9999999999, "10.00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(MaxGradeText(c.value, kEnUs), c.text) << c.value;
    }
    EXPECT_EQ(MaxGradeText(7.6336, DeDeRegionalSettings()), "7,60");
}

TEST(SaltOutDisplay, InitialEditInfoShows7_60) {
    TVASaltOutTemp model;
    // The initial system, ratio and design temperature give the same 7.60 each as the 1:1:1 at 32
    // case below.
    const EditInfoUpdate update =
        MaxGradeAtDesignTemperature(model, kInitialMaterialSystem, kInitialRatio, kInitialRatio,
                                    kInitialRatio, kInitialDesignTemperature, kEnUs);
    ASSERT_TRUE(update.maxGrade.has_value());
    EXPECT_EQ(*update.maxGrade, (Texts{"7.60", "7.60", "7.60"}));
}

// One Edit Info request: a system, a ratio and the salt-out temperature text as typed, with the
// expected box visibility, grades, error and note.
struct EditInfoCase {
    const char* name;
    int system;
    int rN, rP, rK;
    const char* saltOutTempText;
    bool visible;
    std::optional<Texts> maxGrade;
    const char* error;  // expected error text, "" for none
    bool note;          // whether a note explains an outside-model grade
};

TEST(SaltOutDisplay, MaxGradeAtTheFormulateTemperature) {
    // At 65, 22.9007 + 0.215 x 33 = 29.9957 in all, and a third of that is 9.9986, which rounds
    // down to 9.90. At -100 the total is 22.9007 - 0.215 x 132 < 0, so "n/a". Outside the model,
    // 0:1:0 keeps its 32 F phosphate of 50.85 at 80 F. Systems without a model hide the box and
    // report no error even for "abc".
    const EditInfoCase cases[] = {
        {"1:1:1 at 32", k55PolyUAN, 1, 1, 1, "32", true, Texts{"7.60", "7.60", "7.60"}, "", false},
        {"1:1:1 at 65", k55PolyUAN, 1, 1, 1, "65", true, Texts{"9.90", "9.90", "9.90"}, "",
         false},
        {"nitrogen only", kNoPolyUAN, 1, 0, 0, "32", true, Texts{"32.00", "0.00", "0.00"}, "",
         false},
        {"too much phosphate", k55PolyUAN, 0, 1, 0, "80", true, Texts{"0.00", "50.00", "0.00"}, "",
         true},
        {"surface below zero", kNoPolyUAN, 0, 1, 0, "32", true, Texts{"n/a", "n/a", "n/a"}, "",
         true},
        {"nothing stays in solution", k55PolyUAN, 1, 1, 1, "-100", true, Texts{"n/a", "n/a", "n/a"},
         "", true},
        {"not a number", k55PolyUAN, 1, 1, 1, "abc", true, std::nullopt,
         "'abc' is not a valid floating point value", false},
        {"empty box", k55PolyUAN, 1, 1, 1, "", true, std::nullopt,
         "'' is not a valid floating point value", false},
        {"formulate blend outside", k55PolyUAN, 1, 1, 1, "Outside model", true, std::nullopt,
         "The blend on the Formulate page has no salt-out temperature", false},
        {"Dry", 0, 1, 1, 1, "32", false, std::nullopt, "", false},
        {"Suspension", 1, 1, 1, 1, "32", false, std::nullopt, "", false},
        {"Fluid", 7, 1, 1, 1, "32", false, std::nullopt, "", false},
        {"Ranco II", 8, 1, 1, 1, "32", false, std::nullopt, "", false},
        {"Other", 9, 1, 1, 1, "abc", false, std::nullopt, "", false},
    };
    for (const EditInfoCase& c : cases) {
        SCOPED_TRACE(c.name);
        TVASaltOutTemp model;
        const EditInfoUpdate update =
            MaxGradeAtSaltOutTemp(model, c.system, c.rN, c.rP, c.rK, c.saltOutTempText, kEnUs);
        EXPECT_EQ(update.designTemperatureVisible, c.visible);
        EXPECT_EQ(update.maxGrade, c.maxGrade);
        EXPECT_EQ(update.error, c.error);
        EXPECT_EQ(!update.note.empty(), c.note);
    }
}

TEST(SaltOutDisplay, MaxGradeAtTheDesignTemperature) {
    struct Case {
        int system;
        int designTemperature;
        std::optional<Texts> maxGrade;
    };
    const Case cases[] = {
        {k55PolyUAN, 32, Texts{"7.60", "7.60", "7.60"}},
        {k55PolyUAN, 100, Texts{"12.00", "12.00", "12.00"}},
        {k55PolyUAN, 0, Texts{"5.30", "5.30", "5.30"}},
        {0, 50, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.designTemperature);
        TVASaltOutTemp model;
        const EditInfoUpdate update =
            MaxGradeAtDesignTemperature(model, c.system, 1, 1, 1, c.designTemperature, kEnUs);
        EXPECT_EQ(update.maxGrade, c.maxGrade);
        // The box is shown exactly when the system has a model, and grades are computed then.
        EXPECT_EQ(update.designTemperatureVisible, c.maxGrade.has_value());
        EXPECT_TRUE(update.error.empty());
    }
}

// Systems 0 and 8 have no model. The model must keep the 9-18-9 surface and its 1:2:1 ratio, seen
// through A() and P = 2N.
TEST(SaltOutDisplay, SystemWithoutModelLeavesTheModelAlone) {
    TVASaltOutTemp model;
    model.Temp(9, 18, 9, k55PolyUAN);
    const double y32 = model.A();
    MaxGradeAtSaltOutTemp(model, 0, 0, 1, 0, "32", kEnUs);
    MaxGradeAtDesignTemperature(model, 8, 0, 1, 0, 32, kEnUs);
    EXPECT_EQ(model.A(), y32);
    EXPECT_EQ(model.MaxGrade(32).P, 2 * model.MaxGrade(32).N);
}

// An all-zero ratio leaves the 1:1:1 coefficients in place with a zero slope, so the grade at 50
// is the 32 F grade, 7.60 each. A note explains why.
TEST(SaltOutDisplay, ZeroRatioUsesThePreviousRatio) {
    TVASaltOutTemp model;
    MaxGradeAtSaltOutTemp(model, k55PolyUAN, 1, 1, 1, "32", kEnUs);
    const EditInfoUpdate update = MaxGradeAtSaltOutTemp(model, k55PolyUAN, 0, 0, 0, "50", kEnUs);
    EXPECT_EQ(update.maxGrade, (Texts{"7.60", "7.60", "7.60"}));
    EXPECT_FALSE(update.note.empty());
}

// In German settings "65,0" parses as 65 and matches the 9.90 of the US case. "65.0" is rejected,
// because the point is not that region's separator.
TEST(SaltOutDisplay, RegionalSeparatorInBoxAndGrades) {
    TVASaltOutTemp model;
    const EditInfoUpdate update =
        MaxGradeAtSaltOutTemp(model, k55PolyUAN, 1, 1, 1, "65,0", DeDeRegionalSettings());
    EXPECT_EQ(update.maxGrade, (Texts{"9,90", "9,90", "9,90"}));
    const EditInfoUpdate dotted =
        MaxGradeAtSaltOutTemp(model, k55PolyUAN, 1, 1, 1, "65.0", DeDeRegionalSettings());
    EXPECT_FALSE(dotted.maxGrade.has_value());
    EXPECT_EQ(dotted.error, "'65.0' is not a valid floating point value");
}

}  // namespace
}  // namespace mixtal::saltout

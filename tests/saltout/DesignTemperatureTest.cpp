// SPDX-License-Identifier: Apache-2.0
// A fluid grade against the design temperature: flagged when it salts out above it, capped at
// the strongest grade of its ratio that stays in solution there.

#include <gtest/gtest.h>

#include <cmath>

#include "saltout/DesignTemperature.h"

namespace mixtal::saltout {
namespace {

const RegionalSettings kUs = documents::EnUsRegionalSettings();

double Total(const Grade& grade) {
    return grade.N + grade.P + grade.K;
}

struct DesignCase {
    Grade grade;
    int system;
    double design;
    bool flagged;
    std::optional<Grade> strongest;
    std::string text;
};

TEST(DesignTemperature, FlagsAndCapsFluidGrades) {
    const DesignCase cases[] = {
        // 10-10-10 salts out at 65.02 F; at 32 F the surface allows 22.9007 in all: 22.90.
        {{10, 10, 10},
         k55PolyUAN,
         32,
         true,
         Grade{22.9 / 3, 22.9 / 3, 22.9 / 3},
         "10-10-10 salts out at 65 F, above the design temperature of 32 F: the strongest grade "
         "of its ratio in solution at 32 F is 7.63-7.63-7.63"},
        // At 70 F it stays in solution; the cap would be 22.9007 + 0.215 x 38 = 31.0707 in all.
        {{10, 10, 10},
         k55PolyUAN,
         70,
         false,
         Grade{31.07 / 3, 31.07 / 3, 31.07 / 3},
         "10-10-10 salts out at 65 F: it stays in solution at the design temperature of 70 F"},
        // 32-0-0 in "No Poly UAN" salts out at 27.62 F; at 20 F: 32.6265 - 0.143 x 12.
        {{32, 0, 0},
         kNoPolyUAN,
         20,
         true,
         Grade{30.91, 0, 0},
         "32-0-0 salts out at 28 F, above the design temperature of 20 F: the strongest grade "
         "of its ratio in solution at 20 F is 30.91-0-0"},
        // Too much phosphate for the nitrogen: outside the model, nothing to cap.
        {{1, 20, 0},
         k55PolyUAN,
         32,
         false,
         std::nullopt,
         "1-20-0: Outside the salt-out model: too much phosphate for the nitrogen"},
        // A system without a model.
        {{10, 10, 10},
         7,
         32,
         false,
         std::nullopt,
         "10-10-10: This material system has no salt-out model"},
        // So cold that no grade of the ratio stays in solution: 22.9 - 0.215 x 110 < 0.
        {{10, 10, 10},
         k55PolyUAN,
         -78,
         true,
         std::nullopt,
         "10-10-10 salts out at 65 F, above the design temperature of -78 F: no grade of its "
         "ratio stays in solution at -78 F"},
    };
    for (const DesignCase& c : cases) {
        SCOPED_TRACE(c.text);
        const DesignCheck check = CheckDesignTemperature(c.grade, c.system, c.design);
        EXPECT_EQ(check.flagged, c.flagged);
        ASSERT_EQ(check.strongest.has_value(), c.strongest.has_value());
        if (c.strongest) {
            EXPECT_NEAR(check.strongest->N, c.strongest->N, 1e-12);
            EXPECT_NEAR(check.strongest->P, c.strongest->P, 1e-12);
            EXPECT_NEAR(check.strongest->K, c.strongest->K, 1e-12);
        }
        EXPECT_EQ(DesignCheckText(check, kUs), c.text);
    }
}

// Over ratios of every kind, the systems with a model and the design temperatures a dealer
// uses: the cap stays in solution, keeps the ratio exactly, and is the strongest such grade to
// within the rounding of its total to hundredths.
TEST(DesignTemperature, TheCapIsTheStrongestGradeInSolution) {
    int capped = 0;
    for (int system = kNoPolyUAN; system <= k55PolyUrea; ++system) {
        for (int n = 0; n <= 30; n += 3) {
            for (int p = 0; p <= 30; p += 5) {
                for (int k = 0; k <= 20; k += 4) {
                    const Grade grade{static_cast<double>(n), static_cast<double>(p),
                                      static_cast<double>(k)};
                    if (Total(grade) == 0) {
                        continue;
                    }
                    for (const double design : {20.0, 32.0, 50.0, 75.0}) {
                        const std::optional<Grade> cap =
                            StrongestGradeInSolution(grade, system, design);
                        if (!cap) {
                            continue;
                        }
                        TVASaltOutTemp model;
                        const int region = model.Temp(grade.N, grade.P, grade.K, system).region;
                        const SaltOutTemperature rated = model.Temp(cap->N, cap->P, cap->K, system);
                        ASSERT_TRUE(rated.degreesF.has_value());
                        EXPECT_LE(*rated.degreesF, design + 1e-9)
                            << n << "-" << p << "-" << k << " in system " << system;
                        const double total = Total(*cap);
                        EXPECT_NEAR(cap->N / total, grade.N / Total(grade), 1e-12);
                        EXPECT_NEAR(cap->P / total, grade.P / Total(grade), 1e-12);
                        // A grade two hundredths stronger in all salts out above the design.
                        const double up = (total + 0.02) / total;
                        const SaltOutTemperature stronger =
                            model.Temp(cap->N * up, cap->P * up, cap->K * up, system);
                        if (stronger.region != region || rated.region != region) {
                            continue;  // a ratio on a region's edge: rounding picks the side
                        }
                        ++capped;
                        ASSERT_TRUE(stronger.degreesF.has_value());
                        EXPECT_GT(*stronger.degreesF, design)
                            << n << "-" << p << "-" << k << " in system " << system;
                    }
                }
            }
        }
    }
    EXPECT_GT(capped, 500);
}

TEST(DesignTemperature, TheFormulatePageRatesInTheChosenSystemWhenItHasAModel) {
    EXPECT_EQ(DesignMaterialSystem(kNoPolyUrea), kNoPolyUrea);
    EXPECT_EQ(DesignMaterialSystem(0), k55PolyUAN);  // "Dry"
    EXPECT_EQ(DesignMaterialSystem(9), k55PolyUAN);  // "Other"
}

TEST(DesignTemperature, GradeTextsFollowTheRegion) {
    RegionalSettings german = kUs;
    german.decimalSeparator = ",";
    EXPECT_EQ(GradeText({7.63, 0, 12.5}, german), "7,63-0-12,5");
    EXPECT_EQ(GradeText({10, 20, 10}, kUs), "10-20-10");
    // a grade offered as the strongest in solution never reads stronger than it is
    EXPECT_EQ(GradeText({8.546, 19.999, 6.48}, kUs), "8.54-19.99-6.48");
    EXPECT_EQ(GradeText({9.9999999999, 0, 0}, kUs), "10-0-0");
}

}  // namespace
}  // namespace mixtal::saltout

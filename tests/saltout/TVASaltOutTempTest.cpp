// SPDX-License-Identifier: Apache-2.0
#include "saltout/TVASaltOutTemp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace mixtal::saltout {
namespace {

// Marks a region-table row outside the model, which has no temperature.
constexpr std::optional<double> kNone = std::nullopt;

// The slope a temperature implies: from T = (S - Y32) / B + 32.
double ImpliedSlope(double N, double P, double K, double y32, double degreesF) {
    // B = (S - Y32) / (T - 32), where S is the grade's total. For 10-10-10 at 65.02 with Y32
    // 22.9007: 7.0993 / 33.02 = 0.215. No table temperature is exactly 32, where this would divide
    // by zero.
    return (N + P + K - y32) / (degreesF - 32);
}

// ---- The published examples, to the decimals they are given with -------------------------------

TEST(TVASaltOutTemp, PublishedExamples) {
    struct Case {
        int system;
        double N, P, K;
        double y32;
        double y32Tolerance;
        int region;
        double slope;
        double degreesF;
    };
    // Y32 values given to four decimals get 5e-5 of tolerance, and the exactly known 0-0-13
    // surface gets 1e-12. For 28-0-0: (28 - 32.6265) / 0.143 + 32 = -0.35.
    const Case cases[] = {
        {k55PolyUAN, 10, 10, 10, 22.9007, 5e-5, 8, 0.215, 65.02},
        {kNoPolyUAN, 32, 0, 0, 32.6265, 5e-5, 1, 0.143, 27.62},
        {kNoPolyUAN, 28, 0, 0, 32.6265, 5e-5, 1, 0.143, -0.35},
        {kNoPolyUAN, 0, 0, 13, 13.7319045, 1e-12, 7, 0.084, 23.29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.system) + ": " + std::to_string(c.N) + "-" +
                     std::to_string(c.P) + "-" + std::to_string(c.K));
        TVASaltOutTemp model;
        const SaltOutTemperature t = model.Temp(c.N, c.P, c.K, c.system);
        EXPECT_NEAR(model.A(), c.y32, c.y32Tolerance);
        EXPECT_EQ(t.region, c.region);
        // The slope is compared exactly, so it must come out equal to the literal.
        EXPECT_EQ(model.B(), c.slope);
        EXPECT_EQ(t.status, SaltOutStatus::InModel);
        ASSERT_TRUE(t.degreesF.has_value());
        EXPECT_NEAR(*t.degreesF, c.degreesF, 5e-3);
    }
}

// At 32 F the total of the grade equals Y32, 22.9007, split evenly for 1:1:1. The app rate checked
// here is the 30 total over that surface.
TEST(TVASaltOutTemp, MaximumGradeOf10_10_10At32FIs7_6336Each) {
    TVASaltOutTemp model;
    model.Temp(10, 10, 10, k55PolyUAN);
    const Grade grade = model.MaxGrade(32);
    EXPECT_NEAR(grade.N, 7.6336, 5e-5);
    EXPECT_NEAR(grade.P, 7.6336, 5e-5);
    EXPECT_NEAR(grade.K, 7.6336, 5e-5);
    EXPECT_NEAR(model.MaxGradeAt32().N, 7.6336, 5e-5);
    ASSERT_TRUE(model.AppRate().has_value());
    EXPECT_NEAR(*model.AppRate(), 30 / 22.9007, 1e-5);
}

// ---- Every region of every material system ---------------------------------------------------
// Expected surface values and temperatures were computed apart from this code, from the
// published coefficient tables; a wrong digit in any coefficient moves Y32 by far more than the
// tolerance, since every row with N and P above 0 weighs all 16 terms.

struct RegionCase {
    int system;
    double N, P, K;
    int region;
    double y32;
    // Empty for rows outside the model.
    std::optional<double> degreesF;
};

// GoogleTest calls this to name a failing parameter in its messages.
void PrintTo(const RegionCase& c, std::ostream* os) {
    *os << "system " << c.system << " grade " << c.N << "-" << c.P << "-" << c.K;
}

class RegionTable : public testing::TestWithParam<RegionCase> {};

// Checks the surface, the region reported both ways and the slope implied by the expected
// temperature. It also checks that MaxGrade at the grade's own salt-out temperature gives back the
// grade itself.
TEST_P(RegionTable, SurfaceRegionSlopeAndTemperature) {
    const RegionCase& c = GetParam();
    TVASaltOutTemp model;
    const SaltOutTemperature t = model.Temp(c.N, c.P, c.K, c.system);

    EXPECT_NEAR(model.A(), c.y32, 1e-11);
    EXPECT_EQ(t.region, c.region);
    EXPECT_EQ(model.Region(), c.region);
    ASSERT_EQ(t.degreesF.has_value(), c.degreesF.has_value());
    if (c.degreesF) {
        EXPECT_EQ(t.status, SaltOutStatus::InModel);
        EXPECT_NEAR(model.B(), ImpliedSlope(c.N, c.P, c.K, c.y32, *c.degreesF), 1e-12);
        EXPECT_NEAR(*t.degreesF, *c.degreesF, 1e-9);
        // The grade is the maximum grade of its own ratio at its own salt-out temperature.
        const Grade back = model.MaxGrade(*t.degreesF);
        EXPECT_NEAR(back.N, c.N, 1e-9);
        EXPECT_NEAR(back.P, c.P, 1e-9);
        EXPECT_NEAR(back.K, c.K, 1e-9);
    } else {
        EXPECT_EQ(t.status, SaltOutStatus::TooMuchPhosphate);
        EXPECT_EQ(t.region, 0);
        EXPECT_EQ(model.B(), 0);
    }
}

// Most temperatures sit near 50 F. The 0-1-0 row of each system still records Y32 of pure
// phosphate, although outside the model. 0-1-0 in 55% Poly UAN (50.845) and 55% Poly Urea (50.245)
// differ by 0.6, as the phosphate-cube test predicts at rP = 1.
INSTANTIATE_TEST_SUITE_P(AllSystems, RegionTable,
                         testing::Values(
                             // No Poly UAN: regions 0, 1, 5, 7, 8
                             RegionCase{2, 0, 1, 0, 0, -296.05953071, kNone},
                             RegionCase{2, 28, 3, 2, 1, 30.425260263333264, 50.005172983683465},
                             RegionCase{2, 14, 0, 4, 5, 17.189330974156377, 50.0148672409694},
                             RegionCase{2, 7, 18, 8, 7, 31.491749982867876, 49.955357346811},
                             RegionCase{2, 7, 7, 11, 8, 21.13640562739309, 49.970206384218194},
                             RegionCase{2, 9, 18, 9, 8, 30.309356842968754, 58.46810770712207},
                             RegionCase{2, 10, 34, 0, 0, 34.19573878194228, kNone},
                             // 55% Poly UAN: regions 0, 1, 3, 4, 5, 7, 8
                             RegionCase{3, 0, 1, 0, 0, 50.84529817000001, kNone},
                             RegionCase{3, 31, 0, 1, 1, 29.41087834156555, 50.10574586317797},
                             RegionCase{3, 10, 32, 3, 3, 44.01612989717306, 50.9205789005181},
                             RegionCase{3, 13, 32, 0, 4, 42.93346359214253, 49.96988180745626},
                             RegionCase{3, 26, 6, 0, 5, 31.207008338448013, 49.62203692337749},
                             RegionCase{3, 1, 1, 17, 7, 17.48677404610077, 50.01459468927655},
                             RegionCase{3, 12, 25, 4, 8, 37.12989480934366, 50.00048925886669},
                             RegionCase{3, 10, 34, 0, 4, 48.32153824273878, -5.5785934151198475},
                             RegionCase{3, 3, 10, 10, 7, 25.32312725190145, 4.343723191649403},
                             // 70% Poly UAN: regions 0, 1, 3, 5, 7, 8
                             RegionCase{4, 0, 1, 0, 0, 112.49925839000002, kNone},
                             RegionCase{4, 31, 0, 1, 1, 29.42695443988832, 49.993325595186576},
                             RegionCase{4, 11, 36, 3, 3, 48.945974403375594, 52.26972301200781},
                             RegionCase{4, 13, 28, 2, 5, 42.19711643725583, 49.84185694987046},
                             RegionCase{4, 6, 0, 12, 7, 16.499469230740743, 49.86346153880068},
                             RegionCase{4, 11, 0, 7, 8, 14.128609509564477, 50.00646739737452},
                             RegionCase{4, 9, 18, 9, 8, 30.19061690968751, 59.02038646656972},
                             // No Poly Urea: regions 0, 2, 5, 7
                             RegionCase{5, 0, 1, 0, 0, -29.69506893, kNone},
                             RegionCase{5, 23, 0, 3, 2, 23.30042061014713, 49.99719593235248},
                             RegionCase{5, 9, 25, 1, 5, 34.19316299508374, 49.929711220361355},
                             RegionCase{5, 2, 0, 14, 7, 14.481089947730469, 50.08226252701822},
                             RegionCase{5, 28, 0, 0, 2, 18.771370496999992, 93.52419668666673},
                             RegionCase{5, 3, 10, 10, 0, 23.85707774549962, kNone},
                             // 55% Poly Urea: regions 0, 2, 4, 5, 7
                             RegionCase{6, 0, 1, 0, 0, 50.24529817000001, kNone},
                             RegionCase{6, 21, 10, 1, 2, 29.296016819067507, 50.026554539549956},
                             RegionCase{6, 11, 25, 4, 4, 37.96664415015503, 49.681355216043244},
                             RegionCase{6, 12, 26, 2, 5, 39.19635500236012, 49.85877772533063},
                             RegionCase{6, 10, 5, 6, 7, 19.48916701224686, 49.98610699706119},
                             RegionCase{6, 9, 18, 9, 7, 30.947392008906277, 92.15009513206812},
                             RegionCase{6, 10, 34, 0, 4, 48.04469752147658, -3.171282795448505}));

// ---- Region 0: the phosphate limit of each system ---------------------------------------------

TEST(TVASaltOutTemp, PhosphateLimitIsStrictlyGreater) {
    struct Case {
        int system;
        double N, P;
        bool outside;
    };
    // In the two No Poly systems the limit is P = 3N exactly. In the others, each pair straddles
    // the limit by a tenth of a unit of P.
    const Case cases[] = {
        {kNoPolyUAN, 1, 3, false},  // rP = 3 rN exactly: still in the model
        {kNoPolyUAN, 1, 3.01, true},   {kNoPolyUrea, 1, 3, false},
        {kNoPolyUrea, 1, 3.01, true},  {k55PolyUAN, 10, 33.9, false},
        {k55PolyUAN, 10, 34.1, true},  {k55PolyUrea, 10, 33.9, false},
        {k55PolyUrea, 10, 34.1, true}, {k70PolyUAN, 11, 36.9, false},
        {k70PolyUAN, 11, 37.1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.system) + ": " + std::to_string(c.N) + "-" +
                     std::to_string(c.P) + "-0");
        TVASaltOutTemp model;
        const SaltOutTemperature t = model.Temp(c.N, c.P, 0, c.system);
        // Outside the model means region 0 and no temperature, always together.
        EXPECT_EQ(t.region == 0, c.outside);
        EXPECT_EQ(t.degreesF.has_value(), !c.outside);
    }
}

// Ratios that land exactly on a limit (the quotients below are the nearest doubles to the limits
// as written) belong to the rule that includes its limit; the region in the comment is what a
// strict comparison would give.
TEST(TVASaltOutTemp, ExactLimitsBelongToTheRuleThatIncludesThem) {
    struct Case {
        int system;
        double N, P, K;
        int region;
    };
    // Every grade totals 100, so each ratio is its amount over 100, the nearest double to the
    // written limit.
    const Case cases[] = {
        {kNoPolyUAN, 50, 27, 23, 8},   // rK >= 0.23; else 5
        {k55PolyUAN, 85, 0, 15, 1},    // rN >= 0.85; else 8
        {k55PolyUAN, 60, 35, 5, 5},    // rK <= 0.05; else 8
        {k70PolyUAN, 85, 0, 15, 1},    // rN >= 0.85; else 8
        {k70PolyUAN, 60, 35, 5, 5},    // rK <= 0.05; else 8
        {kNoPolyUrea, 62, 0, 38, 7},   // rN <= 0.62 - 0.73333 rP; else 2
        {k55PolyUrea, 50, 25, 25, 2},  // rK <= 0.25; else 7
        {k55PolyUrea, 35, 60, 5, 5},   // rP >= 0.6; else 7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.system) + ": " + std::to_string(c.N) + "-" +
                     std::to_string(c.P) + "-" + std::to_string(c.K));
        TVASaltOutTemp model;
        EXPECT_EQ(model.Temp(c.N, c.P, c.K, c.system).region, c.region);
    }
}

// Outside the model the slope is 0, so MaxGrade returns the same all-phosphate 32 F grade at every
// temperature.
TEST(TVASaltOutTemp, OutsideTheModelTheMaximumGradeIsThe32FGradeAtEveryTemperature) {
    TVASaltOutTemp model;
    const SaltOutTemperature t = model.Temp(0, 1, 0, k55PolyUAN);
    EXPECT_EQ(t.status, SaltOutStatus::TooMuchPhosphate);
    EXPECT_FALSE(t.degreesF.has_value());
    EXPECT_EQ(model.B(), 0);
    for (const double degreesF : {0.0, 32.0, 100.0}) {
        const Grade grade = model.MaxGrade(degreesF);
        EXPECT_EQ(grade.N, 0);
        EXPECT_NEAR(grade.P, 50.84529817, 1e-8);
        EXPECT_EQ(grade.K, 0);
    }
}

// 0-1-0 in No Poly UAN has Y32 -296.06. A negative surface yields no rate rather than a negative
// one.
TEST(TVASaltOutTemp, NegativeSurfaceGivesNoAppRate) {
    TVASaltOutTemp model;
    model.Temp(0, 1, 0, kNoPolyUAN);
    EXPECT_LT(model.A(), 0);
    EXPECT_FALSE(model.AppRate().has_value());
}

// ---- Region 9 ---------------------------------------------------------------------------------

TEST(TVASaltOutTemp, NoPositiveGradeKeepsThePreviousRatios) {
    // Zero and negative totals both give NoGrade in region 9. A stays 22.9007 from 10-10-10 and B
    // drops to 0, so the grade at 90 F is still the 32 F 7.6336 each.
    for (const double N : {0.0, -5.0}) {
        TVASaltOutTemp model;
        model.Temp(10, 10, 10, k55PolyUAN);
        const SaltOutTemperature t = model.Temp(N, 0, 0, k55PolyUAN);
        EXPECT_EQ(t.status, SaltOutStatus::NoGrade);
        EXPECT_EQ(t.region, 9);
        EXPECT_FALSE(t.degreesF.has_value());
        EXPECT_EQ(model.B(), 0);
        EXPECT_NEAR(model.A(), 22.9007, 5e-5);
        EXPECT_NEAR(model.MaxGrade(90).N, 7.6336, 5e-5);
    }
}

// The list includes -1 and 10 alongside the codes without a model. The new ratio is evaluated with
// the coefficients last used, giving the 1:1:1 surface of No Poly UAN, not that of 32-0-0.
TEST(TVASaltOutTemp, SystemsWithoutModelKeepTheCoefficientsTheyFind) {
    // Y32 of the ratio 1:1:1 in "No Poly UAN"
    constexpr double kNoPolyUANAtThirds = 22.56407392780521;
    for (const int system : {0, 1, 7, 8, 9, 10, -1}) {
        SCOPED_TRACE(system);
        TVASaltOutTemp model;
        model.Temp(32, 0, 0, kNoPolyUAN);
        const SaltOutTemperature t = model.Temp(10, 10, 10, system);
        EXPECT_FALSE(HasModel(system));
        EXPECT_EQ(t.status, SaltOutStatus::NoModel);
        EXPECT_EQ(t.region, 9);
        EXPECT_FALSE(t.degreesF.has_value());
        EXPECT_NEAR(model.A(), kNoPolyUANAtThirds, 1e-11);
    }
}

// ---- The two 55% systems ----------------------------------------------------------------------

TEST(TVASaltOutTemp, PolyUANAndPolyUreaSurfacesDifferOnlyInThePhosphateCube) {
    // 5-0-5 has rP = 0, so there the two surfaces must match exactly.
    const double grades[][3] = {{10, 10, 10}, {2, 5, 3}, {12, 25, 4}, {5, 0, 5}};
    for (const auto& g : grades) {
        TVASaltOutTemp uan;
        TVASaltOutTemp urea;
        uan.Temp(g[0], g[1], g[2], k55PolyUAN);
        urea.Temp(g[0], g[1], g[2], k55PolyUrea);
        const double rP = g[1] / (g[0] + g[1] + g[2]);
        // For 10-10-10, rP = 1/3 and the difference is 0.6 / 27 = 0.0222.
        EXPECT_NEAR(uan.A() - urea.A(), 0.6 * rP * rP * rP, 1e-12);
    }
}

// 9-18-9 is 1:2:1. At 32 F its total equals Y32, and 50 F warmer adds 50 x 0.215 = 10.75 with P
// still twice N.
TEST(TVASaltOutTemp, MaxGradeFollowsTheSlope) {
    TVASaltOutTemp model;
    model.Temp(9, 18, 9, k55PolyUAN);
    const Grade at32 = model.MaxGrade(32);
    const Grade at82 = model.MaxGrade(82);
    const double total32 = at32.N + at32.P + at32.K;
    const double total82 = at82.N + at82.P + at82.K;
    EXPECT_NEAR(total32, model.A(), 1e-12);
    EXPECT_NEAR(total82 - total32, 50 * 0.215, 1e-12);
    EXPECT_NEAR(at82.P, 2 * at82.N, 1e-12);
}

}  // namespace
}  // namespace mixtal::saltout

// SPDX-License-Identifier: Apache-2.0
#include "saltout/TVASaltOutTemp.h"

namespace mixtal::saltout {

namespace {

using AA = TVASaltOutTemp::AA;

// Coefficient k = 4 * j + i multiplies rN^j * rP^i; one line per nitrogen power j, the
// phosphate powers 0 to 3 along it. The values are the regression results as published and are
// kept digit for digit, also where two systems look alike (55% Poly UAN and 55% Poly Urea differ
// only in the rP^3 term).
// clang-format off
constexpr AA kNoPolyUANCoefficients{
    13.7319045,   10.58910876,   94.33685503,  -414.717399,    // 1
    40.85053628,  -160.0045138,  -191.9742807, 3888.349083,    // rN
    -133.7847006, -17.27889074,  3671.452667,  -16355.77075,   // rN^2
    111.8287545,  610.4229965,   -6999.786617, 20456.93729,    // rN^3
};

constexpr AA k55PolyUANCoefficients{
    13.58373859,  74.12949998,   -263.57066,   226.7027196,    // 1
    42.53132225,  -595.896813,   2391.477314,  -1291.541902,   // rN
    -137.250644,  1169.047906,   -4143.475778, -115.5919034,   // rN^2
    113.7672863,  -455.681946,   993.5480167,  4233.213559,    // rN^3
};

constexpr AA k70PolyUANCoefficients{
    13.64829643,  71.82072686,   -297.5909119, 324.621147,     // 1
    40.73460448,  -443.5958788,  2155.858984,  -1592.869933,   // rN
    -133.9505706, 879.1340544,   -4386.630152, 1651.156277,    // rN^2
    112.2219371,  -334.9516964,  1795.308046,  2634.088328,    // rN^3
};

constexpr AA kNoPolyUreaCoefficients{
    13.97001642,  21.94633217,   -37.52958458, -28.08183294,   // 1
    -4.342083803, -27.87690088,  373.9750577,  464.233406,     // rN
    75.77422453,  4.452047478,   319.4447604,  -3383.662255,   // rN^2
    -66.63078665, 43.89542922,   -1338.820914, 4091.272466,    // rN^3
};

constexpr AA k55PolyUreaCoefficients{
    13.58373859,  74.12949998,   -263.57066,   226.1027196,    // 1
    42.53132225,  -595.896813,   2391.477314,  -1291.541902,   // rN
    -137.250644,  1169.047906,   -4143.475778, -115.5919034,   // rN^2
    113.7672863,  -455.681946,   993.5480167,  4233.213559,    // rN^3
};
// clang-format on

constexpr int kRegionTooMuchPhosphate = 0;
// FindRegion keeps region 9 when N + P + K is not positive or the system has no region function.
// StatusOf tells the two apart through HasModel.
constexpr int kRegionNoModel = 9;

// x^n for n = 0 to 3, with x^0 = 1 also for x = 0.
double Power(double x, int n) {
    // Starting at 1 with no loop turns for n = 0 gives 1 even for x = 0.
    double result = 1;
    for (int k = 0; k < n; ++k) {
        result *= x;
    }
    return result;
}

// Each region function tries its boundaries in order and the first match wins. Region 0 (too much
// phosphate) comes first, so it overrides every other. Example: 1/3 each fails both the phosphate
// and the rK <= 0.18 - 0.72 * rP tests, then meets all three region 8 bounds (0.333 <= 0.425, >=
// 0.23, >= -0.566), so it gives 8.
int NoPolyUANRegion(double rN, double rP, double rK) {
    if (rP > 3 * rN) {
        return 0;
    }
    if (rK <= 0.18 - 0.72 * rP) {
        return 1;
    }
    if (rK <= 0.75 - 0.974 * rP && rK >= 0.23 && rK >= 3.966 * rP - 1.888) {
        return 8;
    }
    if (rK < 0.75 - 0.974 * rP || rK < 0.23) {
        return 5;
    }
    return 7;
}

// Example: 1/3 each passes no earlier test. rN = 0.333 is not below either 0.2306 or 0.2626, so it
// lands in region 8, slope 0.215.
int PolyUAN55Region(double rN, double rP, double rK) {
    if (rP > 3.4 * rN) {
        return 0;
    }
    if (rN >= 0.85) {
        return 1;
    }
    if (rK <= 0.05 && rP <= 0.82 * rN) {
        return 5;
    }
    if (rK <= 0.05) {
        return 4;
    }
    if (rN <= 0.34 - 1.30769 * rK) {
        return 3;
    }
    if (rN < 0.0101 * rK + 0.22727 || rN < 0.51515 * rK + 0.0909) {
        return 7;
    }
    return 8;
}

int PolyUAN70Region(double rN, double rP, double rK) {
    if (rP > 37.0 / 11.0 * rN) {
        return 0;
    }
    if (rN >= 0.85) {
        return 1;
    }
    if (rK <= 0.05) {
        return 5;
    }
    if (rN <= 0.34 - 1.30769 * rK) {
        return 3;
    }
    if (rN < 0.4 - 0.34 * rP || rN < 0.30774 - 0.15549 * rP) {
        return 7;
    }
    return 8;
}

// Only rN and rP decide the region here; potash is not looked at.
int NoPolyUreaRegion(double rN, double rP) {
    if (rP > 3 * rN) {
        return 0;
    }
    if (rN <= 0.62 - 0.73333 * rP) {
        return 7;
    }
    if (rN < 47.0 / 53.0 * rP) {
        return 5;
    }
    return 2;
}

int PolyUrea55Region(double rN, double rP, double rK) {
    if (rP > 3.4 * rN) {
        return 0;
    }
    if (rP <= 0.66667 - 1.46668 * rK && rK <= 0.25) {
        return 2;
    }
    if (rP >= 0.6 && rP <= 0.75 - 1.72 * rK) {
        return 5;
    }
    if (rP < 0.75 - 1.72 * rK || rP < 0.75 - 0.5 * rN) {
        return 7;
    }
    return 4;
}

SaltOutStatus StatusOf(int region, int MatSys) {
    if (region == kRegionTooMuchPhosphate) {
        return SaltOutStatus::TooMuchPhosphate;
    }
    if (region == kRegionNoModel) {
        // For a system with a model, region 9 can only come from a sum that is not positive.
        return HasModel(MatSys) ? SaltOutStatus::NoGrade : SaltOutStatus::NoModel;
    }
    return SaltOutStatus::InModel;
}

}  // namespace

bool HasModel(int MatSys) {
    return MatSys >= kNoPolyUAN && MatSys <= k55PolyUrea;
}

// Region functions never return 6, so 0 comes only from regions 0 and 9. That is why a temperature
// exists exactly when the status is InModel.
double RegionSlope(int region) {
    switch (region) {
        case 1:
            return 0.143;
        case 2:
            return 0.15;
        case 3:
            return 0.052;
        case 4:
            return 0.115;
        case 5:
            return 0.045;
        case 7:
            return 0.084;
        case 8:
            return 0.215;
        default:
            return 0;
    }
}

SaltOutTemperature TVASaltOutTemp::Temp(double N, double P, double K, int MatSys) {
    const double S = N + P + K;
    // When the sum is not positive the previous ratios stay, so Y32 and gN, gP, gK are worked out
    // from those (zeros on a fresh model).
    if (S > 0) {
        ratioN = N / S;
        ratioP = P / S;
        ratioK = K / S;
    }
    // The order matters. The coefficients must be loaded before CalcY32, and FindRegion sets TheB,
    // which the temperature below needs.
    LoadCoefficients(MatSys);
    Y32 = CalcY32(ratioN, ratioP);
    region = FindRegion(MatSys, N, P, K);
    gN = ratioN * Y32;
    gP = ratioP * Y32;
    gK = ratioK * Y32;
    // With Y32 <= 0 this is stored as 0, and AppRate then reports nothing.
    gAppRate = Y32 > 0 ? S / Y32 : 0;

    SaltOutTemperature result{StatusOf(region, MatSys), region, std::nullopt};
    if (TheB != 0) {
        // Inverts MaxGradeTotal: solves S = (T - 32) * TheB + Y32 for T. For example, with S = 30,
        // Y32 = 25 and slope 0.215, T = 5 / 0.215 + 32 ≈ 55.3 °F.
        result.degreesF = (S - Y32) / TheB + 32;
    }
    return result;
}

double TVASaltOutTemp::MaxGradeTotal(double Temp) const {
    // Linear in temperature; at 32 °F this gives Y32 itself.
    return (Temp - 32) * TheB + Y32;
}

double TVASaltOutTemp::N(double Temp) const {
    return MaxGradeTotal(Temp) * ratioN;
}

double TVASaltOutTemp::P(double Temp) const {
    return MaxGradeTotal(Temp) * ratioP;
}

double TVASaltOutTemp::K(double Temp) const {
    return MaxGradeTotal(Temp) * ratioK;
}

Grade TVASaltOutTemp::MaxGrade(double Temp) const {
    return {N(Temp), P(Temp), K(Temp)};
}

std::optional<double> TVASaltOutTemp::AppRate() const {
    if (Y32 > 0) {
        return gAppRate;
    }
    return std::nullopt;
}

// A system without a model keeps the previous coefficients (zeros on a fresh model), so Y32 for it
// comes from those.
void TVASaltOutTemp::LoadCoefficients(int MatSys) {
    switch (MatSys) {
        case kNoPolyUAN:
            M = kNoPolyUANCoefficients;
            break;
        case k55PolyUAN:
            M = k55PolyUANCoefficients;
            break;
        case k70PolyUAN:
            M = k70PolyUANCoefficients;
            break;
        case kNoPolyUrea:
            M = kNoPolyUreaCoefficients;
            break;
        case k55PolyUrea:
            M = k55PolyUreaCoefficients;
            break;
        default:
            break;  // systems without a model keep the coefficients they find
    }
}

// Sums M[4j + i] * rN^j * rP^i, with j the nitrogen power and i the phosphate power, as laid out
// in the tables. With rN = rP = 0 only M[0] counts, e.g. 13.58373859 for 55% Poly UAN.
double TVASaltOutTemp::CalcY32(double rN, double rP) const {
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            sum += M[static_cast<std::size_t>(4 * j + i)] * Power(rN, j) * Power(rP, i);
        }
    }
    return sum;
}

// Works out the ratios again from N, P and K rather than reading the fields. Setting TheB here is
// a side effect Temp relies on.
int TVASaltOutTemp::FindRegion(int MatSys, double N, double P, double K) {
    const double S = N + P + K;
    int found = kRegionNoModel;
    if (S > 0) {
        const double rN = N / S;
        const double rP = P / S;
        const double rK = K / S;
        switch (MatSys) {
            case kNoPolyUAN:
                found = NoPolyUANRegion(rN, rP, rK);
                break;
            case k55PolyUAN:
                found = PolyUAN55Region(rN, rP, rK);
                break;
            case k70PolyUAN:
                found = PolyUAN70Region(rN, rP, rK);
                break;
            case kNoPolyUrea:
                found = NoPolyUreaRegion(rN, rP);
                break;
            case k55PolyUrea:
                found = PolyUrea55Region(rN, rP, rK);
                break;
            default:
                break;
        }
    }
    TheB = RegionSlope(found);
    return found;
}

}  // namespace mixtal::saltout

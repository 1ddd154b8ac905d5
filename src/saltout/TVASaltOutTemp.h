// SPDX-License-Identifier: Apache-2.0
#pragma once
// Salt-out (crystallisation) temperature of fluid N-P-K solutions: a cubic regression surface in
// the nitrogen and phosphate ratios per material system, giving the total grade that salts out
// at 32 °F, and a piecewise-linear classification of the ratio into crystallisation regions,
// each with its own temperature slope. Temperatures are degrees Fahrenheit, grades percent.

#include <array>
#include <optional>
#include <string_view>

namespace mixtal::saltout {

// Material systems in the order of the Edit Info list; only 2 to 6 have a model.
inline constexpr std::array<std::string_view, 10> kMaterialSystemNames{
    "Dry",          "Suspension",    "No Poly UAN", "55% Poly UAN", "70% Poly UAN",
    "No Poly Urea", "55% Poly Urea", "Fluid",       "Ranco II",     "Other"};

inline constexpr int kNoPolyUAN = 2;
inline constexpr int k55PolyUAN = 3;
inline constexpr int k70PolyUAN = 4;
inline constexpr int kNoPolyUrea = 5;
inline constexpr int k55PolyUrea = 6;

bool HasModel(int MatSys);

// Temperature slope of a crystallisation region (grade points per °F); 0 for regions 0 and 9
// and for numbers that are no region.
double RegionSlope(int region);

enum class SaltOutStatus {
    InModel,
    TooMuchPhosphate,  // region 0: the ratio has too much phosphate for the system's nitrogen
    NoGrade,           // region 9: N + P + K is not positive
    NoModel,           // region 9: the material system has no salt-out model
};

// Result of `Temp`: the salt-out temperature, present exactly when status is InModel.
struct SaltOutTemperature {
    SaltOutStatus status = SaltOutStatus::InModel;
    int region = 0;
    std::optional<double> degreesF;

    bool InModel() const { return status == SaltOutStatus::InModel; }
};

// N, P and K of a grade, in percent.
struct Grade {
    double N = 0;
    double P = 0;
    double K = 0;
};

class TVASaltOutTemp {
  public:
    using AA = std::array<double, 16>;

    // Salt-out temperature of grade N-P-K in material system MatSys. Replaces the ratios (when
    // N + P + K > 0; otherwise the previous ones stay), the coefficients (systems 2 to 6), Y32,
    // the slope and the derived fields. Where the slope is 0 no temperature is computed and the
    // status says why.
    SaltOutTemperature Temp(double N, double P, double K, int MatSys);

    // The grade of the last Temp call's ratio that salts out at `Temp` °F:
    // ((Temp - 32) * TheB + Y32) * ratio. With slope 0 this is the 32 °F grade at every
    // temperature.
    double N(double Temp) const;
    double P(double Temp) const;
    double K(double Temp) const;
    Grade MaxGrade(double Temp) const;

    // Total grade that salts out at 32 °F (Y32).
    double A() const { return Y32; }
    // Slope of the current region (TheB).
    double B() const { return TheB; }
    // (N + P + K) / Y32 of the last grade; nothing when Y32 is not positive (outside the model
    // the surface can fall to 0 and below).
    std::optional<double> AppRate() const;
    // Region of the last Temp call.
    int Region() const { return region; }

    // The 32 °F maximum grade of the last Temp call (gN, gP, gK).
    Grade MaxGradeAt32() const { return {gN, gP, gK}; }

  private:
    void LoadCoefficients(int MatSys);
    double CalcY32(double rN, double rP) const;
    int FindRegion(int MatSys, double N, double P, double K);
    double MaxGradeTotal(double Temp) const;

    AA M{};
    double ratioN = 0;
    double ratioP = 0;
    double ratioK = 0;
    double Y32 = 0;
    double gN = 0;
    double gP = 0;
    double gK = 0;
    double gAppRate = 0;
    double TheB = 0;
    int region = 0;
};

}  // namespace mixtal::saltout

// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the window shows of the salt-out model: the temperature box of the Formulate tab and the
// Edit Info page (material system list, default ratio, maximum grade, design temperature). Each
// function returns the texts and states to show; the window only puts them into its controls.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "documents/RegionalSettings.h"
#include "saltout/TVASaltOutTemp.h"

namespace mixtal::saltout {

using documents::RegionalSettings;

// ---- Formulate tab -------------------------------------------------------------------------

// The Formulate tab always rates the solved blend as "55% Poly UAN", whatever Edit Info shows.
inline constexpr int kFormulateMaterialSystem = k55PolyUAN;
inline constexpr std::string_view kSaltOutUnitText = "F";
// Shown in the temperature box instead of a temperature where the model has no slope.
inline constexpr std::string_view kOutsideModelText = "Outside model";

// The temperature with 3 significant digits and no decimals (65.02 -> "65", 123.4 -> "123"),
// or kOutsideModelText.
std::string SaltOutTempText(const SaltOutTemperature& temperature,
                            const RegionalSettings& settings);

// Text of the temperature box when the window is created: 32 written as above, "32".
std::string InitialSaltOutTempText(const RegionalSettings& settings);

// After a new solution with the Ratios switch on: rates grade N-P-K (the request's spin boxes)
// and gives the temperature box text.
std::string FormulateSaltOutTemp(TVASaltOutTemp& model, double N, double P, double K,
                                 const RegionalSettings& settings);

// The temperature box and its unit box are shown for fluid blends only.
inline bool SaltOutTempVisible(bool drySwitchOn) {
    return !drySwitchOn;
}

// Why a grade has no salt-out temperature (for a tooltip or status line); empty in the model.
std::string SaltOutStatusText(SaltOutStatus status);

// ---- Edit Info page ------------------------------------------------------------------------

inline constexpr int kInitialMaterialSystem = k55PolyUAN;
inline constexpr int kInitialRatio = 1;  // each of the three default-ratio spin boxes
inline constexpr int kInitialDesignTemperature = 32;
inline constexpr int kMinDesignTemperature = 0;
inline constexpr int kMaxDesignTemperature = 100;
// In a maximum-grade box when the model gives no positive grade for the ratio.
inline constexpr std::string_view kNoMaxGradeText = "n/a";

// A maximum-grade value: 2 decimals after rounding down to 2 significant digits (7.6336 ->
// "7.60", 12.47 -> "12.00", 0.567 -> "0.56", 33.77 -> "33.00"): the most that stays in solution,
// never more.
std::string MaxGradeText(double value, const RegionalSettings& settings);

// What the Edit Info page shows after a change.
struct EditInfoUpdate {
    bool designTemperatureVisible = false;  // SaltOutTemperature and SaltOutLabel
    // New texts of gN, gP, gK; nothing: the boxes keep their text.
    std::optional<std::array<std::string, 3>> maxGrade;
    // A message to show (the boxes then keep their text); empty when there is none.
    std::string error;
    // Why the shown maximum grade is only the 32 °F value or not available; empty otherwise.
    std::string note;
};

// A click on the material system list or a change of a ratio spin box: the maximum grade of
// ratio rN:rP:rK in system MatSys at the temperature shown in the Formulate tab's box.
EditInfoUpdate MaxGradeAtSaltOutTemp(TVASaltOutTemp& model, int MatSys, int rN, int rP, int rK,
                                     std::string_view saltOutTempText,
                                     const RegionalSettings& settings);

// A change of the design temperature spin box: the same at that temperature.
EditInfoUpdate MaxGradeAtDesignTemperature(TVASaltOutTemp& model, int MatSys, int rN, int rP,
                                           int rK, int designTemperature,
                                           const RegionalSettings& settings);

}  // namespace mixtal::saltout

// SPDX-License-Identifier: Apache-2.0
#pragma once
// Fluid blends that stay in solution. A fluid grade is rated against the design temperature
// (the coldest the blend will be stored at): one that salts out above it is flagged, and the
// strongest grade of the same N:P:K ratio that the salt-out model keeps in solution there is
// offered as its cap. Pure functions: the window's own salt-out model is not touched.

#include <optional>
#include <string>

#include "documents/RegionalSettings.h"
#include "saltout/TVASaltOutTemp.h"

namespace mixtal::saltout {

using documents::RegionalSettings;

// A grade checked against the design temperature.
struct DesignCheck {
    Grade grade;
    int materialSystem = k55PolyUAN;
    double designTemperature = 32;  // °F
    SaltOutTemperature saltOut;     // of the grade
    // The grade salts out above the design temperature.
    bool flagged = false;
    // The strongest grade of the same ratio that stays in solution at the design temperature,
    // its total rounded down to hundredths of a percent; nothing when the ratio lies outside
    // the model or no grade of it stays in solution there.
    std::optional<Grade> strongest;
};

// The material system a fluid request is rated in: the Edit Info list's choice when that system
// has a salt-out model, else "55% Poly UAN", the system the Formulate page rates blends in.
int DesignMaterialSystem(int editInfoChoice);

std::optional<Grade> StrongestGradeInSolution(const Grade& grade, int MatSys,
                                              double designTemperature);

DesignCheck CheckDesignTemperature(const Grade& grade, int MatSys, double designTemperature);

// "10-10-10", "7.63-7.63-7.63": each nutrient rounded down to at most two decimals.
std::string GradeText(const Grade& grade, const RegionalSettings& settings);

// One line for the window and the command line, for example "10-10-10 salts out at 65 F, above
// the design temperature of 40 F: the strongest grade of its ratio in solution at 40 F is
// 8.54-8.54-8.54".
std::string DesignCheckText(const DesignCheck& check, const RegionalSettings& settings);

}  // namespace mixtal::saltout

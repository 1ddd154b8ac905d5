// SPDX-License-Identifier: Apache-2.0
#include "saltout/DesignTemperature.h"

#include <cmath>

#include "documents/NumberDisplay.h"
#include "saltout/SaltOutDisplay.h"

namespace mixtal::saltout {

namespace {

// The cap keeps the grade's ratio exactly (so it stays in the grade's crystallisation region)
// and takes its total down to whole hundredths of a percent; should the rounding of the ratio
// put it a hair above the design temperature, the total is taken down a hundredth at a time.
constexpr double kHundredths = 100;
// Bounds the downward search to 100 hundredths, one whole percent below the floored total, before
// no cap is offered.
constexpr int kTotalSteps = 100;

// Rates a candidate afresh on a fresh model. It passes only when the candidate has a temperature
// at or below the design temperature, with 1e-9 of slack so a cap landing exactly on it through
// rounding still passes. A candidate outside the model has no temperature and never passes.
bool StaysInSolution(const Grade& grade, int MatSys, double designTemperature) {
    TVASaltOutTemp model;
    const SaltOutTemperature rated = model.Temp(grade.N, grade.P, grade.K, MatSys);
    return rated.degreesF && *rated.degreesF <= designTemperature + 1e-9;
}

// Whole degrees with 3 significant digits plus " F", e.g. 40 -> "40 F".
std::string Temperature(double degreesF, const RegionalSettings& settings) {
    return documents::FormatFixed(degreesF, 3, 0, settings) + " F";
}

}  // namespace

// Choices 2 to 6 are kept as they are; any other, such as 0 "Dry" or 9 "Other", gives
// kFormulateMaterialSystem.
int DesignMaterialSystem(int editInfoChoice) {
    return HasModel(editInfoChoice) ? editInfoChoice : kFormulateMaterialSystem;
}

std::optional<Grade> StrongestGradeInSolution(const Grade& grade, int MatSys,
                                              double designTemperature) {
    // MaxGrade below reads the ratio, Y32 and slope that this Temp call leaves in the model, so
    // Temp must run first.
    TVASaltOutTemp model;
    const SaltOutTemperature rated = model.Temp(grade.N, grade.P, grade.K, MatSys);
    // InModel also rules out N + P + K <= 0 (that is NoGrade), so the division by `total` below
    // cannot be by zero or a negative.
    if (!rated.InModel()) {
        return std::nullopt;
    }
    const Grade exact = model.MaxGrade(designTemperature);
    const double total = grade.N + grade.P + grade.K;
    // Example: an exact total of 25.5678 at the design temperature floors to 2556 hundredths,
    // 25.56.
    double capTotal = std::floor((exact.N + exact.P + exact.K) * kHundredths) / kHundredths;
    for (int step = 0; step < kTotalSteps && capTotal > 0; ++step) {
        // Scaling all three by one share keeps the ratio: 10-10-10 (total 30) with capTotal 25.62
        // gives share 0.854, so 8.54-8.54-8.54.
        const double share = capTotal / total;
        const Grade capped{grade.N * share, grade.P * share, grade.K * share};
        if (StaysInSolution(capped, MatSys, designTemperature)) {
            return capped;
        }
        capTotal -= 1 / kHundredths;
    }
    return std::nullopt;
}

DesignCheck CheckDesignTemperature(const Grade& grade, int MatSys, double designTemperature) {
    DesignCheck check;
    check.grade = grade;
    check.materialSystem = MatSys;
    check.designTemperature = designTemperature;
    TVASaltOutTemp model;
    check.saltOut = model.Temp(grade.N, grade.P, grade.K, MatSys);
    // A grade outside the model has no temperature, so it is never flagged.
    check.flagged = check.saltOut.degreesF && *check.saltOut.degreesF > designTemperature;
    // Runs Temp again on its own model; `strongest` is filled in even when the grade is not
    // flagged.
    check.strongest = StrongestGradeInSolution(grade, MatSys, designTemperature);
    return check;
}

std::string GradeText(const Grade& grade, const RegionalSettings& settings) {
    // Rounded down: a grade shown as the strongest in solution must not read stronger than it is.
    auto part = [&settings](double value) {
        std::string text = documents::FormatFixedDown(value, 15, 2, settings);
        const std::size_t mark = text.find(settings.decimalSeparator);
        if (mark != std::string::npos) {
            // Trims the decimals' trailing zeros only; the separator stops the loop, so zeros of
            // the whole part stay. For example "10.00" becomes "10." and then "10", and "7.60"
            // becomes "7.6".
            while (text.back() == '0') {
                text.pop_back();
            }
            if (text.size() == mark + settings.decimalSeparator.size()) {
                text.erase(mark);
            }
        }
        return text;
    };
    return part(grade.N) + "-" + part(grade.P) + "-" + part(grade.K);
}

std::string DesignCheckText(const DesignCheck& check, const RegionalSettings& settings) {
    const std::string grade = GradeText(check.grade, settings);
    const std::string design = Temperature(check.designTemperature, settings);
    // Outside the model only the reason is given, with no temperatures.
    if (!check.saltOut.degreesF) {
        return grade + ": " + SaltOutStatusText(check.saltOut.status);
    }
    const std::string saltOut = Temperature(*check.saltOut.degreesF, settings);
    if (!check.flagged) {
        return grade + " salts out at " + saltOut + ": it stays in solution at the design " +
               "temperature of " + design;
    }
    std::string text =
        grade + " salts out at " + saltOut + ", above the design temperature of " + design;
    if (check.strongest) {
        text += ": the strongest grade of its ratio in solution at " + design + " is " +
                GradeText(*check.strongest, settings);
    } else {
        text += ": no grade of its ratio stays in solution at " + design;
    }
    return text;
}

}  // namespace mixtal::saltout

// SPDX-License-Identifier: Apache-2.0
#include "saltout/SaltOutDisplay.h"

#include "documents/NumberDisplay.h"

namespace mixtal::saltout {

namespace {

using documents::FormatFixed;

// Significant digits of every temperature shown, always with 0 decimals.
constexpr int kTemperatureDigits = 3;
// Maximum grades are rounded down to 2 significant digits and then shown with 2 decimals.
constexpr int kMaxGradeDigits = 2;
constexpr int kMaxGradeDecimals = 2;

std::string TemperatureText(double degreesF, const RegionalSettings& settings) {
    return FormatFixed(degreesF, kTemperatureDigits, 0, settings);
}

// In the order of the gN, gP, gK boxes.
std::array<std::string, 3> MaxGradeTexts(const Grade& grade, const RegionalSettings& settings) {
    return {MaxGradeText(grade.N, settings), MaxGradeText(grade.P, settings),
            MaxGradeText(grade.K, settings)};
}

// The maximum grade of the ratio just given to Temp, at `degreesF`.
EditInfoUpdate MaxGradeUpdate(const TVASaltOutTemp& model, const SaltOutTemperature& rated,
                              double degreesF, const RegionalSettings& settings) {
    EditInfoUpdate update;
    update.designTemperatureVisible = true;
    // With slope 0 this is Y32 times the ratio, whatever `degreesF` is.
    const Grade grade = model.MaxGrade(degreesF);
    // A total of 0 or less shows "n/a" in all three boxes rather than a zero or negative grade.
    const bool positive = grade.N + grade.P + grade.K > 0;
    if (positive) {
        update.maxGrade = MaxGradeTexts(grade, settings);
    } else {
        const std::string noGrade(kNoMaxGradeText);
        update.maxGrade = {noGrade, noGrade, noGrade};
    }
    // Outside the model the grade shown is the 32 °F surface value, so the note says so. When that
    // value is not positive either, only the reason is given.
    if (!rated.InModel()) {
        update.note = SaltOutStatusText(rated.status);
        if (positive) {
            update.note += "; the maximum grade shown is the 32 F value of the surface";
        }
    } else if (!positive) {
        update.note = "The model gives no grade of this ratio that stays in solution at " +
                      TemperatureText(degreesF, settings) + " F";
    }
    return update;
}

}  // namespace

std::string SaltOutTempText(const SaltOutTemperature& temperature,
                            const RegionalSettings& settings) {
    if (!temperature.degreesF) {
        return std::string(kOutsideModelText);
    }
    return TemperatureText(*temperature.degreesF, settings);
}

std::string InitialSaltOutTempText(const RegionalSettings& settings) {
    return TemperatureText(32, settings);
}

std::string FormulateSaltOutTemp(TVASaltOutTemp& model, double N, double P, double K,
                                 const RegionalSettings& settings) {
    // Always system 3, whatever the Edit Info list shows.
    return SaltOutTempText(model.Temp(N, P, K, kFormulateMaterialSystem), settings);
}

std::string SaltOutStatusText(SaltOutStatus status) {
    switch (status) {
        case SaltOutStatus::InModel:
            return {};
        case SaltOutStatus::TooMuchPhosphate:
            return "Outside the salt-out model: too much phosphate for the nitrogen";
        case SaltOutStatus::NoGrade:
            return "Outside the salt-out model: N + P + K is not above 0";
        case SaltOutStatus::NoModel:
            return "This material system has no salt-out model";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

std::string MaxGradeText(double value, const RegionalSettings& settings) {
    // A limit is never shown above itself: 33.77 is "33.00", not "34.00".
    return documents::FormatFixedDown(value, kMaxGradeDigits, kMaxGradeDecimals, settings);
}

EditInfoUpdate MaxGradeAtSaltOutTemp(TVASaltOutTemp& model, int MatSys, int rN, int rP, int rK,
                                     std::string_view saltOutTempText,
                                     const RegionalSettings& settings) {
    if (!HasModel(MatSys)) {
        // A system without a model gets the default update: temperature controls hidden, boxes
        // unchanged, no error or note.
        return {};
    }
    // Called before MaxGradeUpdate so the model holds this ratio. The spin boxes' integers are
    // normalised, so 1:1:1 and 2:2:2 rate alike.
    const SaltOutTemperature rated = model.Temp(rN, rP, rK, MatSys);
    // "Outside model" does not parse as a number, so it gets its own message instead of the
    // invalid-number one.
    const std::optional<double> degreesF = documents::ParseNumber(saltOutTempText, settings);
    if (!degreesF) {
        EditInfoUpdate update;
        update.designTemperatureVisible = true;
        update.error = saltOutTempText == kOutsideModelText
                           ? "The blend on the Formulate page has no salt-out temperature"
                           : documents::InvalidFloatMessage(saltOutTempText);
        return update;
    }
    return MaxGradeUpdate(model, rated, *degreesF, settings);
}

EditInfoUpdate MaxGradeAtDesignTemperature(TVASaltOutTemp& model, int MatSys, int rN, int rP,
                                           int rK, int designTemperature,
                                           const RegionalSettings& settings) {
    if (!HasModel(MatSys)) {
        return {};
    }
    const SaltOutTemperature rated = model.Temp(rN, rP, rK, MatSys);
    return MaxGradeUpdate(model, rated, designTemperature, settings);
}

}  // namespace mixtal::saltout

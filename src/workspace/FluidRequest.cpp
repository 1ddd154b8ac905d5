// SPDX-License-Identifier: Apache-2.0
#include "workspace/FluidRequest.h"

#include "lp/Requests.h"

namespace mixtal::workspace {

namespace {

// Row names in N, P, K order, matching the Grade fields read and written by index below.
constexpr const char* kGradeRows[3] = {"_N", "_P", "_K"};

}  // namespace

std::optional<saltout::Grade> GradeRequest(const lp::TFUS& model) {
    if (!lp::IsGradeMode(model)) {
        return std::nullopt;
    }
    double grade[3] = {0, 0, 0};
    bool any = false;
    for (int k = 0; k < 3; ++k) {
        const auto row = model.ActRes.find(kGradeRows[k]);
        if (row != model.ActRes.end() && row->second.LPRow) {
            // The bound times the row's scale gives user units: a bound of 0.28 with scale 100 is
            // 28 percent.
            grade[k] = row->second.LowerBound * row->second.InputScale;
            any = true;
        }
    }
    // A model with none of the three rows has no grade request; one with only some of them gets 0
    // for the rest.
    if (!any) {
        return std::nullopt;
    }
    return saltout::Grade{grade[0], grade[1], grade[2]};
}

std::optional<saltout::DesignCheck> CheckGradeRequest(const lp::TFUS& model, int materialSystem,
                                                      double designTemperature) {
    const std::optional<saltout::Grade> grade = GradeRequest(model);
    if (!grade) {
        return std::nullopt;
    }
    return saltout::CheckDesignTemperature(*grade, materialSystem, designTemperature);
}

void SetGradeRequest(lp::TFUS& model, const saltout::Grade& grade) {
    const double values[3] = {grade.N, grade.P, grade.K};
    for (int k = 0; k < 3; ++k) {
        const auto row = model.ActRes.find(kGradeRows[k]);
        // A zero scale is skipped so nothing is divided by it. The division undoes GradeRequest's
        // multiply, 28 / 100 giving 0.28 again.
        if (row != model.ActRes.end() && row->second.LPRow && row->second.InputScale != 0) {
            row->second.LowerBound = values[k] / row->second.InputScale;
        }
    }
}

std::optional<saltout::DesignCheck> CapGradeRequest(lp::TFUS& model, int materialSystem,
                                                    double designTemperature) {
    const std::optional<saltout::DesignCheck> check =
        CheckGradeRequest(model, materialSystem, designTemperature);
    // Only a flagged check with a strongest grade changes the model; otherwise the model is left
    // as it was.
    if (!check || !check->flagged || !check->strongest) {
        return std::nullopt;
    }
    SetGradeRequest(model, *check->strongest);
    return check;
}

}  // namespace mixtal::workspace

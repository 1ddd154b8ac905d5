// SPDX-License-Identifier: Apache-2.0
#include "GlpkOracle.h"

#include <glpk.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace mixtal::lp::testing {

namespace {

// Lets the unique_ptr free the GLPK problem on every return path of SolveWithGlpk.
struct ProblemDeleter {
    void operator()(glp_prob* problem) const { glp_delete_prob(problem); }
};

// Both finite and equal gives GLP_FX, both finite GLP_DB, lower only GLP_LO (e.g. 0 to infinity),
// upper only GLP_UP and neither GLP_FR.
int BoundType(double lower, double upper) {
    const bool hasLower = std::isfinite(lower);
    const bool hasUpper = std::isfinite(upper);
    if (hasLower && hasUpper) {
        return lower == upper ? GLP_FX : GLP_DB;
    }
    if (hasLower) {
        return GLP_LO;
    }
    return hasUpper ? GLP_UP : GLP_FR;
}

// Relative distance outside the bounds, 0 inside: value 99 under lower 100 gives 0.01, and value
// 0.5 under lower 0.6 gives 0.1, because the divisor is at least 1.
double Excess(double value, double lower, double upper) {
    double worst = 0;
    if (std::isfinite(lower)) {
        worst = std::max(worst, (lower - value) / std::max(1.0, std::fabs(lower)));
    }
    if (std::isfinite(upper)) {
        worst = std::max(worst, (value - upper) / std::max(1.0, std::fabs(upper)));
    }
    return worst;
}

}  // namespace

OracleAnswer SolveWithGlpk(const TFUS& model) {
    std::unique_ptr<glp_prob, ProblemDeleter> problem(glp_create_prob());
    glp_prob* lp = problem.get();
    const int n = static_cast<int>(model.ActC.size());
    const int m = static_cast<int>(model.ResC.size());
    glp_set_obj_dir(lp, GLP_MIN);
    glp_add_rows(lp, m);
    glp_add_cols(lp, n);
    for (int j = 0; j < m; ++j) {
        const TFUS::DataType& row = model.ActRes.at(model.ResC[j]);
        // GLPK numbers rows and columns from 1; an infinite side is passed as 0, which GLPK
        // ignores for the bound types that leave that side open.
        glp_set_row_bnds(lp, j + 1, BoundType(row.LowerBound, row.UpperBound),
                         std::isfinite(row.LowerBound) ? row.LowerBound : 0,
                         std::isfinite(row.UpperBound) ? row.UpperBound : 0);
    }
    // glp_load_matrix reads the triplets from index 1, so slot 0 holds a placeholder and the count
    // passed is size minus one.
    std::vector<int> rowIndex{0};
    std::vector<int> colIndex{0};
    std::vector<double> values{0};
    for (int i = 0; i < n; ++i) {
        const TFUS::DataType& activity = model.ActRes.at(model.ActC[i]);
        glp_set_col_bnds(lp, i + 1, BoundType(activity.LowerBound, activity.UpperBound),
                         std::isfinite(activity.LowerBound) ? activity.LowerBound : 0,
                         std::isfinite(activity.UpperBound) ? activity.UpperBound : 0);
        // The objective coefficient is the activity's own cost plus each row's cost times the
        // coefficient in that row, so row costs are charged through the activities that feed them.
        double cost = activity.Cost;
        for (int j = 0; j < m; ++j) {
            const double a = model.ModelCoefficient(i, j);
            if (a != 0) {
                rowIndex.push_back(j + 1);
                colIndex.push_back(i + 1);
                values.push_back(a);
                cost += model.ActRes.at(model.ResC[j]).Cost * a;
            }
        }
        glp_set_obj_coef(lp, i + 1, cost);
    }
    glp_load_matrix(lp, static_cast<int>(values.size()) - 1, rowIndex.data(), colIndex.data(),
                    values.data());

    glp_smcp parameters;
    glp_init_smcp(&parameters);
    parameters.msg_lev = GLP_MSG_OFF;
    glp_simplex(lp, &parameters);
    // The exact simplex from GLPK's basis removes its tolerances from the answer.
    glp_exact(lp, &parameters);

    OracleAnswer answer;
    // Read after glp_exact, so the answer counts as solved only if the exact pass ends optimal.
    answer.solved = glp_get_status(lp) == GLP_OPT;
    if (answer.solved) {
        answer.objective = glp_get_obj_val(lp);
    }
    return answer;
}

double LargestViolation(const TFUS& model) {
    const int n = static_cast<int>(model.ActC.size());
    const int m = static_cast<int>(model.ResC.size());
    std::vector<double> levels(n);
    double worst = 0;
    for (int i = 0; i < n; ++i) {
        const TFUS::DataType& activity = model.ActRes.at(model.ActC[i]);
        levels[i] = activity.Level;
        worst = std::max(worst, Excess(activity.Level, activity.LowerBound, activity.UpperBound));
    }
    for (int j = 0; j < m; ++j) {
        const TFUS::DataType& row = model.ActRes.at(model.ResC[j]);
        double value = 0;
        for (int i = 0; i < n; ++i) {
            value += model.ModelCoefficient(i, j) * levels[i];
        }
        worst = std::max(worst, Excess(value, row.LowerBound, row.UpperBound));
        // Each row's stored Level must also agree with the value recomputed from the activity
        // levels, relative to max(1, |value|).
        worst = std::max(worst, std::fabs(value - row.Level) / std::max(1.0, std::fabs(value)));
    }
    return worst;
}

}  // namespace mixtal::lp::testing

// SPDX-License-Identifier: Apache-2.0
// Why a blend fails: the sentences for the kinds of failure a user meets, the nearest blend
// checked against GLPK (the smallest weighted change of the requests, solved independently),
// each figure checked by solving at it and just past it, the user's model left exactly as it
// was, and the command line's "diagnosis" object.

#include <gtest/gtest.h>

#include <glpk.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>

#include "lp/Diagnosis.h"
#include "lp/Requests.h"
#include "cli/SolveCommand.h"
#include "lp/TFUS.h"
#include "lp/TMPS.h"
#include "support/BlendModels.h"
#include "support/GlpkOracle.h"
#include "support/ModelText.h"
#include "support/ShippedBlends.h"

namespace mixtal::lp {
namespace {

// Unlimited bound both in user units and in GLPK bounds. It is also what GlpkSmallestChange
// returns when no blend can be made even with every request moved.
constexpr double kInf = std::numeric_limits<double>::infinity();

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// ---------------------------------------------------------------- sentences

// Materials and rows of the inline models; requests and mode vary by case.
constexpr const char* kPerAcreModel = R"mps(
NAME          ACRE
ROWS
 G  N
 L  P
 G  K
 E  WT
 N  COST
COLUMNS
    NP610     N             0.060000   P             0.100000
    NP610     WT            1.000000   COST        400.000000
    POTASH    K             0.600000   WT            1.000000
    POTASH    COST        445.000000
    PRODUCT   WT           -1.000000
RHS
    RHS1      N             1.200000   K             0.500000
    RHS1      P             0.400000
ENDATA
ROWSCALE
    N         T   F     100.000000    00 Nitrogen
    P         F   T     100.000000    00 Phosphate
    K         T   F     100.000000    00 Potash
    WT        F   F       1.000000    00 Weight
COLSCALE
    NP610     F   F    2000.000000    00 NP 6-10-0
    POTASH    F   F    2000.000000    00 Potash
    PRODUCT   F   F       1.000000    00 Product
ENDSCALE
)mps";

// In this model PRODUCT is fixed at 1 by its bounds, and CREDIT's negative cost is held off by an
// upper bound of 0 that the last sentence case lifts. Scales turn model values into user ones, so
// N's right-hand side 0.1 is 10 percent and a material level of 0.6 is 1200 lbs per ton.
constexpr const char* kGradeModel = R"mps(
NAME          GRADE
ROWS
 G  N
 G  K
 E  WT
 N  COST
COLUMNS
    UREA      N             0.460000   WT            1.000000
    UREA      COST        565.000000
    POTASH    K             0.600000   WT            1.000000
    POTASH    COST        445.000000
    FILLER    WT            1.000000   COST         32.000000
    CREDIT    WT            1.000000   COST        -10.000000
    PRODUCT   WT           -1.000000
RHS
    RHS1      N             0.100000   K             0.100000
BOUNDS
 LO BND1      PRODUCT       1.000000
 UP BND1      PRODUCT       1.000000
 UP BND1      CREDIT        0.000000
ENDATA
ROWSCALE
    N         T   F     100.000000    00 Nitrogen
    K         T   F     100.000000    00 Potash
    WT        F   F       1.000000    00 Weight
COLSCALE
    UREA      F   F    2000.000000    00 Urea
    POTASH    F   F    2000.000000    00 Potash
    FILLER    F   F    2000.000000    00 Filler
    CREDIT    F   F    2000.000000    00 Credit
    PRODUCT   F   F       1.000000    00 Product
ENDSCALE
)mps";

// One diagnosis case: the inline model, the mode, bound edits and what the diagnosis must report.
struct SentenceCase {
    const char* name;
    const char* model;
    bool gradeMode;
    // Bound edits in user units before the solve: {key, lower bound, upper bound}; NaN keeps.
    std::vector<std::tuple<std::string, double, double>> bounds;
    // The status the diagnosis must report.
    DiagnosisStatus status;
    std::vector<std::string> lines;  // exact lines; empty: only `contains` is checked
    // Fragments the first request's sentence must contain.
    std::vector<std::string> contains;
};

// NaN marks a side left as the model has it, since any number, infinity included, is a bound a
// case may want to set.
const double kKeep = std::nan("");

// Figures behind the first sentences, per acre: P at most 0.4 with NP610 giving 0.1 P allows at
// most 4 units of NP610, so N tops at 0.24, or 24. With the rate held to 3, all of it as NP610
// gives 18. Keeping 0.5/0.6 for potash to reach K 50 leaves 2.1667 NP610, which gives 13. In grade
// mode urea alone gives 46 percent, and with 1/6 of the ton as potash, 5/6 × 46 = 38.33.
std::vector<SentenceCase> SentenceCases() {
    return {
        {"an at-least request held back by an at-most one",
         kPerAcreModel,
         false,
         {},
         DiagnosisStatus::RequestsConflict,
         {"N 120 per acre cannot be met with P at most 40: the most N possible is 24 per acre",
          "To make a blend, change N from 120 to 24 per acre."},
         {}},
        {"an application rate too low for the requests",
         kPerAcreModel,
         false,
         {{"_P", kKeep, kInf}, {"PRODUCT", kKeep, 3}},
         DiagnosisStatus::RequestsConflict,
         {"N 120 per acre is out of reach of the group's materials with a rate of at most 300 "
          "lbs per acre: the most N possible is 18 per acre, and 13 per acre with K at least 50",
          "To make a blend, change N from 120 to 13 per acre."},
         {}},
        {"a grade beyond the group's reach, held back further by another request",
         kGradeModel,
         true,
         {{"_N", 50, kKeep}},
         DiagnosisStatus::RequestsConflict,
         {"N 50 percent is out of reach of the group's materials: the most N possible is 46 "
          "percent, and 38.33 percent with K at least 10",
          "To make a blend, change N from 50 to 38.33 percent."},
         {}},
        {"a grade beyond the group's reach alone",
         kGradeModel,
         true,
         {{"_N", 50, kKeep}, {"_K", 0, kKeep}},
         DiagnosisStatus::RequestsConflict,
         {"N 50 percent is out of reach of the group's materials: the most N possible is 46 "
          "percent",
          "To make a blend, change N from 50 to 46 percent."},
         {}},
        {"two limits of the model that cannot both hold",
         kGradeModel,
         true,
         {{"UREA", 1200, kKeep}, {"POTASH", 1200, kKeep}},
         DiagnosisStatus::LimitsConflict,
         {},
         {" at least 1200 lbs per ton is a limit of the model, not a request: it must move to "
          "800 lbs per ton for a blend to be made"}},
        {"a material that pays to be used without end",
         kPerAcreModel,
         false,
         {{"_N", 10, kKeep}, {"POTASH", kKeep, kInf}},
         DiagnosisStatus::RequestsCanBeMet,
         {"Every request can be met together: solving again from the start of the model finds "
          "the blend."},
         {}},
        {"a cost without a floor",
         kGradeModel,
         false,
         {{"CREDIT", kKeep, kInf}},
         DiagnosisStatus::CostWithoutLimit,
         {"Every request can be met, but the cost has no lower limit: CREDIT has a negative cost "
          "and no upper limit."},
         {}},
    };
}

// Turns a case's bounds from user units into model units by dividing by the record's InputScale.
// For example, {"_N", 50} on a row scaled by 100 sets 0.5, and NaN sides stay as read.
void ApplyUserBounds(TFUS& model, const SentenceCase& sentenceCase) {
    for (const auto& [key, lower, upper] : sentenceCase.bounds) {
        TFUS::DataType& record = model.ActRes.at(key);
        if (!std::isnan(lower)) {
            record.LowerBound = lower / record.InputScale;
        }
        if (!std::isnan(upper)) {
            record.UpperBound = upper / record.InputScale;
        }
    }
}

// Only the RequestsCanBeMet case skips the failing solve, so its diagnosis starts from a model
// never solved and must still report that every request can be met.
TEST(Diagnosis, SaysWhatToChangeInPlainWords) {
    for (const SentenceCase& sentenceCase : SentenceCases()) {
        SCOPED_TRACE(sentenceCase.name);
        TMPS model;
        testing::ReadModel(model, sentenceCase.model);
        model.SetGradeUsed(sentenceCase.gradeMode);
        model.SetGrade(sentenceCase.gradeMode);
        ApplyUserBounds(model, sentenceCase);
        if (sentenceCase.status != DiagnosisStatus::RequestsCanBeMet) {
            ASSERT_FALSE(model.Solve());
        }
        const Diagnosis diagnosis = DiagnoseFailedSolve(model);
        EXPECT_EQ(diagnosis.status, sentenceCase.status) << diagnosis.summary;
        if (!sentenceCase.lines.empty()) {
            EXPECT_EQ(diagnosis.Lines(), sentenceCase.lines);
        }
        // For the cases whose lines are not fixed, only the first request's sentence is searched,
        // and at least one request must exist.
        for (const std::string& part : sentenceCase.contains) {
            ASSERT_FALSE(diagnosis.requests.empty());
            EXPECT_TRUE(Contains(diagnosis.requests.front().sentence, part))
                << diagnosis.requests.front().sentence;
        }
    }
}

// As read, the per-acre model asks only for N and cannot meet it, so exactly one request is
// diagnosed and each of its figures is checked.
TEST(Diagnosis, ReportsTheFiguresBehindTheSentence) {
    TMPS model;
    testing::ReadModel(model, kPerAcreModel);
    model.SetGrade(false);
    ASSERT_FALSE(model.Solve());
    const Diagnosis diagnosis = DiagnoseFailedSolve(model);
    ASSERT_EQ(diagnosis.requests.size(), 1u);
    const RequestDiagnosis& n = diagnosis.requests[0];
    EXPECT_EQ(n.code, "N");
    EXPECT_TRUE(n.lower);
    EXPECT_TRUE(n.request);
    EXPECT_DOUBLE_EQ(n.asked, 120);
    EXPECT_NEAR(n.nearest, 24, 1e-9);
    EXPECT_NEAR(n.possible, 24, 1e-9);
    EXPECT_FALSE(n.reach.has_value()) << "per acre, nitrogen alone has no limit";
    EXPECT_FALSE(n.outOfReach);
    EXPECT_EQ(n.partners, std::vector<std::string>{"P at most 40"});
    EXPECT_EQ(n.unitText, "per acre");
    // The nearest blend: 400 lb of the 6-10-0 and enough potash for 50 lb of K, at their cost.
    ASSERT_EQ(diagnosis.nearestBlend.size(), 2u);
    EXPECT_EQ(diagnosis.nearestBlend[0].code, "NP610");
    EXPECT_NEAR(diagnosis.nearestBlend[0].level, 4, 1e-9);
    // This potash level gives exactly the 0.5 of K asked for, since potash carries 0.6 K.
    EXPECT_NEAR(diagnosis.nearestBlend[1].level, 0.5 / 0.6, 1e-9);
    // Costs count per 2000 units of level: 4 × 400 / 2000 = 0.8 and 0.8333 × 445 / 2000 ≈ 0.1854,
    // about 0.9854 in all.
    EXPECT_NEAR(diagnosis.nearestObjective, 4 * 400.0 / 2000 + 0.5 / 0.6 * 445.0 / 2000, 1e-12);
}

// _N is set in model units: 1.255 times the row scale 100 is 125.5. It must be written with the
// comma the options ask for, and per hectare once metric is on.
TEST(Diagnosis, MetricAndGroupedDecimalsFollowTheUser) {
    TMPS model;
    testing::ReadModel(model, kPerAcreModel);
    model.SetGrade(false);
    model.SetMetric(true);
    model.ActRes.at("_N").LowerBound = 1.255;
    ASSERT_FALSE(model.Solve());
    DiagnosisOptions options;
    options.decimalSeparator = ',';
    const Diagnosis diagnosis = DiagnoseFailedSolve(model, options);
    ASSERT_EQ(diagnosis.requests.size(), 1u);
    EXPECT_EQ(diagnosis.requests[0].sentence,
              "N 125,5 per hectare cannot be met with P at most 40: the most N possible is 24 per "
              "hectare");
}

// A default-built TFUS gives NoModel rather than a sentence.
TEST(Diagnosis, NoModelNoBlend) {
    TFUS empty;
    EXPECT_EQ(DiagnoseFailedSolve(empty).status, DiagnosisStatus::NoModel);
}

// A nutrient row credited per unit (a negative cost on the row itself, no material to name) in a
// per-acre blend without a rate limit: the solve found the cost falling without end, and the
// diagnosis says so from that outcome.
TEST(Diagnosis, ReadsACostWithoutFloorFromTheSolve) {
    TMPS model;
    testing::ReadModel(model, kPerAcreModel);
    model.SetGradeUsed(false);
    model.SetGrade(false);
    // GetBigNumber lifts P's upper bound so P no longer holds N back, and the -1 on K's own row
    // credits each unit of K.
    model.ActRes.at("_P").UpperBound = TFUS::GetBigNumber();
    model.ActRes.at("_K").Cost = -1;
    ASSERT_FALSE(model.Solve());
    // Unbounded is the outcome the diagnosis must read, so it is checked before the diagnosis
    // runs.
    ASSERT_EQ(model.GetOutcome(), SolveOutcome::Unbounded);
    const Diagnosis diagnosis = DiagnoseFailedSolve(model);
    EXPECT_EQ(diagnosis.status, DiagnosisStatus::CostWithoutLimit) << diagnosis.summary;
    EXPECT_EQ(diagnosis.summary, "Every request can be met, but the cost has no lower limit.");
    EXPECT_TRUE(diagnosis.requests.empty());
}

// ---------------------------------------------------------------- the user's model is untouched

struct Snapshot {
    // Model order of activity and restriction keys.
    std::vector<std::string> actPtr, resPtr;
    // Every cell of B, row by row.
    std::vector<double> cells;
    // Per record: key, both bounds, level, marginal, Basic, Index and Cost, in that order.
    std::vector<std::tuple<std::string, double, double, double, double, bool, int, double>> records;
    int iteration;
    bool solved;

    // Copies what a diagnosis could change: both key orders, B, the record of every key in ActC
    // and ResC, the iteration count and the solved flag.
    explicit Snapshot(const TFUS& model)
        : actPtr(model.ActPtr),
          resPtr(model.ResPtr),
          iteration(model.Iteration),
          solved(model.Solved) {
        for (int i = 0; i < model.B.Rows(); ++i) {
            for (int j = 0; j < model.B.Cols(); ++j) {
                cells.push_back(model.B(i, j));
            }
        }
        for (const std::string& key : model.ActC) {
            Add(model, key);
        }
        for (const std::string& key : model.ResC) {
            Add(model, key);
        }
    }
    void Add(const TFUS& model, const std::string& key) {
        const TFUS::DataType& r = model.ActRes.at(key);
        records.emplace_back(key, r.LowerBound, r.UpperBound, r.Level, r.Marginal, r.Basic, r.Index,
                             r.Cost);
    }
    // Defaulted equality compares every field in order, so any changed bound, basis flag or cell
    // makes two snapshots differ.
    bool operator==(const Snapshot&) const = default;
};

// The snapshot is taken after the failing solve, and the line count after the trace is switched
// on. That way only what DiagnoseFailedSolve itself does is measured.
TEST(Diagnosis, LeavesTheModelItsBasisBoundsAndTheTraceAlone) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mixtal-diagnosis-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    TFUS::ResetReport();
    TFUS::SetReportFolder(folder);
    TMPS model;
    testing::ReadModel(model, kGradeModel);
    // 0.5 is 50 percent N, beyond urea's 46, so the solve fails.
    model.ActRes.at("_N").LowerBound = 0.5;
    ASSERT_FALSE(model.Solve());
    const Snapshot before(model);
    TFUS::SetTrace(true);
    const std::size_t reportLines = TFUS::ReportLines().size();
    const Diagnosis diagnosis = DiagnoseFailedSolve(model);
    EXPECT_TRUE(TFUS::GetTrace()) << "the trace switch is the user's";
    TFUS::SetTrace(false);
    EXPECT_EQ(TFUS::ReportLines().size(), reportLines) << "the diagnosis wrote into the trace";
    EXPECT_FALSE(std::filesystem::exists(folder / "Report.txt"));
    EXPECT_EQ(diagnosis.status, DiagnosisStatus::RequestsConflict);
    EXPECT_TRUE(Snapshot(model) == before) << "the user's model changed";
    // The report folder is TFUS state shared across tests, so it is cleared for the tests that
    // follow.
    TFUS::SetReportFolder({});
    std::filesystem::remove_all(folder);
}

// ---------------------------------------------------------------- against GLPK and re-solves

// The smallest weighted change of the "at least" requests of a model's rows, by GLPK: each
// request on a row of its own with a shortfall column, the rows keeping their other bounds.
double GlpkSmallestChange(const TFUS& model, const std::vector<RequestRef>& requests) {
    // Builds an LP with one column per material plus one shortfall column per request, and one row
    // per model row plus a copy of each request's row. The shortfall lets a request row reach its
    // asked value, and its cost weighs it in user units. The optimum is the least total shortfall,
    // or kInf when even unlimited shortfalls leave no blend.
    glp_prob* lp = glp_create_prob();
    glp_set_obj_dir(lp, GLP_MIN);
    const int n = static_cast<int>(model.ActC.size());
    const int m = static_cast<int>(model.ResC.size());
    const int r = static_cast<int>(requests.size());
    glp_add_cols(lp, n + r);
    glp_add_rows(lp, m + r);
    // Maps a bound pair to the GLPK bound type; GLPK reads only the sides that type uses.
    auto bounds = [](double lower, double upper) {
        if (lower == -kInf && upper == kInf)
            return GLP_FR;
        if (upper == kInf)
            return GLP_LO;
        if (lower == -kInf)
            return GLP_UP;
        return lower == upper ? GLP_FX : GLP_DB;
    };
    for (int i = 0; i < n; ++i) {
        const TFUS::DataType& a = model.ActRes.at(model.ActC[i]);
        glp_set_col_bnds(lp, i + 1, bounds(a.LowerBound, a.UpperBound), a.LowerBound, a.UpperBound);
    }
    // GLPK's sparse arrays start at index 1, so slot 0 holds a placeholder.
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0};
    for (int j = 0; j < m; ++j) {
        const TFUS::DataType& row = model.ActRes.at(model.ResC[j]);
        double lower = row.LowerBound;
        // A request's own model row drops its lower bound and keeps its upper one. Its copy below
        // carries the lower bound, with the shortfall added.
        for (const RequestRef& request : requests) {
            if (request.key == model.ResC[j]) {
                lower = -kInf;  // carried by the request's own row
            }
        }
        glp_set_row_bnds(lp, j + 1, bounds(lower, row.UpperBound), lower, row.UpperBound);
        for (int i = 0; i < n; ++i) {
            if (const double c = model.ModelCoefficient(i, j); c != 0) {
                ia.push_back(j + 1), ja.push_back(i + 1), ar.push_back(c);
            }
        }
    }
    for (int t = 0; t < r; ++t) {
        const TFUS::DataType& row = model.ActRes.at(requests[t].key);
        const int j = static_cast<int>(
            std::find(model.ResC.begin(), model.ResC.end(), requests[t].key) - model.ResC.begin());
        // At least the asked value in model units; with GLP_LO the 0 given for the upper side is
        // ignored.
        glp_set_row_bnds(lp, m + t + 1, GLP_LO, row.LowerBound, 0);
        for (int i = 0; i < n; ++i) {
            if (const double c = model.ModelCoefficient(i, j); c != 0) {
                ia.push_back(m + t + 1), ja.push_back(i + 1), ar.push_back(c);
            }
        }
        // Shortfall coefficient 1: the row sum plus the shortfall must reach the request.
        ia.push_back(m + t + 1), ja.push_back(n + t + 1), ar.push_back(1);
        glp_set_col_bnds(lp, n + t + 1, GLP_LO, 0, 0);
        // Weighting by InputScale counts shortfall in user units. A shortfall of 0.01 on N, scale
        // 100, costs 1, one percent, the same unit in which asked minus nearest is summed below.
        glp_set_obj_coef(lp, n + t + 1, row.InputScale);
    }
    glp_load_matrix(lp, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
    glp_smcp parm;
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    glp_simplex(lp, &parm);
    // glp_exact re-solves in exact rational arithmetic from the simplex basis, so the value does
    // not carry floating-point tolerance.
    glp_exact(lp, &parm);
    // Any status other than optimal counts as no amount of shortfall being enough.
    const double value = glp_get_status(lp) == GLP_OPT ? glp_get_obj_val(lp) : kInf;
    glp_delete_prob(lp);
    return value;
}

// Solvable by GLPK with the bounds of `model` and the given changes (user units).
bool CanBeMade(const TFUS& model,
               const std::vector<std::tuple<std::string, bool, double>>& changes) {
    // Works on a copy so the caller's model keeps its bounds. Each change sets the lower or upper
    // bound of one record, converted to model units.
    TFUS copy(model);
    for (const auto& [key, lower, value] : changes) {
        TFUS::DataType& record = copy.ActRes.at(key);
        (lower ? record.LowerBound : record.UpperBound) = value / record.InputScale;
    }
    return testing::SolveWithGlpk(copy).solved;
}

// Rows are kept under "_" plus their code and materials under the code alone. So "N" gives "_N"
// when that record exists and is an LP row, and otherwise names a material.
std::string KeyOf(const TFUS& model, const RequestDiagnosis& item) {
    return model.ActRes.count("_" + item.code) != 0 && model.ActRes.at("_" + item.code).LPRow
               ? "_" + item.code
               : item.code;
}

// Every figure of a diagnosis of a failed model, by solving at it and just past it.
void CheckDiagnosis(const TFUS& model, const Diagnosis& diagnosis, const std::string& label) {
    ASSERT_FALSE(diagnosis.requests.empty()) << label << ": " << diagnosis.summary;
    // The nearest values lie on the edge of what can be made; GLPK checks exactly, so they are
    // taken a hair inside it.
    std::vector<std::tuple<std::string, bool, double>> nearest;
    for (const RequestDiagnosis& item : diagnosis.requests) {
        // The nudge scales with the figure and points to the side that can be made. An at-least
        // request of 24 is tried at 24 − 2.4e-8.
        const double inside = (item.lower ? -1e-9 : 1e-9) * std::max(1.0, std::fabs(item.nearest));
        nearest.emplace_back(KeyOf(model, item), item.lower, item.nearest + inside);
        EXPECT_FALSE(item.sentence.empty()) << label;
    }
    // All requests at their nearest values together must be solvable, not only each alone.
    EXPECT_TRUE(CanBeMade(model, nearest)) << label << ": the nearest requests cannot be met";
    {
        TFUS copy(model);
        for (const auto& [key, lower, value] : nearest) {
            TFUS::DataType& record = copy.ActRes.at(key);
            (lower ? record.LowerBound : record.UpperBound) = value / record.InputScale;
        }
        const testing::OracleAnswer cheapest = testing::SolveWithGlpk(copy);
        // The reported objective must match the cheapest blend GLPK finds at those same bounds, to
        // a relative 1e-7.
        EXPECT_NEAR(diagnosis.nearestObjective, cheapest.objective,
                    1e-7 * std::max(1.0, std::fabs(cheapest.objective)))
            << label << ": the nearest blend is not the cheapest one at the nearest requests";
    }
    // For each request, with the others at their nearest values, "possible" must be reachable one
    // step short and out of reach one step past. For possible 24 the step is 0.0024, so 23.9976
    // must solve and 24.0024 must not.
    for (std::size_t k = 0; k < diagnosis.requests.size(); ++k) {
        const RequestDiagnosis& item = diagnosis.requests[k];
        const std::string what = label + ", " + item.sentence;
        const std::string key = KeyOf(model, item);
        const double past = item.lower ? 1 : -1;
        const double step = 1e-4 * std::max(1.0, std::fabs(item.possible));
        auto othersAtNearest = nearest;
        othersAtNearest.erase(othersAtNearest.begin() + static_cast<long>(k));
        auto at = othersAtNearest;
        at.emplace_back(key, item.lower, item.possible - past * step);
        EXPECT_TRUE(CanBeMade(model, at)) << what << ": the most possible cannot be had";
        at.back() = {key, item.lower, item.possible + past * step};
        EXPECT_FALSE(CanBeMade(model, at)) << what << ": more than the most possible can be had";
        // The reach is checked the same way with every other request lifted to an unlimited bound.
        // outOfReach must say whether the asked value lies beyond the reach by more than a step,
        // as N 50 does past a reach of 46.
        if (item.reach && item.request) {
            std::vector<std::tuple<std::string, bool, double>> alone;
            for (const RequestRef& request : ListRequests(model)) {
                if (request.key != key) {
                    alone.emplace_back(request.key, request.lower, request.lower ? -kInf : kInf);
                }
            }
            const double reachStep = 1e-4 * std::max(1.0, std::fabs(*item.reach));
            alone.emplace_back(key, item.lower, *item.reach - past * reachStep);
            EXPECT_TRUE(CanBeMade(model, alone)) << what << ": the reach cannot be had";
            alone.back() = {key, item.lower, *item.reach + past * reachStep};
            EXPECT_FALSE(CanBeMade(model, alone)) << what << ": the reach is not the end";
            EXPECT_EQ(item.outOfReach, item.lower ? item.asked > *item.reach + reachStep
                                                  : item.asked < *item.reach - reachStep)
                << what;
        }
    }
}

class DiagnosisGenerated : public ::testing::TestWithParam<int> {};

// Generated blend number `index`, asking more than its materials give more often than not.
void BuildGeneratedBlend(int index, TFUS& model) {
    // The seed comes from the index alone, so blend number index is the same each time it is
    // built. Index 7, for instance, has 12 materials, 3 nutrients, per-acre mode and a request
    // strength of 1.5.
    std::mt19937_64 random(15485863u * static_cast<unsigned>(index) + 11u);
    testing::BlendOptions options;
    options.materials = 5 + index % 20;
    options.nutrients = 3 + index % 7;
    options.gradeMode = index % 2 == 0;
    options.requestStrength = 1.3 + 0.1 * (index % 5);
    testing::BuildModel(testing::GenerateBlend(random, options), model);
}

// Only the blends that cannot be made have something to explain.
std::vector<int> GeneratedBlendsThatFail() {
    std::vector<int> indices;
    // All 160 blends are built and solved here to choose the failing ones the parameterized test
    // runs on.
    for (int index = 0; index < 160; ++index) {
        TFUS model;
        BuildGeneratedBlend(index, model);
        if (!model.Solve()) indices.push_back(index);
    }
    return indices;
}

TEST_P(DiagnosisGenerated, SmallestChangeMatchesGlpkAndEveryFigureHolds) {
    const int index = GetParam();
    TFUS model;
    BuildGeneratedBlend(index, model);
    ASSERT_FALSE(model.Solve()) << "blend " << index;
    const Diagnosis diagnosis = DiagnoseFailedSolve(model);
    const std::string label = "generated blend " + std::to_string(index);
    // A limits conflict must be one that no move of the requests can resolve, so GLPK, free to add
    // any shortfall, must still find no blend.
    if (diagnosis.status == DiagnosisStatus::LimitsConflict) {
        EXPECT_EQ(GlpkSmallestChange(model, ListRequests(model)), kInf)
            << label << ": the requests alone could have been moved";
        return;
    }
    ASSERT_EQ(diagnosis.status, DiagnosisStatus::RequestsConflict) << label << diagnosis.summary;
    // Summed in user units, the same units the InputScale weights give the GLPK shortfall columns.
    double change = 0;
    for (const RequestDiagnosis& item : diagnosis.requests) {
        change += std::fabs(item.asked - item.nearest);
    }
    const double oracle = GlpkSmallestChange(model, ListRequests(model));
    EXPECT_NEAR(change, oracle, 1e-7 * std::max(1.0, oracle)) << label;
    CheckDiagnosis(model, diagnosis, label);
}

INSTANTIATE_TEST_SUITE_P(GeneratedBlends, DiagnosisGenerated,
                         ::testing::ValuesIn(GeneratedBlendsThatFail()));

TEST(Diagnosis, ShippedGroupsThatFailAreExplained) {
    int failed = 0;
    // Shipped requests that solve are skipped. Each one that fails must be a conflict of requests
    // and must pass every check of CheckDiagnosis.
    testing::ForEachShippedRequest([&](const std::string& label, TMPS& model) {
        if (model.Solve()) {
            return;
        }
        ++failed;
        const Diagnosis diagnosis = DiagnoseFailedSolve(model);
        EXPECT_EQ(diagnosis.status, DiagnosisStatus::RequestsConflict) << label;
        CheckDiagnosis(model, diagnosis, label);
    });
    EXPECT_GE(failed, 3) << "too few of the shipped requests fail to test the diagnosis";
}

// ---------------------------------------------------------------- command line

struct CliRun {
    // Standard output and standard error joined into one text, output first, since these tests
    // only search it.
    int status;
    std::string out;
};

CliRun Solve(std::vector<std::string> arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::RunSolveCommand(arguments, out, err);
    return {status, out.str() + err.str()};
}

std::string ShippedModel(const char* name) {
    return (std::filesystem::path(MIXTAL_MODELS_DIR) / name).string();
}

// Urea's 46 percent is the reach JSON reports for N in BLEND.MPS, so N>=50 fails and the diagnosis
// is carried with that reach. The text output must end in the same change sentence.
TEST(DiagnosisCli, FailedSolveCarriesTheDiagnosis) {
    const CliRun json = Solve({ShippedModel("BLEND.MPS"), "--set", "N>=50", "--json"});
    EXPECT_EQ(json.status, 1);
    for (const char* part :
         {"\"status\": \"failed\"", "\"diagnosis\": {\"status\": \"requests_conflict\"",
          "\"code\": \"N\", \"name\": \"Nitrogen\", \"side\": \"at least\", \"request\": true, "
          "\"asked\": 50, ",
          "\"reach\": 46, \"out_of_reach\": true",
          "N 50 percent is out of reach of the group's materials: the most N possible is 46 "
          "percent",
          "\"nearest_blend\": [{\"code\": \"UREA\""}) {
        EXPECT_TRUE(Contains(json.out, part)) << part << "\n" << json.out;
    }
    // nutrient_costs belongs to a solved blend and must be absent here.
    EXPECT_FALSE(Contains(json.out, "nutrient_costs"));
    const CliRun text = Solve({ShippedModel("BLEND.MPS"), "--set", "N>=50"});
    EXPECT_TRUE(Contains(text.out, "Solve Failed!")) << text.out;
    EXPECT_TRUE(Contains(text.out, "To make a blend, change N from 50 to ")) << text.out;
}

// A bound set with --set counts as a request, so the sentence names it with the failing request
// and never as a limit of the model.
TEST(DiagnosisCli, BoundsSetOnTheCommandLineAreRequests) {
    const CliRun run = Solve({ShippedModel("CORN.MPS"), "--set", "P<=40", "--json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.out, "\"status\": \"requests_conflict\"")) << run.out;
    EXPECT_FALSE(Contains(run.out, "a limit of the model")) << run.out;
    EXPECT_TRUE(Contains(run.out, "cannot be met with P ")) << run.out;
}

// A solved blend must carry nutrient costs and material ranges, and no diagnosis object.
TEST(DiagnosisCli, SolvedBlendCarriesItsCosts) {
    const CliRun run = Solve({ShippedModel("BLEND.MPS"), "--json"});
    EXPECT_EQ(run.status, 0);
    for (const char* part :
         {"\"blend_cost_unit\": \"per ton\"",
          "\"nutrient_costs\": [{\"code\": \"N\", \"name\": \"Nitrogen\", \"side\": \"at least\", "
          "\"asked\": 10, \"level\": 10, \"cost_per_unit\": 11.58695652173",
          "\"unit\": \"per point per ton\"",
          "\"material_ranges\": [{\"code\": \"UREA\", \"name\": \"Urea 46-0-0\", \"used\": true",
          "\"enter_cost\": null, \"cost_low\": "}) {
        EXPECT_TRUE(Contains(run.out, part)) << part << "\n" << run.out;
    }
    EXPECT_FALSE(Contains(run.out, "diagnosis"));
}

}  // namespace
}  // namespace mixtal::lp

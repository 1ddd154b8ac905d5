// SPDX-License-Identifier: Apache-2.0
// The bounded-variable simplex of TFUS: dual steps while a basic entry is outside its bounds,
// primal steps while a marginal can still lower the cost, all on the explicit tableau.

#include <algorithm>
#include <cmath>
#include <limits>

#include "lp/LpErrors.h"
#include "lp/TFUS.h"

namespace mixtal::lp {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

double FeasibilityTolerance(double bound) {
    return TFUS::kFeasibilityTolerance *
           std::max(1.0, std::isfinite(bound) ? std::fabs(bound) : 1.0);
}

}  // namespace

struct TFUS::DualChoice {
    bool ok = true;        // every basic entry within its bounds
    bool eligible = true;  // some non-basic entry can bring the chosen one back
    int row = 0;
    int col = 0;
    double bound = 0;
    double estimate = 0;
};

struct TFUS::PrimalChoice {
    bool ok = true;          // no marginal can lower the cost
    bool unbounded = false;  // the entering entry can move without end
    int row = 0;
    int col = 0;  // -1: the entering entry only moves to its other bound
    double bound = 0;
    double estimate = 0;
};

// ---------------------------------------------------------------- preparation

void TFUS::BindSlots() {
    actRecords_.resize(ActPtr.size());
    resRecords_.resize(ResPtr.size());
    for (std::size_t i = 0; i < ActPtr.size(); ++i) {
        actRecords_[i] = &Record(ActPtr[i]);
    }
    for (std::size_t j = 0; j < ResPtr.size(); ++j) {
        resRecords_[j] = &Record(ResPtr[j]);
    }
}

bool TFUS::InputsAreFinite() const {
    if (B.Rows() != static_cast<int>(ActPtr.size()) ||
        B.Cols() != static_cast<int>(ResPtr.size())) {
        return false;
    }
    auto entryIsSound = [](const DataType* record) {
        return std::isfinite(record->Cost) && !std::isnan(record->LowerBound) &&
               !std::isnan(record->UpperBound) && record->LowerBound != kInfinity &&
               record->UpperBound != -kInfinity &&
               record->LowerBound <= record->UpperBound + FeasibilityTolerance(record->UpperBound);
    };
    if (!std::all_of(actRecords_.begin(), actRecords_.end(), entryIsSound) ||
        !std::all_of(resRecords_.begin(), resRecords_.end(), entryIsSound)) {
        return false;
    }
    for (int j = 0; j < B.Cols(); ++j) {
        const double* column = B.Column(j);
        for (int i = 0; i < B.Rows(); ++i) {
            if (!std::isfinite(column[i])) {
                return false;
            }
        }
    }
    return true;
}

void TFUS::RefreshMarginals() {
    // Reduced cost in the current basis: own cost plus the basic entries' costs weighted by the
    // entry's row of the tableau.
    const int n = static_cast<int>(actRecords_.size());
    std::vector<double> reduced(n);
    for (int i = 0; i < n; ++i) {
        reduced[i] = actRecords_[i]->Cost;
    }
    for (int j = 0; j < static_cast<int>(resRecords_.size()); ++j) {
        const double cost = resRecords_[j]->Cost;
        if (cost == 0) {
            continue;
        }
        const double* column = B.Column(j);
        for (int i = 0; i < n; ++i) {
            reduced[i] += cost * column[i];
        }
    }
    for (int i = 0; i < n; ++i) {
        // A rounding leftover such as 0.3 - 0.1 - 0.2 is no reason to pivot and no price to show.
        actRecords_[i]->Marginal = std::fabs(reduced[i]) <= kDualTolerance ? 0.0 : reduced[i];
    }
    for (DataType* record : resRecords_) {
        record->Marginal = 0;
    }
}

void TFUS::RefreshBasicLevels() {
    const int n = static_cast<int>(actRecords_.size());
    std::vector<double> levels(n);
    for (int i = 0; i < n; ++i) {
        levels[i] = actRecords_[i]->Level;
    }
    for (int j = 0; j < static_cast<int>(resRecords_.size()); ++j) {
        const double* column = B.Column(j);
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            sum += levels[i] * column[i];
        }
        resRecords_[j]->Level = sum;
    }
}

bool TFUS::InitSolve() {
    RefreshMarginals();
    bool startable = true;
    for (DataType* record : actRecords_) {
        // The bound the marginal favours; when that one is infinite the other one, so that the
        // entry starts at a finite level and a primal step can still move it.
        const bool favoursUpper = record->Marginal < -kDualTolerance;
        double start = favoursUpper ? record->UpperBound : record->LowerBound;
        if (!std::isfinite(start)) {
            start = favoursUpper ? record->LowerBound : record->UpperBound;
        }
        if (!std::isfinite(start)) {
            start = 0;  // a free non-basic entry has no bound to stand on
            startable = false;
        }
        record->Level = start;
    }
    RefreshBasicLevels();
    return startable;
}

void TFUS::SnapBasicLevelsToBounds() {
    // A level that ends within the feasibility tolerance of a bound stands at that bound: a
    // material left at 1e-16 by the arithmetic of earlier pivots is not in the blend, and one a
    // hair above its upper bound does not exceed it.
    for (DataType* record : resRecords_) {
        for (const double bound : {record->LowerBound, record->UpperBound}) {
            if (std::isfinite(bound) &&
                std::fabs(record->Level - bound) <= FeasibilityTolerance(bound)) {
                record->Level = bound;
                break;
            }
        }
    }
}

bool TFUS::LevelsAreFinite() const {
    auto finite = [](const DataType* record) {
        return std::isfinite(record->Level) && std::isfinite(record->Marginal);
    };
    return std::all_of(actRecords_.begin(), actRecords_.end(), finite) &&
           std::all_of(resRecords_.begin(), resRecords_.end(), finite);
}

void TFUS::ClearNonFinite() {
    for (auto& [key, record] : ActRes) {
        if (!std::isfinite(record.Level)) {
            record.Level = 0;
        }
        if (!std::isfinite(record.Marginal)) {
            record.Marginal = 0;
        }
    }
}

long TFUS::PivotLimit() const {
    // Far above what a blend needs (a few times the number of entries), low enough that a
    // cycling solve ends in well under a second on a group model.
    return 1000 + 50L * static_cast<long>(ActPtr.size() + ResPtr.size());
}

// ---------------------------------------------------------------- step choices

TFUS::DualChoice TFUS::ChooseDualStep() const {
    DualChoice choice;
    double worst = 0;
    double direction = 0;
    double target = 0;
    for (int j = 0; j < static_cast<int>(resRecords_.size()); ++j) {
        const DataType& basic = *resRecords_[j];
        const double d = basic.UpperBound > basic.Level ? 1.0 : -1.0;
        const double bound = d > 0 ? basic.LowerBound : basic.UpperBound;
        const double violation = (bound - basic.Level) * d;
        if (violation > FeasibilityTolerance(bound) && violation > worst) {
            worst = violation;
            choice.col = j;
            direction = d;
            target = bound;
        }
    }
    choice.ok = worst == 0;
    if (choice.ok) {
        return choice;
    }
    choice.bound = target;
    double best = kInfinity;
    // When only entries whose marginal has the wrong sign can move the chosen entry (a start
    // that was not dual feasible), the bounds are not proven unattainable: the one with the
    // largest element moves it.
    int fallbackRow = -1;
    double fallbackElement = kPivotTolerance;
    const double* column = B.Column(choice.col);
    for (int i = 0; i < static_cast<int>(actRecords_.size()); ++i) {
        const DataType& entry = *actRecords_[i];
        double s = 0;
        if (entry.UpperBound == entry.LowerBound) {
            continue;
        } else if (entry.LowerBound == entry.Level) {
            s = 1;
        } else if (entry.UpperBound == entry.Level) {
            s = -1;
        } else {
            continue;
        }
        const double num = entry.Marginal * s;
        const double den = column[i] * direction * s;
        if (den > kPivotTolerance && num >= -kDualTolerance) {
            const double ratio = std::max(num, 0.0) / den;
            if (ratio < best) {
                best = ratio;
                choice.row = i;
            }
        } else if (den > fallbackElement) {
            fallbackElement = den;
            fallbackRow = i;
        }
    }
    if (best == kInfinity && fallbackRow >= 0) {
        choice.row = fallbackRow;
        best = 0;
    }
    choice.eligible = best < kInfinity;
    choice.estimate = worst * best;
    return choice;
}

TFUS::PrimalChoice TFUS::ChoosePrimalStep() const {
    PrimalChoice choice;
    double best = 0;
    double enter = 0;
    for (int i = 0; i < static_cast<int>(actRecords_.size()); ++i) {
        const DataType& entry = *actRecords_[i];
        double s = 0;
        if (entry.UpperBound <= entry.LowerBound) {
            s = entry.Marginal < 0 ? -1 : 1;
        } else if (entry.LowerBound == entry.Level) {
            s = 1;
        } else if (entry.UpperBound == entry.Level) {
            s = -1;
        }
        const double t = entry.Marginal * s;
        if (t < -kDualTolerance && t < best) {
            best = t;
            choice.row = i;
            enter = s;
        }
    }
    choice.ok = best == 0;
    if (choice.ok) {
        return choice;
    }
    double ratioBound = kInfinity;
    for (int j = 0; j < static_cast<int>(resRecords_.size()); ++j) {
        const double a = B(choice.row, j) * enter;
        if (std::fabs(a) <= kPivotTolerance) {
            continue;
        }
        const DataType& basic = *resRecords_[j];
        const double sigma = a < 0 ? 1.0 : -1.0;
        const double limit = a < 0 ? basic.LowerBound : basic.UpperBound;
        // Within the tolerance a basic entry past its limit stands at it.
        const double gap = std::min((limit - basic.Level) * sigma, 0.0);
        const double ratio = gap / (a * sigma);
        if (ratio < ratioBound) {
            ratioBound = ratio;
            choice.col = j;
            choice.bound = limit;
        }
    }
    // The entering entry's own other bound may come first: then it only moves there.
    const DataType& entering = *actRecords_[choice.row];
    const double otherBound = enter > 0 ? entering.UpperBound : entering.LowerBound;
    const double range = std::fabs(otherBound - entering.Level);
    if (range < ratioBound) {
        choice.col = -1;
        choice.bound = otherBound;
        ratioBound = range;
    }
    choice.unbounded = !std::isfinite(ratioBound);
    choice.estimate = best * ratioBound;
    return choice;
}

double TFUS::ColPivot(int& Row0, int& Col0, double& ColBound, bool& ColOK) {
    BindSlots();
    const DualChoice choice = ChooseDualStep();
    Row0 = choice.row;
    Col0 = choice.col;
    ColOK = choice.ok;
    if (choice.ok) {
        ColBound = 0;
        return 0;
    }
    ColBound = choice.bound;
    return choice.estimate;
}

double TFUS::RowPivot(int& Row0, int& Col0, double& RowBound, bool& RowOK) {
    BindSlots();
    const PrimalChoice choice = ChoosePrimalStep();
    Row0 = choice.row;
    Col0 = choice.col;
    RowOK = choice.ok;
    if (!choice.ok) {
        RowBound = choice.bound;
    }
    return choice.estimate;
}

// ---------------------------------------------------------------- pivot

void TFUS::Transform(int Row0, int Col0, double NewBound) {
    BindSlots();
    if (Row0 < 0 || Row0 >= B.Rows() || Col0 >= B.Cols()) {
        return;
    }
    if (Col0 >= 0 && B(Row0, Col0) == 0) {
        return;  // no exchange on a zero element
    }
    DoTransform(Row0, Col0, NewBound);
}

void TFUS::DoTransform(int Row0, int Col0, double NewBound) {
    if (GetTrace()) {
        ShowB();
    }
    const int n = B.Rows();
    const int m = B.Cols();
    DataType* entering = actRecords_[Row0];
    if (Col0 < 0) {
        const double b = NewBound - entering->Level;
        entering->Level = NewBound;
        for (int j = 0; j < m; ++j) {
            resRecords_[j]->Level += b * B(Row0, j);
        }
    } else {
        KeepModelCoefficients();
        const double d = B(Row0, Col0);
        double* pivotColumn = B.Column(Col0);
        for (int i = 0; i < n; ++i) {
            pivotColumn[i] = -pivotColumn[i] / d;
        }
        pivotColumn[Row0] = 1 / d;
        for (int j = 0; j < m; ++j) {
            if (j == Col0) {
                continue;
            }
            double* column = B.Column(j);
            const double c = column[Row0];
            if (c == 0) {
                continue;
            }
            for (int i = 0; i < n; ++i) {
                column[i] += c * pivotColumn[i];
            }
            column[Row0] = c / d;
        }
        DataType* leaving = resRecords_[Col0];
        const double old = leaving->Level;
        // The entering entry's reduced cost itself: it carries its sign in dual and primal steps.
        const double mu = entering->Marginal;
        std::swap(ActPtr[Row0], ResPtr[Col0]);
        actRecords_[Row0] = leaving;
        resRecords_[Col0] = entering;
        entering->Index = Col0;
        leaving->Index = Row0;
        for (int i = 0; i < n; ++i) {
            if (i != Row0) {
                actRecords_[i]->Marginal += mu * pivotColumn[i];
            }
        }
        leaving->Marginal = mu / d;
        leaving->Basic = !leaving->Basic;
        leaving->Level = NewBound;
        const double b = NewBound - old;
        for (int j = 0; j < m; ++j) {
            resRecords_[j]->Level += b * B(Row0, j);
        }
        entering->Basic = !entering->Basic;
        entering->Marginal = 0;
    }
    ++Iteration;
    if (GetTrace()) {
        TraceData(Col0, Row0, "");
    }
}

// ---------------------------------------------------------------- solve

bool TFUS::SolveLoop(long& pivots) {
    if (N < 1) {
        return false;  // no material to blend
    }
    BindSlots();
    if (!InputsAreFinite() || !InitSolve()) {
        return false;
    }
    const long limit = PivotLimit();
    DualChoice dual = ChooseDualStep();
    PrimalChoice primal = dual.ok ? ChoosePrimalStep() : PrimalChoice();
    bool ok = dual.ok && primal.ok;
    bool repeat = false;
    while (!ok && !repeat) {
        int row = 0;
        int col = 0;
        if (!dual.ok) {
            if (!dual.eligible) {
                return false;  // the bounds cannot all be met
            }
            row = dual.row;
            col = dual.col;
            DoTransform(row, col, dual.bound);
        } else {
            if (primal.unbounded) {
                return false;  // the cost has no lower limit
            }
            row = primal.row;
            col = primal.col;
            DoTransform(row, col, primal.bound);
        }
        if (!LevelsAreFinite() || ++pivots > limit) {
            return false;
        }
        dual = ChooseDualStep();
        primal = dual.ok ? ChoosePrimalStep() : PrimalChoice();
        repeat = dual.ok ? (primal.row == row && primal.col == col)
                         : (dual.row == row && dual.col == col);
        ok = dual.ok && primal.ok;
    }
    if (!ok) {
        return false;
    }
    // Levels and marginals afresh from the final tableau, free of the drift of the updates.
    RefreshBasicLevels();
    SnapBasicLevelsToBounds();
    RefreshMarginals();
    return LevelsAreFinite();
}

bool TFUS::Solve() {
    long pivots = 0;
    bool ok = false;
    try {
        ok = SolveLoop(pivots);
    } catch (const ItemNotFound&) {
        Solved = false;
        throw;
    }
    if (!ok) {
        ClearNonFinite();
    }
    Solved = ok;
    solveRan_ = true;
    if (GetTrace()) {
        TraceData(-1, -1, "");
        ReportSol(ReportLines());
    }
    return ok;
}

void TFUS::InputTransform() {
    if (Iteration != 0) {
        return;
    }
    for (std::size_t i = 0; i < ActPtr.size(); ++i) {
        DataType& record = Record(ActPtr[i]);
        if (record.LowerBound < 0) {
            record.LowerBound = 0;
        }
        record.Cost = record.Cost / record.InputScale;
        record.Index = static_cast<std::int32_t>(i);
    }
    for (std::size_t j = 0; j < ResPtr.size(); ++j) {
        DataType& record = Record(ResPtr[j]);
        record.Cost = record.Cost / record.InputScale;
        record.Index = static_cast<std::int32_t>(j);
    }
    Solved = true;
}

// ---------------------------------------------------------------- maximum grade

void TFUS::MaxGrade(double& xN, double& xP, double& xK) {
    double savedLower = 0;
    double savedUpper = 0;
    if (Seek("PRODUCT")) {
        savedLower = TheValue->LowerBound;
        savedUpper = TheValue->UpperBound;
        TheValue->LowerBound = 0;
        TheValue->UpperBound = kInfinity;
    }
    Solve();
    // With the product free the rows hold amounts, not shares: the grade is each amount per
    // unit of the product made.
    const DataType* product = FindRecord("PRODUCT");
    const double made = product != nullptr ? product->Level : 1;
    auto grade = [this, made](const std::string& key) {
        const double level = Record(key).Level;
        if (!(made > 0)) {
            return 0.0;  // nothing made: no grade to read
        }
        return std::trunc(level / made * 100 + 0.00001);
    };
    xN = grade("_N");
    xP = grade("_P");
    xK = grade("_K");
    if (Seek("PRODUCT")) {
        TheValue->LowerBound = savedLower;
        TheValue->UpperBound = savedUpper;
    }
}

void TFUS::HoldBounds() {
    for (const std::string& key : ResPtr) {
        DataType& record = Record(key);
        record.HoldLower = record.LowerBound;
        record.HoldUpper = record.UpperBound;
    }
    for (const std::string& key : ActPtr) {
        DataType& record = Record(key);
        record.HoldLower = record.LowerBound;
        record.HoldUpper = record.UpperBound;
    }
}

void TFUS::ReStoreBounds() {
    for (const std::string& key : ResPtr) {
        DataType& record = Record(key);
        record.LowerBound = record.HoldLower;
        record.UpperBound = record.HoldUpper;
    }
    for (const std::string& key : ActPtr) {
        DataType& record = Record(key);
        record.LowerBound = record.HoldLower;
        record.UpperBound = record.HoldUpper;
    }
}

bool TFUS::GetGrade() {
    Seek("PRODUCT");
    return Current().LowerBound == 1;
}

void TFUS::SetGrade(bool Value) {
    Seek("PRODUCT");
    DataType& product = Current();
    product.LowerBound = Value ? 1 : 0;
    product.UpperBound = Value ? 1 : kInfinity;
}

}  // namespace mixtal::lp

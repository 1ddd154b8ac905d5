// SPDX-License-Identifier: Apache-2.0
// The bounded-variable simplex of TFUS: dual steps while a basic entry is outside its bounds,
// primal steps while a marginal can still lower the cost, all on the explicit tableau.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

#include "lp/LpErrors.h"
#include "lp/TFUS.h"

namespace mixtal::lp {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

double FeasibilityTolerance(double bound) {
    return TFUS::kFeasibilityTolerance *
           std::max(1.0, std::isfinite(bound) ? std::fabs(bound) : 1.0);
}

// Why a bound pair or cost cannot go into a solve, if it cannot.
std::optional<SolveOutcome> Unusable(double lower, double upper, double cost) {
    if (!std::isfinite(cost) || std::isnan(lower) || std::isnan(upper) || lower == kInfinity ||
        upper == -kInfinity) {
        return SolveOutcome::NumericalTrouble;
    }
    if (lower > upper + FeasibilityTolerance(upper)) {
        return SolveOutcome::Infeasible;
    }
    return std::nullopt;
}

}  // namespace

// Keeps the keys, records and trace in step with the solver's pivots.
class TFUS::PivotKeeper final : public TSimplexCore::Observer {
  public:
    explicit PivotKeeper(TFUS& model) : model_(model), trace_(GetTrace()) {}

    void BeforePivot(int, int) override {
        if (trace_) {
            model_.ShowB();
        }
    }

    void AfterPivot(int row, int col) override {
        if (col >= 0) {
            std::swap(model_.ActPtr[row], model_.ResPtr[col]);
            DataType* entering = model_.entryRecord_[model_.core_.BasicEntry(col)];
            DataType* leaving = model_.entryRecord_[model_.core_.NonBasicEntry(row)];
            entering->Index = col;
            leaving->Index = row;
            entering->Basic = !entering->Basic;
            leaving->Basic = !leaving->Basic;
        }
        ++model_.Iteration;
        if (trace_) {
            model_.TraceData(col, row, "");
        }
    }

  private:
    TFUS& model_;
    bool trace_;
};

// ---------------------------------------------------------------- binding and records

void TFUS::BindRecords() const {
    if (recordsRevision_ == shapeRevision_) {
        return;
    }
    const std::size_t n = ActC.size();
    const std::size_t m = ResC.size();
    entryRecord_.assign(n + m, nullptr);
    // A record whose Index names the slot of ActC or ResC that holds its key (a model in its
    // own order) is bound without a lookup; the others by key.
    for (const auto& [key, record] : ActRes) {
        const std::vector<std::string>& order = record.LPRow ? ResC : ActC;
        if (record.Index >= 0 && static_cast<std::size_t>(record.Index) < order.size() &&
            order[record.Index] == key) {
            entryRecord_[(record.LPRow ? n : 0) + record.Index] = const_cast<DataType*>(&record);
        }
    }
    for (std::size_t e = 0; e < n + m; ++e) {
        if (entryRecord_[e] == nullptr) {
            entryRecord_[e] = FindRecord(e < n ? ActC[e] : ResC[e - n]);
        }
    }
    recordsRevision_ = shapeRevision_;
}

const TFUS::DataType* TFUS::Find(const std::string& key) const {
    return FindRecord(key);
}

std::span<const TFUS::DataType* const> TFUS::Activities() const {
    BindRecords();
    return {entryRecord_.data(), ActC.size()};
}

std::span<const TFUS::DataType* const> TFUS::Restrictions() const {
    BindRecords();
    return {entryRecord_.data() + ActC.size(), ResC.size()};
}

bool TFUS::BindSlots() {
    const int n = static_cast<int>(ActPtr.size());
    const int m = static_cast<int>(ResPtr.size());
    if (B.Rows() != n || B.Cols() != m || static_cast<int>(ActC.size()) != n ||
        static_cast<int>(ResC.size()) != m) {
        return false;
    }
    if (boundRevision_ == shapeRevision_) {
        return true;
    }
    BindRecords();
    for (int e = 0; e < n + m; ++e) {
        if (entryRecord_[e] == nullptr) {
            throw ItemNotFound(e < n ? ActC[e] : ResC[e - n]);
        }
    }
    if (ActPtr == ActC && ResPtr == ResC) {
        core_.SetModelOrderBasis();
    } else {
        std::unordered_map<const DataType*, int> entryOf;
        for (int e = 0; e < n + m; ++e) {
            entryOf.emplace(entryRecord_[e], e);
        }
        auto entry = [&](const std::string& key) {
            const auto found = entryOf.find(&Record(key));
            if (found == entryOf.end()) {
                throw ItemNotFound(key);
            }
            return found->second;
        };
        std::vector<int> nonBasic(static_cast<std::size_t>(n));
        std::vector<int> basic(static_cast<std::size_t>(m));
        std::transform(ActPtr.begin(), ActPtr.end(), nonBasic.begin(), entry);
        std::transform(ResPtr.begin(), ResPtr.end(), basic.begin(), entry);
        core_.SetBasis(nonBasic, basic);
    }
    boundRevision_ = shapeRevision_;
    inputsChecked_ = false;
    return true;
}

std::optional<SolveOutcome> TFUS::GatherInputs() {
    std::optional<SolveOutcome> unusable;
    bool costsChanged = false;
    const bool checkAll = !inputsChecked_;
    auto take = [&](const DataType& record, double& lower, double& upper, double& cost) {
        if (checkAll || record.LowerBound != lower || record.UpperBound != upper ||
            record.Cost != cost) {
            costsChanged = costsChanged || record.Cost != cost;
            lower = record.LowerBound;
            upper = record.UpperBound;
            cost = record.Cost;
            if (!unusable) {
                unusable = Unusable(lower, upper, cost);
            }
        }
    };
    std::vector<double>& actLower = core_.ActLower();
    std::vector<double>& actUpper = core_.ActUpper();
    std::vector<double>& actCost = core_.ActCost();
    for (int i = 0; i < core_.Activities(); ++i) {
        take(*entryRecord_[core_.NonBasicEntry(i)], actLower[i], actUpper[i], actCost[i]);
    }
    std::vector<double>& resLower = core_.ResLower();
    std::vector<double>& resUpper = core_.ResUpper();
    std::vector<double>& resCost = core_.ResCost();
    for (int j = 0; j < core_.Restrictions(); ++j) {
        take(*entryRecord_[core_.BasicEntry(j)], resLower[j], resUpper[j], resCost[j]);
    }
    if (costsChanged || checkAll) {
        core_.CostsChanged();
    }
    inputsChecked_ = !unusable;
    return unusable;
}

void TFUS::GatherSolution() {
    for (int i = 0; i < core_.Activities(); ++i) {
        const DataType& record = *entryRecord_[core_.NonBasicEntry(i)];
        core_.ActLevel()[i] = record.Level;
        core_.ActMarginal()[i] = record.Marginal;
    }
    for (int j = 0; j < core_.Restrictions(); ++j) {
        core_.ResLevel()[j] = entryRecord_[core_.BasicEntry(j)]->Level;
    }
    core_.CostsChanged();
}

void TFUS::ScatterSolution() {
    for (int i = 0; i < core_.Activities(); ++i) {
        DataType& record = *entryRecord_[core_.NonBasicEntry(i)];
        record.Level = core_.ActLevel()[i];
        record.Marginal = core_.ActMarginal()[i];
    }
    for (int j = 0; j < core_.Restrictions(); ++j) {
        DataType& record = *entryRecord_[core_.BasicEntry(j)];
        record.Level = core_.ResLevel()[j];
        record.Marginal = 0;
    }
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

SolveMethod TFUS::EffectiveMethod() const {
    if (GetTrace()) {
        return SolveMethod::Tableau;  // the trace shows the tableau of every pivot
    }
    if (xSolveMethod != SolveMethod::Automatic) {
        return xSolveMethod;
    }
    return TSimplexCore::MethodFor(B.Rows(), B.Cols());
}

long TFUS::PivotLimit() const {
    // Far above what a blend needs (a few times the number of entries), low enough that a
    // cycling solve ends in well under a second on a group model.
    return 1000 + 50L * static_cast<long>(ActPtr.size() + ResPtr.size());
}

// ---------------------------------------------------------------- single steps

double TFUS::ColPivot(int& Row0, int& Col0, double& ColBound, bool& ColOK) {
    if (!BindSlots()) {
        ColOK = true;
        return 0;
    }
    GatherInputs();
    GatherSolution();
    const TSimplexCore::DualChoice choice = core_.NextDualStep();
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
    if (!BindSlots()) {
        RowOK = true;
        return 0;
    }
    GatherInputs();
    GatherSolution();
    const TSimplexCore::PrimalChoice choice = core_.NextPrimalStep();
    Row0 = choice.row;
    Col0 = choice.col;
    RowOK = choice.ok;
    if (!choice.ok) {
        RowBound = choice.bound;
    }
    return choice.estimate;
}

void TFUS::Transform(int Row0, int Col0, double NewBound) {
    if (!BindSlots() || Row0 < 0 || Row0 >= B.Rows() || Col0 >= B.Cols()) {
        return;
    }
    if (Col0 >= 0 && std::as_const(B)(Row0, Col0) == 0) {
        return;  // no exchange on a zero element
    }
    GatherInputs();
    GatherSolution();
    core_.Prepare(SolveMethod::Tableau);
    PivotKeeper keeper(*this);
    core_.Pivot(Row0, Col0, NewBound, &keeper);
    ScatterSolution();
}

// ---------------------------------------------------------------- solve

SolveOutcome TFUS::SolveInPlace(long& pivots) {
    if (N < 1) {
        return SolveOutcome::NoModel;  // no material to blend
    }
    if (!BindSlots()) {
        return SolveOutcome::NumericalTrouble;
    }
    if (const std::optional<SolveOutcome> unusable = GatherInputs()) {
        return *unusable;
    }
    PivotKeeper keeper(*this);
    const SolveOutcome outcome = core_.Solve(EffectiveMethod(), &keeper, PivotLimit(), pivots);
    if (core_.Started()) {
        ScatterSolution();
    }
    return outcome;
}

bool TFUS::Solve() {
    long pivots = 0;
    SolveOutcome outcome = SolveOutcome::NoModel;
    try {
        outcome = SolveInPlace(pivots);
    } catch (const ItemNotFound&) {
        Solved = false;
        Outcome = SolveOutcome::NoModel;
        throw;
    }
    const bool ok = outcome == SolveOutcome::Optimal;
    if (!ok) {
        ClearNonFinite();
    }
    Solved = ok;
    Outcome = outcome;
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

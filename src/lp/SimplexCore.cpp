// SPDX-License-Identifier: Apache-2.0
// The bounded-variable simplex on per-slot arrays: dual steps while a basic entry is outside its
// bounds, primal steps while a marginal can still lower the cost, on the dense tableau or on the
// inverse of the basis.

#include "lp/SimplexCore.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <utility>

// The loops over every slot or cell run on the widest vectors the processor has: one copy of
// each for processors with AVX2 and one for any x86-64, picked when the program starts. Each
// vector lane does the same IEEE operation as the scalar loop, so the results are the same
// (AVX2 without FMA: no product and sum are fused into one rounding). GCC only: clang takes
// no clones of a member function declared before them, and its builds run the plain loops.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && \
    !defined(__SANITIZE_ADDRESS__)
#define MIXTAL_WIDE_LOOPS __attribute__((target_clones("avx2", "default")))
#else
#define MIXTAL_WIDE_LOOPS
#endif

namespace mixtal::lp {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Models with at least this many tableau cells and four materials per restriction or more are
// solved by the revised method: there a pivot over the whole tableau costs more than working
// out one row and one column of it.
constexpr long kRevisedFromCells = 16'000;
constexpr int kRevisedFromMaterialsPerRestriction = 4;

double FeasibilityTolerance(double bound) {
    return TSimplexCore::kFeasibilityTolerance *
           std::max(1.0, std::isfinite(bound) ? std::fabs(bound) : 1.0);
}

// A double is infinite or NaN when all of its exponent bits are set.
constexpr std::uint64_t kExponentBits = 0x7ff0000000000000ULL;

MIXTAL_WIDE_LOOPS bool AllFinite(const double* values, std::size_t count) {
    // x * 0 is +0 or -0 for a finite x and NaN otherwise: the bits of all of them or-ed together
    // hold a full exponent only when one was not finite. Integer bits, so that the loop runs
    // several values at a time.
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < count; ++k) {
        bits |= std::bit_cast<std::uint64_t>(values[k] * 0.0);
    }
    return (bits & kExponentBits) != kExponentBits;
}

// The allowed move of a non-basic entry in a dual step: +1 at its lower bound, -1 at its upper
// bound, 0 when fixed or between its bounds.
double DualMove(double lower, double upper, double level) {
    if (upper == lower) {
        return 0;
    }
    if (lower == level) {
        return 1;
    }
    if (upper == level) {
        return -1;
    }
    return 0;
}

std::shared_ptr<const TCoefficients> SparseCoefficients(const TTableau& table, int activities,
                                                        int restrictions) {
    auto sparse = std::make_shared<TCoefficients>();
    const auto n = static_cast<std::size_t>(activities);
    sparse->rowStart.assign(static_cast<std::size_t>(restrictions) + 1, 0);
    sparse->activityStart.assign(n + 1, 0);
    int* perActivity = sparse->activityStart.data() + 1;
    // First the counts (and the check that every coefficient is finite), in loops without a
    // branch per cell.
    int nonZeros = 0;
    for (int r = 0; r < restrictions; ++r) {
        const double* column = table.Column(r);
        sparse->finite = sparse->finite && AllFinite(column, n);
        int count = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const int nonZero = column[k] != 0 ? 1 : 0;
            count += nonZero;
            perActivity[k] += nonZero;
        }
        nonZeros += count;
        sparse->rowStart[static_cast<std::size_t>(r) + 1] = nonZeros;
    }
    // Then the lists: every cell is written at the next place, which moves on past non-zeros
    // only (one spare place for the cells after the last non-zero).
    sparse->activity.resize(static_cast<std::size_t>(nonZeros) + 1);
    sparse->value.resize(static_cast<std::size_t>(nonZeros) + 1);
    int at = 0;
    for (int r = 0; r < restrictions; ++r) {
        const double* column = table.Column(r);
        for (std::size_t k = 0; k < n; ++k) {
            sparse->activity[static_cast<std::size_t>(at)] = static_cast<int>(k);
            sparse->value[static_cast<std::size_t>(at)] = column[k];
            at += column[k] != 0 ? 1 : 0;
        }
    }
    sparse->activity.pop_back();
    sparse->value.pop_back();
    for (std::size_t k = 0; k < n; ++k) {
        perActivity[k] += sparse->activityStart[k];
    }
    sparse->place.resize(static_cast<std::size_t>(nonZeros));
    sparse->restriction.resize(static_cast<std::size_t>(nonZeros));
    sparse->coefficient.resize(static_cast<std::size_t>(nonZeros));
    std::vector<int> next(sparse->activityStart.begin(), sparse->activityStart.end() - 1);
    for (int r = 0; r < restrictions; ++r) {
        for (int p = sparse->rowStart[r]; p < sparse->rowStart[r + 1]; ++p) {
            const auto q = static_cast<std::size_t>(next[sparse->activity[p]]++);
            sparse->place[q] = p;
            sparse->restriction[q] = r;
            sparse->coefficient[q] = sparse->value[p];
        }
    }
    return sparse;
}

}  // namespace

const char* SolveOutcomeWord(SolveOutcome outcome) {
    switch (outcome) {
        case SolveOutcome::Optimal:
            return "optimal";
        case SolveOutcome::Infeasible:
            return "infeasible";
        case SolveOutcome::Unbounded:
            return "unbounded";
        case SolveOutcome::PivotLimit:
            return "pivot_limit";
        case SolveOutcome::NumericalTrouble:
            return "numerical_trouble";
        case SolveOutcome::NoModel:
            return "no_model";
    }
    return "no_model";
}

SolveMethod TSimplexCore::MethodFor(int activities, int restrictions) {
    const long cells = static_cast<long>(activities) * restrictions;
    return cells >= kRevisedFromCells &&
                   activities >= kRevisedFromMaterialsPerRestriction * restrictions
               ? SolveMethod::Revised
               : SolveMethod::Tableau;
}

// ---------------------------------------------------------------- life cycle

TSimplexCore::TSimplexCore() = default;

TSimplexCore::TSimplexCore(const TSimplexCore& other) : TTableau::Source() {
    CopyFrom(other);
}

TSimplexCore& TSimplexCore::operator=(const TSimplexCore& other) {
    if (this != &other) {
        CopyFrom(other);
    }
    return *this;
}

TSimplexCore::TSimplexCore(TSimplexCore&& other) noexcept : TTableau::Source() {
    MoveFrom(other);
}

TSimplexCore& TSimplexCore::operator=(TSimplexCore&& other) noexcept {
    if (this != &other) {
        MoveFrom(other);
    }
    return *this;
}

void TSimplexCore::CopyStateFrom(const TSimplexCore& other) {
    // The revised method works without B: a copy of it would only be stale again at the next
    // pivot.
    const bool stale = other.tableau_.source_ != nullptr ||
                       (other.method_ == SolveMethod::Revised && other.inverseCurrent_);
    tableau_.rows_ = other.tableau_.rows_;
    tableau_.cols_ = other.tableau_.cols_;
    tableau_.edited_ = other.tableau_.edited_;
    if (stale) {
        tableau_.source_ = this;
    } else {
        tableau_.data_ = other.tableau_.data_;
        tableau_.source_ = nullptr;
    }
    actMove_ = other.actMove_;
    model_ = other.model_;
    permuted_ = other.permuted_;
    coefficients_ = other.coefficients_;
    actEntry_ = other.actEntry_;
    resEntry_ = other.resEntry_;
    slotOf_ = other.slotOf_;
    actLower_ = other.actLower_;
    actUpper_ = other.actUpper_;
    actCost_ = other.actCost_;
    actLevel_ = other.actLevel_;
    actMarginal_ = other.actMarginal_;
    resLower_ = other.resLower_;
    resUpper_ = other.resUpper_;
    resCost_ = other.resCost_;
    resLevel_ = other.resLevel_;
    inverse_ = other.inverse_;
    tableauCurrent_ = other.tableauCurrent_ && !stale;
    inverseCurrent_ = other.inverseCurrent_;
    marginalsFresh_ = other.marginalsFresh_;
    method_ = other.method_;
    columnSlot_ = -1;
    rowSlot_ = -1;
    priceSlot_ = other.priceSlot_;
    pricesAimed_ = other.pricesAimed_;
}

void TSimplexCore::CopyFrom(const TSimplexCore& other) {
    CopyStateFrom(other);
}

void TSimplexCore::MoveFrom(TSimplexCore& other) noexcept {
    const bool stale = other.tableau_.source_ != nullptr;
    tableau_.rows_ = other.tableau_.rows_;
    tableau_.cols_ = other.tableau_.cols_;
    tableau_.edited_ = other.tableau_.edited_;
    tableau_.data_ = std::move(other.tableau_.data_);
    tableau_.source_ = stale ? this : nullptr;
    other.tableau_.source_ = nullptr;
    actMove_ = std::move(other.actMove_);
    model_ = std::move(other.model_);
    permuted_ = other.permuted_;
    coefficients_ = std::move(other.coefficients_);
    actEntry_ = std::move(other.actEntry_);
    resEntry_ = std::move(other.resEntry_);
    slotOf_ = std::move(other.slotOf_);
    actLower_ = std::move(other.actLower_);
    actUpper_ = std::move(other.actUpper_);
    actCost_ = std::move(other.actCost_);
    actLevel_ = std::move(other.actLevel_);
    actMarginal_ = std::move(other.actMarginal_);
    resLower_ = std::move(other.resLower_);
    resUpper_ = std::move(other.resUpper_);
    resCost_ = std::move(other.resCost_);
    resLevel_ = std::move(other.resLevel_);
    inverse_ = std::move(other.inverse_);
    tableauCurrent_ = other.tableauCurrent_;
    inverseCurrent_ = other.inverseCurrent_;
    marginalsFresh_ = other.marginalsFresh_;
    method_ = other.method_;
    columnSlot_ = -1;
    rowSlot_ = -1;
    priceSlot_ = std::move(other.priceSlot_);
    pricesAimed_ = other.pricesAimed_;
}

// ---------------------------------------------------------------- model

void TSimplexCore::ResizeSlots(int activities, int restrictions) {
    const auto n = static_cast<std::size_t>(std::max(activities, 0));
    const auto m = static_cast<std::size_t>(std::max(restrictions, 0));
    for (std::vector<double>* values :
         {&actLower_, &actUpper_, &actCost_, &actLevel_, &actMarginal_}) {
        values->assign(n, 0.0);
    }
    for (std::vector<double>* values : {&resLower_, &resUpper_, &resCost_, &resLevel_}) {
        values->assign(m, 0.0);
    }
    actEntry_.resize(n);
    resEntry_.resize(m);
    slotOf_.resize(n + m);
}

void TSimplexCore::IdentityBasis() {
    const int n = Activities();
    const int m = Restrictions();
    for (int i = 0; i < n; ++i) {
        actEntry_[i] = i;
        slotOf_[i] = i;
    }
    for (int j = 0; j < m; ++j) {
        resEntry_[j] = n + j;
        slotOf_[n + j] = -1 - j;
    }
    // The inverse (minus the unit matrix here) is made when the revised method first needs it.
    inverseCurrent_ = false;
    marginalsFresh_ = false;
    pricesAimed_ = false;
}

void TSimplexCore::Resize(int activities, int restrictions) {
    tableau_.source_ = nullptr;
    tableau_.Resize(activities, restrictions);
    model_.reset();
    permuted_ = false;
    coefficients_.reset();
    ResizeSlots(activities, restrictions);
    IdentityBasis();
    tableauCurrent_ = true;
}

double TSimplexCore::Coefficient(int activity, int restriction) const {
    const TTableau& table = ModelTable();
    return table.Contains(activity, restriction) ? table(activity, restriction) : 0;
}

void TSimplexCore::SetCoefficient(int activity, int restriction, double value) {
    if (!permuted_) {
        if (tableau_.Contains(activity, restriction)) {
            tableau_(activity, restriction) = value;
        }
        return;
    }
    if (!model_->Contains(activity, restriction)) {
        return;
    }
    if (model_.use_count() > 1) {
        model_ = std::make_shared<TTableau>(*model_);
    }
    model_->data_[model_->Offset(activity, restriction)] = value;
    coefficients_.reset();
    RestoreModelOrder();
}

void TSimplexCore::KeepModelCoefficients(bool moveTableau) {
    if (permuted_) {
        return;
    }
    if (moveTableau) {
        auto kept = std::make_shared<TTableau>();
        kept->rows_ = tableau_.rows_;
        kept->cols_ = tableau_.cols_;
        kept->data_ = std::move(tableau_.data_);
        tableau_.data_.clear();
        model_ = std::move(kept);
    } else {
        model_ = std::make_shared<TTableau>(tableau_);
    }
    permuted_ = true;
}

void TSimplexCore::RestoreModelOrder() {
    if (!permuted_) {
        return;
    }
    tableau_.source_ = nullptr;
    tableau_.data_ = model_->data_;
    tableau_.edited_ = false;
    permuted_ = false;
    IdentityBasis();
    tableauCurrent_ = true;
}

void TSimplexCore::SetModelOrderBasis() {
    const int n = static_cast<int>(actEntry_.size());
    bool modelOrder = true;
    for (int i = 0; i < n && modelOrder; ++i) {
        modelOrder = actEntry_[i] == i;
    }
    for (int j = 0; j < static_cast<int>(resEntry_.size()) && modelOrder; ++j) {
        modelOrder = resEntry_[j] == n + j;
    }
    if (!modelOrder) {
        std::vector<int> nonBasic(actEntry_.size());
        std::vector<int> basic(resEntry_.size());
        std::iota(nonBasic.begin(), nonBasic.end(), 0);
        std::iota(basic.begin(), basic.end(), n);
        SetBasis(nonBasic, basic);
    }
}

void TSimplexCore::SetBasis(const std::vector<int>& nonBasicEntries,
                            const std::vector<int>& basicEntries) {
    if (nonBasicEntries == actEntry_ && basicEntries == resEntry_) {
        return;
    }
    actEntry_ = nonBasicEntries;
    resEntry_ = basicEntries;
    slotOf_.assign(actEntry_.size() + resEntry_.size(), 0);
    for (std::size_t i = 0; i < actEntry_.size(); ++i) {
        slotOf_[actEntry_[i]] = static_cast<int>(i);
    }
    for (std::size_t j = 0; j < resEntry_.size(); ++j) {
        slotOf_[resEntry_[j]] = -1 - static_cast<int>(j);
    }
    // The keys were placed by hand: the tableau as written is the truth.
    tableau_.Refresh();
    tableauCurrent_ = true;
    inverseCurrent_ = false;
    marginalsFresh_ = false;
    pricesAimed_ = false;
}

// ---------------------------------------------------------------- representations

const TCoefficients& TSimplexCore::Coefficients() {
    if (!coefficients_) {
        coefficients_ = SparseCoefficients(ModelTable(), Activities(), Restrictions());
    }
    return *coefficients_;
}

void TSimplexCore::InverseFromTableau() {
    // Column r of the inverse is B's row of restriction r when it is out of the basis (its
    // basis column is minus the unit column r), and minus the unit column of its basic slot
    // when it is in.
    const int n = Activities();
    const int m = Restrictions();
    const auto size = static_cast<std::size_t>(m);
    inverse_.assign(size * size, 0.0);
    for (int r = 0; r < m; ++r) {
        const int slot = slotOf_[n + r];
        if (slot < 0) {
            inverse_[static_cast<std::size_t>(-1 - slot) * size + r] = -1;
            continue;
        }
        for (int j = 0; j < m; ++j) {
            inverse_[static_cast<std::size_t>(j) * size + r] = tableau_.Cells()[
                static_cast<std::size_t>(j) * static_cast<std::size_t>(n) + slot];
        }
    }
    inverseCurrent_ = true;
}

void TSimplexCore::FillTableau(TTableau& tableau) const {
    // Column by column: B[i][j] = -(row j of the inverse . basis column of entry i).
    const int n = Activities();
    const int m = Restrictions();
    if (!pricesAimed_) {
        AimPrices();
    }
    tableau.data_.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(m));
    for (int j = 0; j < m; ++j) {
        Price(inverse_.data() + static_cast<std::size_t>(j) * m, work_);
        std::copy(work_.begin(), work_.begin() + n,
                  tableau.data_.begin() + static_cast<std::ptrdiff_t>(j) * n);
    }
    tableauCurrent_ = true;
}

void TSimplexCore::AimPrices() const {
    const TCoefficients& sparse = *coefficients_;
    priceSlot_.resize(sparse.activity.size());
    for (int k = 0; k < Activities(); ++k) {
        AimPricesOf(k);
    }
    pricesAimed_ = true;
}

void TSimplexCore::AimPricesOf(int entry) const {
    const int n = Activities();
    if (entry >= n) {
        return;
    }
    const TCoefficients& sparse = *coefficients_;
    const int slot = slotOf_[entry] >= 0 ? slotOf_[entry] : n;
    for (int q = sparse.activityStart[entry]; q < sparse.activityStart[entry + 1]; ++q) {
        priceSlot_[sparse.place[q]] = slot;
    }
}

MIXTAL_WIDE_LOOPS void TSimplexCore::Price(const double* weights, std::vector<double>& out) const {
    const int n = Activities();
    const int m = Restrictions();
    const TCoefficients& sparse = *coefficients_;
    out.assign(static_cast<std::size_t>(n) + 1, 0.0);
    for (int r = 0; r < m; ++r) {
        const double weight = -weights[r];
        if (weight == 0) {
            continue;
        }
        for (int p = sparse.rowStart[r]; p < sparse.rowStart[r + 1]; ++p) {
            out[priceSlot_[p]] += weight * sparse.value[p];
        }
    }
    // A restriction's basis column is minus its unit column.
    for (int r = 0; r < m; ++r) {
        const int slot = slotOf_[n + r];
        if (slot >= 0) {
            out[slot] = weights[r];
        }
    }
}

bool TSimplexCore::Prepare(SolveMethod method) {
    if (method_ != method) {
        // Marginals worked out by one method are not refreshed by the other's arithmetic.
        marginalsFresh_ = false;
        method_ = method;
    }
    if (tableau_.edited_) {
        tableau_.edited_ = false;
        marginalsFresh_ = false;
        tableauCurrent_ = true;
        if (permuted_) {
            inverseCurrent_ = false;
        } else {
            coefficients_.reset();
        }
        // Unpermuted, the tableau holds the coefficients, which the revised method checks as
        // it takes them.
        const bool checkedWithCoefficients = !permuted_ && method == SolveMethod::Revised;
        if (!checkedWithCoefficients && !AllFinite(tableau_.Cells(), tableau_.data_.size())) {
            return false;
        }
    }
    if (method == SolveMethod::Revised) {
        if (!coefficients_) {
            pricesAimed_ = false;
        }
        if (!Coefficients().finite) {
            return false;
        }
        if (!inverseCurrent_) {
            InverseFromTableau();
        }
        if (!pricesAimed_) {
            AimPrices();
        }
    } else if (!tableauCurrent_) {
        tableau_.Refresh();
    }
    return true;
}

// ---------------------------------------------------------------- levels and marginals

MIXTAL_WIDE_LOOPS void TSimplexCore::RefreshMarginals() {
    // Reduced cost in the current basis: own cost plus the basic entries' costs weighted by the
    // entry's row of the tableau.
    const int n = Activities();
    const int m = Restrictions();
    if (method_ == SolveMethod::Tableau) {
        std::copy(actCost_.begin(), actCost_.end(), actMarginal_.begin());
        for (int j = 0; j < m; ++j) {
            const double cost = resCost_[j];
            if (cost == 0) {
                continue;
            }
            const double* column = tableau_.Cells() + static_cast<std::size_t>(j) * n;
            for (int i = 0; i < n; ++i) {
                actMarginal_[i] += cost * column[i];
            }
        }
    } else {
        // The same from the inverse: the prices y = costs of the basis x inverse, and each
        // entry's own cost minus y times its basis column.
        const auto size = static_cast<std::size_t>(m);
        prices_.assign(size, 0.0);
        for (int j = 0; j < m; ++j) {
            const double cost = resCost_[j];
            if (cost == 0) {
                continue;
            }
            const double* inverseRow = inverse_.data() + static_cast<std::size_t>(j) * size;
            for (int r = 0; r < m; ++r) {
                prices_[r] += cost * inverseRow[r];
            }
        }
        Price(prices_.data(), work_);
        for (int i = 0; i < n; ++i) {
            actMarginal_[i] = actCost_[i] + work_[i];
        }
    }
    for (double& marginal : actMarginal_) {
        // A rounding leftover such as 0.3 - 0.1 - 0.2 is no reason to pivot and no price to show.
        if (std::fabs(marginal) <= kDualTolerance) {
            marginal = 0.0;
        }
    }
    marginalsFresh_ = true;
}

void TSimplexCore::SnapBasicLevelsToBounds() {
    // A level that ends within the feasibility tolerance of a bound stands at that bound: a
    // material left at 1e-16 by the arithmetic of earlier pivots is not in the blend, and one a
    // hair above its upper bound does not exceed it.
    for (std::size_t j = 0; j < resLevel_.size(); ++j) {
        for (const double bound : {resLower_[j], resUpper_[j]}) {
            if (std::isfinite(bound) &&
                std::fabs(resLevel_[j] - bound) <= FeasibilityTolerance(bound)) {
                resLevel_[j] = bound;
                break;
            }
        }
    }
}

void TSimplexCore::RefreshBasicLevels() {
    // Only the non-basic entries away from 0 add to the basic levels.
    const int n = Activities();
    const int m = Restrictions();
    std::fill(resLevel_.begin(), resLevel_.end(), 0.0);
    if (method_ == SolveMethod::Tableau) {
        for (int i = 0; i < n; ++i) {
            const double level = actLevel_[i];
            if (level == 0) {
                continue;
            }
            const double* cell = tableau_.Cells() + i;
            for (int j = 0; j < m; ++j) {
                resLevel_[j] += level * cell[static_cast<std::size_t>(j) * n];
            }
        }
        return;
    }
    // x_B = -inverse x (basis columns of the non-basic entries x their levels).
    const auto size = static_cast<std::size_t>(m);
    const TCoefficients& sparse = *coefficients_;
    prices_.assign(size, 0.0);
    for (int i = 0; i < n; ++i) {
        const double level = actLevel_[i];
        if (level == 0) {
            continue;
        }
        const int entry = actEntry_[i];
        if (entry < n) {
            for (int q = sparse.activityStart[entry]; q < sparse.activityStart[entry + 1]; ++q) {
                prices_[sparse.restriction[q]] += level * sparse.coefficient[q];
            }
        } else {
            prices_[entry - n] -= level;
        }
    }
    for (int j = 0; j < m; ++j) {
        const double* inverseRow = inverse_.data() + static_cast<std::size_t>(j) * size;
        double sum = 0;
        for (int r = 0; r < m; ++r) {
            sum += inverseRow[r] * prices_[r];
        }
        resLevel_[j] = -sum;
    }
}

bool TSimplexCore::StartLevels() {
    bool startable = true;
    for (std::size_t i = 0; i < actLevel_.size(); ++i) {
        // The bound the marginal favours; when that one is infinite the other one, so that the
        // entry starts at a finite level and a primal step can still move it.
        const bool favoursUpper = actMarginal_[i] < -kDualTolerance;
        double start = favoursUpper ? actUpper_[i] : actLower_[i];
        if (!std::isfinite(start)) {
            start = favoursUpper ? actLower_[i] : actUpper_[i];
        }
        if (!std::isfinite(start)) {
            start = 0;  // a free non-basic entry has no bound to stand on
            startable = false;
        }
        actLevel_[i] = start;
    }
    UpdateMoves();
    RefreshBasicLevels();
    return startable;
}

bool TSimplexCore::LevelsAreFinite() const {
    return AllFinite(actLevel_.data(), actLevel_.size()) &&
           AllFinite(actMarginal_.data(), actMarginal_.size()) &&
           AllFinite(resLevel_.data(), resLevel_.size());
}

bool TSimplexCore::PivotLeftFinite(int row) const {
    // A pivot changes every marginal, the basic levels and the level of the entry in `row`.
    return marginalsFinite_ && std::isfinite(actLevel_[row]) &&
           std::isfinite(actMarginal_[row]) && AllFinite(resLevel_.data(), resLevel_.size());
}

// ---------------------------------------------------------------- rows and columns of B

void TSimplexCore::PriceColumn(int basicSlot, std::vector<double>& column) const {
    // B[i][j] = -(row j of the inverse . basis column of entry i), every activity at once by
    // the coefficients' rows.
    Price(inverse_.data() + static_cast<std::size_t>(basicSlot) * Restrictions(), column);
}

void TSimplexCore::TransformRow(int nonBasicSlot, std::vector<double>& row) const {
    // B[i][j] = -(inverse x basis column of entry i)[j].
    const int n = Activities();
    const int m = Restrictions();
    const auto size = static_cast<std::size_t>(m);
    const int entry = actEntry_[nonBasicSlot];
    row.assign(size, 0.0);
    if (entry >= n) {
        for (int j = 0; j < m; ++j) {
            row[j] = inverse_[static_cast<std::size_t>(j) * size + (entry - n)];
        }
        return;
    }
    const TCoefficients& sparse = *coefficients_;
    const int first = sparse.activityStart[entry];
    const int last = sparse.activityStart[entry + 1];
    for (int j = 0; j < m; ++j) {
        const double* inverseRow = inverse_.data() + static_cast<std::size_t>(j) * size;
        double value = 0;
        for (int q = first; q < last; ++q) {
            value -= sparse.coefficient[q] * inverseRow[sparse.restriction[q]];
        }
        row[j] = value;
    }
}

void TSimplexCore::TableauColumn(int basicSlot, std::vector<double>& column) const {
    if (tableauCurrent_) {
        const int n = Activities();
        const double* cells = tableau_.Cells() + static_cast<std::size_t>(basicSlot) * n;
        column.assign(cells, cells + n);
        return;
    }
    PriceColumn(basicSlot, column);
    column.resize(static_cast<std::size_t>(Activities()));
}

void TSimplexCore::TableauRow(int nonBasicSlot, std::vector<double>& row) const {
    if (tableauCurrent_) {
        const int n = Activities();
        const int m = Restrictions();
        row.resize(static_cast<std::size_t>(m));
        for (int j = 0; j < m; ++j) {
            row[j] = tableau_.Cells()[static_cast<std::size_t>(j) * n + nonBasicSlot];
        }
        return;
    }
    TransformRow(nonBasicSlot, row);
}

namespace {

// row -= factor x values, over `count` contiguous doubles.
MIXTAL_WIDE_LOOPS void SubtractScaled(double* row, const double* values, double factor,
                                      std::size_t count) {
    for (std::size_t j = 0; j < count; ++j) {
        row[j] -= factor * values[j];
    }
}

}  // namespace

void TSimplexCore::ForEachTableauRow(
    const std::function<void(int, const std::vector<double>&)>& visit) const {
    const int n = Activities();
    const int m = Restrictions();
    const auto size = static_cast<std::size_t>(m);
    std::vector<double> row(size);
    if (tableauCurrent_) {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < m; ++j) {
                row[j] = tableau_.Cells()[static_cast<std::size_t>(j) * n + i];
            }
            visit(i, row);
        }
        return;
    }
    // Each row is minus the inverse times the entry's basis column: with the inverse turned
    // column by column, a sum of a few of its columns.
    std::vector<double> turned(size * size);
    for (std::size_t j = 0; j < size; ++j) {
        for (std::size_t r = 0; r < size; ++r) {
            turned[r * size + j] = inverse_[j * size + r];
        }
    }
    const TCoefficients& sparse = *coefficients_;
    for (int i = 0; i < n; ++i) {
        const int entry = actEntry_[i];
        if (entry >= n) {
            const double* column = turned.data() + static_cast<std::size_t>(entry - n) * size;
            std::copy(column, column + size, row.begin());
        } else {
            std::fill(row.begin(), row.end(), 0.0);
            for (int q = sparse.activityStart[entry]; q < sparse.activityStart[entry + 1]; ++q) {
                SubtractScaled(row.data(),
                               turned.data() + static_cast<std::size_t>(sparse.restriction[q]) * size,
                               sparse.coefficient[q], size);
            }
        }
        visit(i, row);
    }
}

// ---------------------------------------------------------------- step choices

void TSimplexCore::UpdateMove(int i) {
    actMove_[i] = DualMove(actLower_[i], actUpper_[i], actLevel_[i]);
}

void TSimplexCore::UpdateMoves() {
    actMove_.resize(actLevel_.size());
    for (int i = 0; i < Activities(); ++i) {
        UpdateMove(i);
    }
}

MIXTAL_WIDE_LOOPS void TSimplexCore::ChooseDualEntering(const double* column, double direction, double worst,
                                      DualChoice& choice) const {
    double best = kInfinity;
    // A ratio num / den can only win or tie when num <= best x den up to the rounding of the
    // quotient: the others are passed over without dividing.
    double bestBound = kInfinity;
    // When only entries whose marginal has the wrong sign can move the chosen entry (a start
    // that was not dual feasible), the bounds are not proven unattainable: the one with the
    // largest element moves it.
    int fallbackRow = -1;
    double fallbackElement = kPivotTolerance;
    const int n = Activities();
    for (int i = 0; i < n; ++i) {
        const double s = actMove_[i];
        if (s == 0) {
            continue;
        }
        const double den = column[i] * direction * s;
        if (!(den > kPivotTolerance)) {
            continue;
        }
        const double num = actMarginal_[i] * s;
        if (num >= -kDualTolerance) {
            const double clamped = std::max(num, 0.0);
            if (clamped > bestBound * den) {
                continue;
            }
            const double ratio = clamped / den;
            if (ratio < best) {
                best = ratio;
                bestBound = best * (1 + 1e-12);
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
}

TSimplexCore::DualChoice TSimplexCore::ChooseDualStep() {
    DualChoice choice;
    double worst = 0;
    double direction = 0;
    double target = 0;
    const int m = Restrictions();
    for (int j = 0; j < m; ++j) {
        const double level = resLevel_[j];
        const double d = resUpper_[j] > level ? 1.0 : -1.0;
        const double bound = d > 0 ? resLower_[j] : resUpper_[j];
        const double violation = (bound - level) * d;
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
    if (method_ == SolveMethod::Revised) {
        PriceColumn(choice.col, column_);
        columnSlot_ = choice.col;
        ChooseDualEntering(column_.data(), direction, worst, choice);
    } else {
        ChooseDualEntering(tableau_.Cells() + static_cast<std::size_t>(choice.col) * Activities(),
                           direction, worst, choice);
    }
    return choice;
}

void TSimplexCore::ChoosePrimalLeaving(const double* row, double enter,
                                       PrimalChoice& choice) const {
    double ratioBound = kInfinity;
    const int m = Restrictions();
    for (int j = 0; j < m; ++j) {
        const double a = row[j] * enter;
        if (std::fabs(a) <= kPivotTolerance) {
            continue;
        }
        const double sigma = a < 0 ? 1.0 : -1.0;
        const double limit = a < 0 ? resLower_[j] : resUpper_[j];
        // Within the tolerance a basic entry past its limit stands at it.
        const double gap = std::min((limit - resLevel_[j]) * sigma, 0.0);
        const double ratio = gap / (a * sigma);
        if (ratio < ratioBound) {
            ratioBound = ratio;
            choice.col = j;
            choice.bound = limit;
        }
    }
    // The entering entry's own other bound may come first: then it only moves there.
    const int i = choice.row;
    const double otherBound = enter > 0 ? actUpper_[i] : actLower_[i];
    const double range = std::fabs(otherBound - actLevel_[i]);
    if (range < ratioBound) {
        choice.col = -1;
        choice.bound = otherBound;
        ratioBound = range;
    }
    choice.unbounded = !std::isfinite(ratioBound);
    choice.estimate *= ratioBound;
}

TSimplexCore::PrimalChoice TSimplexCore::ChoosePrimalStep() {
    PrimalChoice choice;
    double best = 0;
    double enter = 0;
    const int n = Activities();
    for (int i = 0; i < n; ++i) {
        double s = 0;
        if (actUpper_[i] <= actLower_[i]) {
            s = actMarginal_[i] < 0 ? -1 : 1;
        } else if (actLower_[i] == actLevel_[i]) {
            s = 1;
        } else if (actUpper_[i] == actLevel_[i]) {
            s = -1;
        }
        const double t = actMarginal_[i] * s;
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
    choice.estimate = best;
    if (method_ == SolveMethod::Revised) {
        TransformRow(choice.row, row_);
        rowSlot_ = choice.row;
    } else {
        TableauRow(choice.row, row_);
    }
    ChoosePrimalLeaving(row_.data(), enter, choice);
    return choice;
}

TSimplexCore::DualChoice TSimplexCore::NextDualStep() {
    Prepare(SolveMethod::Tableau);
    UpdateMoves();
    return ChooseDualStep();
}

TSimplexCore::DualChoice TSimplexCore::DualStepFor(int basicSlot, double direction) {
    DualChoice choice;
    choice.ok = false;
    choice.col = basicSlot;
    choice.bound = direction > 0 ? resLower_[basicSlot] : resUpper_[basicSlot];
    if (method_ == SolveMethod::Revised) {
        PriceColumn(basicSlot, column_);
        columnSlot_ = basicSlot;
        ChooseDualEntering(column_.data(), direction, 0, choice);
    } else {
        ChooseDualEntering(tableau_.Cells() + static_cast<std::size_t>(basicSlot) * Activities(),
                           direction, 0, choice);
    }
    return choice;
}

TSimplexCore::PrimalChoice TSimplexCore::NextPrimalStep() {
    Prepare(SolveMethod::Tableau);
    return ChoosePrimalStep();
}

// ---------------------------------------------------------------- pivots

void TSimplexCore::SwapSlots(int row, int col) {
    std::swap(actEntry_[row], resEntry_[col]);
    std::swap(actLower_[row], resLower_[col]);
    std::swap(actUpper_[row], resUpper_[col]);
    std::swap(actCost_[row], resCost_[col]);
    slotOf_[actEntry_[row]] = row;
    slotOf_[resEntry_[col]] = -1 - col;
}

MIXTAL_WIDE_LOOPS void TSimplexCore::PivotOnTableau(int row, int col, double newBound) {
    const int n = Activities();
    const int m = Restrictions();
    double* cells = tableau_.Cells();
    auto columnOf = [cells, n](int j) { return cells + static_cast<std::size_t>(j) * n; };
    if (col < 0) {
        const double b = newBound - actLevel_[row];
        actLevel_[row] = newBound;
        for (int j = 0; j < m; ++j) {
            resLevel_[j] += b * columnOf(j)[row];
        }
        return;
    }
    KeepModelCoefficients(false);
    inverseCurrent_ = false;
    pricesAimed_ = false;
    const double d = columnOf(col)[row];
    double* pivotColumn = columnOf(col);
    for (int i = 0; i < n; ++i) {
        pivotColumn[i] = -pivotColumn[i] / d;
    }
    pivotColumn[row] = 1 / d;
    for (int j = 0; j < m; ++j) {
        if (j == col) {
            continue;
        }
        double* column = columnOf(j);
        const double c = column[row];
        if (c == 0) {
            continue;
        }
        for (int i = 0; i < n; ++i) {
            column[i] += c * pivotColumn[i];
        }
        column[row] = c / d;
    }
    const double old = resLevel_[col];
    const double enteringLevel = actLevel_[row];
    // The entering entry's reduced cost itself: it carries its sign in dual and primal steps.
    const double mu = actMarginal_[row];
    SwapSlots(row, col);
    // Every slot at once; the leaving entry's own marginal is set after.
    std::uint64_t check = 0;
    for (int i = 0; i < n; ++i) {
        actMarginal_[i] += mu * pivotColumn[i];
        check |= std::bit_cast<std::uint64_t>(actMarginal_[i] * 0.0);
    }
    actMarginal_[row] = mu / d;
    actLevel_[row] = newBound;
    resLevel_[col] = enteringLevel;
    const double b = newBound - old;
    for (int j = 0; j < m; ++j) {
        resLevel_[j] += b * columnOf(j)[row];
    }
    marginalsFinite_ = (check & kExponentBits) != kExponentBits;
}

MIXTAL_WIDE_LOOPS void TSimplexCore::PivotOnInverse(int row, int col, double newBound) {
    const int n = Activities();
    const int m = Restrictions();
    if (rowSlot_ != row) {
        TransformRow(row, row_);
    }
    if (col < 0) {
        const double b = newBound - actLevel_[row];
        actLevel_[row] = newBound;
        for (int j = 0; j < m; ++j) {
            resLevel_[j] += b * row_[j];
        }
        return;
    }
    if (columnSlot_ != col) {
        PriceColumn(col, column_);
    }
    KeepModelCoefficients(true);
    tableau_.source_ = this;
    tableauCurrent_ = false;
    const double d = row_[col];
    // The inverse of the new basis: the entering entry's transformed column is -row_.
    const auto size = static_cast<std::size_t>(m);
    double* pivotRow = inverse_.data() + static_cast<std::size_t>(col) * size;
    const double u = -d;
    for (int r = 0; r < m; ++r) {
        pivotRow[r] /= u;
    }
    for (int j = 0; j < m; ++j) {
        const double factor = -row_[j];
        if (j == col || factor == 0) {
            continue;
        }
        double* inverseRow = inverse_.data() + static_cast<std::size_t>(j) * size;
        for (int r = 0; r < m; ++r) {
            inverseRow[r] -= factor * pivotRow[r];
        }
    }
    const double old = resLevel_[col];
    const double enteringLevel = actLevel_[row];
    const double mu = actMarginal_[row];
    SwapSlots(row, col);
    AimPricesOf(actEntry_[row]);
    AimPricesOf(resEntry_[col]);
    // The new column of the leaving entry is -column_ / d, its own cell 1 / d.
    const double factor = mu / d;
    std::uint64_t check = 0;
    for (int i = 0; i < n; ++i) {
        actMarginal_[i] -= factor * column_[i];
        check |= std::bit_cast<std::uint64_t>(actMarginal_[i] * 0.0);
    }
    marginalsFinite_ = (check & kExponentBits) != kExponentBits;
    actMarginal_[row] = factor;
    actLevel_[row] = newBound;
    resLevel_[col] = enteringLevel;
    const double b = newBound - old;
    for (int j = 0; j < m; ++j) {
        resLevel_[j] += b * (j == col ? 1 / d : row_[j] / d);
    }
}

void TSimplexCore::Pivot(int row, int col, double newBound, Observer* observer) {
    if (observer != nullptr) {
        observer->BeforePivot(row, col);
    }
    if (col >= 0) {
        marginalsFresh_ = false;
    }
    marginalsFinite_ = true;
    if (method_ == SolveMethod::Tableau) {
        PivotOnTableau(row, col, newBound);
    } else {
        PivotOnInverse(row, col, newBound);
    }
    UpdateMove(row);
    columnSlot_ = -1;
    rowSlot_ = -1;
    if (observer != nullptr) {
        observer->AfterPivot(row, col);
    }
}

// ---------------------------------------------------------------- solve

SolveOutcome TSimplexCore::Solve(SolveMethod method, Observer* observer, long pivotLimit,
                                 long& pivots) {
    started_ = false;
    if (!Prepare(method)) {
        return SolveOutcome::NumericalTrouble;
    }
    if (!marginalsFresh_) {
        RefreshMarginals();
    }
    started_ = true;
    if (!StartLevels() || !LevelsAreFinite()) {
        return SolveOutcome::NumericalTrouble;
    }
    long made = 0;
    DualChoice dual = ChooseDualStep();
    PrimalChoice primal = dual.ok ? ChoosePrimalStep() : PrimalChoice();
    bool ok = dual.ok && primal.ok;
    bool repeat = false;
    while (!ok && !repeat) {
        int row = 0;
        int col = 0;
        if (!dual.ok) {
            if (!dual.eligible) {
                return SolveOutcome::Infeasible;
            }
            row = dual.row;
            col = dual.col;
            Pivot(row, col, dual.bound, observer);
        } else {
            if (primal.unbounded) {
                return SolveOutcome::Unbounded;
            }
            row = primal.row;
            col = primal.col;
            Pivot(row, col, primal.bound, observer);
        }
        ++made;
        if (!PivotLeftFinite(row)) {
            return SolveOutcome::NumericalTrouble;
        }
        if (++pivots > pivotLimit) {
            return SolveOutcome::PivotLimit;
        }
        dual = ChooseDualStep();
        primal = dual.ok ? ChoosePrimalStep() : PrimalChoice();
        repeat = dual.ok ? (primal.row == row && primal.col == col)
                         : (dual.row == row && dual.col == col);
        ok = dual.ok && primal.ok;
    }
    if (!ok) {
        return SolveOutcome::NumericalTrouble;  // the step just made would be taken again
    }
    if (made > 0) {
        // Levels and marginals afresh from the final basis, free of the drift of the updates.
        RefreshBasicLevels();
        RefreshMarginals();
    }
    SnapBasicLevelsToBounds();
    return LevelsAreFinite() ? SolveOutcome::Optimal : SolveOutcome::NumericalTrouble;
}

}  // namespace mixtal::lp

// SPDX-License-Identifier: Apache-2.0
#pragma once
// TSimplexCore: the numbers of TFUS's bounded simplex, held in per-slot arrays so that a solve
// touches no record and looks up no key. Entries are numbered in model order: activities
// 0 .. n-1 (ActC), restrictions n .. n+m-1 (ResC). Slots follow ActPtr (non-basic) and ResPtr
// (basic) as TFUS has them.
//
// Two methods give the same pivots by the same rules. The tableau method keeps the dense
// tableau B up to date through every pivot, as the model's operations expect it. The revised
// method, for models with many materials, keeps only the inverse of the basis (a few dozen rows
// square) and works each pivot's row and column of B out of it and the coefficients as built;
// B then stands stale and is filled from the basis when something reads it.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "lp/Tableau.h"

namespace mixtal::lp {

// How the last solve ended.
enum class SolveOutcome {
    Optimal,           // every bound met, no marginal can lower the cost
    Infeasible,        // the bounds cannot all be met
    Unbounded,         // the cost has no lower limit
    PivotLimit,        // far more pivots than a blend needs: the solve was stopped
    NumericalTrouble,  // numbers that are not finite, an entry without a bound to start from,
                       // or a step that would be taken twice in a row
    NoModel,           // fewer than two activity slots, or no model at all
};

// "optimal", "infeasible", "unbounded", "pivot_limit", "numerical_trouble", "no_model".
const char* SolveOutcomeWord(SolveOutcome outcome);

enum class SolveMethod {
    Automatic,  // the revised method for models with many materials, else the tableau method
    Tableau,
    Revised,
};

// The coefficients of the model as built, restriction by restriction, without the zeros: for
// pricing a row of the inverse over every activity at once.
struct TCoefficients {
    std::vector<int> rowStart;  // restrictions + 1
    std::vector<int> activity;
    std::vector<double> value;
    // The same by activity: activity k's coefficients are at activityStart[k] .. [k + 1] of
    // these lists, with their place in the lists above.
    std::vector<int> activityStart;  // activities + 1
    std::vector<int> place;
    std::vector<int> restriction;
    std::vector<double> coefficient;
    bool finite = true;
};

class TSimplexCore final : private TTableau::Source {
  public:
    // Tolerances: a basic level counts as within its bounds when it is outside by no more than
    // kFeasibilityTolerance x max(1, |bound|); a marginal within kDualTolerance of 0 counts as
    // 0; a tableau element below kPivotTolerance in magnitude is never pivoted on.
    static constexpr double kFeasibilityTolerance = 1e-10;
    static constexpr double kDualTolerance = 1e-11;
    static constexpr double kPivotTolerance = 1e-9;

    // Told of every exchange and move, so that the owner keeps its keys, flags and trace.
    class Observer {
      public:
        virtual void BeforePivot(int row, int col) = 0;
        virtual void AfterPivot(int row, int col) = 0;

      protected:
        ~Observer() = default;
    };

    TSimplexCore();
    TSimplexCore(const TSimplexCore& other);
    TSimplexCore& operator=(const TSimplexCore& other);
    TSimplexCore(TSimplexCore&& other) noexcept;
    TSimplexCore& operator=(TSimplexCore&& other) noexcept;
    ~TSimplexCore() = default;

    // A scratch copy for trial solves: the basis, the bounds and the solution, sharing the
    // coefficients; the memory of earlier copies is reused.
    void CopyStateFrom(const TSimplexCore& other);

    // ---- Model
    // n activity slots, m restriction slots, a zero tableau, the all-restrictions basis.
    void Resize(int activities, int restrictions);
    int Activities() const { return static_cast<int>(actEntry_.size()); }
    int Restrictions() const { return static_cast<int>(resEntry_.size()); }
    TTableau& Tableau() { return tableau_; }
    const TTableau& Tableau() const { return tableau_; }
    // True from the first pivot until the model order is restored.
    bool Permuted() const { return permuted_; }
    // Coefficient of activity `activity` in restriction `restriction`, model order, as built.
    double Coefficient(int activity, int restriction) const;
    // Sets a coefficient of the model as built; after a pivot the model order comes back.
    void SetCoefficient(int activity, int restriction, double value);
    // The all-restrictions basis with the coefficients as built.
    void RestoreModelOrder();
    // Takes the basis the owner's keys show (entry number per slot); a basis other than the
    // one held makes the tableau the one to trust.
    void SetBasis(const std::vector<int>& nonBasicEntries, const std::vector<int>& basicEntries);
    // The same for keys in model order (ActPtr = ActC, ResPtr = ResC).
    void SetModelOrderBasis();

    // ---- Per-slot arrays (inputs: bounds and costs; outputs: levels and marginals)
    std::vector<double>& ActLower() { return actLower_; }
    std::vector<double>& ActUpper() { return actUpper_; }
    std::vector<double>& ActCost() { return actCost_; }
    std::vector<double>& ResLower() { return resLower_; }
    std::vector<double>& ResUpper() { return resUpper_; }
    std::vector<double>& ResCost() { return resCost_; }
    const std::vector<double>& ActLower() const { return actLower_; }
    const std::vector<double>& ActUpper() const { return actUpper_; }
    const std::vector<double>& ActCost() const { return actCost_; }
    const std::vector<double>& ResLower() const { return resLower_; }
    const std::vector<double>& ResUpper() const { return resUpper_; }
    const std::vector<double>& ResCost() const { return resCost_; }
    const std::vector<double>& ActLevel() const { return actLevel_; }
    const std::vector<double>& ActMarginal() const { return actMarginal_; }
    const std::vector<double>& ResLevel() const { return resLevel_; }
    std::vector<double>& ActLevel() { return actLevel_; }
    std::vector<double>& ActMarginal() { return actMarginal_; }
    std::vector<double>& ResLevel() { return resLevel_; }
    int NonBasicEntry(int slot) const { return actEntry_[slot]; }
    int BasicEntry(int slot) const { return resEntry_[slot]; }
    // Slot of an entry: >= 0 a non-basic slot, < 0 the basic slot -1 - value.
    int SlotOf(int entry) const { return slotOf_[entry]; }
    // The costs have changed since the marginals were worked out.
    void CostsChanged() { marginalsFresh_ = false; }

    // ---- Solving
    // Solves from the basis held, with the bounds and costs in the arrays (checked by the
    // caller). `pivots` counts the pivots made.
    SolveOutcome Solve(SolveMethod method, Observer* observer, long pivotLimit, long& pivots);
    // True when every level and marginal is finite.
    bool LevelsAreFinite() const;
    // The last solve set levels (it got past its checks of the numbers).
    bool Started() const { return started_; }
    // Makes the representation of the basis `method` needs the current one; false when the
    // coefficients or the tableau hold a number that is not finite.
    bool Prepare(SolveMethod method);

    // The steps the solve would take next, and one pivot, on the tableau (the model's own
    // ColPivot, RowPivot and Transform).
    struct DualChoice {
        bool ok = true;        // every basic entry within its bounds
        bool eligible = true;  // some non-basic entry can bring the chosen one back
        int row = 0;
        int col = 0;
        double bound = 0;
        double estimate = 0;
    };
    struct PrimalChoice {
        bool ok = true;          // no marginal can lower the cost
        bool unbounded = false;  // the entering entry can move without end
        int row = 0;
        int col = 0;  // -1: the entering entry only moves to its other bound
        double bound = 0;
        double estimate = 0;
    };
    DualChoice NextDualStep();
    PrimalChoice NextPrimalStep();
    // The dual step that brings basic slot `basicSlot` back, moving it up (direction +1) or
    // down (-1): the non-basic entry the ratio test lets in (choice.row), or none
    // (choice.eligible false).
    DualChoice DualStepFor(int basicSlot, double direction);
    void Pivot(int row, int col, double newBound, Observer* observer);
    // Levels from the non-basic entries' bounds as the marginals favour them; false when one
    // has no finite bound to start from.
    bool StartLevels();

    // ---- Reading the final tableau without filling B
    // B's column of a basic slot over every non-basic slot.
    void TableauColumn(int basicSlot, std::vector<double>& column) const;
    // B's row of a non-basic slot over every basic slot.
    void TableauRow(int nonBasicSlot, std::vector<double>& row) const;
    // Every non-basic slot's row of B in turn, handed to `visit` (slot, row), without filling B.
    void ForEachTableauRow(const std::function<void(int, const std::vector<double>&)>& visit) const;

    // The method of the last solve or step.
    SolveMethod Method() const { return method_; }
    // Fills B now when it stands stale (before reading many of its rows).
    void FillStaleTableau() const { tableau_.Refresh(); }

    static SolveMethod MethodFor(int activities, int restrictions);

  private:
    void FillTableau(TTableau& tableau) const override;
    void CopyFrom(const TSimplexCore& other);
    void MoveFrom(TSimplexCore& other) noexcept;
    void ResizeSlots(int activities, int restrictions);
    void IdentityBasis();

    // The coefficients as built: the tableau before the first pivot, the kept copy after it.
    const TTableau& ModelTable() const { return permuted_ ? *model_ : tableau_; }
    void KeepModelCoefficients(bool moveTableau);
    const TCoefficients& Coefficients();
    void InverseFromTableau();

    void RefreshMarginals();
    void RefreshBasicLevels();
    void SnapBasicLevelsToBounds();

    DualChoice ChooseDualStep();
    PrimalChoice ChoosePrimalStep();
    void ChooseDualEntering(const double* column, double direction, double worst,
                            DualChoice& choice) const;
    void ChoosePrimalLeaving(const double* row, double enter, PrimalChoice& choice) const;
    void PivotOnTableau(int row, int col, double newBound);
    void PivotOnInverse(int row, int col, double newBound);
    void SwapSlots(int row, int col);
    // After a pivot on non-basic slot `row`: every value it changed is finite.
    bool PivotLeftFinite(int row) const;

    // Revised method: B's column `basicSlot` into column_ and row `nonBasicSlot` into row_.
    void PriceColumn(int basicSlot, std::vector<double>& column) const;
    void TransformRow(int nonBasicSlot, std::vector<double>& row) const;
    // -(weights . basis column) for every non-basic slot, into `out` (one more element, where
    // the basic activities' sums go).
    void Price(const double* weights, std::vector<double>& out) const;
    // Where Price adds each coefficient: the non-basic slot of its activity, or the last place
    // when the activity is basic.
    void AimPrices() const;
    void AimPricesOf(int entry) const;
    // The allowed move of the entry in non-basic slot i in a dual step, kept in actMove_.
    void UpdateMove(int i);
    void UpdateMoves();

    TTableau tableau_;
    // The coefficients as built, kept from the first pivot on (model order: ActC x ResC); shared
    // by copies until one of them edits it.
    std::shared_ptr<TTableau> model_;
    bool permuted_ = false;
    std::shared_ptr<const TCoefficients> coefficients_;

    std::vector<int> actEntry_;
    std::vector<int> resEntry_;
    std::vector<int> slotOf_;
    std::vector<double> actLower_, actUpper_, actCost_, actLevel_, actMarginal_;
    std::vector<double> resLower_, resUpper_, resCost_, resLevel_;

    // Inverse of the basis matrix (row j for basic slot j), m x m, row by row. Its basis matrix
    // holds, per basic entry, the activity's coefficients or minus the restriction's unit
    // column, so that B[i][j] = -(inverse x column of non-basic entry i)[j].
    std::vector<double> inverse_;
    // The method of the last solve or step: the tableau or the inverse it keeps current.
    SolveMethod method_ = SolveMethod::Tableau;
    // False while B stands stale (the revised method pivoted since it was last filled).
    mutable bool tableauCurrent_ = true;
    bool inverseCurrent_ = false;
    // The marginals are the reduced costs of the basis held with the costs in the arrays.
    bool marginalsFresh_ = false;
    bool started_ = false;
    // The last pivot's update of the marginals left them finite.
    bool marginalsFinite_ = true;

    // Work space of the revised method: B's column of basic slot columnSlot_ and row of
    // non-basic slot rowSlot_ as the last step choice worked them out (-1: none).
    mutable std::vector<double> column_;
    mutable std::vector<double> row_;
    int columnSlot_ = -1;
    int rowSlot_ = -1;
    mutable std::vector<double> work_;
    mutable std::vector<int> priceSlot_;
    mutable bool pricesAimed_ = false;
    mutable std::vector<double> prices_;
    // +1 at the lower bound, -1 at the upper bound, 0 when fixed or between, per non-basic slot.
    std::vector<double> actMove_;
};

}  // namespace mixtal::lp

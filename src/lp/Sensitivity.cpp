// SPDX-License-Identifier: Apache-2.0
#include "lp/Sensitivity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "lp/Requests.h"

namespace mixtal::lp {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Pounds in the product of a grade-mode blend (one ton) and in one level unit of a per-acre
// blend (the rate box shows product x 100 pounds per acre).
constexpr double kPoundsPerTon = 2000;
constexpr double kPoundsPerAcreLevel = 100;
// A gap or a room below this (relative to the numbers involved, at least 1) is none: the
// solution is degenerate there.
constexpr double kRoomTolerance = 1e-9;
// A tableau element, or a level's change per unit of a push, below this is rounding, not a move.
constexpr double kElementTolerance = TSimplexCore::kPivotTolerance;
// How far a bound that stops being binding past a degenerate point is said to hold, relative to
// the bound (at least 1).
constexpr double kProbeStep = 1e-7;
// A used material's range is widened across degenerate bases at most this many times, with at
// most the number of restrictions (and this many) degenerate steps for each.
constexpr int kRangeWidenings = 8;

double Relative(double value) {
    return std::max(1.0, std::isfinite(value) ? std::fabs(value) : 1.0);
}

bool HasRoom(double room, double value) {
    return room > kRoomTolerance * Relative(value);
}

// ---------------------------------------------------------------- one basis

// A basis with its bounds, levels and marginals (the solved one, or a trial solve on the
// scratch solver), read by entry number (activities 0 .. n-1 in model order, then the
// restrictions); B's columns and rows are worked out as they are needed.
class BasisReader {
  public:
    explicit BasisReader(const TSimplexCore& core)
        : core_(core), columns_(static_cast<std::size_t>(core.Restrictions())) {}

    const TSimplexCore& Core() const { return core_; }
    int Activities() const { return core_.Activities(); }
    int Restrictions() const { return core_.Restrictions(); }

    // Slot in ActPtr, or -1 when the entry is basic.
    int NonBasicSlot(int entry) const {
        const int slot = core_.SlotOf(entry);
        return slot >= 0 ? slot : -1;
    }
    // Slot in ResPtr, or -1 when the entry is non-basic.
    int BasicSlot(int entry) const {
        const int slot = core_.SlotOf(entry);
        return slot < 0 ? -1 - slot : -1;
    }
    double Level(int entry) const { return Pick(entry, core_.ActLevel(), core_.ResLevel()); }
    double Lower(int entry) const { return Pick(entry, core_.ActLower(), core_.ResLower()); }
    double Upper(int entry) const { return Pick(entry, core_.ActUpper(), core_.ResUpper()); }
    double Cost(int entry) const { return Pick(entry, core_.ActCost(), core_.ResCost()); }
    // The reduced cost; 0 for a basic entry.
    double Marginal(int entry) const {
        const int slot = NonBasicSlot(entry);
        return slot >= 0 ? core_.ActMarginal()[slot] : 0;
    }

    // The cost the solver minimises: every entry's cost times its level.
    double Objective() const {
        double total = 0;
        for (int i = 0; i < Activities(); ++i) {
            total += Term(core_.ActCost()[i], core_.ActLevel()[i]);
        }
        for (int j = 0; j < Restrictions(); ++j) {
            total += Term(core_.ResCost()[j], core_.ResLevel()[j]);
        }
        return total;
    }

    // B's column of a basic slot over every non-basic slot.
    const std::vector<double>& Column(int basicSlot) const {
        std::vector<double>& column = columns_[static_cast<std::size_t>(basicSlot)];
        if (column.empty()) {
            core_.TableauColumn(basicSlot, column);
        }
        return column;
    }
    // B's row of a non-basic slot over every basic slot (valid until the next call).
    const std::vector<double>& Row(int nonBasicSlot) const {
        core_.TableauRow(nonBasicSlot, row_);
        return row_;
    }

    // How far the non-basic entry in slot `slot` can move in direction `dir` (+1 up, -1 down)
    // before a basic entry reaches one of its bounds, or (with `ownBound`) before the entry
    // reaches its own other bound.
    double RoomAlong(int slot, double dir, bool ownBound) const {
        const double level = core_.ActLevel()[slot];
        double room = kInfinity;
        if (ownBound) {
            room = std::max(0.0, dir > 0 ? core_.ActUpper()[slot] - level
                                         : level - core_.ActLower()[slot]);
        }
        const std::vector<double>& row = Row(slot);
        for (int j = 0; j < Restrictions(); ++j) {
            const double a = row[j] * dir;
            if (std::fabs(a) <= kElementTolerance) {
                continue;
            }
            const double lower = core_.ResLower()[j];
            const double upper = core_.ResUpper()[j];
            const double basicLevel = core_.ResLevel()[j];
            const double bound = a > 0 ? upper : lower;
            double gap = a > 0 ? upper - basicLevel : basicLevel - lower;
            if (gap <= kRoomTolerance * Relative(bound)) {
                gap = 0;
            }
            room = std::min(room, gap / std::fabs(a));
        }
        return room;
    }

    bool CanMove(int slot, double dir) const {
        return HasRoom(RoomAlong(slot, dir, true), core_.ActLevel()[slot]);
    }

  private:
    static double Term(double cost, double level) { return cost != 0 ? cost * level : 0; }
    double Pick(int entry, const std::vector<double>& nonBasic,
                const std::vector<double>& basic) const {
        const int slot = core_.SlotOf(entry);
        return slot >= 0 ? nonBasic[slot] : basic[-1 - slot];
    }

    const TSimplexCore& core_;
    mutable std::vector<std::vector<double>> columns_;
    mutable std::vector<double> row_;
};

// ---------------------------------------------------------------- past a degenerate point

// Where a solve goes when the solved blend is pushed a hair past a degenerate point (a basic
// entry standing at a bound): the dual steps a re-solve takes, followed in the limit of a push
// too small to change any level that is not at a bound. A push is the change of each basic
// entry's level against its bound per unit; a basic entry at its bound that the push carries
// past it leaves the basis, and the entering entry comes in at its own bound, so every step
// keeps the levels and only the push and the basis change. Pushes that leave the basis the same
// way reach the same basis: each basis met is worked out once, on the one scratch solver.
class DegenerateWalk {
  public:
    DegenerateWalk(const TSimplexCore& solved, TSimplexCore& scratch)
        : solved_(solved), scratch_(scratch) {
        nodes_.push_back(Snapshot(solved, {}));
    }

    static constexpr int kNoBasis = -1;

    // The basis the push reaches (a node), or kNoBasis when no basis meets the moved bounds.
    int Reach(std::vector<double> push) {
        int node = 0;
        const int limit = 2 * (solved_.Restrictions() + 10);
        for (int step = 0; step < limit; ++step) {
            const auto [leaving, lowerSide] = Leaving(nodes_[node], push);
            if (leaving < 0) {
                return node;
            }
            const int next = Child(node, leaving, lowerSide);
            if (next == kNoBasis) {
                return kNoBasis;
            }
            // The leaving entry stands at its bound again; the entering one moves by -push/d
            // and the others with it along its row.
            const Step& taken = StepTo(node, next);
            const double moved = push[leaving];
            for (std::size_t l = 0; l < push.size(); ++l) {
                push[l] -= moved * taken.row[l] / taken.pivot;
            }
            push[leaving] = -moved / taken.pivot;
            node = next;
        }
        return kNoBasis;  // a walk that does not end, as a re-solve would stop at its limit
    }

    bool IsBasicIn(int node, int entry) const { return nodes_[node].slotOf[entry] < 0; }
    double MarginalIn(int node, int entry) const {
        const int slot = nodes_[node].slotOf[entry];
        return slot >= 0 ? nodes_[node].marginals[slot] : 0;
    }
    // The scratch solver for a trial solve of its own: the walk loads it again when it needs it.
    TSimplexCore& Borrow() {
        loaded_ = -1;
        return scratch_;
    }
    // The scratch solver in the node's basis.
    const TSimplexCore& Load(int node) {
        if (loaded_ != node) {
            scratch_.CopyStateFrom(solved_);
            for (const Pivot& pivot : nodes_[node].path) {
                scratch_.Pivot(pivot.row, pivot.col, pivot.bound, nullptr);
            }
            loaded_ = node;
        }
        return scratch_;
    }

  private:
    struct Pivot {
        int row = 0;
        int col = 0;
        double bound = 0;
    };
    struct Step {
        int leaving = 0;
        bool lowerSide = true;
        int child = kNoBasis;
        std::vector<double> row;  // B's row of the entering entry in the parent basis
        double pivot = 1;
    };
    struct AtBound {
        int slot = 0;
        bool lower = false;
        bool upper = false;
    };
    struct Node {
        std::vector<Pivot> path;  // from the solved basis
        std::vector<int> slotOf;
        std::vector<double> marginals;
        std::vector<AtBound> atBound;  // the basic entries standing at a bound
        std::vector<Step> steps;
    };

    static Node Snapshot(const TSimplexCore& core, std::vector<Pivot> path) {
        Node node;
        node.path = std::move(path);
        const int n = core.Activities();
        const int m = core.Restrictions();
        node.slotOf.resize(static_cast<std::size_t>(n + m));
        for (int e = 0; e < n + m; ++e) {
            node.slotOf[e] = core.SlotOf(e);
        }
        node.marginals = core.ActMarginal();
        for (int j = 0; j < m; ++j) {
            const double level = core.ResLevel()[j];
            const double lower = core.ResLower()[j];
            const double upper = core.ResUpper()[j];
            AtBound at{j, level - lower <= kRoomTolerance * Relative(lower),
                       upper - level <= kRoomTolerance * Relative(upper)};
            if (at.lower || at.upper) {
                node.atBound.push_back(at);
            }
        }
        return node;
    }

    // The basic entry a dual step takes first: the one pushed furthest past its bound (the
    // first of equal ones), and the side it left by; -1 when the push leaves every one within.
    static std::pair<int, bool> Leaving(const Node& node, const std::vector<double>& push) {
        int leaving = -1;
        bool lowerSide = true;
        double worst = kElementTolerance;
        for (const AtBound& at : node.atBound) {
            const double p = push[at.slot];
            const double violation = at.lower && p < 0 ? -p : (at.upper && p > 0 ? p : 0);
            if (violation > worst) {
                worst = violation;
                leaving = at.slot;
                lowerSide = at.lower && p < 0;
            }
        }
        return {leaving, lowerSide};
    }

    const Step& StepTo(int node, int child) const {
        for (const Step& step : nodes_[node].steps) {
            if (step.child == child) {
                return step;
            }
        }
        throw std::logic_error("no step between the two bases");
    }

    int Child(int node, int leaving, bool lowerSide) {
        for (const Step& step : nodes_[node].steps) {
            if (step.leaving == leaving && step.lowerSide == lowerSide) {
                return step.child;
            }
        }
        Load(node);
        Step step;
        step.leaving = leaving;
        step.lowerSide = lowerSide;
        const TSimplexCore::DualChoice choice =
            scratch_.DualStepFor(leaving, lowerSide ? 1.0 : -1.0);
        if (choice.eligible) {
            scratch_.TableauRow(choice.row, step.row);
            step.pivot = step.row[leaving];
            std::vector<Pivot> path = nodes_[node].path;
            path.push_back({choice.row, leaving, choice.bound});
            scratch_.Pivot(choice.row, leaving, choice.bound, nullptr);
            step.child = static_cast<int>(nodes_.size());
            nodes_.push_back(Snapshot(scratch_, std::move(path)));
            loaded_ = step.child;
        }
        nodes_[node].steps.push_back(std::move(step));
        return nodes_[node].steps.back().child;
    }

    const TSimplexCore& solved_;
    TSimplexCore& scratch_;
    std::vector<Node> nodes_;
    int loaded_ = -1;
};

// ---------------------------------------------------------------- the analysis

// Derivative of the cost with respect to one of an entry's bounds moving up (model units), and
// how far up it holds.
struct BoundPrice {
    std::optional<double> perUnit;
    double validFor = 0;
};

// The requests "CODE=V" hold an entry fixed by both of its bounds: they move together.
bool MovesBothBounds(const TFUS::DataType& record) {
    return record.LowerPmt && record.UpperPmt && record.LowerBound == record.UpperBound;
}

std::string CostUnitText(const TFUS& model, const TFUS::DataType& record) {
    if (IsGradeMode(model)) {
        return record.LPRow ? "per point per ton" : "per lb per ton";
    }
    return "per lb per acre";
}

// What an amount in model units is multiplied by to show it in the units of the request grid:
// a restriction's InputScale (percent, or pounds per acre), a material's pounds per ton of blend
// (InputScale) in grade mode and its pounds per acre per acre (levels count hundreds of pounds
// per acre, as the rate box shows).
double AmountScale(const TFUS& model, const TFUS::DataType& record) {
    if (!record.LPRow && !IsGradeMode(model)) {
        return kPoundsPerAcreLevel;
    }
    return record.InputScale != 0 ? record.InputScale : 1;
}

// Where a non-basic entry stands: the way it may move is up from its lower bound, down from its
// upper bound, either way between them, or none when both bounds are one.
enum class Position { Fixed, AtLower, AtUpper, Between };

// A basic material in the blend, and the cost range over which the basis keeps the blend
// optimal, as steps from its present cost (model units): each end is firm when the blend
// changes past it, not firm when only the basis does (a degenerate point).
struct UsedBasic {
    int entry = 0;
    int slot = 0;
    double up = kInfinity;
    double down = -kInfinity;
    bool upFirm = true;
    bool downFirm = true;
    // A non-basic entry between its bounds moves with any change of the cost.
    bool noRange = false;
    std::vector<double> column;  // B's column of the entry over every non-basic slot
};

// Takes one entry's limit of a cost range: a nearer one replaces the end, one as near joins it
// (the end is firm when any of the entries ending it can move).
void TakeLimit(double step, bool firm, bool upper, UsedBasic& used) {
    double& end = upper ? used.up : used.down;
    bool& endFirm = upper ? used.upFirm : used.downFirm;
    const bool tighter = upper ? step < end : step > end;
    const bool tied = std::fabs(step - end) <= kRoomTolerance * Relative(step);
    if (tighter && !tied) {
        end = step;
        endFirm = firm;
    } else if (tied) {
        endFirm = endFirm || firm;
    }
}

class CostAnalysis {
  public:
    explicit CostAnalysis(const TFUS& solved);
    SolutionCosts Costs();

  private:
    Position PositionOf(int slot) const;
    // Whether non-basic slot `slot` has room to move up and down (HasRoom of RoomAlong), from
    // its row of B over every basic slot.
    void TakeMoves(const std::vector<double>& row, int slot);
    void Sweep();
    void TakeRow(int slot, const std::vector<double>& row);
    std::optional<double> EnterCostAfterPush(int entry, std::vector<double> push);
    // Entry number of a record of the model, by the slot its Index and Basic flag name.
    int EntryOf(const std::string& key) const;
    std::vector<double> PushOfBasic(int basicSlot) const {
        std::vector<double> push(static_cast<std::size_t>(solved_.Restrictions()), 0.0);
        push[basicSlot] = -1;  // its bound rises, its level stays
        return push;
    }
    BoundPrice PriceOfBound(int entry, bool lower, bool both);
    BoundPrice PriceAfterPush(int entry, std::vector<double> push, bool lower, bool both);
    NutrientCost PriceRequest(const RequestRef& request, double factor);
    double WidenedEnd(const UsedBasic& used, double dir, double start);
    MaterialRange RangeMaterial(int entry);

    const TFUS& model_;
    const TSimplexCore& solved_;
    BasisReader base_;
    // The one scratch solver of the walks past degenerate points.
    TSimplexCore scratch_;
    DegenerateWalk walk_;

    // The basic slots standing at a bound, and B's columns of them over every non-basic slot.
    std::vector<int> atBound_;
    std::vector<std::vector<double>> atBoundColumns_;
    // Used materials in the basis, by entry (nullptr for the others).
    std::vector<UsedBasic> used_;
    std::vector<int> usedOfEntry_;
    // Per basic slot: its room up to its upper bound and down to its lower bound (0 within the
    // tolerance: standing at it).
    std::vector<double> gapUp_;
    std::vector<double> gapDown_;
    // Per non-basic slot: whether the entry can move up, and down, from where it stands.
    std::vector<char> canUp_;
    std::vector<char> canDown_;
    // Entering costs of the unused materials out of the basis, by entry.
    std::vector<std::optional<double>> enterCost_;
    std::vector<double> row_;
};

CostAnalysis::CostAnalysis(const TFUS& solved)
    : model_(solved), solved_(solved.SolverCore()), base_(solved_), walk_(solved_, scratch_) {
    const int n = solved_.Activities();
    const int m = solved_.Restrictions();
    gapUp_.resize(static_cast<std::size_t>(m));
    gapDown_.resize(static_cast<std::size_t>(m));
    for (int j = 0; j < m; ++j) {
        const double level = solved_.ResLevel()[j];
        const double lower = solved_.ResLower()[j];
        const double upper = solved_.ResUpper()[j];
        gapDown_[j] = level - lower <= kRoomTolerance * Relative(lower) ? 0 : level - lower;
        gapUp_[j] = upper - level <= kRoomTolerance * Relative(upper) ? 0 : upper - level;
        if (gapDown_[j] == 0 || gapUp_[j] == 0) {
            atBound_.push_back(j);
        }
    }
    atBoundColumns_.assign(atBound_.size(), std::vector<double>(static_cast<std::size_t>(n)));
    usedOfEntry_.assign(static_cast<std::size_t>(n), -1);
    for (int j = 0; j < m; ++j) {
        const int entry = solved_.BasicEntry(j);
        if (entry < n && !IsFrameEntry(model_.ActC[entry]) &&
            solved_.ResLevel()[j] > kRoomTolerance) {
            UsedBasic used;
            used.entry = entry;
            used.slot = j;
            used.column.resize(static_cast<std::size_t>(n));
            usedOfEntry_[entry] = static_cast<int>(used_.size());
            used_.push_back(std::move(used));
        }
    }
    canUp_.assign(static_cast<std::size_t>(n), 0);
    canDown_.assign(static_cast<std::size_t>(n), 0);
    enterCost_.assign(static_cast<std::size_t>(n), std::nullopt);
}

Position CostAnalysis::PositionOf(int slot) const {
    const double lower = solved_.ActLower()[slot];
    const double upper = solved_.ActUpper()[slot];
    const double level = solved_.ActLevel()[slot];
    if (upper <= lower) {
        return Position::Fixed;
    }
    if (level == lower) {
        return Position::AtLower;
    }
    return level == upper ? Position::AtUpper : Position::Between;
}

void CostAnalysis::TakeMoves(const std::vector<double>& row, int slot) {
    // RoomAlong > threshold in both directions at once, without dividing: a basic entry blocks
    // a direction when its gap on that side is within threshold x |element|.
    const double level = solved_.ActLevel()[slot];
    const double threshold = kRoomTolerance * Relative(level);
    bool up = std::max(0.0, solved_.ActUpper()[slot] - level) > threshold;
    bool down = std::max(0.0, level - solved_.ActLower()[slot]) > threshold;
    for (std::size_t j = 0; j < row.size() && (up || down); ++j) {
        const double a = row[j];
        const double size = std::fabs(a);
        if (size <= kElementTolerance) {
            continue;
        }
        const double reach = threshold * size;
        const double rising = a > 0 ? gapUp_[j] : gapDown_[j];
        const double falling = a > 0 ? gapDown_[j] : gapUp_[j];
        up = up && rising > reach;
        down = down && falling > reach;
    }
    canUp_[slot] = up ? 1 : 0;
    canDown_[slot] = down ? 1 : 0;
}

void CostAnalysis::Sweep() {
    solved_.ForEachTableauRow(
        [this](int slot, const std::vector<double>& row) { TakeRow(slot, row); });
}

void CostAnalysis::TakeRow(int slot, const std::vector<double>& row) {
    const Position position = PositionOf(slot);
    TakeMoves(row, slot);
    for (std::size_t k = 0; k < atBound_.size(); ++k) {
        atBoundColumns_[k][static_cast<std::size_t>(slot)] = row[atBound_[k]];
    }
    const double marginal = solved_.ActMarginal()[slot];
    for (UsedBasic& used : used_) {
        const double b = row[used.slot];
        used.column[static_cast<std::size_t>(slot)] = b;
        if (position == Position::Fixed || std::fabs(b) <= kElementTolerance) {
            continue;
        }
        if (position == Position::Between) {
            used.noRange = true;  // a free non-basic entry: any change moves the blend
            continue;
        }
        // A cost step t of the basic entry changes this marginal by t x b; the basis stays
        // optimal until it changes sign. Only a step near enough to the end so far is divided.
        const double s = position == Position::AtLower ? 1.0 : -1.0;
        const double sd = std::max(0.0, s * marginal);
        const double sb = s * b;
        const bool upper = sb < 0;
        const double end = upper ? used.up : -used.down;
        if (sd > (end + 2 * kRoomTolerance * Relative(end)) * std::fabs(sb)) {
            continue;
        }
        TakeLimit(-sd / sb, s > 0 ? canUp_[slot] != 0 : canDown_[slot] != 0, upper, used);
    }
    const int entry = solved_.NonBasicEntry(slot);
    if (entry >= solved_.Activities() || IsFrameEntry(model_.ActC[entry]) ||
        solved_.ActLevel()[slot] > kRoomTolerance) {
        return;
    }
    const double lower = solved_.ActLower()[slot];
    const double upperBound = solved_.ActUpper()[slot];
    if (upperBound <= std::max(0.0, lower)) {
        return;  // held at 0 by its own bounds: it never enters
    }
    const double cost = solved_.ActCost()[slot];
    if (position == Position::AtLower && canUp_[slot] != 0) {
        enterCost_[entry] = cost - marginal;
        return;
    }
    // Forced a hair above its lower bound: the basis a re-solve reaches prices it.
    enterCost_[entry] = EnterCostAfterPush(
        entry, position == Position::AtLower
                   ? row
                   : std::vector<double>(static_cast<std::size_t>(solved_.Restrictions()), 0.0));
}

std::optional<double> CostAnalysis::EnterCostAfterPush(int entry, std::vector<double> push) {
    const int node = walk_.Reach(std::move(push));
    if (node == DegenerateWalk::kNoBasis) {
        return std::nullopt;
    }
    const double cost = base_.Cost(entry);
    if (walk_.IsBasicIn(node, entry)) {
        return cost;
    }
    return cost - walk_.MarginalIn(node, entry);
}

int CostAnalysis::EntryOf(const std::string& key) const {
    const TFUS::DataType* record = model_.Find(key);
    const auto activities = model_.Activities();
    const auto restrictions = model_.Restrictions();
    const int n = solved_.Activities();
    if (record != nullptr) {
        // Basic flips at every change of side: a non-basic activity and a basic restriction
        // have it equal to LPRow's opposite.
        const bool nonBasic = record->Basic == record->LPRow;
        const int slot = record->Index;
        const int limit = nonBasic ? n : solved_.Restrictions();
        if (slot >= 0 && slot < limit) {
            const int entry = nonBasic ? solved_.NonBasicEntry(slot) : solved_.BasicEntry(slot);
            if ((entry < n ? activities[entry] : restrictions[entry - n]) == record) {
                return entry;
            }
        }
    }
    const auto found = std::find(activities.begin(), activities.end(), record);
    if (record != nullptr && found != activities.end()) {
        return static_cast<int>(found - activities.begin());
    }
    const auto row = std::find(restrictions.begin(), restrictions.end(), record);
    if (record == nullptr || row == restrictions.end()) {
        throw std::logic_error("the cost panel found no entry \"" + key + "\" in the model");
    }
    return n + static_cast<int>(row - restrictions.begin());
}

// ---------------------------------------------------------------- requests

BoundPrice CostAnalysis::PriceAfterPush(int entry, std::vector<double> push, bool lower,
                                        bool both) {
    const int node = walk_.Reach(std::move(push));
    if (node == DegenerateWalk::kNoBasis) {
        return {std::nullopt, 0};
    }
    if (walk_.IsBasicIn(node, entry)) {
        // Off its bound in the new basis: the bound costs nothing, for a step at least.
        return {0.0, kProbeStep * Relative(lower ? base_.Lower(entry) : base_.Upper(entry))};
    }
    const BasisReader moved(walk_.Load(node));
    return {walk_.MarginalIn(node, entry),
            moved.RoomAlong(moved.NonBasicSlot(entry), +1, lower && !both)};
}

BoundPrice CostAnalysis::PriceOfBound(int entry, bool lower, bool both) {
    const double bound = lower ? base_.Lower(entry) : base_.Upper(entry);
    if (lower && !both && base_.Upper(entry) - bound <= kRoomTolerance * Relative(bound)) {
        return {std::nullopt, 0};  // the lower bound cannot rise past the upper one
    }
    const double level = base_.Level(entry);
    const int slot = base_.NonBasicSlot(entry);
    if (slot >= 0) {
        if (level == bound) {
            const double room = base_.RoomAlong(slot, +1, lower && !both);
            if (HasRoom(room, bound)) {
                return {base_.Marginal(entry), room};
            }
            return PriceAfterPush(entry, base_.Row(slot), lower, both);
        }
        // The entry stands at its other bound: this one moves freely until it reaches it.
        return lower ? BoundPrice{0.0, std::max(0.0, level - bound)} : BoundPrice{0.0, kInfinity};
    }
    if (!lower && !both) {
        return {0.0, kInfinity};  // a looser "at most" leaves the solution as it is
    }
    const double slack = level - base_.Lower(entry);
    if (!both && HasRoom(slack, bound)) {
        return {0.0, slack};
    }
    return PriceAfterPush(entry, PushOfBasic(base_.BasicSlot(entry)), lower, both);
}

NutrientCost CostAnalysis::PriceRequest(const RequestRef& request, double factor) {
    const TFUS::DataType& record = *model_.Find(request.key);
    const int entry = EntryOf(request.key);
    const double scale = AmountScale(model_, record);
    NutrientCost cost;
    cost.code = GridCode(request.key);
    cost.name = record.Name;
    cost.lower = request.lower;
    cost.asked = (request.lower ? base_.Lower(entry) : base_.Upper(entry)) * scale;
    cost.level = base_.Level(entry) * scale;
    const BoundPrice price = PriceOfBound(entry, request.lower, MovesBothBounds(record));
    if (price.perUnit) {
        cost.costPerUnit = *price.perUnit / scale * factor;
    }
    cost.validFor = price.validFor * scale;
    cost.unitText = CostUnitText(model_, record);
    return cost;
}

// ---------------------------------------------------------------- materials

// A used material's cost range past the end its basis gives, when that end is not firm: the
// re-solve just past it takes degenerate steps (a material whose marginal has just turned enters
// against a basic entry standing at a bound; the blend stays) and the range then goes on to the
// end of the new basis. The steps are taken on B's columns of the basic entries that matter (the
// material's own and those of the entries standing at a bound), kept from the sweep, with the
// marginals: no pricing, no solve.
double CostAnalysis::WidenedEnd(const UsedBasic& used, double dir, double start) {
    const int n = solved_.Activities();
    // Basic entries followed through the steps: the material, then those standing at a bound.
    struct Tracked {
        std::vector<double> column;
        double lower = 0;
        double upper = 0;
        bool atLower = false;
        bool atUpper = false;
        bool material = false;
    };
    std::vector<Tracked> tracked;
    tracked.push_back({used.column, 0, 0, false, false, true});
    for (std::size_t k = 0; k < atBound_.size(); ++k) {
        const int j = atBound_[k];
        if (j == used.slot) {
            tracked.front().atLower = gapDown_[j] == 0;
            tracked.front().atUpper = gapUp_[j] == 0;
            continue;
        }
        tracked.push_back({atBoundColumns_[k], solved_.ResLower()[j], solved_.ResUpper()[j],
                           gapDown_[j] == 0, gapUp_[j] == 0, false});
    }
    // The non-basic slots: where each stands, and its marginal at the cost step t.
    std::vector<Position> position(static_cast<std::size_t>(n));
    std::vector<double> lower(solved_.ActLower());
    std::vector<double> upper(solved_.ActUpper());
    std::vector<double> marginal(solved_.ActMarginal());
    for (int i = 0; i < n; ++i) {
        position[i] = PositionOf(i);
    }
    auto side = [&](int i) { return position[i] == Position::AtLower ? 1.0 : -1.0; };
    auto movable = [&](int i) {
        return position[i] == Position::AtLower || position[i] == Position::AtUpper;
    };
    // The marginals move with the cost step t as t x dir x the material's column.
    double t = 0;
    auto advance = [&](double to) {
        const std::vector<double>& column = tracked.front().column;
        for (int i = 0; i < n; ++i) {
            marginal[i] += (to - t) * dir * column[i];
        }
        t = to;
    };
    // Whether the entry in slot i can move its way, as far as the followed entries at a bound
    // let it (the others stand clear of their bounds).
    auto canMove = [&](int i) {
        const double s = side(i);
        const double level = s > 0 ? lower[i] : upper[i];
        if (!(std::fabs(upper[i] - lower[i]) > kRoomTolerance * Relative(level))) {
            return false;
        }
        for (const Tracked& basic : tracked) {
            const double a = basic.column[i] * s;
            if ((a > kElementTolerance && basic.atUpper) ||
                (a < -kElementTolerance && basic.atLower)) {
                return false;
            }
        }
        return true;
    };
    double end = start;
    int widenings = 0;
    int steps = 0;
    while (widenings < kRangeWidenings && steps < solved_.Restrictions() + kRangeWidenings) {
        ++steps;
        advance(end);
        // Just past the end: the movable entry whose marginal turns fastest enters.
        int entering = -1;
        double fastest = 0;
        for (int i = 0; i < n; ++i) {
            if (!movable(i)) {
                continue;
            }
            const double s = side(i);
            const double rate = s * dir * tracked.front().column[i];
            if (s * marginal[i] <= kRoomTolerance * Relative(solved_.ActMarginal()[i]) &&
                rate < -kElementTolerance && rate < fastest) {
                fastest = rate;
                entering = i;
            }
        }
        if (entering >= 0) {
            // It moves at once unless a basic entry at a bound stops it: then the blend
            // changes here.
            const double s = side(entering);
            int leaving = -1;
            for (std::size_t k = 0; k < tracked.size() && leaving < 0; ++k) {
                const double a = tracked[k].column[entering] * s;
                if ((a > kElementTolerance && tracked[k].atUpper) ||
                    (a < -kElementTolerance && tracked[k].atLower)) {
                    leaving = static_cast<int>(k);
                }
            }
            if (leaving < 0 || tracked[leaving].material) {
                return end;
            }
            // The degenerate step: the entering entry takes the leaving one's place in the basis.
            Tracked& out = tracked[leaving];
            const double pivot = out.column[entering];
            const std::vector<double> pivotColumn = out.column;
            for (Tracked& basic : tracked) {
                if (&basic == &out) {
                    continue;
                }
                const double c = basic.column[entering];
                if (c != 0) {
                    for (int i = 0; i < n; ++i) {
                        basic.column[i] -= c * pivotColumn[i] / pivot;
                    }
                    basic.column[entering] = c / pivot;
                }
            }
            const double mu = marginal[entering];
            for (int i = 0; i < n; ++i) {
                marginal[i] -= mu * pivotColumn[i] / pivot;
                out.column[i] = -pivotColumn[i] / pivot;
            }
            out.column[entering] = 1 / pivot;
            marginal[entering] = mu / pivot;
            // The entering entry stands at the bound it came from; the leaving one at its own.
            const bool cameFromLower = s > 0;
            std::swap(lower[entering], out.lower);
            std::swap(upper[entering], out.upper);
            const bool leftAtLower = out.atLower;
            out.atLower = cameFromLower;
            out.atUpper = !cameFromLower || out.lower == out.upper;
            position[entering] = upper[entering] <= lower[entering]
                                     ? Position::Fixed
                                     : (leftAtLower ? Position::AtLower : Position::AtUpper);
            continue;
        }
        // Optimal just past the end: the range goes on to this basis's end.
        const std::vector<double>& column = tracked.front().column;
        double next = kInfinity;
        for (int i = 0; i < n; ++i) {
            if (!movable(i)) {
                if (position[i] == Position::Between && std::fabs(column[i]) > kElementTolerance) {
                    return end;
                }
                continue;
            }
            const double s = side(i);
            const double rate = s * dir * column[i];
            if (rate < -kElementTolerance) {
                next = std::min(next, t + std::max(0.0, s * marginal[i]) / -rate);
            }
        }
        if (!std::isfinite(next)) {
            return kInfinity;
        }
        bool firm = false;
        for (int i = 0; i < n && !firm; ++i) {
            if (!movable(i)) {
                continue;
            }
            const double s = side(i);
            const double rate = s * dir * column[i];
            if (rate < -kElementTolerance) {
                const double step = t + std::max(0.0, s * marginal[i]) / -rate;
                firm = std::fabs(step - next) <= kRoomTolerance * Relative(step) && canMove(i);
            }
        }
        end = next;
        ++widenings;
        steps = 0;
        if (firm) {
            return end;
        }
    }
    return end;
}

MaterialRange CostAnalysis::RangeMaterial(int entry) {
    const TFUS::DataType& record = *model_.Activities()[entry];
    const double scale = record.InputScale != 0 ? record.InputScale : 1;
    MaterialRange material;
    material.code = model_.ActC[entry];
    material.name = record.Name;
    material.amount = base_.Level(entry) * AmountScale(model_, record);
    material.cost = base_.Cost(entry) * scale;
    material.used = base_.Level(entry) > kRoomTolerance;
    const int slot = base_.NonBasicSlot(entry);
    if (!material.used) {
        const std::optional<double> enter =
            slot >= 0 ? enterCost_[entry]
                      : EnterCostAfterPush(entry, PushOfBasic(base_.BasicSlot(entry)));
        if (enter) {
            material.enterCost = *enter * scale;
        }
        return material;
    }
    double down = 0;
    double up = 0;
    if (slot >= 0) {
        // Out of the basis at a bound: fixed, it keeps its amount at any cost; at its upper
        // bound it stays there while its marginal stays at or below 0.
        down = -kInfinity;
        up = kInfinity;
        if (base_.Upper(entry) > base_.Lower(entry)) {
            const double marginal = base_.Marginal(entry);
            if (base_.Level(entry) == base_.Upper(entry)) {
                up = -std::min(0.0, marginal);
            } else {
                down = -std::max(0.0, marginal);
            }
        }
    } else {
        const UsedBasic& used = used_[static_cast<std::size_t>(usedOfEntry_[entry])];
        if (!used.noRange) {
            down = used.down;
            up = used.up;
            if (std::isfinite(down) && !used.downFirm) {
                down = -WidenedEnd(used, -1, -down);
            }
            if (std::isfinite(up) && !used.upFirm) {
                up = WidenedEnd(used, +1, up);
            }
        }
    }
    material.lowCost = (base_.Cost(entry) + down) * scale;
    material.highCost = (base_.Cost(entry) + up) * scale;
    return material;
}

SolutionCosts CostAnalysis::Costs() {
    Sweep();
    SolutionCosts costs;
    costs.gradeMode = IsGradeMode(model_);
    const double factor = BlendCostFactor(model_);
    costs.blendCost = model_.GetObjValue() * factor;
    costs.blendCostUnit = costs.gradeMode ? "per ton" : "per acre";
    for (const RequestRef& request : ListRequests(model_)) {
        costs.nutrients.push_back(PriceRequest(request, factor));
    }
    costs.materials.reserve(model_.ActC.size());
    for (std::size_t i = 0; i < model_.ActC.size(); ++i) {
        if (!IsFrameEntry(model_.ActC[i])) {
            costs.materials.push_back(RangeMaterial(static_cast<int>(i)));
        }
    }
    return costs;
}

}  // namespace

double BlendCostFactor(const TFUS& model) {
    return IsGradeMode(model) ? kPoundsPerTon : kPoundsPerAcreLevel;
}

SolutionCosts PriceSolution(const TFUS& solved) {
    if (!solved.IsSolved() || solved.ActC.empty() ||
        solved.SolverCore().Activities() != static_cast<int>(solved.ActC.size())) {
        throw std::logic_error("The cost panel needs a solved blend; the model holds none.");
    }
    return CostAnalysis(solved).Costs();
}

}  // namespace mixtal::lp

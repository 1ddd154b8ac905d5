// SPDX-License-Identifier: Apache-2.0
#include "lp/Sensitivity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "lp/QuietSolves.h"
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
// How far past a degenerate point the copy is solved, relative to the value moved (at least 1);
// tried again a thousand times closer when a bend of the cost lies nearer than that.
constexpr double kProbeStep = 1e-7;
constexpr int kProbeTries = 3;
// A used material's range is widened across degenerate bases at most this many times.
constexpr int kRangeWidenings = 8;

using DataType = TFUS::DataType;

double Relative(double value) {
    return std::max(1.0, std::isfinite(value) ? std::fabs(value) : 1.0);
}

// The cost the solver minimises: every entry's cost times its level.
double SolverObjective(const TFUS& model) {
    double total = 0;
    for (const auto& [key, record] : model.ActRes) {
        if (record.Cost != 0) {
            total += record.Cost * record.Level;
        }
    }
    return total;
}

// How far the non-basic entry in ActPtr slot `slot` can move in direction `dir` (+1 up, -1
// down) before a basic entry reaches one of its bounds, or (with `ownBound`) before the entry
// reaches its own other bound.
double RoomAlong(const TFUS& model, int slot, double dir, bool ownBound) {
    const DataType& entry = model.ActRes.at(model.ActPtr[slot]);
    double room = kInfinity;
    if (ownBound) {
        room = std::max(0.0,
                        dir > 0 ? entry.UpperBound - entry.Level : entry.Level - entry.LowerBound);
    }
    for (std::size_t j = 0; j < model.ResPtr.size(); ++j) {
        const double a = model.B(slot, static_cast<int>(j)) * dir;
        if (std::fabs(a) <= TFUS::kPivotTolerance) {
            continue;
        }
        const DataType& basic = model.ActRes.at(model.ResPtr[j]);
        const double bound = a > 0 ? basic.UpperBound : basic.LowerBound;
        double gap = a > 0 ? basic.UpperBound - basic.Level : basic.Level - basic.LowerBound;
        if (gap <= kRoomTolerance * Relative(bound)) {
            gap = 0;
        }
        room = std::min(room, gap / std::fabs(a));
    }
    return room;
}

bool HasRoom(double room, double value) {
    return room > kRoomTolerance * Relative(value);
}

// ---------------------------------------------------------------- requests

// Derivative of the cost with respect to one of an entry's bounds moving up (model units), and
// how far up it holds.
struct BoundPrice {
    std::optional<double> perUnit;
    double validFor = 0;
};

// The requests "CODE=V" hold an entry fixed by both of its bounds: they move together.
bool MovesBothBounds(const DataType& record) {
    return record.LowerPmt && record.UpperPmt && record.LowerBound == record.UpperBound;
}

void RaiseBound(DataType& record, bool lower, bool both, double step) {
    if (both || lower) {
        record.LowerBound += step;
    }
    if (both || !lower) {
        record.UpperBound += step;
    }
}

// The price read from a copy solved with the bound a little higher: a basis that holds from the
// bound itself upward, so its marginal is the cost of the next unit.
BoundPrice ProbeBoundPrice(const TFUS& solved, const std::string& key, bool lower, bool both) {
    const DataType& record = solved.ActRes.at(key);
    double step = kProbeStep * Relative(lower ? record.LowerBound : record.UpperBound);
    BoundPrice price;
    for (int attempt = 0; attempt < kProbeTries; ++attempt, step /= 1000) {
        TFUS copy(solved);
        RaiseBound(copy.ActRes.at(key), lower, both, step);
        if (!copy.Solve()) {
            return {std::nullopt, 0};
        }
        const DataType& moved = copy.ActRes.at(key);
        const int slot = NonBasicSlot(copy, key);
        if (slot < 0) {
            const double slack = (lower || both) ? moved.Level - moved.LowerBound : kInfinity;
            return {0.0, step + std::max(0.0, slack)};
        }
        price = {moved.Marginal, step + RoomAlong(copy, slot, +1, lower && !both)};
        if (RoomAlong(copy, slot, -1, false) >= step * (1 - 1e-6)) {
            return price;
        }
    }
    return price;
}

BoundPrice PriceOfBound(const TFUS& solved, const std::string& key, bool lower) {
    const DataType& record = solved.ActRes.at(key);
    const bool both = MovesBothBounds(record);
    const double bound = lower ? record.LowerBound : record.UpperBound;
    const int slot = NonBasicSlot(solved, key);
    if (slot >= 0) {
        if (record.Level == bound) {
            const double room = RoomAlong(solved, slot, +1, lower && !both);
            if (HasRoom(room, bound)) {
                return {record.Marginal, room};
            }
            return ProbeBoundPrice(solved, key, lower, both);
        }
        // The entry stands at its other bound: this one moves freely until it reaches it.
        return lower ? BoundPrice{0.0, std::max(0.0, record.Level - bound)}
                     : BoundPrice{0.0, kInfinity};
    }
    if (!lower && !both) {
        return {0.0, kInfinity};  // a looser "at most" leaves the solution as it is
    }
    const double slack = record.Level - record.LowerBound;
    if (!both && HasRoom(slack, bound)) {
        return {0.0, slack};
    }
    return ProbeBoundPrice(solved, key, lower, both);
}

std::string CostUnitText(const TFUS& model, const DataType& record) {
    if (IsGradeMode(model)) {
        return record.LPRow ? "per point per ton" : "per lb per ton";
    }
    return "per lb per acre";
}

// What an amount in model units is multiplied by to show it in the units of the request grid:
// a restriction's InputScale (percent, or pounds per acre), a material's pounds per ton of blend
// (InputScale) in grade mode and its pounds per acre per acre (levels count hundreds of pounds
// per acre, as the rate box shows).
double AmountScale(const TFUS& model, const DataType& record) {
    if (!record.LPRow && !IsGradeMode(model)) {
        return kPoundsPerAcreLevel;
    }
    return record.InputScale != 0 ? record.InputScale : 1;
}

NutrientCost PriceRequest(const TFUS& solved, const RequestRef& request, double factor) {
    const DataType& record = solved.ActRes.at(request.key);
    const double scale = AmountScale(solved, record);
    NutrientCost cost;
    cost.code = GridCode(request.key);
    cost.name = record.Name;
    cost.lower = request.lower;
    cost.asked = (request.lower ? record.LowerBound : record.UpperBound) * scale;
    cost.level = record.Level * scale;
    const BoundPrice price = PriceOfBound(solved, request.key, request.lower);
    if (price.perUnit) {
        cost.costPerUnit = *price.perUnit / scale * factor;
    }
    cost.validFor = price.validFor * scale;
    cost.unitText = CostUnitText(solved, record);
    return cost;
}

// ---------------------------------------------------------------- materials

// The cost range (as steps from the present cost, model units) over which the basis keeps the
// blend optimal, and whether each end is a true end (the blend changes past it) or only the
// end of this basis at a degenerate point.
struct LocalRange {
    double down = -kInfinity;
    double up = kInfinity;
    bool downFirm = true;
    bool upFirm = true;
};

void TakeLimit(double step, bool firm, bool upper, LocalRange& range) {
    double& end = upper ? range.up : range.down;
    bool& endFirm = upper ? range.upFirm : range.downFirm;
    const bool tighter = upper ? step < end : step > end;
    if (tighter && std::fabs(step - end) > kRoomTolerance * Relative(step)) {
        end = step;
        endFirm = firm;
    } else if (std::fabs(step - end) <= kRoomTolerance * Relative(step)) {
        endFirm = endFirm || firm;  // one of the tied entries changes the blend
    }
}

LocalRange RangeOfBasic(const TFUS& solved, int basicSlot) {
    LocalRange range;
    for (std::size_t i = 0; i < solved.ActPtr.size(); ++i) {
        const DataType& entry = solved.ActRes.at(solved.ActPtr[i]);
        const double b = solved.B(static_cast<int>(i), basicSlot);
        if (entry.UpperBound <= entry.LowerBound || std::fabs(b) <= TFUS::kPivotTolerance) {
            continue;
        }
        double s = 0;
        if (entry.Level == entry.LowerBound) {
            s = 1;
        } else if (entry.Level == entry.UpperBound) {
            s = -1;
        } else {
            return {0, 0, true, true};  // a free non-basic entry: any change moves the blend
        }
        const double sd = std::max(0.0, s * entry.Marginal);
        const double sb = s * b;
        const bool firm = HasRoom(RoomAlong(solved, static_cast<int>(i), s, true), entry.Level);
        TakeLimit(-sd / sb, firm, sb < 0, range);
    }
    return range;
}

LocalRange RangeOf(const TFUS& solved, const std::string& key) {
    const DataType& record = solved.ActRes.at(key);
    const int basic = BasicSlot(solved, key);
    if (basic >= 0) {
        return RangeOfBasic(solved, basic);
    }
    const int slot = NonBasicSlot(solved, key);
    LocalRange range;
    if (record.UpperBound <= record.LowerBound) {
        return range;  // fixed: it keeps its amount at any cost
    }
    if (record.Level == record.UpperBound) {
        range.up = -std::min(0.0, record.Marginal);
        range.upFirm = HasRoom(RoomAlong(solved, slot, -1, true), record.Level);
    } else {
        range.down = -std::max(0.0, record.Marginal);
        range.downFirm = HasRoom(RoomAlong(solved, slot, +1, true), record.Level);
    }
    return range;
}

bool SameLevels(const TFUS& a, const TFUS& b) {
    for (const std::string& key : a.ActC) {
        const double x = a.ActRes.at(key).Level;
        const double y = b.ActRes.at(key).Level;
        if (std::fabs(x - y) > 1e-9 * Relative(std::max(std::fabs(x), std::fabs(y)))) {
            return false;
        }
    }
    return true;
}

// Moves one end of a used material's range past degenerate bases: the copy is solved just past
// the end; while the blend is still a cheapest one there, the end moves on to that copy's.
double WidenEnd(const TFUS& solved, const std::string& key, double end, bool upper) {
    const DataType& record = solved.ActRes.at(key);
    const double objective = SolverObjective(solved);
    for (int widening = 0; widening < kRangeWidenings; ++widening) {
        const double step = kProbeStep * Relative(end);
        const double cost = upper ? end + step : end - step;
        TFUS copy(solved);
        copy.ActRes.at(key).Cost = cost;
        if (!copy.Solve()) {
            return end;
        }
        const double kept = objective + (cost - record.Cost) * record.Level;
        if (SolverObjective(copy) < kept - 1e-9 * Relative(kept)) {
            return end;  // past the end the blend is no longer a cheapest one
        }
        if (!SameLevels(copy, solved)) {
            return cost;  // a tie with another blend: this is where the two part
        }
        const LocalRange further = RangeOf(copy, key);
        end = cost + (upper ? further.up : further.down);
        if (!std::isfinite(end) || (upper ? further.upFirm : further.downFirm)) {
            return end;
        }
    }
    return end;
}

std::optional<double> ProbeEnterCost(const TFUS& solved, const std::string& key) {
    const DataType& record = solved.ActRes.at(key);
    double step = kProbeStep * Relative(record.UpperBound);
    std::optional<double> marginal;
    for (int attempt = 0; attempt < kProbeTries; ++attempt, step /= 1000) {
        TFUS copy(solved);
        DataType& forced = copy.ActRes.at(key);
        forced.LowerBound = std::min(forced.LowerBound + step, forced.UpperBound);
        if (!copy.Solve()) {
            return std::nullopt;
        }
        const int slot = NonBasicSlot(copy, key);
        if (slot < 0) {
            return record.Cost;
        }
        marginal = copy.ActRes.at(key).Marginal;
        if (RoomAlong(copy, slot, -1, false) >= step * (1 - 1e-6)) {
            break;
        }
    }
    return record.Cost - *marginal;
}

std::optional<double> EnterCost(const TFUS& solved, const std::string& key) {
    const DataType& record = solved.ActRes.at(key);
    if (record.UpperBound <= std::max(0.0, record.LowerBound)) {
        return std::nullopt;  // held at 0 by its own bounds
    }
    const int slot = NonBasicSlot(solved, key);
    if (slot >= 0 && record.Level == record.LowerBound &&
        HasRoom(RoomAlong(solved, slot, +1, true), record.Level)) {
        return record.Cost - record.Marginal;
    }
    return ProbeEnterCost(solved, key);
}

MaterialRange RangeMaterial(const TFUS& solved, const std::string& key) {
    const DataType& record = solved.ActRes.at(key);
    const double scale = record.InputScale != 0 ? record.InputScale : 1;
    MaterialRange material;
    material.code = key;
    material.name = record.Name;
    material.amount = record.Level * AmountScale(solved, record);
    material.cost = record.Cost * scale;
    material.used = record.Level > kRoomTolerance;
    if (!material.used) {
        if (const std::optional<double> enter = EnterCost(solved, key)) {
            material.enterCost = *enter * scale;
        }
        return material;
    }
    const LocalRange range = RangeOf(solved, key);
    double low = record.Cost + range.down;
    double high = record.Cost + range.up;
    if (std::isfinite(low) && !range.downFirm) {
        low = WidenEnd(solved, key, low, false);
    }
    if (std::isfinite(high) && !range.upFirm) {
        high = WidenEnd(solved, key, high, true);
    }
    material.lowCost = low * scale;
    material.highCost = high * scale;
    return material;
}

}  // namespace

double BlendCostFactor(const TFUS& model) {
    return IsGradeMode(model) ? kPoundsPerTon : kPoundsPerAcreLevel;
}

SolutionCosts PriceSolution(const TFUS& solved) {
    if (!solved.IsSolved() || solved.ActC.empty()) {
        throw std::logic_error("The cost panel needs a solved blend; the model holds none.");
    }
    const QuietSolves quiet;
    SolutionCosts costs;
    costs.gradeMode = IsGradeMode(solved);
    const double factor = BlendCostFactor(solved);
    costs.blendCost = solved.GetObjValue() * factor;
    costs.blendCostUnit = costs.gradeMode ? "per ton" : "per acre";
    for (const RequestRef& request : ListRequests(solved)) {
        costs.nutrients.push_back(PriceRequest(solved, request, factor));
    }
    for (const std::string& key : solved.ActC) {
        if (!IsFrameEntry(key)) {
            costs.materials.push_back(RangeMaterial(solved, key));
        }
    }
    return costs;
}

}  // namespace mixtal::lp

// SPDX-License-Identifier: Apache-2.0
#include "lp/Diagnosis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "lp/QuietSolves.h"
#include "lp/Requests.h"

namespace mixtal::lp {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// A request counts as moved when its change, in user units, is above this share of its value
// (at least of 1): far above the solver's rounding, far below anything a user types.
constexpr double kMovedShare = 1e-6;
// A row's shadow price below this is taken for none when the requests in a request's way are
// read.
constexpr double kPriceTolerance = 1e-9;
// A material below this level (model units) is rounding left by the solver, not part of a blend.
constexpr double kBlendLevelFloor = 1e-12;
// The rate box shows the product's level times 100 (pounds per acre).
constexpr double kRatePerProductUnit = 100;

// A bound the elastic program lets move: a request, or when the requests alone cannot make a
// blend, also a bound of the model that is not a request (a limit).
struct Target {
    std::string key;  // entry of the user's model
    bool lower = true;
    bool request = true;
    double bound = 0;       // the bound asked for, model units
    double scale = 1;       // InputScale: model to user units, and the weight of a change
    int sourceRow = -1;     // slot in the user's ResC when the bound is a restriction's
    int sourceColumn = -1;  // slot in the user's ActC when the bound is an activity's
    int carrier = -1;       // row of the elastic program that holds the bound
    int elastic = -1;       // column of the elastic program that carries the change
    double shift = 0;       // the change in the elastic optimum, model units
};

bool Moved(const Target& target) {
    const double asked = target.bound * target.scale;
    return target.shift * target.scale > kMovedShare * std::max(1.0, std::fabs(asked));
}

double Nearest(const Target& target) {
    return target.lower ? target.bound - target.shift : target.bound + target.shift;
}

// A bound of the user's model that holds a request back (model units).
struct HeldBound {
    std::string key;
    bool lower = true;
    double value = 0;
};

// The elastic program: the user's activities and restrictions as built, a row for each
// activity bound that may move, and a column per target whose level is the target's shortfall
// (an "at least" bound) or excess (an "at most" bound).
class ElasticProgram : public TFUS {
  public:
    ElasticProgram(const TFUS& source, std::vector<Target>& targets)
        : source_(source), targets_(targets) {
        Build();
    }

    // Stage one: the smallest weighted change of the targets.
    bool SolveSmallestChange() {
        for (Target& target : targets_) {
            Column(target).Cost = target.scale;
            Column(target).LowerBound = 0;
            Column(target).UpperBound = kInfinity;
        }
        SetOriginalCosts(false);
        if (!Solve()) {
            return false;
        }
        for (Target& target : targets_) {
            target.shift = std::max(0.0, Column(target).Level);
        }
        return true;
    }

    // The most (for an "at least" target) or least ("at most") level of the target's entry,
    // with every other target held at its change (`othersHeld`) or, when false, every other
    // request dropped and the limits held. Nothing when the materials set no bound.
    std::optional<double> Extreme(const Target& focus, bool othersHeld) {
        for (Target& target : targets_) {
            DataType& column = Column(target);
            column.Cost = 0;
            const bool free = &target == &focus || (!othersHeld && target.request);
            column.LowerBound = free ? 0 : target.shift;
            column.UpperBound = free ? kInfinity : target.shift;
        }
        SetOriginalCosts(false);
        const double sense = focus.lower ? -1.0 : 1.0;
        for (std::size_t i = 0; i < source_.ActC.size(); ++i) {
            Record(ActC[i]).Cost = sense * SourceCoefficient(focus, static_cast<int>(i));
        }
        if (!Solve()) {
            return std::nullopt;
        }
        return Level(focus);
    }

    // The requests in the way of `focus` in the last Extreme: targets whose row holds them at
    // their bound with a shadow price.
    std::vector<const Target*> Binding(const Target& focus) const {
        std::vector<const Target*> binding;
        for (const Target& target : targets_) {
            if (&target == &focus) {
                continue;
            }
            const DataType& row = Record(ResC[target.carrier]);
            const double bound = target.lower ? row.LowerBound : row.UpperBound;
            if (NonBasicSlot(*this, ResC[target.carrier]) >= 0 &&
                std::fabs(row.Marginal) > kPriceTolerance && row.Level == bound) {
                binding.push_back(&target);
            }
        }
        return binding;
    }

    // The bounds of the model that are not targets (limits of materials and rows, the
    // application rate) holding `focus` back in the last Extreme: entries of the user's model
    // standing at such a bound with a shadow price. A material's floor of 0 and the product of a
    // grade-mode blend (always one unit) are the frame of every blend, not worth a mention.
    std::vector<HeldBound> BindingLimits(bool gradeMode) const {
        std::vector<HeldBound> held;
        for (const std::vector<std::string>* order : {&source_.ResC, &source_.ActC}) {
            for (const std::string& key : *order) {
                const DataType& entry = Record(key);
                if (key == "_WT" || (key == "PRODUCT" && gradeMode) ||
                    NonBasicSlot(*this, key) < 0 || std::fabs(entry.Marginal) <= kPriceTolerance) {
                    continue;
                }
                const bool lower = entry.Level == entry.LowerBound;
                if (!lower && entry.Level != entry.UpperBound) {
                    continue;
                }
                if ((lower && !entry.LPRow && entry.LowerBound == 0) || CarriesTarget(key, lower)) {
                    continue;
                }
                held.push_back({key, lower, entry.Level});
            }
        }
        return held;
    }

    // Stage two: the cheapest blend with every target at its change.
    bool SolveNearestBlend() {
        for (Target& target : targets_) {
            DataType& column = Column(target);
            column.Cost = 0;
            column.LowerBound = target.shift;
            column.UpperBound = target.shift;
        }
        SetOriginalCosts(true);
        return Solve();
    }

    // Level of the target's entry in the last solution (model units), the change left out.
    double Level(const Target& target) const {
        double level = 0;
        for (std::size_t i = 0; i < source_.ActC.size(); ++i) {
            const double coefficient = SourceCoefficient(target, static_cast<int>(i));
            if (coefficient != 0) {
                level += coefficient * Record(ActC[i]).Level;
            }
        }
        return level;
    }

    const DataType& Activity(std::size_t slot) const { return Record(ActC[slot]); }

  private:
    void Build();
    bool CarriesTarget(const std::string& key, bool lower) const {
        return std::any_of(targets_.begin(), targets_.end(), [&](const Target& target) {
            return target.key == key && target.lower == lower && target.sourceRow >= 0 &&
                   target.carrier == target.sourceRow;
        });
    }
    DataType& Column(const Target& target) { return Record(ActC[target.elastic]); }

    // Coefficient of the user's activity in slot i in the target's own row (1 for the target's
    // own activity when the bound is an activity's).
    double SourceCoefficient(const Target& target, int i) const {
        if (target.sourceRow >= 0) {
            return source_.ModelCoefficient(i, target.sourceRow);
        }
        return i == target.sourceColumn ? 1.0 : 0.0;
    }

    void SetOriginalCosts(bool fromSource) {
        for (const std::string& key : source_.ActC) {
            Record(key).Cost = fromSource ? source_.ActRes.at(key).Cost : 0;
        }
        for (const std::string& key : source_.ResC) {
            Record(key).Cost = fromSource ? source_.ActRes.at(key).Cost : 0;
        }
    }

    const TFUS& source_;
    std::vector<Target>& targets_;
};

void ElasticProgram::Build() {
    // Each target has a row of its own to carry its bound, on which the change column acts
    // alone: a restriction's own row when its other side is open, else a copy of the row (the
    // row itself keeps the other side), and for an activity a row that holds just that
    // activity. So a change never shifts the other bound of a row, and no row carries two
    // bounds that may cross.
    const int sourceRows = static_cast<int>(source_.ResC.size());
    const int sourceColumns = static_cast<int>(source_.ActC.size());
    std::vector<const Target*> extraRows;
    for (Target& target : targets_) {
        const DataType* row = target.sourceRow >= 0 ? &source_.ActRes.at(target.key) : nullptr;
        const bool otherSideOpen = row != nullptr && (target.lower ? row->UpperBound == kInfinity
                                                                   : row->LowerBound == -kInfinity);
        if (otherSideOpen) {
            target.carrier = target.sourceRow;
        } else {
            target.carrier = sourceRows + static_cast<int>(extraRows.size());
            extraRows.push_back(&target);
        }
    }
    SetLengths(sourceColumns + static_cast<int>(targets_.size()),
               sourceRows + static_cast<int>(extraRows.size()));
    InitLP();
    for (const std::string& key : source_.ResC) {
        DataType& record = AppendEntry(true, key, key);
        record = source_.ActRes.at(key);
    }
    for (const Target* target : extraRows) {
        const DataType& origin = source_.ActRes.at(target->key);
        const std::string key = std::string(target->lower ? "_#LO" : "_#UP") + target->key;
        DataType& carrier = AppendEntry(true, key, target->key);
        carrier.Name = origin.Name;
        carrier.InputScale = origin.InputScale;
        carrier.LowerPmt = false;
        carrier.LowerBound = target->lower ? target->bound : -kInfinity;
        carrier.UpperBound = target->lower ? kInfinity : target->bound;
        if (target->sourceRow >= 0) {
            // The copy carries this side; the row itself no longer does.
            DataType& row = Record(source_.ResC[target->sourceRow]);
            (target->lower ? row.LowerBound : row.UpperBound) =
                target->lower ? -kInfinity : kInfinity;
        }
    }
    for (const std::string& key : source_.ActC) {
        DataType& record = AppendEntry(false, key, key);
        record = source_.ActRes.at(key);
    }
    for (Target& target : targets_) {
        const std::string key = std::string(target.lower ? "#LO" : "#UP") + target.key;
        DataType& column = AppendEntry(false, key, key);
        column.InputScale = 1;
        target.elastic = ActNum;
        // The activity itself may now go wherever its other bounds allow; its carrier row holds
        // the bound.
        if (target.sourceColumn >= 0) {
            DataType& activity = Record(source_.ActC[target.sourceColumn]);
            if (target.lower) {
                activity.LowerBound = std::min(activity.LowerBound, 0.0);
            } else {
                activity.UpperBound = kInfinity;
            }
        }
    }
    for (auto& [key, record] : ActRes) {
        record.Level = 0;
        record.Marginal = 0;
        record.Basic = false;
    }
    for (std::size_t i = 0; i < ActC.size(); ++i) {
        Record(ActC[i]).Index = static_cast<std::int32_t>(i);
    }
    for (std::size_t j = 0; j < ResC.size(); ++j) {
        Record(ResC[j]).Index = static_cast<std::int32_t>(j);
    }
    for (int i = 0; i < sourceColumns; ++i) {
        for (int j = 0; j < sourceRows; ++j) {
            B(i, j) = source_.ModelCoefficient(i, j);
        }
    }
    for (const Target& target : targets_) {
        if (target.carrier >= sourceRows) {
            for (int i = 0; i < sourceColumns; ++i) {
                B(i, target.carrier) = SourceCoefficient(target, i);
            }
        }
        B(target.elastic, target.carrier) = target.lower ? 1.0 : -1.0;
    }
}

// ---------------------------------------------------------------- targets

Target MakeTarget(const TFUS& model, const std::string& key, bool lower, bool request) {
    const TFUS::DataType& record = model.ActRes.at(key);
    Target target;
    target.key = key;
    target.lower = lower;
    target.request = request;
    target.bound = lower ? record.LowerBound : record.UpperBound;
    target.scale =
        record.InputScale > 0 && std::isfinite(record.InputScale) ? record.InputScale : 1;
    const std::vector<std::string>& order = record.LPRow ? model.ResC : model.ActC;
    const auto slot = std::find(order.begin(), order.end(), key) - order.begin();
    (record.LPRow ? target.sourceRow : target.sourceColumn) = static_cast<int>(slot);
    return target;
}

bool SlotKnown(const TFUS& model, const std::string& key) {
    const auto found = model.ActRes.find(key);
    if (found == model.ActRes.end()) {
        return false;
    }
    const std::vector<std::string>& order = found->second.LPRow ? model.ResC : model.ActC;
    return std::find(order.begin(), order.end(), key) != order.end();
}

bool HasTarget(const std::vector<Target>& targets, const std::string& key, bool lower) {
    return std::any_of(targets.begin(), targets.end(), [&](const Target& target) {
        return target.key == key && target.lower == lower;
    });
}

// The requests whose bound is finite: an infinite bound asks for nothing.
std::vector<Target> RequestTargets(const TFUS& model, const std::vector<RequestRef>& also) {
    std::vector<RequestRef> requests = ListRequests(model);
    requests.insert(requests.end(), also.begin(), also.end());
    std::vector<Target> targets;
    for (const RequestRef& request : requests) {
        if (!SlotKnown(model, request.key) || IsFrameEntry(request.key) ||
            HasTarget(targets, request.key, request.lower)) {
            continue;
        }
        Target target = MakeTarget(model, request.key, request.lower, true);
        if (std::isfinite(target.bound)) {
            targets.push_back(std::move(target));
        }
    }
    return targets;
}

// The requests and every other finite bound except the frame (weight row, product) and a
// material's lower bound of 0.
std::vector<Target> RequestAndLimitTargets(const TFUS& model, const std::vector<RequestRef>& also) {
    std::vector<Target> targets = RequestTargets(model, also);
    std::vector<Target> limits;
    for (const std::vector<std::string>* order : {&model.ResC, &model.ActC}) {
        for (const std::string& key : *order) {
            const TFUS::DataType& record = model.ActRes.at(key);
            if (IsFrameEntry(key)) {
                continue;
            }
            for (const bool lower : {true, false}) {
                const double bound = lower ? record.LowerBound : record.UpperBound;
                const bool naturalFloor = lower && !record.LPRow && bound == 0;
                if (std::isfinite(bound) && !naturalFloor && !HasTarget(targets, key, lower)) {
                    limits.push_back(MakeTarget(model, key, lower, false));
                }
            }
        }
    }
    targets.insert(targets.end(), limits.begin(), limits.end());
    return targets;
}

// ---------------------------------------------------------------- sentences

class Wording {
  public:
    Wording(const TFUS& model, const DiagnosisOptions& options)
        : model_(model), separator_(options.decimalSeparator) {}

    std::string Number(double userValue) const { return UserNumberText(userValue, separator_); }

    std::string Unit(const Target& target) const {
        return RequestUnitText(model_, model_.ActRes.at(target.key));
    }

    // "N 120 per acre" for an "at least" request, "P at most 40 per acre" for an "at most" one.
    std::string Asked(const Target& target) const {
        const std::string code = GridCode(target.key);
        const std::string value = Number(target.bound * target.scale) + " " + Unit(target);
        return target.lower ? code + " " + value : code + " at most " + value;
    }

    // "P at most 40": a request in another's way, at the value it holds there.
    std::string Partner(const Target& target) const {
        const double value = Moved(target) ? Nearest(target) : target.bound;
        std::string text = GridCode(target.key) + (target.lower ? " at least " : " at most ") +
                           Number(value * target.scale);
        if (!target.request) {
            text += " (a limit of the model)";
        }
        return text;
    }

    // "a rate of at most 420 per acre" for the product, "UREA at most 128 (a limit of the
    // model)" for any other entry.
    std::string Limit(const HeldBound& held) const {
        const TFUS::DataType& record = model_.ActRes.at(held.key);
        const std::string side = held.lower ? " at least " : " at most ";
        if (held.key == "PRODUCT") {
            return std::string("a rate of") + side + Number(held.value * kRatePerProductUnit) +
                   (model_.GetMetric() ? " kg per hectare" : " lbs per acre");
        }
        const double scale = record.InputScale != 0 ? record.InputScale : 1;
        return GridCode(held.key) + side + Number(held.value * scale) + " (a limit of the model)";
    }

    std::string Sentence(const RequestDiagnosis& item, const Target& target) const {
        const std::string code = GridCode(target.key);
        const std::string most = target.lower ? "the most " : "the least ";
        if (!target.request) {
            return code + (target.lower ? " at least " : " at most ") + Number(item.asked) + " " +
                   item.unitText + " is a limit of the model, not a request: it must move to " +
                   Number(item.nearest) + " " + item.unitText + " for a blend to be made";
        }
        if (item.outOfReach) {
            std::string sentence = Asked(target) + " is out of reach of the group's materials";
            if (!item.reachLimits.empty()) {
                sentence += " with " + JoinAnd(item.reachLimits);
            }
            sentence +=
                ": " + most + code + " possible is " + Number(*item.reach) + " " + item.unitText;
            // Other requests may hold it further back still.
            std::vector<std::string> others;
            for (const std::string& partner : item.partners) {
                if (std::find(item.reachLimits.begin(), item.reachLimits.end(), partner) ==
                    item.reachLimits.end()) {
                    others.push_back(partner);
                }
            }
            if (!others.empty() && Number(item.possible) != Number(*item.reach)) {
                sentence += ", and " + Number(item.possible) + " " + item.unitText + " with " +
                            JoinAnd(others);
            }
            return sentence;
        }
        const std::string with =
            item.partners.empty() ? std::string("the other requests") : JoinAnd(item.partners);
        return Asked(target) + " cannot be met with " + with + ": " + most + code +
               " possible is " + Number(item.possible) + " " + item.unitText;
    }

    static std::string JoinAnd(const std::vector<std::string>& parts) {
        std::string text;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            if (k > 0) {
                text += k + 1 == parts.size() ? " and " : ", ";
            }
            text += parts[k];
        }
        return text;
    }

    std::string ChangeSummary(const std::vector<RequestDiagnosis>& items) const {
        std::vector<std::string> changes;
        for (const RequestDiagnosis& item : items) {
            changes.push_back(item.code + " from " + Number(item.asked) + " to " +
                              Number(item.nearest) + " " + item.unitText);
        }
        return "To make a blend, change " + JoinAnd(changes) + ".";
    }

  private:
    const TFUS& model_;
    char separator_;
};

// ---------------------------------------------------------------- when nothing must move

std::vector<std::string> MaterialsWithoutCostFloor(const TFUS& model) {
    std::vector<std::string> codes;
    for (const std::string& key : model.ActC) {
        const TFUS::DataType& record = model.ActRes.at(key);
        if (!IsFrameEntry(key) && record.Cost < 0 && record.UpperBound == kInfinity) {
            codes.push_back(key);
        }
    }
    return codes;
}

// The cost falls without end: the materials that make it so, named when they are plain to see.
void ExplainCostWithoutLimit(const TFUS& model, Diagnosis& diagnosis) {
    diagnosis.status = DiagnosisStatus::CostWithoutLimit;
    const std::vector<std::string> negative = MaterialsWithoutCostFloor(model);
    if (negative.empty()) {
        diagnosis.summary = "Every request can be met, but the cost has no lower limit.";
        return;
    }
    diagnosis.summary = "Every request can be met, but the cost has no lower limit: " +
                        Wording::JoinAnd(negative) + (negative.size() == 1 ? " has" : " have") +
                        " a negative cost and no upper limit.";
}

// No request must move: the solve failed for another reason, which a fresh solve from the start
// of the model tells.
void ExplainOtherFailure(const TFUS& model, Diagnosis& diagnosis) {
    TFUS fresh(model);
    fresh.RestoreModelOrder();
    if (fresh.Solve()) {
        diagnosis.status = DiagnosisStatus::RequestsCanBeMet;
        diagnosis.summary =
            "Every request can be met together: solving again from the start of the model finds "
            "the blend.";
        return;
    }
    if (fresh.GetOutcome() == SolveOutcome::Unbounded) {
        ExplainCostWithoutLimit(model, diagnosis);
        return;
    }
    diagnosis.status = DiagnosisStatus::NotSolvable;
    diagnosis.summary = "Every request can be met, but the solver could not finish this model.";
}

void ReadNearestBlend(const TFUS& model, const ElasticProgram& program, Diagnosis& diagnosis) {
    diagnosis.nearestObjective = 0;
    for (std::size_t i = 0; i < model.ActC.size(); ++i) {
        const std::string& key = model.ActC[i];
        const TFUS::DataType& activity = program.Activity(i);
        diagnosis.nearestObjective += model.ActRes.at(key).Cost * activity.Level;
        if (IsFrameEntry(key) || !(activity.Level > kBlendLevelFloor)) {
            continue;
        }
        diagnosis.nearestBlend.push_back(
            {key, activity.Name, activity.Level, activity.Level * activity.InputScale});
    }
}

RequestDiagnosis Explain(ElasticProgram& program, const Target& target, const Wording& words,
                         const TFUS& model) {
    const TFUS::DataType& record = model.ActRes.at(target.key);
    RequestDiagnosis item;
    item.code = GridCode(target.key);
    item.name = record.Name;
    item.lower = target.lower;
    item.request = target.request;
    item.asked = target.bound * target.scale;
    item.nearest = Nearest(target) * target.scale;
    item.unitText = words.Unit(target);
    const std::optional<double> possible = program.Extreme(target, true);
    item.possible = possible ? *possible * target.scale : item.nearest;
    if (possible) {
        for (const Target* partner : program.Binding(target)) {
            item.partners.push_back(words.Partner(*partner));
        }
        for (const HeldBound& held : program.BindingLimits(IsGradeMode(model))) {
            item.partners.push_back(words.Limit(held));
        }
    }
    if (const std::optional<double> reach = program.Extreme(target, false)) {
        item.reach = *reach * target.scale;
        for (const HeldBound& held : program.BindingLimits(IsGradeMode(model))) {
            item.reachLimits.push_back(words.Limit(held));
        }
        const double margin = kMovedShare * std::max(1.0, std::fabs(item.asked));
        item.outOfReach =
            target.lower ? item.asked > *item.reach + margin : item.asked < *item.reach - margin;
    }
    item.sentence = words.Sentence(item, target);
    return item;
}

}  // namespace

std::vector<std::string> Diagnosis::Lines() const {
    std::vector<std::string> lines;
    for (const RequestDiagnosis& item : requests) {
        lines.push_back(item.sentence);
    }
    if (!summary.empty()) {
        lines.push_back(summary);
    }
    return lines;
}

const char* DiagnosisStatusWord(DiagnosisStatus status) {
    switch (status) {
        case DiagnosisStatus::RequestsConflict:
            return "requests_conflict";
        case DiagnosisStatus::LimitsConflict:
            return "limits_conflict";
        case DiagnosisStatus::RequestsCanBeMet:
            return "requests_can_be_met";
        case DiagnosisStatus::CostWithoutLimit:
            return "cost_without_limit";
        case DiagnosisStatus::NoModel:
            return "no_model";
        case DiagnosisStatus::NotSolvable:
            return "not_solvable";
    }
    return "not_solvable";
}

Diagnosis DiagnoseFailedSolve(const TFUS& model, const DiagnosisOptions& options) {
    Diagnosis diagnosis;
    if (model.GetOutcome() == SolveOutcome::NoModel || model.N < 1 || model.ActC.size() < 2 ||
        model.ResC.empty()) {
        diagnosis.status = DiagnosisStatus::NoModel;
        diagnosis.summary = "The group has no material to blend.";
        return diagnosis;
    }
    const QuietSolves quiet;
    if (model.GetOutcome() == SolveOutcome::Unbounded) {
        // The requests were met on the way: only the cost is at fault.
        ExplainCostWithoutLimit(model, diagnosis);
        return diagnosis;
    }
    std::vector<Target> targets = RequestTargets(model, options.alsoRequests);
    auto program = std::make_unique<ElasticProgram>(model, targets);
    bool limitsMoved = false;
    if (!program->SolveSmallestChange()) {
        targets = RequestAndLimitTargets(model, options.alsoRequests);
        program = std::make_unique<ElasticProgram>(model, targets);
        if (!program->SolveSmallestChange()) {
            diagnosis.status = DiagnosisStatus::NotSolvable;
            diagnosis.summary =
                "No blend can be made even with every request and limit moved: the weight row "
                "or the product's bounds do not allow one.";
            return diagnosis;
        }
        limitsMoved = true;
    }
    const Wording words(model, options);
    for (const Target& target : targets) {
        if (Moved(target)) {
            diagnosis.requests.push_back(Explain(*program, target, words, model));
        }
    }
    if (diagnosis.requests.empty()) {
        ExplainOtherFailure(model, diagnosis);
        return diagnosis;
    }
    diagnosis.status =
        limitsMoved ? DiagnosisStatus::LimitsConflict : DiagnosisStatus::RequestsConflict;
    diagnosis.summary = words.ChangeSummary(diagnosis.requests);
    if (program->SolveNearestBlend()) {
        ReadNearestBlend(model, *program, diagnosis);
    }
    return diagnosis;
}

}  // namespace mixtal::lp

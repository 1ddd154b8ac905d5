// SPDX-License-Identifier: Apache-2.0
#include "support/MpsRoundTrip.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "lp/LpErrors.h"
#include "lp/TMPS.h"

namespace mixtal::lp::testing {

namespace {

using Entry = TFUS::DataType;

// A file keeps six significant digits, five for a negative number with a three-digit exponent.
bool SameNumber(double a, double b) {
    // Equal values, equal infinities included, match at once; otherwise both must be finite and
    // differ by at most 1e-4 of the larger, e.g. 123456 and 123460 (4 ≤ 12.35).
    if (a == b) {
        return true;
    }
    return std::isfinite(a) && std::isfinite(b) &&
           std::fabs(a - b) <= 1e-4 * std::max(std::fabs(a), std::fabs(b)) + 1e-300;
}

// The row type a restriction keeps through a file: its own, unless its bounds need another
// (an equality row whose bounds differ, an upper-bound row without an upper bound).
std::string KeptRowType(const Entry& row) {
    // An "E" row with lower 2 and upper 3 is expected back as "G"; its bounds are compared
    // separately.
    if (row.Bound == "E" && row.LowerBound != row.UpperBound) {
        return "G";
    }
    if (row.Bound == "L" && !std::isfinite(row.UpperBound)) {
        return "G";
    }
    return row.Bound;
}

std::vector<std::string> Written(TMPS& model) {
    std::vector<std::string> lines;
    model.SaveMPS("ROUNDTRIP", lines);
    return lines;
}

std::optional<std::string> FirstDifferentLine(const std::vector<std::string>& a,
                                              const std::vector<std::string>& b) {
    // Lines count from 1, and a side that runs out shows as "(no line)", so a shorter or longer
    // file is reported at its first missing line.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string left = i < a.size() ? a[i] : "(no line)";
        const std::string right = i < b.size() ? b[i] : "(no line)";
        if (left != right) {
            return "line " + std::to_string(i + 1) + ": '" + left + "' became '" + right + "'";
        }
    }
    return std::nullopt;
}

// Solves in place and reports the first entry in ActRes order whose level or marginal is not
// finite.
std::optional<std::string> UnsolvedProblem(TMPS& model, const char* which) {
    model.Solve();
    for (const auto& [key, record] : model.ActRes) {
        if (!std::isfinite(record.Level) || !std::isfinite(record.Marginal)) {
            return std::string(which) + ": the solve left " + key + " without a finite level";
        }
    }
    return std::nullopt;
}

std::optional<std::string> EntryDifference(const std::string& key, const Entry& a, const Entry& b,
                                           double coefficientsDiffer) {
    auto differ = [&key](const std::string& what) { return key + ": the " + what + " changed"; };
    // Checks run in a fixed order, and only the first difference is reported.
    if (a.LPRow != b.LPRow || a.Index != b.Index) {
        return differ("kind or slot");
    }
    if (a.Name != b.Name) {
        return differ("name ('" + a.Name + "' to '" + b.Name + "')");
    }
    if (a.LowerPmt != b.LowerPmt || a.UpperPmt != b.UpperPmt) {
        return differ("request flags");
    }
    if (a.UnitNum != b.UnitNum) {
        return differ("unit number");
    }
    if (!SameNumber(a.InputScale, b.InputScale)) {
        return differ("scale");
    }
    if (!SameNumber(a.LowerBound, b.LowerBound) || !SameNumber(a.UpperBound, b.UpperBound)) {
        return differ("bounds");
    }
    // For activities only, cost and price are compared after multiplying by InputScale.
    if (!a.LPRow && (!SameNumber(a.Cost * a.InputScale, b.Cost * b.InputScale) ||
                     !SameNumber(a.Price * a.InputScale, b.Price * b.InputScale))) {
        return differ("cost or price");
    }
    // Rows are checked against the type that KeptRowType predicts, not their original type.
    if (a.LPRow && KeptRowType(a) != b.Bound) {
        return differ("row type ('" + a.Bound + "' to '" + b.Bound + "')");
    }
    if (coefficientsDiffer != 0) {
        return differ("coefficients");
    }
    return std::nullopt;
}

std::optional<std::string> ModelDifference(const TMPS& a, const TMPS& b) {
    // Slot orders must come back identical, because coefficients below are looked up by slot.
    if (a.ActC != b.ActC || a.ResC != b.ResC) {
        return std::string("the entries or their slots changed");
    }
    for (const auto& [key, entry] : a.ActRes) {
        const auto other = b.ActRes.find(key);
        if (other == b.ActRes.end()) {
            return key + " is gone";
        }
        // Counts the rows whose coefficient in this activity's column differs; rows get no
        // coefficient check of their own.
        int differing = 0;
        if (!entry.LPRow) {
            for (int j = 0; j < static_cast<int>(a.ResC.size()); ++j) {
                differing += SameNumber(a.ModelCoefficient(entry.Index, j),
                                        b.ModelCoefficient(entry.Index, j))
                                 ? 0
                                 : 1;
            }
        }
        if (auto difference = EntryDifference(key, entry, other->second, differing)) {
            return difference;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Difference(TMPS& first) {
    const std::vector<std::string> written = Written(first);
    // A copy is solved so that first stays as it was read, for the comparison with the model read
    // back.
    TMPS solved = first;
    if (auto problem = UnsolvedProblem(solved, "the file's model")) {
        return problem;
    }
    // Solving must not change the file: the lines written from the solved copy must match those
    // written before it.
    if (auto changed = FirstDifferentLine(written, Written(solved))) {
        return "the file written after the solve differs: " + *changed;
    }
    TMPS again;
    try {
        // A read error on the model's own written file is a difference here, unlike in
        // CheckRoundTrip.
        again.ReadMPS("", written);
    } catch (const MpsReadError& error) {
        return std::string("the written file does not read: ") + error.what();
    }
    if (auto difference = ModelDifference(first, again)) {
        return "read back: " + *difference;
    }
    // Writing the read-back model must give the same lines, so the file stays unchanged through a
    // read and a write.
    if (auto changed = FirstDifferentLine(written, Written(again))) {
        return "written again: " + *changed;
    }
    return UnsolvedProblem(again, "the model read back");
}

}  // namespace

RoundTripOutcome CheckRoundTrip(const std::vector<std::string>& lines) {
    RoundTripOutcome outcome;
    TMPS first;
    try {
        first.ReadMPS("", lines);
    } catch (const MpsReadError&) {
        return outcome;
    }
    outcome.read = true;
    try {
        outcome.difference = Difference(first);
    } catch (const std::exception& error) {
        outcome.difference = std::string("an error on the way: ") + error.what();
    }
    return outcome;
}

}  // namespace mixtal::lp::testing

// SPDX-License-Identifier: Apache-2.0
#include "lp/TMPS.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "lp/LpErrors.h"
#include "lp/MpsColumns.h"
#include "lp/NumberText.h"
#include "lp/TextFile.h"

namespace mixtal::lp {

namespace {

// Stands for a missing upper bound. DefaultRowBounds returns it, and the writer leaves out any
// bound that is not finite.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Written above the COLUMNS, RHS, RANGES and scale lines. After the leading "*", its digits mark
// each column position, so the fixed fields can be checked by eye.
const char* const kRuler = "*234567890123456789012345678901234567890123456789012345678901";

// ------------------------------------------------------------------ line pieces
// Each piece is exactly as wide as the distance to the next field, so that a line made of
// pieces puts every field into its columns.

using C = MpsColumns;
// MpsColumns counts columns from 1, so the blanks before the first code are one fewer than that
// code's first column.
constexpr std::size_t kPrefixWidth = C::kCode.first - 1;
// NameField pads to this width, the distance from one code field to the next rather than the code
// field's own width, so whatever follows starts in its column.
constexpr std::size_t kCodeWidth = C::kCode1.first - C::kCode.first;
constexpr std::size_t kNumberWidth = C::kCode2.first - C::kValue1.first;
// These checks tie the pieces to the layout. A data line is prefix, code, code, number, then code
// and number. A scale line is prefix, code, two flags, scale number, blank, unit, blank, name. If
// MpsColumns changes so they no longer meet, the build stops.
static_assert(kPrefixWidth + 2 * kCodeWidth + 1 == C::kValue1.first);
static_assert(C::kValue2.first - C::kCode2.first == kCodeWidth);
static_assert(C::kValue1.Width() == C::kValue2.Width() && C::kValue1.Width() == C::kScale.Width());
static_assert(C::kLowerFlag.first == kPrefixWidth + kCodeWidth + 1);
static_assert(C::kUpperFlag.first == C::kLowerFlag.last + 1 &&
              C::kScale.first == C::kUpperFlag.last + 1);
static_assert(C::kUnit.first == C::kScale.first + kNumberWidth + 1 &&
              C::kName.first == C::kUnit.last + 2);

// The blanks before the first code, with a row or bound type in its columns.
std::string Prefix(std::string_view type = {}) {
    // A type longer than the type field is cut to the field's width.
    std::string prefix(kPrefixWidth, ' ');
    prefix.replace(C::kType.first - 1, std::min(type.size(), C::kType.Width()), type);
    return prefix;
}

std::string NameField(const std::string& text) {
    // Trimmed, upper-cased and cut to the code field, so a longer code loses its tail.
    return PadRight(Cut(UpperCase(Trim(text)), C::kCode.Width()), kCodeWidth);
}

std::string NumberField(double value) {
    // Cut to the value field, right-aligned within it, then padded to where the next code starts.
    return PadRight(PadLeft(Cut(FixedSix(value), C::kValue1.Width()), C::kValue1.Width()),
                    kNumberWidth);
}

std::string Flag(bool value) {
    return PadRight(value ? "T" : "F", C::kLowerFlag.Width());
}

std::string UnitText(std::int32_t unit) {
    std::string text = std::to_string(unit);
    // At least two digits: 7 becomes "07", while 12 and 123 stay as they are.
    while (text.size() < 2) {
        text.insert(text.begin(), '0');
    }
    return text;
}

// The code a restriction is written under: its stored code without a leading "_" (a code with
// "_" further in keeps it, so that it reads back under the same key).
std::string RestrictionCode(const TFUS::DataType& record) {
    const std::string& code = record.Code;
    // "_WT" is written as "WT" and "A_B" stays as it is. "_" alone is kept whole because of the
    // size test.
    return code.size() > 1 && code[0] == '_' ? code.substr(1) : code;
}

// The bounds a restriction reads back with when the file says nothing of them.
std::pair<double, double> DefaultRowBounds(const std::string& key) {
    // The lower bound is 0 for every row. The upper bound is 0 only for the key "_WT" and infinity
    // otherwise. The writer compares against these to leave out bounds the reader would set
    // anyway.
    return {0.0, key == "_WT" ? 0.0 : kInfinity};
}

// The row type a restriction is written with: its own letter when that can carry its bounds
// through RHS and RANGES, else the one that can.
std::string WrittenRowType(const TFUS::DataType& record) {
    std::string type = record.Bound;
    if (type != "G" && type != "L" && type != "E") {
        type = "G";
    }
    const double lower = record.LowerBound;
    const double upper = record.UpperBound;
    // E stays E only with equal finite bounds. Lower 2, upper 8 becomes G; a lower bound that is
    // not finite becomes L.
    if (type == "E" && !(lower == upper && std::isfinite(lower))) {
        type = std::isfinite(lower) ? "G" : "L";
    }
    if (type == "L" && !std::isfinite(upper)) {
        type = "G";
    }
    // (-inf, 10) becomes L. With neither bound finite the row stays G and gets no RHS or RANGES
    // entry.
    if (type == "G" && !std::isfinite(lower) && std::isfinite(upper)) {
        type = "L";
    }
    return type;
}

}  // namespace

// ------------------------------------------------------------------ writer

void TMPS::WriteColumn(int actSlot, std::vector<std::string>& out) const {
    const DataType& activity = Record(ActC[actSlot]);
    std::vector<std::pair<std::string, double>> entries;
    for (int j = 0; j < static_cast<int>(ResC.size()); ++j) {
        // Zero coefficients are left out of the file.
        const double value = ModelCoefficient(actSlot, j);
        if (value != 0) {
            entries.emplace_back(RestrictionCode(Record(ResC[j])), value);
        }
    }
    // COST and PRICE are always written, even when zero, each multiplied by the activity's
    // InputScale.
    entries.emplace_back("COST", activity.Cost * activity.InputScale);
    entries.emplace_back("PRICE", activity.Price * activity.InputScale);
    const std::string prefix = Prefix() + NameField(activity.Code);
    // Two entries go on each line. Three nonzero coefficients plus COST and PRICE make five
    // entries, so three lines, the last holding PRICE alone.
    for (std::size_t k = 0; k < entries.size(); k += 2) {
        std::string line = prefix + NameField(entries[k].first) + NumberField(entries[k].second);
        if (k + 1 < entries.size()) {
            line += NameField(entries[k + 1].first) + NumberField(entries[k + 1].second);
        } else {
            line.erase(line.size() - 3);  // the line ends after the price field
        }
        out.push_back(line);
    }
}

void TMPS::SaveMPS(const std::string& gName, std::vector<std::string>& OutPutMemo) {
    std::vector<std::string>& out = OutPutMemo;
    out.push_back(PadRight("NAME", 14) + gName);

    out.push_back("ROWS");
    std::vector<std::string> rowTypes;
    for (const std::string& key : ResC) {
        DataType& row = Record(key);
        // An empty row type is stored back into the record as G, so saving changes the model.
        if (row.Bound.empty()) {
            row.Bound = "G";
        }
        // rowTypes follows ResC order, and the RHS loop below indexes it with the same j.
        rowTypes.push_back(WrittenRowType(row));
        out.push_back(Prefix(rowTypes.back()) + RestrictionCode(row));
    }
    out.push_back(" N  COST");
    out.push_back(" N  PRICE");

    out.push_back("COLUMNS");
    out.push_back(kRuler);
    for (int i = 0; i < static_cast<int>(ActC.size()); ++i) {
        WriteColumn(i, out);
    }

    // RHS and RANGES carry every bound that differs from what the reader starts a row with.
    std::vector<std::string> rhs;
    std::vector<std::string> ranges;
    bool anyRowBound = false;
    for (std::size_t j = 0; j < ResC.size(); ++j) {
        const DataType& row = Record(ResC[j]);
        const auto [defaultLower, defaultUpper] = DefaultRowBounds(ResC[j]);
        const double lower = row.LowerBound;
        const double upper = row.UpperBound;
        // Any lower bound other than 0, or any finite upper bound, opens the RHS section even when
        // every value equals its default and the section stays empty. A "_WT" row with upper 0 is
        // such a case.
        anyRowBound = anyRowBound || lower != 0 || upper < kInfinity;
        const std::string rowPrefix =
            Prefix() + NameField("RHS1") + NameField(RestrictionCode(row));
        const std::string rangePrefix =
            Prefix() + NameField("RANGE1") + NameField(RestrictionCode(row));
        const std::string& type = rowTypes[j];
        // The RHS is the lower bound, written when either bound differs from the defaults: (5, 5)
        // writes 5, while "_WT" at (0, 0) writes nothing.
        if (type == "E") {
            if (lower != defaultLower || upper != defaultUpper) {
                rhs.push_back(rowPrefix + NumberField(lower));
            }
        } else if (type == "G") {
            if (std::isfinite(lower) && lower != defaultLower) {
                rhs.push_back(rowPrefix + NumberField(lower));
            }
            if (std::isfinite(upper) && upper != defaultUpper) {
                ranges.push_back(rangePrefix +
                                 NumberField(upper - (std::isfinite(lower) ? lower : 0)));
            }
        } else if (type == "L") {
            if (std::isfinite(upper) && upper != defaultUpper) {
                rhs.push_back(rowPrefix + NumberField(upper));
            }
            if (std::isfinite(lower) && lower != defaultLower) {
                ranges.push_back(rangePrefix + NumberField(lower - upper));
            }
        }
    }
    if (anyRowBound || !rhs.empty()) {
        out.push_back(kRuler);
        out.push_back("RHS");
        out.insert(out.end(), rhs.begin(), rhs.end());
    }
    if (!ranges.empty()) {
        out.push_back(kRuler);
        out.push_back("RANGES");
        out.insert(out.end(), ranges.begin(), ranges.end());
    }

    // Lower bounds of 0 and bounds that are not finite are left out. A finite upper bound is
    // written even when it is 0.
    std::vector<std::string> bounds;
    for (const std::string& key : ActC) {
        const DataType& activity = Record(key);
        const std::string fields = NameField("BND1") + NameField(activity.Code);
        if (std::isfinite(activity.LowerBound) && activity.LowerBound != 0) {
            bounds.push_back(Prefix("LO") + fields + NumberField(activity.LowerBound));
        }
        if (std::isfinite(activity.UpperBound)) {
            bounds.push_back(Prefix("UP") + fields + NumberField(activity.UpperBound));
        }
    }
    if (!bounds.empty()) {
        out.push_back("BOUNDS");
        out.insert(out.end(), bounds.begin(), bounds.end());
    }
    out.push_back("ENDATA");

    // One line per restriction or activity, holding the code, the LowerPmt and UpperPmt flags as T
    // or F, InputScale, the unit of at least two digits and the name.
    auto scaleLine = [](const DataType& record, const std::string& code) {
        return Prefix() + NameField(code) + Flag(record.LowerPmt) + Flag(record.UpperPmt) +
               NumberField(record.InputScale) + " " + UnitText(record.UnitNum) + " " + record.Name;
    };
    out.push_back("ROWSCALE");
    out.push_back(kRuler);
    for (const std::string& key : ResC) {
        const DataType& row = Record(key);
        // Restrictions appear under their written code, as in ROWS and COLUMNS, so each scale line
        // matches its row.
        out.push_back(scaleLine(row, RestrictionCode(row)));
    }
    out.push_back("COLSCALE");
    out.push_back(kRuler);
    for (const std::string& key : ActC) {
        const DataType& activity = Record(key);
        out.push_back(scaleLine(activity, activity.Code));
    }
    out.push_back("ENDSCALE");
}

void TMPS::SaveMPSFile(const std::filesystem::path& file, const std::string& gName) {
    std::vector<std::string> lines;
    // All lines are built before the file is touched, so a throw while building leaves the file as
    // it was.
    SaveMPS(gName, lines);
    WriteTextLines(file, lines);
}

}  // namespace mixtal::lp

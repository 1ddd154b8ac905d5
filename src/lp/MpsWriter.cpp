// SPDX-License-Identifier: Apache-2.0
// Writing a model file: the model as built, in the fixed columns of the format, and only when
// the file will read back as the same model.

#include "lp/TMPS.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "lp/LpErrors.h"
#include "lp/MpsColumns.h"
#include "lp/NumberText.h"
#include "lp/TextFile.h"

namespace mixtal::lp {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
const char* const kRuler = "*234567890123456789012345678901234567890123456789012345678901";

// ------------------------------------------------------------------ line pieces
// Each piece is exactly as wide as the distance to the next field, so that a line made of
// pieces puts every field into its columns.

using C = MpsColumns;
constexpr std::size_t kPrefixWidth = C::kCode.first - 1;
constexpr std::size_t kCodeWidth = C::kCode1.first - C::kCode.first;
constexpr std::size_t kNumberWidth = C::kCode2.first - C::kValue1.first;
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
    std::string prefix(kPrefixWidth, ' ');
    prefix.replace(C::kType.first - 1, std::min(type.size(), C::kType.Width()), type);
    return prefix;
}

std::string NameField(const std::string& text) {
    return PadRight(Cut(UpperCase(Trim(text)), C::kCode.Width()), kCodeWidth);
}

std::string Flag(bool value) {
    return PadRight(value ? "T" : "F", C::kLowerFlag.Width());
}

constexpr std::size_t kNameLineWidth = 14;  // "NAME" and blanks before the group name
constexpr int kLargestUnit = 99;            // the unit field is two columns wide
constexpr int kSmallestUnit = -9;

std::string UnitText(std::int32_t unit) {
    std::string text = std::to_string(unit);
    while (text.size() < C::kUnit.Width()) {
        text.insert(text.begin(), '0');
    }
    return text;
}

// The bounds a restriction reads back with when the file says nothing of them.
std::pair<double, double> DefaultRowBounds(const std::string& key) {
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
    if (type == "E" && lower != upper) {
        type = "G";
    }
    if (type == "L" && !std::isfinite(upper)) {
        type = "G";
    }
    return type;
}

// What keeps a text from standing in a model file as it is: a character the reader refuses or
// a byte that would make the whole file read as Windows-1252.
std::optional<std::string> TextProblem(std::string_view text) {
    if (!IsValidUtf8(text)) {
        return "is not valid UTF-8 text";
    }
    if (const std::size_t at = FirstControlCharacter(text, false); at != std::string_view::npos) {
        return text[at] == '\t' ? "holds a tab" : "holds a control character";
    }
    return std::nullopt;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

}  // namespace

// ------------------------------------------------------------------ writer state

class TMPS::Writer {
  public:
    explicit Writer(const TMPS& model) : model_(model) {}

    // The whole file, or MpsWriteError before a line is given out.
    std::vector<std::string> Write(const std::string& gName) {
        CheckSize();
        CheckText("the group name", "", gName);
        CheckCodes();
        out_.push_back(PadRight("NAME", kNameLineWidth) + gName);
        WriteRows();
        WriteColumns();
        WriteRhsAndRanges();
        WriteBounds();
        out_.push_back("ENDATA");
        WriteScales();
        return std::move(out_);
    }

  private:
    [[noreturn]] static void Refuse(const DataType& entry, const std::string& reason) {
        const std::string key = entry.LPRow ? "_" + RestrictionCode(entry) : entry.Code;
        throw MpsWriteError(key, (entry.LPRow ? "restriction " : "activity ") +
                                     Quoted(entry.LPRow ? RestrictionCode(entry) : entry.Code) +
                                     ": " + reason);
    }

    // The code a restriction is written under: its code without the "_" that marks it.
    static std::string RestrictionCode(const DataType& record) {
        const std::string& code = record.Code;
        return code.size() > 1 && code[0] == '_' ? code.substr(1) : code;
    }

    // The code an entry is written under, as the reader gives it back.
    static std::string WrittenCode(const DataType& entry) {
        return UpperCase(Trim(entry.LPRow ? RestrictionCode(entry) : entry.Code));
    }

    void CheckSize() const {
        if (model_.ActC.size() > kMaxActivities || model_.ResC.size() > kMaxRestrictions) {
            throw MpsWriteError("", ModelSizeProblem(model_.ActC.size(), model_.ResC.size()));
        }
    }

    static void CheckText(const std::string& what, const std::string& key, std::string_view text) {
        if (const auto problem = TextProblem(text)) {
            throw MpsWriteError(key, what + " " + *problem);
        }
    }

    // Every code fits its columns, holds nothing the reader refuses and reads back as one entry.
    void CheckCodes() const {
        std::unordered_map<std::string, const DataType*> writtenAs;
        for (const auto* order : {&model_.ResC, &model_.ActC}) {
            for (const std::string& key : *order) {
                const DataType& entry = model_.Record(key);
                const std::string code = WrittenCode(entry);
                if (code.empty()) {
                    Refuse(entry, "the code is empty");
                }
                if (const auto problem = TextProblem(code)) {
                    Refuse(entry, "the code " + *problem);
                }
                if (const auto problem = TextProblem(entry.Name)) {
                    Refuse(entry, "the name " + *problem);
                }
                if (code.find('_') != std::string::npos) {
                    Refuse(entry, "'_' cannot stand in a code (it marks restriction keys)");
                }
                if (code.size() > C::kCode.Width()) {
                    Refuse(entry, "the code takes " + std::to_string(code.size()) +
                                      " bytes, more than the " + std::to_string(C::kCode.Width()) +
                                      " a model file holds (accented letters take two)");
                }
                if (entry.LPRow && (code == "COST" || code == "PRICE")) {
                    Refuse(entry, "COST and PRICE are the objective rows of a model file");
                }
                const std::string readBack = (entry.LPRow ? "_" : "") + code;
                if (const auto [other, added] = writtenAs.emplace(readBack, &entry); !added) {
                    Refuse(entry, "it would read back as the same entry as " +
                                      Quoted(entry.LPRow ? RestrictionCode(*other->second)
                                                         : other->second->Code));
                }
                if (entry.UnitNum < kSmallestUnit || entry.UnitNum > kLargestUnit) {
                    Refuse(entry, "the unit number " + std::to_string(entry.UnitNum) +
                                      " does not fit the two columns a model file gives it");
                }
                if (!std::isfinite(entry.InputScale) || entry.InputScale == 0) {
                    Refuse(entry, "the scale " + ShortestText(entry.InputScale) +
                                      " cannot be written (a scale is a number other than 0)");
                }
                CheckBounds(entry);
            }
        }
    }

    // Lower bounds are numbers; upper bounds numbers or +infinity.
    static void CheckBounds(const DataType& entry) {
        if (!std::isfinite(entry.LowerBound)) {
            Refuse(entry, "a lower bound of " + ShortestText(entry.LowerBound) +
                              " cannot be written to a model file (0 is none for a material "
                              "or a nutrient)");
        }
        if (std::isnan(entry.UpperBound) || entry.UpperBound == -kInfinity) {
            Refuse(entry, "an upper bound of " + ShortestText(entry.UpperBound) +
                              " cannot be written to a model file");
        }
    }

    // The number field of a value of the entry; a value beyond the largest number is refused.
    static std::string Number(const DataType& entry, const char* what, double value) {
        if (!std::isfinite(value)) {
            Refuse(entry,
                   "the " + std::string(what) + " is beyond the largest number a model file holds");
        }
        return PadRight(PadLeft(FixedSixInWidth(value, C::kValue1.Width()), C::kValue1.Width()),
                        kNumberWidth);
    }

    void WriteRows() {
        out_.push_back("ROWS");
        for (const std::string& key : model_.ResC) {
            const DataType& row = model_.Record(key);
            rowTypes_.push_back(WrittenRowType(row));
            out_.push_back(Prefix(rowTypes_.back()) + WrittenCode(row));
        }
        out_.push_back(Prefix("N") + "COST");
        out_.push_back(Prefix("N") + "PRICE");
    }

    void WriteColumns() {
        out_.push_back("COLUMNS");
        out_.push_back(kRuler);
        for (int i = 0; i < static_cast<int>(model_.ActC.size()); ++i) {
            WriteColumn(i);
        }
    }

    // One activity: its non-zero coefficients two to a line, then COST and PRICE in user units.
    void WriteColumn(int actSlot) {
        const DataType& activity = model_.Record(model_.ActC[actSlot]);
        std::vector<std::string> fields;
        for (int j = 0; j < static_cast<int>(model_.ResC.size()); ++j) {
            const double value = model_.ModelCoefficient(actSlot, j);
            if (value != 0) {
                const DataType& row = model_.Record(model_.ResC[j]);
                fields.push_back(NameField(WrittenCode(row)) +
                                 Number(activity, "coefficient", value));
            }
        }
        fields.push_back(NameField("COST") + Number(activity, "cost at its scale",
                                                    activity.Cost * activity.InputScale));
        fields.push_back(NameField("PRICE") + Number(activity, "price at its scale",
                                                     activity.Price * activity.InputScale));
        const std::string prefix = Prefix() + NameField(WrittenCode(activity));
        for (std::size_t k = 0; k < fields.size(); k += 2) {
            if (k + 1 < fields.size()) {
                out_.push_back(prefix + fields[k] + fields[k + 1]);
            } else {
                // The line ends after the price field.
                out_.push_back(prefix + fields[k].substr(0, fields[k].size() - 3));
            }
        }
    }

    // RHS and RANGES carry every bound that differs from what the reader starts a row with.
    void WriteRhsAndRanges() {
        std::vector<std::string> rhs;
        std::vector<std::string> ranges;
        bool anyRowBound = false;
        for (std::size_t j = 0; j < model_.ResC.size(); ++j) {
            const DataType& row = model_.Record(model_.ResC[j]);
            const auto [defaultLower, defaultUpper] = DefaultRowBounds(model_.ResC[j]);
            const double lower = row.LowerBound;
            const double upper = row.UpperBound;
            anyRowBound = anyRowBound || lower != 0 || upper < kInfinity;
            const std::string code = NameField(WrittenCode(row));
            const std::string rhsFields = Prefix() + NameField("RHS1") + code;
            const std::string rangeFields = Prefix() + NameField("RANGE1") + code;
            const std::string& type = rowTypes_[j];
            if (type == "E") {
                if (lower != defaultLower || upper != defaultUpper) {
                    rhs.push_back(rhsFields + Number(row, "bound", lower));
                }
            } else if (type == "G") {
                if (lower != defaultLower) {
                    rhs.push_back(rhsFields + Number(row, "lower bound", lower));
                }
                if (upper != defaultUpper && std::isfinite(upper)) {
                    ranges.push_back(rangeFields + Number(row, "range", upper - lower));
                }
            } else if (type == "L") {
                if (upper != defaultUpper) {
                    rhs.push_back(rhsFields + Number(row, "upper bound", upper));
                }
                if (lower != defaultLower) {
                    ranges.push_back(rangeFields + Number(row, "range", lower - upper));
                }
            }
        }
        if (anyRowBound || !rhs.empty()) {
            out_.push_back(kRuler);
            out_.push_back("RHS");
            out_.insert(out_.end(), rhs.begin(), rhs.end());
        }
        if (!ranges.empty()) {
            out_.push_back(kRuler);
            out_.push_back("RANGES");
            out_.insert(out_.end(), ranges.begin(), ranges.end());
        }
    }

    void WriteBounds() {
        std::vector<std::string> bounds;
        for (const std::string& key : model_.ActC) {
            const DataType& activity = model_.Record(key);
            const std::string fields = NameField("BND1") + NameField(WrittenCode(activity));
            if (activity.LowerBound != 0) {
                bounds.push_back(Prefix("LO") + fields +
                                 Number(activity, "lower bound", activity.LowerBound));
            }
            if (std::isfinite(activity.UpperBound)) {
                bounds.push_back(Prefix("UP") + fields +
                                 Number(activity, "upper bound", activity.UpperBound));
            }
        }
        if (!bounds.empty()) {
            out_.push_back("BOUNDS");
            out_.insert(out_.end(), bounds.begin(), bounds.end());
        }
    }

    void WriteScales() {
        out_.push_back("ROWSCALE");
        out_.push_back(kRuler);
        for (const std::string& key : model_.ResC) {
            out_.push_back(ScaleLine(model_.Record(key)));
        }
        out_.push_back("COLSCALE");
        out_.push_back(kRuler);
        for (const std::string& key : model_.ActC) {
            out_.push_back(ScaleLine(model_.Record(key)));
        }
        out_.push_back("ENDSCALE");
    }

    static std::string ScaleLine(const DataType& entry) {
        return Prefix() + NameField(WrittenCode(entry)) + Flag(entry.LowerPmt) +
               Flag(entry.UpperPmt) + Number(entry, "scale", entry.InputScale) + " " +
               UnitText(entry.UnitNum) + " " + entry.Name;
    }

    const TMPS& model_;
    std::vector<std::string> out_;
    std::vector<std::string> rowTypes_;  // by restriction slot
};

// ------------------------------------------------------------------ entry points

void TMPS::SaveMPS(const std::string& gName, std::vector<std::string>& OutPutMemo) {
    std::vector<std::string> lines = Writer(*this).Write(gName);
    // A restriction without a row type is written, and from now on kept, as "G".
    for (const std::string& key : ResC) {
        DataType& row = Record(key);
        if (row.Bound.empty()) {
            row.Bound = "G";
        }
    }
    OutPutMemo.insert(OutPutMemo.end(), std::make_move_iterator(lines.begin()),
                      std::make_move_iterator(lines.end()));
}

void TMPS::SaveMPSFile(const std::filesystem::path& file, const std::string& gName) {
    std::vector<std::string> lines;
    SaveMPS(gName, lines);
    WriteTextLines(file, lines);
}

}  // namespace mixtal::lp

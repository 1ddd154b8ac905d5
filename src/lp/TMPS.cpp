#include "TMPS.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

#include "LpErrors.h"
#include "NumberText.h"
#include "TextFile.h"

namespace mixtal::lp {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
const char* const kRuler = "*234567890123456789012345678901234567890123456789012345678901";

// ------------------------------------------------------------------ sections

enum Section { kName, kRows, kColumns, kRhs, kRanges, kBounds, kEndata, kRowScale, kColScale, kEndScale, kCount };

constexpr std::array<const char*, kCount> kKeywords = {"NAME",   "ROWS",     "COLUMNS",  "RHS",     "RANGES",
                                                       "BOUNDS", "ENDATA",   "ROWSCALE", "COLSCALE", "ENDSCALE"};

constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

struct Range {
    std::size_t first = 0;  // first data line (0-based)
    std::size_t end = 0;    // one past the last
    bool present = false;
};

// Where each section's header stands and which lines are its data.
class SectionMap {
public:
    explicit SectionMap(const std::vector<std::string>& lines) {
        headers_.fill(kAbsent);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string text = Trim(lines[i]);
            for (int s = 0; s < kCount; ++s) {
                if (headers_[s] == kAbsent && text == kKeywords[s] && lines[i].rfind(kKeywords[s], 0) == 0) {
                    headers_[s] = i;
                }
            }
        }
        Check(lines);
    }

    Range Data(Section section) const {
        Range range;
        if (headers_[section] == kAbsent) {
            return range;
        }
        range.present = true;
        range.first = headers_[section] + 1;
        range.end = headers_[Closer(section)];
        return range;
    }

private:
    static std::vector<Section> Closers(Section section) {
        switch (section) {
            case kRows: return {kColumns};
            case kColumns: return {kRhs, kRanges, kBounds, kEndata};
            case kRhs: return {kRanges, kBounds, kEndata};
            case kRanges: return {kBounds, kEndata};
            case kBounds: return {kEndata};
            case kRowScale: return {kColScale};
            case kColScale: return {kEndScale};
            default: return {};
        }
    }

    Section Closer(Section section) const {
        for (Section closer : Closers(section)) {
            if (headers_[closer] != kAbsent) {
                return closer;
            }
        }
        return kCount;
    }

    void Check(const std::vector<std::string>& lines) const {
        if (headers_[kRows] == kAbsent) {
            throw MpsReadError(0, "", "not a model file: there is no ROWS section");
        }
        if (headers_[kColumns] == kAbsent) {
            throw MpsReadError(0, "", "not a model file: there is no COLUMNS section");
        }
        // The sections must stand in the order the writer writes them.
        std::size_t previous = 0;
        int previousSection = -1;
        for (int s = 0; s < kCount; ++s) {
            if (headers_[s] == kAbsent) {
                continue;
            }
            if (previousSection >= 0 && headers_[s] < previous) {
                throw MpsReadError(headers_[s] + 1, lines[headers_[s]],
                                   std::string("section ") + kKeywords[s] + " stands before section " +
                                       kKeywords[previousSection]);
            }
            previous = headers_[s];
            previousSection = s;
        }
        for (Section s : {kRows, kColumns, kRhs, kRanges, kBounds, kRowScale, kColScale}) {
            if (headers_[s] != kAbsent && Closer(s) == kCount) {
                std::string expected;
                for (Section closer : Closers(s)) {
                    expected += (expected.empty() ? "" : " or ") + std::string(kKeywords[closer]);
                }
                throw MpsReadError(headers_[s] + 1, lines[headers_[s]],
                                   std::string("section ") + kKeywords[s] + " has no end (" + expected +
                                       " is missing): the file is cut short");
            }
        }
    }

    std::array<std::size_t, kCount> headers_{};
};

// ------------------------------------------------------------------ fields

// Text in the columns first..last (1-based, inclusive), blanks at both ends removed.
std::string Field(const std::string& line, std::size_t first, std::size_t last) {
    if (line.size() < first) {
        return std::string();
    }
    return Trim(std::string_view(line).substr(first - 1, last - first + 1));
}

// A name field: like Field, but never ending inside a UTF-8 character.
std::string NameText(const std::string& line, std::size_t first, std::size_t last) {
    if (line.size() < first) {
        return std::string();
    }
    std::size_t length = std::min(last - first + 1, line.size() - (first - 1));
    std::string_view text = std::string_view(line).substr(first - 1, length);
    if (first - 1 + length < line.size()) {
        while (!text.empty() && (static_cast<unsigned char>(line[first - 1 + text.size()]) & 0xC0) == 0x80) {
            text.remove_suffix(1);
        }
    }
    return Trim(text);
}

bool IsDataLine(const std::string& line) {
    return !line.empty() && line[0] != '*' && !Trim(line).empty();
}

std::string RestrictionKey(const std::string& code) {
    return code.find('_') != std::string::npos ? code : "_" + code;
}

double RequireNumber(const std::string& text, std::size_t line) {
    const auto value = ParseNumber(text);
    if (!value) {
        throw MpsReadError(line, text, "'" + text + "' is not a valid floating point value");
    }
    return *value;
}

struct Pair {
    std::string code;
    std::string value;
};

std::array<Pair, 2> Pairs(const std::string& line) {
    return {Pair{UpperCase(Field(line, 15, 22)), Field(line, 25, 36)},
            Pair{UpperCase(Field(line, 40, 47)), Field(line, 50, 61)}};
}

struct ActivityLines {
    std::string code;
    std::vector<std::size_t> lines;
};

// ------------------------------------------------------------------ writing

std::string NameField(const std::string& text) { return PadRight(Cut(UpperCase(Trim(text)), 8), 10); }

std::string NumberField(double value) { return PadLeft(Cut(FixedSix(value), 12), 12) + "   "; }

std::string Flag(bool value) { return value ? "T   " : "F   "; }

std::string UnitText(std::int32_t unit) {
    std::string text = std::to_string(unit);
    while (text.size() < 2) {
        text.insert(text.begin(), '0');
    }
    return text;
}

std::string RestrictionCode(const TFUS::DataType& record) {
    const std::string& code = record.Code;
    return code.find('_') != std::string::npos && !code.empty() ? code.substr(1) : code;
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
    if (type == "E" && !(lower == upper && std::isfinite(lower))) {
        type = std::isfinite(lower) ? "G" : "L";
    }
    if (type == "L" && !std::isfinite(upper)) {
        type = "G";
    }
    if (type == "G" && !std::isfinite(lower) && std::isfinite(upper)) {
        type = "L";
    }
    return type;
}

}  // namespace

// ------------------------------------------------------------------ reader

void TMPS::ReadMPS(const std::string& /*Path*/, const std::vector<std::string>& SolutionMemo) {
    const std::vector<std::string>& lines = SolutionMemo;
    const SectionMap sections(lines);

    // ROWS: one restriction per row that is not an objective row.
    struct RowLine {
        std::string key;
        std::string code;
        std::string type;
    };
    std::vector<RowLine> rows;
    std::unordered_map<std::string, std::size_t> rowLineOf;
    const Range rowRange = sections.Data(kRows);
    for (std::size_t i = rowRange.first; i < rowRange.end; ++i) {
        if (!IsDataLine(lines[i])) {
            continue;
        }
        const std::string type = Field(lines[i], 2, 3);
        if (type == "N") {
            continue;
        }
        const std::string code = UpperCase(Field(lines[i], 5, 12));
        if (code.empty()) {
            throw MpsReadError(i + 1, lines[i], "a ROWS line without a row code");
        }
        const std::string key = RestrictionKey(code);
        const auto [where, inserted] = rowLineOf.emplace(key, i + 1);
        if (!inserted) {
            throw MpsReadError(i + 1, lines[i],
                               "row '" + code + "' is given twice (first on line " + std::to_string(where->second) + ")");
        }
        rows.push_back({key, code, type});
    }

    // COLUMNS: the lines of one activity stand together.
    std::vector<ActivityLines> activities;
    std::unordered_map<std::string, std::size_t> activityLineOf;
    const Range columnRange = sections.Data(kColumns);
    for (std::size_t i = columnRange.first; i < columnRange.end; ++i) {
        if (!IsDataLine(lines[i])) {
            continue;
        }
        const std::string code = UpperCase(Field(lines[i], 5, 12));
        if (code.empty()) {
            throw MpsReadError(i + 1, lines[i], "a COLUMNS line without an activity code");
        }
        if (activities.empty() || activities.back().code != code) {
            const auto [where, inserted] = activityLineOf.emplace(code, i + 1);
            if (!inserted) {
                throw MpsReadError(i + 1, lines[i],
                                   "the lines of activity '" + code + "' are not together (it began on line " +
                                       std::to_string(where->second) + ")");
            }
            if (rowLineOf.count(code) != 0) {
                throw MpsReadError(i + 1, lines[i], "activity '" + code + "' has the key of a restriction");
            }
            activities.push_back({code, {}});
        }
        activities.back().lines.push_back(i);
    }
    if (!activities.empty() && !rows.empty() &&
        activities.size() > kMaxTableauCells / rows.size()) {
        throw MpsReadError(0, "", "the model is too large: " + std::to_string(activities.size()) +
                                      " activities by " + std::to_string(rows.size()) + " restrictions");
    }

    TMPS fresh;
    fresh.SetLengths(static_cast<int>(activities.size()), static_cast<int>(rows.size()));
    fresh.InitLP();
    for (const RowLine& row : rows) {
        fresh.AppendEntry(true, row.key, row.code).Bound = row.type;
    }
    for (const ActivityLines& activity : activities) {
        DataType& record = fresh.AppendEntry(false, activity.code, activity.code);
        for (std::size_t i : activity.lines) {
            for (const Pair& pair : Pairs(lines[i])) {
                if (pair.code == "COST") {
                    record.Cost = RequireNumber(pair.value, i + 1);
                } else if (pair.code == "PRICE") {
                    record.Price = RequireNumber(pair.value, i + 1);
                } else if (!pair.code.empty()) {
                    fresh.SetB(activity.code, pair.code, pair.value);
                }
            }
        }
    }

    auto eachPair = [&](Section section, auto&& apply) {
        const Range range = sections.Data(section);
        for (std::size_t i = range.first; i < range.end; ++i) {
            if (!IsDataLine(lines[i])) {
                continue;
            }
            for (const Pair& pair : Pairs(lines[i])) {
                if (pair.code.empty()) {
                    continue;
                }
                const auto value = ParseNumber(pair.value);
                if (value) {
                    apply(lines[i], pair.code, *value);
                }
            }
        }
    };
    eachPair(kRhs, [&](const std::string&, const std::string& code, double v) {
        if (DataType* row = fresh.FindRecord(RestrictionKey(code)); row != nullptr && row->LPRow) {
            if (row->Bound == "G") {
                row->LowerBound = v;
            } else if (row->Bound == "L") {
                row->UpperBound = v;
            } else if (row->Bound == "E") {
                row->LowerBound = v;
                row->UpperBound = v;
            }
        }
    });
    eachPair(kRanges, [&](const std::string&, const std::string& code, double v) {
        if (DataType* row = fresh.FindRecord(RestrictionKey(code)); row != nullptr && row->LPRow) {
            if (row->Bound == "G") {
                row->UpperBound = row->LowerBound + v;
            } else if (row->Bound == "L") {
                row->LowerBound = row->UpperBound + v;
            }
        }
    });
    eachPair(kBounds, [&](const std::string& line, const std::string& code, double v) {
        if (DataType* activity = fresh.FindRecord(code); activity != nullptr && !activity->LPRow) {
            const std::string type = Field(line, 2, 3);
            activity->Bound = type;
            if (type == "LO") {
                activity->LowerBound = v;
            } else if (type == "UP") {
                activity->UpperBound = v;
            } else if (type == "FX") {
                activity->LowerBound = v;
                activity->UpperBound = v;
            }
        }
    });

    auto readScales = [&](Section section, bool restriction) {
        const Range range = sections.Data(section);
        for (std::size_t i = range.first; i < range.end; ++i) {
            const std::string& line = lines[i];
            if (!IsDataLine(line)) {
                continue;
            }
            const std::string code = UpperCase(Field(line, 5, 12));
            DataType* record = fresh.FindRecord(restriction ? RestrictionKey(code) : code);
            if (code.empty() || record == nullptr || record->LPRow != restriction) {
                continue;
            }
            const std::string lowerFlag = Field(line, 15, 18);
            if (lowerFlag.empty()) {
                record->LowerPmt = false;
                record->UpperPmt = false;
                continue;
            }
            record->LowerPmt = lowerFlag == "T";
            record->UpperPmt = Field(line, 19, 22) == "T";
            const std::string scaleText = Field(line, 23, 34);
            if (scaleText.empty()) {
                record->InputScale = restriction ? 100 : 2000;
            } else if (const auto scale = ParseNumber(scaleText); scale && *scale != 0) {
                record->InputScale = *scale;  // a zero scale would divide by zero: passed over
            }
            if (!restriction) {
                const std::string unitText = Field(line, 39, 40);
                if (unitText.empty()) {
                    record->UnitNum = 0;
                } else if (const auto unit = ParseInteger(unitText)) {
                    record->UnitNum = *unit;
                } else {
                    throw MpsReadError(i + 1, unitText, "'" + unitText + "' is not a valid integer value");
                }
            }
            record->Name = NameText(line, 42, 73);
        }
    };
    readScales(kRowScale, true);
    readScales(kColScale, false);

    for (const std::string& key : fresh.ActC) {
        DataType& record = fresh.Record(key);
        record.Cost = record.Cost / record.InputScale;
        record.Price = record.Price / record.InputScale;
    }
    TakeModelFrom(std::move(fresh));
}

void TMPS::ReadMPSFile(const std::filesystem::path& file) {
    ReadMPS(file.stem().string(), ReadTextLines(file));
}

// ------------------------------------------------------------------ writer

void TMPS::WriteColumn(int actSlot, std::vector<std::string>& out) const {
    const DataType& activity = Record(ActC[actSlot]);
    std::vector<std::pair<std::string, double>> entries;
    for (int j = 0; j < static_cast<int>(ResC.size()); ++j) {
        const double value = ModelCoefficient(actSlot, j);
        if (value != 0) {
            entries.emplace_back(RestrictionCode(Record(ResC[j])), value);
        }
    }
    entries.emplace_back("COST", activity.Cost * activity.InputScale);
    entries.emplace_back("PRICE", activity.Price * activity.InputScale);
    const std::string prefix = "    " + NameField(activity.Code);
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
        if (row.Bound.empty()) {
            row.Bound = "G";
        }
        rowTypes.push_back(WrittenRowType(row));
        out.push_back(" " + rowTypes.back() + "  " + RestrictionCode(row));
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
        anyRowBound = anyRowBound || lower != 0 || upper < kInfinity;
        const std::string rowPrefix = "    " + NameField("RHS1") + NameField(RestrictionCode(row));
        const std::string rangePrefix = "    " + NameField("RANGE1") + NameField(RestrictionCode(row));
        const std::string& type = rowTypes[j];
        if (type == "E") {
            if (lower != defaultLower || upper != defaultUpper) {
                rhs.push_back(rowPrefix + NumberField(lower));
            }
        } else if (type == "G") {
            if (std::isfinite(lower) && lower != defaultLower) {
                rhs.push_back(rowPrefix + NumberField(lower));
            }
            if (std::isfinite(upper) && upper != defaultUpper) {
                ranges.push_back(rangePrefix + NumberField(upper - (std::isfinite(lower) ? lower : 0)));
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

    std::vector<std::string> bounds;
    for (const std::string& key : ActC) {
        const DataType& activity = Record(key);
        const std::string fields = NameField("BND1") + NameField(activity.Code);
        if (std::isfinite(activity.LowerBound) && activity.LowerBound != 0) {
            bounds.push_back(" LO " + fields + NumberField(activity.LowerBound));
        }
        if (std::isfinite(activity.UpperBound)) {
            bounds.push_back(" UP " + fields + NumberField(activity.UpperBound));
        }
    }
    if (!bounds.empty()) {
        out.push_back("BOUNDS");
        out.insert(out.end(), bounds.begin(), bounds.end());
    }
    out.push_back("ENDATA");

    auto scaleLine = [](const DataType& record, const std::string& code) {
        return "    " + NameField(code) + Flag(record.LowerPmt) + Flag(record.UpperPmt) +
               NumberField(record.InputScale) + " " + UnitText(record.UnitNum) + " " + record.Name;
    };
    out.push_back("ROWSCALE");
    out.push_back(kRuler);
    for (const std::string& key : ResC) {
        const DataType& row = Record(key);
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
    SaveMPS(gName, lines);
    WriteTextLines(file, lines);
}

}  // namespace mixtal::lp

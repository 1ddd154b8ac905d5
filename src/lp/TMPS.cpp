// SPDX-License-Identifier: Apache-2.0
#include "lp/TMPS.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>

#include "lp/LpErrors.h"
#include "lp/NumberText.h"
#include "lp/TextFile.h"

namespace mixtal::lp {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
const char* const kRuler = "*234567890123456789012345678901234567890123456789012345678901";

// ------------------------------------------------------------------ sections

enum Section {
    kName,
    kRows,
    kColumns,
    kRhs,
    kRanges,
    kBounds,
    kEndata,
    kRowScale,
    kColScale,
    kEndScale,
    kCount
};

constexpr std::array<const char*, kCount> kKeywords = {"NAME",     "ROWS",    "COLUMNS", "RHS",
                                                       "RANGES",   "BOUNDS",  "ENDATA",  "ROWSCALE",
                                                       "COLSCALE", "ENDSCALE"};

constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

struct Range {
    std::size_t first = 0;  // first data line (0-based)
    std::size_t end = 0;    // one past the last
    bool present = false;
};

// Where each section's header stands and which lines are its data.
class SectionMap {
  public:
    explicit SectionMap(const std::vector<std::string_view>& lines) {
        headers_.fill(kAbsent);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // A header starts in column 1 with a capital; data lines start with a blank or "*".
            if (lines[i].empty() || lines[i][0] < 'A' || lines[i][0] > 'Z') {
                continue;
            }
            const std::string_view text = TrimView(lines[i]);
            for (int s = 0; s < kCount; ++s) {
                if (headers_[s] == kAbsent && text == kKeywords[s]) {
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
    static std::span<const Section> Closers(Section section) {
        static constexpr Section kAfterRows[] = {kColumns};
        static constexpr Section kAfterColumns[] = {kRhs, kRanges, kBounds, kEndata};
        static constexpr Section kAfterRhs[] = {kRanges, kBounds, kEndata};
        static constexpr Section kAfterRanges[] = {kBounds, kEndata};
        static constexpr Section kAfterBounds[] = {kEndata};
        static constexpr Section kAfterRowScale[] = {kColScale};
        static constexpr Section kAfterColScale[] = {kEndScale};
        switch (section) {
            case kRows:
                return kAfterRows;
            case kColumns:
                return kAfterColumns;
            case kRhs:
                return kAfterRhs;
            case kRanges:
                return kAfterRanges;
            case kBounds:
                return kAfterBounds;
            case kRowScale:
                return kAfterRowScale;
            case kColScale:
                return kAfterColScale;
            default:
                return {};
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

    void Check(const std::vector<std::string_view>& lines) const {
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
                throw MpsReadError(headers_[s] + 1, std::string(lines[headers_[s]]),
                                   std::string("section ") + kKeywords[s] +
                                       " stands before section " + kKeywords[previousSection]);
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
                throw MpsReadError(headers_[s] + 1, std::string(lines[headers_[s]]),
                                   std::string("section ") + kKeywords[s] + " has no end (" +
                                       expected + " is missing): the file is cut short");
            }
        }
    }

    std::array<std::size_t, kCount> headers_{};
};

// ------------------------------------------------------------------ fields

// Text in the columns first..last (1-based, inclusive), blanks at both ends removed.
std::string_view FieldView(std::string_view line, std::size_t first, std::size_t last) {
    if (line.size() < first) {
        return std::string_view();
    }
    return TrimView(line.substr(first - 1, last - first + 1));
}

std::string Field(std::string_view line, std::size_t first, std::size_t last) {
    return std::string(FieldView(line, first, last));
}

// A code field upper-cased into `out`, whose storage is reused line after line.
const std::string& CodeField(std::string_view line, std::size_t first, std::size_t last,
                             std::string& out) {
    const std::string_view text = FieldView(line, first, last);
    out.assign(text.begin(), text.end());
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

// A name field: like Field, but never ending inside a UTF-8 character.
std::string NameText(std::string_view line, std::size_t first, std::size_t last) {
    if (line.size() < first) {
        return std::string();
    }
    std::size_t length = std::min(last - first + 1, line.size() - (first - 1));
    std::string_view text = line.substr(first - 1, length);
    if (first - 1 + length < line.size()) {
        while (!text.empty() &&
               (static_cast<unsigned char>(line[first - 1 + text.size()]) & 0xC0) == 0x80) {
            text.remove_suffix(1);
        }
    }
    return Trim(text);
}

bool IsDataLine(std::string_view line) {
    return !line.empty() && line[0] != '*' && !TrimView(line).empty();
}

std::string RestrictionKey(const std::string& code) {
    return code.find('_') != std::string::npos ? code : "_" + code;
}

double RequireNumber(std::string_view text, std::size_t line) {
    const auto value = ParseNumber(text);
    if (!value) {
        throw MpsReadError(line, std::string(text),
                           "'" + std::string(text) + "' is not a valid floating point value");
    }
    return *value;
}

// A code of at most eight characters, upper-cased and packed into one word, so that the
// reader's inner loops look codes up without building strings. Codes that cannot be packed
// (longer, or holding a NUL) match nothing.
std::optional<std::uint64_t> PackedCode(std::string_view code) {
    if (code.empty() || code.size() > 8) {
        return std::nullopt;
    }
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    std::uint64_t packed = 0;
    std::memcpy(&packed, code.data(), code.size());  // byte i of the code in bits 8i..8i+7
    // A NUL inside the code: fill the unused bytes so that only the code's own can be zero.
    const std::uint64_t filled = code.size() == 8 ? packed : packed | (~0ULL << (8 * code.size()));
    if (((filled - kOnes) & ~filled & kHighs) != 0) {
        return std::nullopt;
    }
    // Lower-case ASCII letters of all eight bytes at once: 'a'..'z' lose 0x20.
    const std::uint64_t low7 = packed & ~kHighs;
    const std::uint64_t atLeastA = low7 + (0x80 - 'a') * kOnes;
    const std::uint64_t aboveZ = low7 + (0x80 - 'z' - 1) * kOnes;
    const std::uint64_t lower = atLeastA & ~aboveZ & ~packed & kHighs;
    return packed - (lower >> 2);
}

// Packed code -> slot, open addressing.
class CodeTable {
  public:
    explicit CodeTable(std::size_t count) {
        std::size_t size = 16;
        while (size < 2 * count) {
            size *= 2;
        }
        entries_.assign(size, {0, -1});
        mask_ = size - 1;
    }
    void Insert(std::uint64_t key, int value) {
        std::size_t at = Home(key);
        while (entries_[at].second >= 0 && entries_[at].first != key) {
            at = (at + 1) & mask_;
        }
        entries_[at] = {key, value};
    }
    int Find(std::uint64_t key) const {
        for (std::size_t at = Home(key);; at = (at + 1) & mask_) {
            if (entries_[at].second < 0) {
                return -1;
            }
            if (entries_[at].first == key) {
                return entries_[at].second;
            }
        }
    }

  private:
    std::size_t Home(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 32) & mask_;
    }
    std::vector<std::pair<std::uint64_t, int>> entries_;
    std::size_t mask_ = 0;
};

// The two (code, value) pairs of a COLUMNS, RHS, RANGES or BOUNDS line.
struct PairFields {
    std::size_t codeFirst;
    std::size_t codeLast;
    std::size_t valueFirst;
    std::size_t valueLast;
};
constexpr PairFields kPairFields[2] = {{15, 22, 25, 36}, {40, 47, 50, 61}};

// ------------------------------------------------------------------ writing

std::string NameField(const std::string& text) {
    return PadRight(Cut(UpperCase(Trim(text)), 8), 10);
}

std::string NumberField(double value) {
    return PadLeft(Cut(FixedSix(value), 12), 12) + "   ";
}

std::string Flag(bool value) {
    return value ? "T   " : "F   ";
}

std::string UnitText(std::int32_t unit) {
    std::string text = std::to_string(unit);
    while (text.size() < 2) {
        text.insert(text.begin(), '0');
    }
    return text;
}

// The code a restriction is written under: its stored code without a leading "_" (a code with
// "_" further in keeps it, so that it reads back under the same key).
std::string RestrictionCode(const TFUS::DataType& record) {
    const std::string& code = record.Code;
    return code.size() > 1 && code[0] == '_' ? code.substr(1) : code;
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
    ReadModel(std::vector<std::string_view>(SolutionMemo.begin(), SolutionMemo.end()));
}

void TMPS::ReadModel(const std::vector<std::string_view>& lines) {
    const SectionMap sections(lines);
    std::string code;  // reused for every code field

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
        CodeField(lines[i], 5, 12, code);
        if (code.empty()) {
            throw MpsReadError(i + 1, std::string(lines[i]), "a ROWS line without a row code");
        }
        const auto [where, inserted] = rowLineOf.emplace(code, i + 1);
        if (!inserted) {
            throw MpsReadError(i + 1, std::string(lines[i]),
                               "row '" + code + "' is given twice (first on line " +
                                   std::to_string(where->second) + ")");
        }
        rows.push_back({RestrictionKey(code), code, type});
    }

    // COLUMNS, counted: every change of the activity code opens an activity.
    const Range columnRange = sections.Data(kColumns);
    std::size_t activityCount = 0;
    std::string_view previous;
    for (std::size_t i = columnRange.first; i < columnRange.end; ++i) {
        if (!IsDataLine(lines[i])) {
            continue;
        }
        const std::string_view activity = FieldView(lines[i], 5, 12);
        if (activity.empty()) {
            throw MpsReadError(i + 1, std::string(lines[i]),
                               "a COLUMNS line without an activity code");
        }
        if (activityCount == 0 || !EqualsIgnoringCase(activity, previous)) {
            ++activityCount;
            previous = activity;
        }
    }
    if (activityCount > 0 && !rows.empty() && activityCount > kMaxTableauCells / rows.size()) {
        throw MpsReadError(0, "",
                           "the model is too large: " + std::to_string(activityCount) +
                               " activities by " + std::to_string(rows.size()) + " restrictions");
    }

    TMPS fresh;
    fresh.SetLengths(static_cast<int>(activityCount), static_cast<int>(rows.size()));
    fresh.InitLP();
    fresh.ActRes.reserve(activityCount + rows.size());
    for (const RowLine& row : rows) {
        fresh.AppendEntry(true, row.key, row.code).Bound = row.type;
    }
    // Restrictions by the code the file names them with, packed for the inner loops.
    CodeTable rowSlots(rows.size());
    for (std::size_t j = 0; j < rows.size(); ++j) {
        if (const auto packed = PackedCode(rows[j].code)) {
            rowSlots.Insert(*packed, static_cast<int>(j));
        }
    }
    std::vector<DataType*> rowRecords;
    for (const std::string& key : fresh.ResC) {
        rowRecords.push_back(fresh.FindRecord(key));
    }
    auto restriction = [&](std::string_view rowCode) -> DataType* {
        const auto packed = PackedCode(rowCode);
        const int slot = packed ? rowSlots.Find(*packed) : -1;
        return slot < 0 ? nullptr : rowRecords[slot];
    };
    static const std::uint64_t kCost = *PackedCode("COST");
    static const std::uint64_t kPrice = *PackedCode("PRICE");

    // COLUMNS again: the entries, their costs, prices and coefficients.
    std::vector<std::size_t> firstLine(activityCount, 0);
    std::vector<DataType*> activityRecords;
    activityRecords.reserve(activityCount);
    CodeTable activitySlots(activityCount);
    auto activity = [&](std::string_view activityCode) -> DataType* {
        const auto packed = PackedCode(activityCode);
        if (!packed) {
            return fresh.FindRecord(std::string(activityCode));
        }
        const int slot = activitySlots.Find(*packed);
        return slot < 0 ? nullptr : activityRecords[slot];
    };
    DataType* current = nullptr;
    for (std::size_t i = columnRange.first; i < columnRange.end; ++i) {
        const std::string_view line = lines[i];
        if (!IsDataLine(line)) {
            continue;
        }
        if (current == nullptr || !EqualsIgnoringCase(FieldView(line, 5, 12), current->Code)) {
            CodeField(line, 5, 12, code);
            const DataType* seen = activity(code);
            if (seen == nullptr && code.find('_') != std::string::npos) {
                seen = fresh.FindRecord(code);  // a restriction's key
            }
            if (seen != nullptr) {
                throw MpsReadError(i + 1, std::string(line),
                                   seen->LPRow
                                       ? "activity '" + code + "' has the key of a restriction"
                                       : "the lines of activity '" + code +
                                             "' are not together (it began on line " +
                                             std::to_string(firstLine[seen->Index]) + ")");
            }
            current = &fresh.AppendEntry(false, code, code);
            firstLine[current->Index] = i + 1;
            activityRecords.push_back(current);
            if (const auto packed = PackedCode(code)) {
                activitySlots.Insert(*packed, current->Index);
            }
        }
        for (const PairFields& pair : kPairFields) {
            const std::string_view rowCode = FieldView(line, pair.codeFirst, pair.codeLast);
            if (rowCode.empty()) {
                continue;
            }
            const std::string_view value = FieldView(line, pair.valueFirst, pair.valueLast);
            const auto packed = PackedCode(rowCode);
            if (packed == kCost) {
                current->Cost = RequireNumber(value, i + 1);
            } else if (packed == kPrice) {
                current->Price = RequireNumber(value, i + 1);
            } else if (const int slot = packed ? rowSlots.Find(*packed) : -1; slot >= 0) {
                // A coefficient of a known restriction that reads as a number; else passed over.
                if (const auto number = ParseNumber(value)) {
                    fresh.B(current->Index, slot) = *number;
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
            for (const PairFields& pair : kPairFields) {
                CodeField(lines[i], pair.codeFirst, pair.codeLast, code);
                if (code.empty()) {
                    continue;
                }
                if (const auto value =
                        ParseNumber(FieldView(lines[i], pair.valueFirst, pair.valueLast))) {
                    apply(lines[i], code, *value);
                }
            }
        }
    };
    eachPair(kRhs, [&](std::string_view, const std::string& rowCode, double v) {
        if (DataType* row = restriction(rowCode)) {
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
    eachPair(kRanges, [&](std::string_view, const std::string& rowCode, double v) {
        if (DataType* row = restriction(rowCode)) {
            if (row->Bound == "G") {
                row->UpperBound = row->LowerBound + v;
            } else if (row->Bound == "L") {
                row->LowerBound = row->UpperBound + v;
            }
        }
    });
    eachPair(kBounds, [&](std::string_view line, const std::string& activityCode, double v) {
        if (DataType* bounded = activity(activityCode); bounded != nullptr && !bounded->LPRow) {
            const std::string type = Field(line, 2, 3);
            bounded->Bound = type;
            if (type == "LO") {
                bounded->LowerBound = v;
            } else if (type == "UP") {
                bounded->UpperBound = v;
            } else if (type == "FX") {
                bounded->LowerBound = v;
                bounded->UpperBound = v;
            }
        }
    });

    auto readScales = [&](Section section, bool isRestriction) {
        const Range range = sections.Data(section);
        for (std::size_t i = range.first; i < range.end; ++i) {
            const std::string_view line = lines[i];
            if (!IsDataLine(line)) {
                continue;
            }
            CodeField(line, 5, 12, code);
            DataType* record = isRestriction ? restriction(code) : activity(code);
            if (code.empty() || record == nullptr || record->LPRow != isRestriction) {
                continue;
            }
            const std::string_view lowerFlag = FieldView(line, 15, 18);
            if (lowerFlag.empty()) {
                record->LowerPmt = false;
                record->UpperPmt = false;
                continue;
            }
            record->LowerPmt = lowerFlag == "T";
            record->UpperPmt = FieldView(line, 19, 22) == "T";
            const std::string_view scaleText = FieldView(line, 23, 34);
            if (scaleText.empty()) {
                record->InputScale = isRestriction ? 100 : 2000;
            } else if (const auto scale = ParseNumber(scaleText); scale && *scale != 0) {
                record->InputScale = *scale;  // a zero scale would divide by zero: passed over
            }
            if (!isRestriction) {
                const std::string unitText = Field(line, 39, 40);
                if (unitText.empty()) {
                    record->UnitNum = 0;
                } else if (const auto unit = ParseInteger(unitText)) {
                    record->UnitNum = *unit;
                } else {
                    throw MpsReadError(i + 1, unitText,
                                       "'" + unitText + "' is not a valid integer value");
                }
            }
            record->Name = NameText(line, 42, 73);
        }
    };
    readScales(kRowScale, true);
    readScales(kColScale, false);

    for (DataType* entry : activityRecords) {
        entry->Cost = entry->Cost / entry->InputScale;
        entry->Price = entry->Price / entry->InputScale;
    }
    TakeModelFrom(std::move(fresh));
}

void TMPS::ReadMPSFile(const std::filesystem::path& file) {
    const std::string text = ReadTextFile(file);
    ReadModel(SplitLineViews(text));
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
        const std::string rangePrefix =
            "    " + NameField("RANGE1") + NameField(RestrictionCode(row));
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

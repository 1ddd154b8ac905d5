// SPDX-License-Identifier: Apache-2.0
// Reading a model file: one function per section over a small reader state. A fresh model is
// built on the side and replaces the solver's only when the whole file has been read.

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>

#include "lp/LpErrors.h"
#include "lp/MpsColumns.h"
#include "lp/NumberText.h"
#include "lp/TMPS.h"
#include "lp/TextFile.h"

namespace mixtal::lp {

namespace {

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

    // The data lines of a section; none when the file does not have it.
    Range Data(Section section) const {
        if (headers_[section] == kAbsent) {
            return {};
        }
        return {headers_[section] + 1, headers_[Closer(section)]};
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

// The text in a span of columns, blanks at both ends removed; empty when the line is shorter.
std::string_view FieldView(std::string_view line, ColumnSpan span) {
    if (line.size() < span.first) {
        return std::string_view();
    }
    return TrimView(line.substr(span.first - 1, span.Width()));
}

std::string Field(std::string_view line, ColumnSpan span) {
    return std::string(FieldView(line, span));
}

// A code field upper-cased into `out`, whose storage is reused line after line.
const std::string& CodeField(std::string_view line, ColumnSpan span, std::string& out) {
    const std::string_view text = FieldView(line, span);
    out.assign(text.begin(), text.end());
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

// A name field: like Field, but never ending inside a UTF-8 character.
std::string NameText(std::string_view line, ColumnSpan span) {
    if (line.size() < span.first) {
        return std::string();
    }
    const std::size_t start = span.first - 1;
    const std::size_t length = std::min(span.Width(), line.size() - start);
    std::string_view text = line.substr(start, length);
    if (start + length < line.size()) {
        while (!text.empty() &&
               (static_cast<unsigned char>(line[start + text.size()]) & 0xC0) == 0x80) {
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

}  // namespace

// ------------------------------------------------------------------ reader state

class TMPS::Reader {
  public:
    explicit Reader(const std::vector<std::string_view>& lines) : lines_(lines), sections_(lines) {}

    TMPS Read() {
        ReadRows();
        StartModel(CountActivities());
        ReadColumns();
        ReadRhs();
        ReadRanges();
        ReadBounds();
        ReadScales(kRowScale, true);
        ReadScales(kColScale, false);
        CostsAndPricesToModelUnits();
        return std::move(model_);
    }

  private:
    struct RowLine {
        std::string key;
        std::string code;
        std::string type;
    };

    // Calls visit(line index, line) for each data line of a section, comments and blanks left out.
    template <class Visit>
    void ForEachDataLine(Section section, Visit&& visit) {
        const Range range = sections_.Data(section);
        for (std::size_t i = range.first; i < range.end; ++i) {
            if (IsDataLine(lines_[i])) {
                visit(i, lines_[i]);
            }
        }
    }

    // Calls apply(line, code, value) for each (code, number) pair of a section with two pairs a
    // line; pairs without a code or whose value is no number are passed over.
    template <class Apply>
    void ForEachPair(Section section, Apply&& apply) {
        ForEachDataLine(section, [&](std::size_t, std::string_view line) {
            for (const MpsColumns::Pair& pair : MpsColumns::kPairs) {
                CodeField(line, pair.code, code_);
                if (code_.empty()) {
                    continue;
                }
                if (const auto value = ParseNumber(FieldView(line, pair.value))) {
                    apply(line, code_, *value);
                }
            }
        });
    }

    // ROWS: one restriction per row that is not an objective row.
    void ReadRows() {
        std::unordered_map<std::string, std::size_t> rowLineOf;
        ForEachDataLine(kRows, [&](std::size_t i, std::string_view line) {
            const std::string type = Field(line, MpsColumns::kType);
            if (type == "N") {
                return;
            }
            CodeField(line, MpsColumns::kCode, code_);
            if (code_.empty()) {
                throw MpsReadError(i + 1, std::string(line), "a ROWS line without a row code");
            }
            const auto [where, inserted] = rowLineOf.emplace(code_, i + 1);
            if (!inserted) {
                throw MpsReadError(i + 1, std::string(line),
                                   "row '" + code_ + "' is given twice (first on line " +
                                       std::to_string(where->second) + ")");
            }
            rows_.push_back({RestrictionKey(code_), code_, type});
        });
    }

    // COLUMNS, counted: every change of the activity code opens an activity.
    std::size_t CountActivities() {
        std::size_t count = 0;
        std::string_view previous;
        ForEachDataLine(kColumns, [&](std::size_t i, std::string_view line) {
            const std::string_view activity = FieldView(line, MpsColumns::kCode);
            if (activity.empty()) {
                throw MpsReadError(i + 1, std::string(line),
                                   "a COLUMNS line without an activity code");
            }
            if (count == 0 || !EqualsIgnoringCase(activity, previous)) {
                ++count;
                previous = activity;
            }
        });
        if (count > 0 && !rows_.empty() && count > kMaxTableauCells / rows_.size()) {
            throw MpsReadError(0, "",
                               "the model is too large: " + std::to_string(count) +
                                   " activities by " + std::to_string(rows_.size()) +
                                   " restrictions");
        }
        return count;
    }

    // The empty model of the counted size with the restrictions in their slots.
    void StartModel(std::size_t activityCount) {
        model_.SetLengths(static_cast<int>(activityCount), static_cast<int>(rows_.size()));
        model_.InitLP();
        model_.ActRes.reserve(activityCount + rows_.size());
        rowSlots_ = CodeTable(rows_.size());
        for (std::size_t j = 0; j < rows_.size(); ++j) {
            DataType& row = model_.AppendEntry(true, rows_[j].key, rows_[j].code);
            row.Bound = rows_[j].type;
            rowRecords_.push_back(&row);
            if (const auto packed = PackedCode(rows_[j].code)) {
                rowSlots_.Insert(*packed, static_cast<int>(j));
            }
        }
        activitySlots_ = CodeTable(activityCount);
        activityRecords_.reserve(activityCount);
        firstLine_.assign(activityCount, 0);
    }

    // A restriction by the code the file names it with, or null.
    DataType* Restriction(std::string_view code) const {
        const auto packed = PackedCode(code);
        const int slot = packed ? rowSlots_.Find(*packed) : -1;
        return slot < 0 ? nullptr : rowRecords_[slot];
    }

    // An activity met so far in COLUMNS, or null.
    DataType* Activity(std::string_view code) const {
        const auto packed = PackedCode(code);
        if (!packed) {
            return model_.FindRecord(std::string(code));
        }
        const int slot = activitySlots_.Find(*packed);
        return slot < 0 ? nullptr : activityRecords_[slot];
    }

    // The activity a COLUMNS line opens: new, in the next slot, unless it was met before.
    DataType& OpenActivity(std::size_t i, std::string_view line) {
        CodeField(line, MpsColumns::kCode, code_);
        const DataType* seen = Activity(code_);
        if (seen == nullptr && code_.find('_') != std::string::npos) {
            seen = model_.FindRecord(code_);  // a restriction's key
        }
        if (seen != nullptr) {
            throw MpsReadError(i + 1, std::string(line),
                               seen->LPRow ? "activity '" + code_ + "' has the key of a restriction"
                                           : "the lines of activity '" + code_ +
                                                 "' are not together (it began on line " +
                                                 std::to_string(firstLine_[seen->Index]) + ")");
        }
        DataType& activity = model_.AppendEntry(false, code_, code_);
        firstLine_[activity.Index] = i + 1;
        activityRecords_.push_back(&activity);
        if (const auto packed = PackedCode(code_)) {
            activitySlots_.Insert(*packed, activity.Index);
        }
        return activity;
    }

    // COLUMNS again: the activities, their costs, prices and coefficients.
    void ReadColumns() {
        static const std::uint64_t kCost = *PackedCode("COST");
        static const std::uint64_t kPrice = *PackedCode("PRICE");
        DataType* current = nullptr;
        ForEachDataLine(kColumns, [&](std::size_t i, std::string_view line) {
            if (current == nullptr ||
                !EqualsIgnoringCase(FieldView(line, MpsColumns::kCode), current->Code)) {
                current = &OpenActivity(i, line);
            }
            for (const MpsColumns::Pair& pair : MpsColumns::kPairs) {
                const std::string_view rowCode = FieldView(line, pair.code);
                if (rowCode.empty()) {
                    continue;
                }
                const std::string_view value = FieldView(line, pair.value);
                const auto packed = PackedCode(rowCode);
                if (packed == kCost) {
                    current->Cost = RequireNumber(value, i + 1);
                } else if (packed == kPrice) {
                    current->Price = RequireNumber(value, i + 1);
                } else if (const int slot = packed ? rowSlots_.Find(*packed) : -1; slot >= 0) {
                    // A coefficient of a known restriction that reads as a number; else passed
                    // over.
                    if (const auto number = ParseNumber(value)) {
                        model_.B(current->Index, slot) = *number;
                    }
                }
            }
        });
    }

    void ReadRhs() {
        ForEachPair(kRhs, [&](std::string_view, const std::string& rowCode, double v) {
            if (DataType* row = Restriction(rowCode)) {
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
    }

    // After RHS, so that a range adds to the bound RHS gave.
    void ReadRanges() {
        ForEachPair(kRanges, [&](std::string_view, const std::string& rowCode, double v) {
            if (DataType* row = Restriction(rowCode)) {
                if (row->Bound == "G") {
                    row->UpperBound = row->LowerBound + v;
                } else if (row->Bound == "L") {
                    row->LowerBound = row->UpperBound + v;
                }
            }
        });
    }

    void ReadBounds() {
        ForEachPair(kBounds, [&](std::string_view line, const std::string& activityCode, double v) {
            DataType* bounded = Activity(activityCode);
            if (bounded == nullptr || bounded->LPRow) {
                return;
            }
            const std::string type = Field(line, MpsColumns::kType);
            bounded->Bound = type;
            if (type == "LO") {
                bounded->LowerBound = v;
            } else if (type == "UP") {
                bounded->UpperBound = v;
            } else if (type == "FX") {
                bounded->LowerBound = v;
                bounded->UpperBound = v;
            }
        });
    }

    // ROWSCALE or COLSCALE: request flags, scales, unit numbers and names.
    void ReadScales(Section section, bool isRestriction) {
        ForEachDataLine(section, [&](std::size_t i, std::string_view line) {
            CodeField(line, MpsColumns::kCode, code_);
            DataType* record = isRestriction ? Restriction(code_) : Activity(code_);
            if (code_.empty() || record == nullptr || record->LPRow != isRestriction) {
                return;
            }
            const std::string_view lowerFlag = FieldView(line, MpsColumns::kLowerFlag);
            if (lowerFlag.empty()) {
                record->LowerPmt = false;
                record->UpperPmt = false;
                return;
            }
            record->LowerPmt = lowerFlag == "T";
            record->UpperPmt = FieldView(line, MpsColumns::kUpperFlag) == "T";
            const std::string_view scaleText = FieldView(line, MpsColumns::kScale);
            if (scaleText.empty()) {
                record->InputScale = isRestriction ? 100 : 2000;
            } else if (const auto scale = ParseNumber(scaleText); scale && *scale != 0) {
                record->InputScale = *scale;  // a zero scale would divide by zero: passed over
            }
            if (!isRestriction) {
                record->UnitNum = UnitNumber(i, line);
            }
            record->Name = NameText(line, MpsColumns::kName);
        });
    }

    static std::int32_t UnitNumber(std::size_t i, std::string_view line) {
        const std::string unitText = Field(line, MpsColumns::kUnit);
        if (unitText.empty()) {
            return 0;
        }
        if (const auto unit = ParseInteger(unitText)) {
            return *unit;
        }
        throw MpsReadError(i + 1, unitText, "'" + unitText + "' is not a valid integer value");
    }

    // The file holds costs and prices in user units, the model in model units.
    void CostsAndPricesToModelUnits() {
        for (DataType* entry : activityRecords_) {
            entry->Cost = entry->Cost / entry->InputScale;
            entry->Price = entry->Price / entry->InputScale;
        }
    }

    const std::vector<std::string_view>& lines_;
    const SectionMap sections_;
    TMPS model_;
    std::string code_;  // reused for every code field
    std::vector<RowLine> rows_;
    CodeTable rowSlots_{0};
    std::vector<DataType*> rowRecords_;
    CodeTable activitySlots_{0};
    std::vector<DataType*> activityRecords_;
    std::vector<std::size_t> firstLine_;  // by activity slot: the line that opened it
};

// ------------------------------------------------------------------ entry points

void TMPS::ReadModel(const std::vector<std::string_view>& lines) {
    TakeModelFrom(Reader(lines).Read());
}

void TMPS::ReadMPS(const std::string& /*Path*/, const std::vector<std::string>& SolutionMemo) {
    ReadModel(std::vector<std::string_view>(SolutionMemo.begin(), SolutionMemo.end()));
}

void TMPS::ReadMPSFile(const std::filesystem::path& file) {
    const std::string text = ReadTextFile(file);
    ReadModel(SplitLineViews(text));
}

}  // namespace mixtal::lp

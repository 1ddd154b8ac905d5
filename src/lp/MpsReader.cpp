// SPDX-License-Identifier: Apache-2.0
// Reading a model file: one function per section over a small reader state. A fresh model is
// built on the side and replaces the solver's only when the whole file has been read.

#include <algorithm>
#include <array>
#include <cmath>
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

// A byte inside a UTF-8 letter, not its first.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsDataLine(std::string_view line) {
    return !line.empty() && line[0] != '*' && !TrimView(line).empty();
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// A code of one to eight bytes, ASCII letters upper-cased, packed into one word, so that the
// reader's inner loops find codes without building strings. Fields are at most eight bytes wide
// and control characters never get this far, so every non-empty code field packs.
std::uint64_t PackedCode(std::string_view code) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    std::uint64_t packed = 0;
    std::memcpy(&packed, code.data(), std::min<std::size_t>(code.size(), 8));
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

// "a tab", "a NUL character", "a control character (code 133)" for the character at `at`.
std::string ControlCharacterName(std::string_view line, std::size_t at) {
    const auto c = static_cast<unsigned char>(line[at]);
    if (c == '\t') {
        return "a tab";
    }
    if (c == 0) {
        return "a NUL character";
    }
    // A C1 control in UTF-8 is 0xC2 and the code itself.
    const unsigned code = c == 0xC2 ? static_cast<unsigned char>(line[at + 1]) : c;
    return "a control character (code " + std::to_string(code) + ")";
}

}  // namespace

// ------------------------------------------------------------------ reader state

class TMPS::Reader {
  public:
    explicit Reader(const std::vector<std::string_view>& lines)
        : lines_(lines),
          sections_(lines),
          windows1252_(!std::all_of(lines.begin(), lines.end(), IsValidUtf8)) {}

    TMPS Read() {
        CheckCharacters();
        const std::size_t activities = CountActivities();
        const std::size_t restrictions = CountRestrictions();
        if (activities > kMaxActivities || restrictions > kMaxRestrictions) {
            throw MpsReadError(0, "", ModelSizeProblem(activities, restrictions));
        }
        ReadRows();
        StartModel(activities);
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
        std::string code;  // as the model keeps it: upper case, UTF-8
        std::string type;
        std::uint64_t packed;  // the file's code field, for finding the row by it
    };

    [[noreturn]] void Refuse(std::size_t i, const std::string& reason) const {
        throw MpsReadError(i + 1, std::string(lines_[i]), reason);
    }

    // Calls visit(line index, line) for each data line of a section, comments and blanks left out.
    template <class Visit>
    void ForEachDataLine(Section section, Visit&& visit) const {
        const Range range = sections_.Data(section);
        for (std::size_t i = range.first; i < range.end; ++i) {
            if (IsDataLine(lines_[i])) {
                visit(i, lines_[i]);
            }
        }
    }

    // Calls apply(line index, code field, value) for each (code, number) pair of a section with
    // two pairs a line; pairs without a code or whose value is no number are passed over.
    template <class Apply>
    void ForEachPair(Section section, Apply&& apply) const {
        ForEachDataLine(section, [&](std::size_t i, std::string_view line) {
            for (const MpsColumns::Pair& pair : MpsColumns::kPairs) {
                const std::string_view code = FieldView(line, pair.code);
                if (code.empty()) {
                    continue;
                }
                if (const auto value = ParseNumber(FieldView(line, pair.value))) {
                    apply(i, code, *value);
                }
            }
        });
    }

    // Fields stand in fixed columns: a tab would move every field after it, and a control
    // character in a code or a name would reach the documents.
    void CheckCharacters() const {
        for (Section section : {kRows, kColumns, kRhs, kRanges, kBounds, kRowScale, kColScale}) {
            ForEachDataLine(section, [&](std::size_t i, std::string_view line) {
                const std::size_t at = FirstControlCharacter(line, windows1252_);
                if (at != std::string_view::npos) {
                    Refuse(i, ControlCharacterName(line, at) + " at column " +
                                  std::to_string(at + 1) +
                                  ": the fields of a model file stand in fixed columns, "
                                  "so the line cannot be read");
                }
            });
        }
    }

    // Text of the file as UTF-8: a Windows-1252 file's fields are converted only once cut.
    std::string Decoded(std::string_view field) const {
        return windows1252_ ? Windows1252ToUtf8(field) : std::string(field);
    }

    // The code of a new entry as the model keeps it, refused when the writer could not give it
    // back under the same key.
    std::string EntryCode(std::size_t i, std::string_view field, const char* kind) const {
        if (!windows1252_ && !IsValidUtf8(field)) {
            const ColumnSpan span = MpsColumns::kCode;
            Refuse(i, std::string(kind) + " code: columns " + std::to_string(span.first) + " to " +
                          std::to_string(span.last) +
                          " cut a letter in two, so the fields are not in their columns");
        }
        const std::string code = UpperCase(Decoded(field));
        if (code.find('_') != std::string::npos) {
            Refuse(i, std::string(kind) + " code " + Quoted(code) +
                          " holds '_', which marks restriction keys in a model (the "
                          "restriction N is the entry _N): '_' cannot stand in a code");
        }
        if (code.size() > MpsColumns::kCode.Width()) {
            Refuse(i, std::string(kind) + " code " + Quoted(code) + " takes " +
                          std::to_string(code.size()) + " bytes in UTF-8, more than the " +
                          std::to_string(MpsColumns::kCode.Width()) +
                          " a model file holds (accented letters take two)");
        }
        return code;
    }

    // ROWS: one restriction per row that is not an objective row.
    void ReadRows() {
        std::unordered_map<std::uint64_t, std::size_t> lineOf;
        ForEachDataLine(kRows, [&](std::size_t i, std::string_view line) {
            const std::string_view type = FieldView(line, MpsColumns::kType);
            if (type != "N" && type != "G" && type != "L" && type != "E") {
                Refuse(i, "row type " + Quoted(type) + " is not N, G, L or E");
            }
            if (type == "N") {
                return;
            }
            const std::string_view field = FieldView(line, MpsColumns::kCode);
            if (field.empty()) {
                Refuse(i, "a ROWS line without a row code");
            }
            const std::string code = EntryCode(i, field, "row");
            if (code == "COST" || code == "PRICE") {
                Refuse(i,
                       "COST and PRICE are the objective rows (type N); a restriction cannot "
                       "be called " +
                           code);
            }
            const auto [first, inserted] = lineOf.emplace(PackedCode(field), i + 1);
            if (!inserted) {
                Refuse(i, "row " + Quoted(code) + " is given twice (first on line " +
                              std::to_string(first->second) + ")");
            }
            rows_.push_back({code, std::string(type), first->first});
        });
    }

    // ROWS, counted before any row is kept, so that a huge file is refused at once.
    std::size_t CountRestrictions() const {
        std::size_t count = 0;
        ForEachDataLine(kRows, [&](std::size_t, std::string_view line) {
            count += FieldView(line, MpsColumns::kType) != "N" ? 1 : 0;
        });
        return count;
    }

    // COLUMNS, counted: every change of the activity code opens an activity.
    std::size_t CountActivities() const {
        std::size_t count = 0;
        std::string_view previous;
        ForEachDataLine(kColumns, [&](std::size_t i, std::string_view line) {
            const std::string_view activity = FieldView(line, MpsColumns::kCode);
            if (activity.empty()) {
                Refuse(i, "a COLUMNS line without an activity code");
            }
            if (count == 0 || !EqualsIgnoringCase(activity, previous)) {
                ++count;
                previous = activity;
            }
        });
        return count;
    }

    // The empty model of the counted size with the restrictions in their slots.
    void StartModel(std::size_t activityCount) {
        model_.SetLengths(static_cast<int>(activityCount), static_cast<int>(rows_.size()));
        model_.InitLP();
        model_.ActRes.reserve(activityCount + rows_.size());
        rowSlots_ = CodeTable(rows_.size());
        for (std::size_t j = 0; j < rows_.size(); ++j) {
            DataType& row = model_.AppendEntry(true, "_" + rows_[j].code, rows_[j].code);
            row.Bound = rows_[j].type;
            rowRecords_.push_back(&row);
            rowSlots_.Insert(rows_[j].packed, static_cast<int>(j));
        }
        activitySlots_ = CodeTable(activityCount);
        activityRecords_.reserve(activityCount);
        firstLine_.assign(activityCount, 0);
        costLine_.assign(activityCount, 0);
        priceLine_.assign(activityCount, 0);
    }

    // A restriction by the code field the file names it with, or null.
    DataType* Restriction(std::string_view field) const {
        const int slot = rowSlots_.Find(PackedCode(field));
        return slot < 0 ? nullptr : rowRecords_[slot];
    }

    // An activity met so far in COLUMNS, or null.
    DataType* Activity(std::string_view field) const {
        const int slot = activitySlots_.Find(PackedCode(field));
        return slot < 0 ? nullptr : activityRecords_[slot];
    }

    // The activity a COLUMNS line opens: new, in the next slot, unless it was met before.
    DataType& OpenActivity(std::size_t i, std::string_view field) {
        const std::string code = EntryCode(i, field, "activity");
        if (const DataType* seen = Activity(field)) {
            Refuse(i, "the lines of activity " + Quoted(code) +
                          " are not together (it began on line " +
                          std::to_string(firstLine_[seen->Index]) + ")");
        }
        DataType& activity = model_.AppendEntry(false, code, code);
        firstLine_[activity.Index] = i + 1;
        activityRecords_.push_back(&activity);
        activitySlots_.Insert(PackedCode(field), activity.Index);
        return activity;
    }

    double ObjectiveValue(std::size_t i, std::string_view value) const {
        const auto number = ParseNumber(value);
        if (!number) {
            Refuse(i, Quoted(value) + " is not a valid floating point value");
        }
        return *number;
    }

    // COLUMNS again: the activities, their costs, prices and coefficients.
    void ReadColumns() {
        static const std::uint64_t kCost = PackedCode("COST");
        static const std::uint64_t kPrice = PackedCode("PRICE");
        DataType* current = nullptr;
        std::string_view currentField;
        ForEachDataLine(kColumns, [&](std::size_t i, std::string_view line) {
            const std::string_view field = FieldView(line, MpsColumns::kCode);
            if (current == nullptr || !EqualsIgnoringCase(field, currentField)) {
                current = &OpenActivity(i, field);
                currentField = field;
            }
            for (const MpsColumns::Pair& pair : MpsColumns::kPairs) {
                const std::string_view rowCode = FieldView(line, pair.code);
                if (rowCode.empty()) {
                    continue;
                }
                const std::string_view value = FieldView(line, pair.value);
                const std::uint64_t packed = PackedCode(rowCode);
                if (packed == kCost) {
                    current->Cost = ObjectiveValue(i, value);
                    costLine_[current->Index] = i;
                } else if (packed == kPrice) {
                    current->Price = ObjectiveValue(i, value);
                    priceLine_[current->Index] = i;
                } else if (const int slot = rowSlots_.Find(packed); slot >= 0) {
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
        ForEachPair(kRhs, [&](std::size_t, std::string_view rowCode, double v) {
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
        ForEachPair(kRanges, [&](std::size_t i, std::string_view rowCode, double v) {
            DataType* row = Restriction(rowCode);
            if (row == nullptr || (row->Bound != "G" && row->Bound != "L")) {
                return;
            }
            double& bound = row->Bound == "G" ? row->UpperBound : row->LowerBound;
            bound = (row->Bound == "G" ? row->LowerBound : row->UpperBound) + v;
            if (!std::isfinite(bound)) {
                Refuse(i, "the range of row " + Quoted(row->Code) +
                              " puts its bound beyond the largest number");
            }
        });
    }

    void ReadBounds() {
        ForEachDataLine(kBounds, [&](std::size_t i, std::string_view line) {
            const std::string_view type = FieldView(line, MpsColumns::kType);
            if (type != "LO" && type != "UP" && type != "FX") {
                Refuse(i, "bound type " + Quoted(type) + " is not LO, UP or FX");
            }
        });
        ForEachPair(kBounds, [&](std::size_t i, std::string_view activityCode, double v) {
            DataType* bounded = Activity(activityCode);
            if (bounded == nullptr) {
                return;
            }
            const std::string_view type = FieldView(lines_[i], MpsColumns::kType);
            bounded->Bound = std::string(type);
            if (type != "UP") {
                bounded->LowerBound = v;
            }
            if (type != "LO") {
                bounded->UpperBound = v;
            }
        });
    }

    // ROWSCALE or COLSCALE: request flags, scales, unit numbers and names.
    void ReadScales(Section section, bool isRestriction) {
        ForEachDataLine(section, [&](std::size_t i, std::string_view line) {
            const std::string_view code = FieldView(line, MpsColumns::kCode);
            DataType* record = code.empty()    ? nullptr
                               : isRestriction ? Restriction(code)
                                               : Activity(code);
            if (record == nullptr) {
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
            record->Name = Name(i, line);
        });
    }

    std::int32_t UnitNumber(std::size_t i, std::string_view line) const {
        const std::string_view unitText = FieldView(line, MpsColumns::kUnit);
        if (unitText.empty()) {
            return 0;
        }
        const auto unit = ParseInteger(unitText);
        if (!unit) {
            throw MpsReadError(i + 1, std::string(unitText),
                               Quoted(unitText) + " is not a valid integer value");
        }
        return *unit;
    }

    // The name field: as many characters as it has columns. A UTF-8 file's name starts at its
    // column's byte and runs that many characters, so that the writer's names come back whole.
    std::string Name(std::size_t i, std::string_view line) const {
        const ColumnSpan span = MpsColumns::kName;
        if (line.size() < span.first) {
            return std::string();
        }
        std::string_view rest = line.substr(span.first - 1);
        if (windows1252_) {
            return Trim(Windows1252ToUtf8(rest.substr(0, span.Width())));
        }
        if (IsContinuationByte(rest.front())) {
            Refuse(i, "the name: column " + std::to_string(span.first) +
                          " cuts a letter in two, so the fields are not in their columns");
        }
        std::size_t end = 0;
        for (std::size_t characters = 0; end < rest.size(); ++end) {
            if (!IsContinuationByte(rest[end]) && characters++ == span.Width()) {
                break;
            }
        }
        return Trim(rest.substr(0, end));
    }

    // The file holds costs and prices in user units, the model in model units.
    void CostsAndPricesToModelUnits() {
        for (DataType* entry : activityRecords_) {
            entry->Cost = ToModelUnits(*entry, entry->Cost, costLine_[entry->Index], "cost");
            entry->Price = ToModelUnits(*entry, entry->Price, priceLine_[entry->Index], "price");
        }
    }

    double ToModelUnits(const DataType& entry, double value, std::size_t i,
                        const char* what) const {
        const double perModelUnit = value / entry.InputScale;
        if (!std::isfinite(perModelUnit)) {
            Refuse(i, "the " + std::string(what) + " " + ShortestText(value) + " of activity " +
                          Quoted(entry.Code) + " at its scale " + ShortestText(entry.InputScale) +
                          " is beyond the largest number");
        }
        return perModelUnit;
    }

    const std::vector<std::string_view>& lines_;
    const SectionMap sections_;
    const bool windows1252_;  // the text is not valid UTF-8
    TMPS model_;
    std::vector<RowLine> rows_;
    CodeTable rowSlots_{0};
    std::vector<DataType*> rowRecords_;
    CodeTable activitySlots_{0};
    std::vector<DataType*> activityRecords_;
    // By activity slot: the line that opened it and the lines of its cost and price.
    std::vector<std::size_t> firstLine_;
    std::vector<std::size_t> costLine_;
    std::vector<std::size_t> priceLine_;
};

// ------------------------------------------------------------------ entry points

std::string TMPS::ModelSizeProblem(std::size_t activities, std::size_t restrictions) {
    return "the model is too large: " + std::to_string(activities) + " activities and " +
           std::to_string(restrictions) + " restrictions, where a group holds at most " +
           std::to_string(kMaxActivities) + " activities (materials) and " +
           std::to_string(kMaxRestrictions) + " restrictions (nutrients)";
}

void TMPS::ReadModel(const std::vector<std::string_view>& lines) {
    TakeModelFrom(Reader(lines).Read());
}

void TMPS::ReadMPS(const std::string& /*Path*/, const std::vector<std::string>& SolutionMemo) {
    std::vector<std::string_view> lines(SolutionMemo.begin(), SolutionMemo.end());
    if (!lines.empty() && lines.front().starts_with("\xEF\xBB\xBF")) {
        lines.front().remove_prefix(3);
    }
    ReadModel(lines);
}

void TMPS::ReadMPSFile(const std::filesystem::path& file) {
    const std::string bytes = ReadFileBytes(file);
    ReadModel(SplitLineViews(bytes));
}

}  // namespace mixtal::lp

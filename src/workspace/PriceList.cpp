// SPDX-License-Identifier: Apache-2.0
#include "workspace/PriceList.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "csv/CsvReader.h"
#include "data/StoreError.h"
#include "data/Table.h"
#include "documents/Pricing.h"
#include "lp/TextFile.h"

namespace mixtal::workspace {

namespace {

// The location whose Item rows are indexed, exported and applied. Rows of any other location are
// skipped, and ApplyPriceList locates a row by this location together with the item code.
constexpr const char* kLocation = "001";
// Costs are kept to the ten-thousandth, as a unit conversion would leave hairs behind.
constexpr double kCostScale = 10000;

// An item row as the preview needs it: the code as stored (case kept), the inventory name shown in
// a change, the current FUSCost that the new cost is compared with, and the FUSUOM unit index that
// picks its blend unit.
struct KnownItem {
    std::string code;
    std::string name;
    double cost = 0;
    int blendUnit = 0;
};

// A unit row: its index, which an item's FUSUOM refers to; its abbreviation, which is shown and
// listed; and its LBS weight, which the cost conversion is given.
struct KnownUnit {
    int index = 0;
    std::string abbreviation;
    double lbs = 0;
};

// The items of location "001" by code, and their codes by each of their names.
class ItemIndex {
  public:
    // Builds both maps in one pass. Codes are keyed in ASCII lower case, so "AB1" and "ab1" are
    // one key and the later row wins. Each name field adds the item's code under that name only
    // once, so an item whose InventoryName equals its FUSName is listed once. Two items sharing a
    // name are both listed, and that name then becomes ambiguous.
    explicit ItemIndex(data::Table& items) {
        data::Table cursor;
        cursor.CloneCursor(items);
        for (cursor.First(); !cursor.Eof(); cursor.Next()) {
            if (cursor.FieldByName("Loc").AsString() != kLocation)
                continue;
            KnownItem item{cursor.FieldByName("Item").AsString(),
                           cursor.FieldByName("InventoryName").AsString(),
                           cursor.FieldByName("FUSCost").AsFloat(),
                           cursor.FieldByName("FUSUOM").AsInteger()};
            for (const char* field : {"InventoryName", "FUSName", "InvoiceName"}) {
                const std::string name = data::AsciiLower(cursor.FieldByName(field).AsString());
                if (name.empty())
                    continue;
                auto& codes = byName_[name];
                if (std::find(codes.begin(), codes.end(), item.code) == codes.end())
                    codes.push_back(item.code);
            }
            byCode_[data::AsciiLower(item.code)] = std::move(item);
        }
    }

    // The item with that code, else the one item with that name; nothing with a reason.
    const KnownItem* Find(const std::string& codeOrName, std::string& reason) const {
        // A code is looked up before any name, so a text that is one item's code and another
        // item's name finds the code's item. For example, a name listed under ["U46", "U45"] gives
        // the reason "... names several items (U45, U46); give the code", with the codes sorted.
        const std::string key = data::AsciiLower(codeOrName);
        if (const auto code = byCode_.find(key); code != byCode_.end())
            return &code->second;
        const auto name = byName_.find(key);
        if (name == byName_.end()) {
            reason = "no item has the code or name \"" + codeOrName + "\"";
            return nullptr;
        }
        if (name->second.size() > 1) {
            std::vector<std::string> sorted = name->second;
            std::sort(sorted.begin(), sorted.end());
            std::string codes;
            for (const std::string& code : sorted)
                codes += (codes.empty() ? "" : ", ") + code;
            reason = "\"" + codeOrName + "\" names several items (" + codes + "); give the code";
            return nullptr;
        }
        // The single code is stored as the row spelled it, so it is lowered again here. at()
        // always finds it, because every code put into byName_ was also put into byCode_.
        return &byCode_.at(data::AsciiLower(name->second.front()));
    }

  private:
    std::map<std::string, KnownItem> byCode_;
    std::map<std::string, std::vector<std::string>> byName_;
};

class UnitIndex {
  public:
    // A unit is found by its abbreviation and by its full name. operator[] lets a later row's
    // abbreviation overwrite an entry, while emplace keeps the first entry for a key. So when one
    // unit's abbreviation spells another unit's name, the abbreviation wins in either row order.
    explicit UnitIndex(data::Table& units) {
        data::Table cursor;
        cursor.CloneCursor(units);
        for (cursor.First(); !cursor.Eof(); cursor.Next()) {
            KnownUnit unit{cursor.FieldByName("Index").AsInteger(),
                           cursor.FieldByName("Unit").AsString(),
                           cursor.FieldByName("LBS").AsFloat()};
            byName_[data::AsciiLower(unit.abbreviation)] = unit;
            byName_.emplace(data::AsciiLower(cursor.FieldByName("Name").AsString()), unit);
            byIndex_[unit.index] = unit;
        }
    }
    const KnownUnit* ByName(const std::string& name) const {
        const auto found = byName_.find(data::AsciiLower(name));
        return found == byName_.end() ? nullptr : &found->second;
    }
    const KnownUnit* ByIndex(int index) const {
        const auto found = byIndex_.find(index);
        return found == byIndex_.end() ? nullptr : &found->second;
    }
    // The abbreviations in ascending index order, separated by ", ", for the message about an
    // unknown unit.
    std::string Abbreviations() const {
        std::string list;
        for (const auto& [index, unit] : byIndex_)
            list += (list.empty() ? "" : ", ") + unit.abbreviation;
        return list;
    }

  private:
    std::map<std::string, KnownUnit> byName_;
    std::map<int, KnownUnit> byIndex_;
};

// Strips only spaces and tabs from both ends; a blank or empty text gives "".
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// A cost as price sheets write it: "545", "545.00", "$545.00", "1,234.50", "1.234,50", "545,50".
// A lone comma is the decimal comma of a file separated by semicolons or tabs, or one followed by
// other than three digits; "1,234" in a comma-separated file could be either and is refused.
std::optional<double> ReadCost(std::string text, bool decimalComma, std::string& reason) {
    // Currency signs are removed wherever they stand, and the text is trimmed afterwards, so "$
    // 545" reads as 545.
    for (const std::string symbol : {"$", "\u20AC", "\u00A3"}) {
        for (std::size_t at; (at = text.find(symbol)) != std::string::npos;)
            text.erase(at, symbol.size());
    }
    text = Trim(text);
    const std::size_t dot = text.rfind('.');
    const std::size_t comma = text.rfind(',');
    // When both marks are present, the later one is the decimal mark and every copy of the other
    // is dropped. "1.234,50" becomes "1234,50" and then "1234.50"; "1,234.50" becomes "1234.50".
    if (dot != std::string::npos && comma != std::string::npos) {
        const char grouping = dot > comma ? ',' : '.';
        std::erase(text, grouping);
        std::replace(text.begin(), text.end(), ',', '.');
    } else if (comma != std::string::npos) {
        // With only commas: more than one comma is refused, as in "1,234,567". In a
        // comma-separated file, exactly three digits after the comma is refused unless the text
        // starts with "0,". So "545,50" reads 545.5 and "0,125" reads 0.125, while in a semicolon
        // or tab file "1,234" reads 1.234.
        const bool leadingZero = text.rfind("0,", 0) == 0;
        if (text.find(',') != comma ||
            (!decimalComma && !leadingZero && text.size() - comma - 1 == 3)) {
            reason = "\"" + text + "\" could be read two ways; write the cost as 1234.50";
            return std::nullopt;
        }
        text[comma] = '.';
    }
    // Anything data::ParseFloat does not accept, and infinities or NaN, are refused. Zero is
    // accepted as a cost.
    const std::optional<double> cost = data::ParseFloat(text);
    if (!cost || !std::isfinite(*cost)) {
        reason = "\"" + text + "\" is not a cost";
        return std::nullopt;
    }
    if (*cost < 0) {
        reason = "a cost cannot be negative (" + text + ")";
        return std::nullopt;
    }
    return cost;
}

// Used only to tell a header from a data line, by looking at the cost field.
bool HasDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The separator a spreadsheet used: the one of comma, semicolon and tab the first line holds most
// of (a comma when none).
char SeparatorOf(std::string_view firstLine) {
    // A count must exceed the best so far, so ties keep the earlier candidate in the order comma,
    // semicolon, tab. "a,b;c" gives ',', and "Item;Cost;Unit" gives ';'.
    char best = ',';
    std::ptrdiff_t most = 0;
    for (char candidate : {',', ';', '\t'}) {
        const auto count = std::count(firstLine.begin(), firstLine.end(), candidate);
        if (count > most) {
            best = candidate;
            most = count;
        }
    }
    return best;
}

// Rounds half away from zero to four decimals: 12.345678 becomes 123456.78, is rounded to 123457,
// and gives 12.3457.
double RoundedCost(double cost) {
    return std::round(cost * kCostScale) / kCostScale;
}

}  // namespace

// Line numbers count every line of lp::SplitTextLines, blank ones included, from 1. Each line is
// parsed as a CSV record on its own, so a quoted field cannot span lines. The checks run in this
// order, and the first that fails decides the outcome: parse, field count, header, cost, item,
// unit, conversion, duplicate, unchanged.
PriceListPreview PreviewPriceList(data::Table& items, data::Table& units, std::string_view text,
                                  const std::string& source) {
    PriceListPreview preview;
    preview.Source = source;
    const ItemIndex itemIndex(items);
    const UnitIndex unitIndex(units);
    const std::vector<std::string> lines = lp::SplitTextLines(text);
    std::optional<char> separator;
    // Item code mapped to the line that first priced it. It is filled only after every other check
    // passes, so a refused line never claims an item. A later line for the same item, even one
    // written by name, is reported as bad.
    std::map<std::string, std::size_t> pricedOn;
    for (std::size_t number = 1; number <= lines.size(); ++number) {
        const std::string& line = lines[number - 1];
        if (Trim(line).empty())
            continue;
        auto bad = [&](std::string reason) { preview.Bad.push_back({number, line, reason}); };
        // Only the first non-blank line can be a header, and it fixes the separator for all lines.
        // That holds even when the line itself cannot be parsed or is too short.
        const bool first = !separator.has_value();
        if (first)
            separator = SeparatorOf(line);
        std::vector<std::string> fields;
        try {
            const std::vector<csv::CsvRecord> records =
                csv::ParseCsvRecords(line, source, *separator);
            if (!records.empty())
                fields = records.front().fields;
        } catch (const csv::CsvError& error) {
            bad(error.Reason());
            continue;
        }
        for (std::string& field : fields)
            field = Trim(field);
        if (fields.size() < 2 || fields[0].empty()) {
            bad("expected an item code or name, a cost and a unit");
            continue;
        }
        // A first line whose cost field holds no digit, such as "Item,Cost,Unit", is skipped as a
        // header without being reported as bad.
        if (first && !HasDigit(fields[1])) {
            preview.HeaderSkipped = true;
            continue;
        }
        std::string reason;
        // A semicolon or tab separator means a lone comma in the cost is a decimal comma.
        const std::optional<double> cost = ReadCost(fields[1], *separator != ',', reason);
        if (!cost) {
            bad(reason);
            continue;
        }
        // Codes or names that are not found, or that name several items, go to Unknown rather than
        // Bad, so the report lists them apart.
        const KnownItem* item = itemIndex.Find(fields[0], reason);
        if (!item) {
            preview.Unknown.push_back({number, line, reason});
            continue;
        }
        // With no unit given, the price is for the item's blend unit. If FUSUOM names no known
        // unit, both pointers are null and the conversion below refuses the line.
        const KnownUnit* blendUnit = unitIndex.ByIndex(item->blendUnit);
        const KnownUnit* priceUnit = blendUnit;
        if (fields.size() > 2 && !fields[2].empty()) {
            priceUnit = unitIndex.ByName(fields[2]);
            if (!priceUnit) {
                bad("the unit \"" + fields[2] + "\" is not in the unit list (" +
                    unitIndex.Abbreviations() + ")");
                continue;
            }
        }
        // A missing unit, or an empty result from documents::UnitFactor applied to the two LBS
        // weights, makes the line bad.
        const std::optional<double> converted =
            blendUnit && priceUnit ? documents::UnitFactor(blendUnit->lbs, priceUnit->lbs, *cost)
                                   : std::nullopt;
        if (!converted) {
            bad("the cost of " + item->code + " cannot be turned into its blend unit: a unit has "
                "no weight");
            continue;
        }
        if (const auto earlier = pricedOn.find(item->code); earlier != pricedOn.end()) {
            bad(item->code + " is priced on line " + std::to_string(earlier->second) + " already");
            continue;
        }
        pricedOn.emplace(item->code, number);
        // The rounded cost is compared exactly with the stored FUSCost; an equal value only counts
        // the line as unchanged.
        const double newCost = RoundedCost(*converted);
        if (newCost == item->cost) {
            ++preview.Unchanged;
            continue;
        }
        // blendUnit cannot be null here, because a conversion result exists only when both units
        // were found.
        preview.Changes.push_back(
            {number, item->code, item->name, item->cost, newCost, blendUnit->abbreviation});
    }
    return preview;
}

PriceListPreview PreviewPriceListFile(data::Table& items, data::Table& units,
                                      const std::filesystem::path& file) {
    return PreviewPriceList(items, units, lp::ReadTextFile(file), file.string());
}

// The first line gives the counts, for example "prices.csv: 2 costs change, 1 unchanged, 0 unknown
// items, 1 line not read".
std::vector<std::string> PriceListReport(const PriceListPreview& preview) {
    std::vector<std::string> lines;
    auto count = [](std::size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    lines.push_back(preview.Source + ": " +
                    count(preview.Changes.size(), "cost changes", "costs change") + ", " +
                    count(preview.Unchanged, "unchanged", "unchanged") + ", " +
                    count(preview.Unknown.size(), "unknown item", "unknown items") + ", " +
                    count(preview.Bad.size(), "line not read", "lines not read"));
    if (preview.HeaderSkipped)
        lines.push_back("The first line was read as a header.");
    for (const CostChange& change : preview.Changes) {
        lines.push_back("  line " + std::to_string(change.Line) + ": " + change.Item + " (" +
                        change.Name + ") " + data::FormatFloat(change.OldCost) + " -> " +
                        data::FormatFloat(change.NewCost) + " per " + change.BlendUnit);
    }
    if (!preview.Unknown.empty())
        lines.push_back("Unknown items:");
    for (const PriceListProblem& problem : preview.Unknown)
        lines.push_back("  line " + std::to_string(problem.Line) + ": " + problem.Reason);
    if (!preview.Bad.empty())
        lines.push_back("Lines not read:");
    for (const PriceListProblem& problem : preview.Bad) {
        lines.push_back("  line " + std::to_string(problem.Line) + ": \"" + problem.Text +
                        "\": " + problem.Reason);
    }
    return lines;
}

// Every edit goes into one TableBatch. Each change is checked again first: the row must still
// exist at this location and still hold exactly the preview's OldCost. Any failure throws before
// Commit is reached. The count returned is the number of changes in the preview, all of which were
// edited.
std::size_t ApplyPriceList(data::Table& items, const PriceListPreview& preview) {
    data::Table cursor;
    cursor.CloneCursor(items);
    data::TableBatch batch(cursor);
    for (const CostChange& change : preview.Changes) {
        if (!cursor.Locate("Loc;Item", {data::Value(kLocation), data::Value(change.Item)})) {
            throw data::StoreError(cursor.FileName().string(),
                                   "item " + change.Item +
                                       " is no longer in the item list; read the price list again");
        }
        const double now = cursor.FieldByName("FUSCost").AsFloat();
        if (now != change.OldCost) {
            throw data::StoreError(cursor.FileName().string(),
                                   "the cost of " + change.Item + " changed to " +
                                       data::FormatFloat(now) +
                                       " since the price list was read; read it again");
        }
        cursor.Edit();
        cursor.FieldByName("FUSCost").SetFloat(change.NewCost);
        cursor.Post();
    }
    batch.Commit();
    return preview.Changes.size();
}

// The first three columns are what PreviewPriceList reads: code, cost and unit. The header's
// "Cost" holds no digit, so reading an exported file back skips this line as a header.
const std::vector<std::string>& ItemExportHeader() {
    static const std::vector<std::string> header{
        "Item",   "Cost",   "Unit",   "Description", "Price1",
        "Price2", "Price3", "Price4", "Price5",      "Type"};
    return header;
}

// Rows are in Item order and only this location's rows are written. The unit column holds the
// abbreviation for FUSUOM, or stays empty when the index names no unit; read back, an empty unit
// means the blend unit.
std::string ItemExportText(data::Table& items, data::Table& units) {
    const UnitIndex unitIndex(units);
    data::Table cursor;
    cursor.CloneCursor(items);
    cursor.SetIndexFieldNames("Item");
    std::string text = csv::CsvLine(ItemExportHeader()) + "\r\n";
    for (cursor.First(); !cursor.Eof(); cursor.Next()) {
        if (cursor.FieldByName("Loc").AsString() != kLocation)
            continue;
        const KnownUnit* unit = unitIndex.ByIndex(cursor.FieldByName("FUSUOM").AsInteger());
        std::vector<std::string> fields{cursor.FieldByName("Item").AsString(),
                                        cursor.FieldByName("FUSCost").AsString(),
                                        unit ? unit->abbreviation : std::string(),
                                        cursor.FieldByName("InventoryName").AsString()};
        for (const char* price : {"Price1", "Price2", "Price3", "Price4", "Price5"})
            fields.push_back(cursor.FieldByName(price).AsString());
        fields.push_back(cursor.FieldByName("TYPE").AsString());
        // CR LF ends every line, the last one included.
        text += csv::CsvLine(fields) + "\r\n";
    }
    return text;
}

}  // namespace mixtal::workspace

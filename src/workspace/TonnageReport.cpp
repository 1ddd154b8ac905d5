// SPDX-License-Identifier: Apache-2.0
#include "workspace/TonnageReport.h"

#include <cstdio>
#include <map>

#include "csv/CsvReader.h"
#include "data/Filter.h"
#include "data/Schemas.h"
#include "data/Table.h"
#include "data/UFTRSData.h"

namespace mixtal::workspace {

namespace {

// Label column width in characters. Padded cuts text to one less than this, so at least one space
// always separates a label from the figures.
constexpr int kNameWidth = 30;
// Each of the six figures is right-aligned in this many characters.
constexpr int kFigureWidth = 11;

// Fields are compared as text: the year as the decimal string of Period.Year, the period by its
// code. An empty State or Store in the scope matches every record.
bool InScope(data::Table& records, const TonnageScope& scope) {
    auto is = [&](const char* field, const std::string& wanted) {
        return records.FieldByName(field).AsString() == wanted;
    };
    return is("FERTYEAR", std::to_string(scope.Period.Year)) && is("PERIOD", scope.Period.Code) &&
           (scope.State.empty() || is("STATE", scope.State)) &&
           (scope.Store.empty() || is("StoreID", scope.Store));
}

// Empty or unparsable field text reads as 0, so a bad record adds nothing rather than failing.
double Number(data::Table& records, const char* field) {
    return data::ParseFloat(records.FieldByName(field).AsString()).value_or(0);
}

// QUANTITY divided by 1000 gives tons, e.g. 2500 gives 2.5. Container 1, 2 and 3 put those tons
// into Bag, Bulk and Liquid; use 1 is farm, 2 and above non-farm. Any other code, or 0 for an
// unreadable field, counts only in Tons, so the parts can sum to less than Tons.
TonnageTotals TotalsOf(data::Table& records) {
    TonnageTotals totals;
    totals.Tons = Number(records, "QUANTITY") / 1000;
    const double container = Number(records, "CONTAINER");
    totals.Bag = container == 1 ? totals.Tons : 0;
    totals.Bulk = container == 2 ? totals.Tons : 0;
    totals.Liquid = container == 3 ? totals.Tons : 0;
    const double use = Number(records, "USE");
    totals.Farm = use == 1 ? totals.Tons : 0;
    totals.NonFarm = use >= 2 ? totals.Tons : 0;
    return totals;
}

// An inactive lookup table gives an empty name instead of a lookup.
std::string LookupName(data::Table& table, const char* keyField, const std::string& key,
                       const char* nameField) {
    if (!table.Active())
        return {};
    return data::ValueToText(table.Lookup(keyField, {data::Value(key)}, nameField));
}

// Each figure gets three decimals, right-aligned in 11 characters, e.g. 2.5 becomes "      2.500";
// the six are joined with no separator.
std::string Figures(const TonnageTotals& totals) {
    std::string line;
    for (double figure : {totals.Tons, totals.Bag, totals.Bulk, totals.Liquid, totals.Farm,
                          totals.NonFarm}) {
        char text[64];
        std::snprintf(text, sizeof text, "%*.3f", kFigureWidth, figure);
        line += text;
    }
    return line;
}

// Characters are counted by skipping UTF-8 continuation bytes, so the padding is reckoned in
// characters, not bytes. For example, "Barrow" at width 30 gets 24 spaces.
std::string Padded(std::string text, std::size_t width) {
    text = data::CutToCharacters(text, static_cast<int>(width) - 1);
    std::size_t characters = 0;
    for (unsigned char c : text)
        characters += (c & 0xC0) != 0x80;
    return text + std::string(width - characters, ' ');
}

std::string FigureLine(const std::string& label, const TonnageTotals& totals) {
    return "  " + Padded(label, kNameWidth) + Figures(totals);
}

// The same two-space indent and label width as FigureLine, so each head sits over its figure
// column.
std::string ColumnHeads(const std::string& first) {
    std::string line = "  " + Padded(first, kNameWidth);
    for (const char* head : {"Tons", "Bag", "Bulk", "Liquid", "Farm", "Non-farm"}) {
        char text[32];
        std::snprintf(text, sizeof text, "%*s", kFigureWidth, head);
        line += text;
    }
    return line;
}

// Only the first ten characters of the formatted time are kept.
std::string DateText(data::DateTime time) {
    return data::FormatDateTime(time).substr(0, 10);
}

}  // namespace

// Each of the six totals is summed field by field.
void TonnageTotals::Add(const TonnageTotals& other) {
    Tons += other.Tons;
    Bag += other.Bag;
    Bulk += other.Bulk;
    Liquid += other.Liquid;
    Farm += other.Farm;
    NonFarm += other.NonFarm;
}

// std::map keys keep states, counties and grades in ascending text order. State and county names
// are looked up after the walk, once per key, instead of once per record.
TonnageReport ReadTonnageReport(data::TuData& uData, const TonnageScope& scope) {
    TonnageReport report;
    report.Scope = scope;
    std::map<std::string, StateTonnage> states;
    std::map<std::string, std::map<std::string, TonnageLine>> counties;
    std::map<std::string, std::map<std::string, TonnageLine>> grades;
    data::Table records;
    // A second cursor over the UFTRS rows, so this walk does not move the row the table itself is
    // on.
    records.CloneCursor(uData.UFTRS);
    for (records.First(); !records.Eof(); records.Next()) {
        if (!InScope(records, scope))
            continue;
        ++report.Records;
        const std::string state = records.FieldByName("STATE").AsString();
        const std::string county = records.FieldByName("COUNTY").AsString();
        const std::string grade = records.FieldByName("GRADE").AsString();
        const std::string code = records.FieldByName("FERTCODE").AsString();
        const TonnageTotals totals = TotalsOf(records);
        StateTonnage& entry = states[state];
        entry.State = state;
        entry.Total.Add(totals);
        TonnageLine& countyLine = counties[state][county];
        countyLine.Key = county;
        countyLine.Totals.Add(totals);
        // The tab joins grade and code into one key, so the same grade sold under two codes gives
        // two lines.
        TonnageLine& gradeLine = grades[state][grade + "\t" + code];
        gradeLine.Key = grade;
        gradeLine.Name = code;
        gradeLine.Totals.Add(totals);
        report.Total.Add(totals);
    }
    for (auto& [state, entry] : states) {
        entry.Name = LookupName(uData.cStates, "STATEID", state, "STATENAME");
        for (auto& [county, line] : counties[state]) {
            // The county lookup key is the state code followed by the county code.
            line.Name = LookupName(uData.cCounties, "COUNTYKEY", state + county, "COUNTYNAME");
            entry.Counties.push_back(line);
        }
        for (auto& [key, line] : grades[state])
            entry.Grades.push_back(line);
        // The state's entry is moved out; the map is not read again afterwards.
        report.States.push_back(std::move(entry));
    }
    return report;
}

// The four heading lines are always written. With no states the lines stop after a note. Otherwise
// each state gets its county table and then its grade table, each ending with the same state
// total, then one grand total line.
std::vector<std::string> TonnageReportLines(const TonnageReport& report) {
    const TonnageScope& scope = report.Scope;
    std::vector<std::string> lines;
    lines.push_back("Tonnage report " + std::to_string(scope.Period.Year) + " " +
                    scope.Period.Code + " (" + DateText(scope.Period.From()) + " to " +
                    DateText(scope.Period.To()) + "), " +
                    (scope.Store.empty() ? std::string("all stores") : "store " + scope.Store));
    lines.push_back("Tons of the tickets sold, from the period's records in the UFTRS layout.");
    lines.push_back("Product codes are FertDef's own numbering (this catalogue's), not a");
    lines.push_back("state's code list: map them to the state's codes before filing.");
    if (report.States.empty()) {
        lines.push_back("");
        lines.push_back("No records for this period: build them from the tickets first.");
        return lines;
    }
    for (const StateTonnage& state : report.States) {
        lines.push_back("");
        lines.push_back(state.State + "  " + state.Name);
        lines.push_back(ColumnHeads("County"));
        for (const TonnageLine& county : state.Counties)
            lines.push_back(FigureLine(county.Key + " " + county.Name, county.Totals));
        lines.push_back(FigureLine("Total " + state.State, state.Total));
        lines.push_back(ColumnHeads("Grade          Code"));
        for (const TonnageLine& grade : state.Grades)
            lines.push_back(FigureLine(Padded(grade.Key, 15) + grade.Name, grade.Totals));
        lines.push_back(FigureLine("Total " + state.State, state.Total));
    }
    lines.push_back("");
    lines.push_back(FigureLine("All states", report.Total));
    return lines;
}

// The same walk and scope test as ReadTonnageReport. Fields are taken as text in schema order, and
// the tons come from TotalsOf, so they match the report's Tons.
std::vector<TonnageRecordRow> TonnageRecordRows(data::TuData& uData, const TonnageScope& scope) {
    std::vector<TonnageRecordRow> rows;
    data::Table records;
    records.CloneCursor(uData.UFTRS);
    for (records.First(); !records.Eof(); records.Next()) {
        if (!InScope(records, scope))
            continue;
        TonnageRecordRow row;
        for (const data::FieldDef& field : data::schemas::UFTRS().fields)
            row.Fields.emplace_back(field.name, records.FieldByName(field.name).AsString());
        row.Tons = TotalsOf(records).Tons;
        rows.push_back(std::move(row));
    }
    return rows;
}

// The header and each row are both built from the same schema field list in the same order, so
// columns line up. "\r\n" follows every line, including the last.
std::string TonnageRecordsCsv(data::TuData& uData, const TonnageScope& scope) {
    std::vector<std::string> header;
    for (const data::FieldDef& field : data::schemas::UFTRS().fields)
        header.push_back(field.name);
    header.push_back("Tons");
    std::string text = csv::CsvLine(header) + "\r\n";
    for (const TonnageRecordRow& row : TonnageRecordRows(uData, scope)) {
        std::vector<std::string> fields;
        for (const auto& [name, value] : row.Fields)
            fields.push_back(value);
        fields.push_back(data::FormatFloat(row.Tons));
        text += csv::CsvLine(fields) + "\r\n";
    }
    return text;
}

// Each value goes through QuotedStr. Empty State or Store adds no clause, as InScope treats them
// as any.
std::string TonnageFilter(const TonnageScope& scope) {
    std::string text = "[FERTYEAR] = " + data::QuotedStr(std::to_string(scope.Period.Year)) +
                       " and [PERIOD] = " + data::QuotedStr(scope.Period.Code);
    if (!scope.State.empty())
        text += " and [STATE] = " + data::QuotedStr(scope.State);
    if (!scope.Store.empty())
        text += " and [StoreID] = " + data::QuotedStr(scope.Store);
    return text;
}

}  // namespace mixtal::workspace

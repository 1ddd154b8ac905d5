// SPDX-License-Identifier: Apache-2.0
#pragma once
// The tonnage report of a period: for every state sold into, the tons by county and by grade
// with their totals (bag, bulk and liquid; farm and non-farm), from the period's UFTRS records;
// and the records themselves as CSV (one row per record: the record's fields and its tons).
//
// The product codes in the records and the report are FertDef's, the numbering of the catalogue
// that ships with the program, not a state's code list; the report says so.

#include <string>
#include <vector>

#include "data/TonnageRecords.h"

namespace mixtal::data {
class TuData;
}  // namespace mixtal::data

namespace mixtal::workspace {

struct TonnageTotals {
    double Tons = 0;
    double Bag = 0;
    double Bulk = 0;
    double Liquid = 0;
    double Farm = 0;
    double NonFarm = 0;

    void Add(const TonnageTotals& other);
};

// A county ("013", "Barrow") or a grade ("10-10-10", code "410") with its tons.
struct TonnageLine {
    std::string Key;
    std::string Name;
    TonnageTotals Totals;
};

struct StateTonnage {
    std::string State;
    std::string Name;
    std::vector<TonnageLine> Counties;
    std::vector<TonnageLine> Grades;
    TonnageTotals Total;
};

// Which records: those of a period, of one state and of one store when given.
struct TonnageScope {
    data::TonnagePeriod Period;
    std::string State;
    std::string Store;
};

struct TonnageReport {
    TonnageScope Scope;
    std::vector<StateTonnage> States;  // by state code
    TonnageTotals Total;
    int Records = 0;
};

// The report from the records the UFTRS table holds for the scope (build them first with
// PavexToUFTRS).
TonnageReport ReadTonnageReport(data::TuData& uData, const TonnageScope& scope);

// The report as lines of a fixed-pitch document, for the page, the printer and a PDF.
std::vector<std::string> TonnageReportLines(const TonnageReport& report);

// One record: its stored fields (name and text, in table order) and its tons.
struct TonnageRecordRow {
    std::vector<std::pair<std::string, std::string>> Fields;
    double Tons = 0;
};

std::vector<TonnageRecordRow> TonnageRecordRows(data::TuData& uData, const TonnageScope& scope);

// The scope's records as CSV: a header of the record's fields and "Tons", one row per record,
// CR LF line ends, UTF-8.
std::string TonnageRecordsCsv(data::TuData& uData, const TonnageScope& scope);

// The filter text that shows the scope's records in the UFTRS grid.
std::string TonnageFilter(const TonnageScope& scope);

}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
#include "cli/TonnageCommand.h"

#include <CLI/CLI.hpp>

#include <ostream>

#include "cli/CliError.h"
#include "cli/CommandData.h"
#include "cli/CommandLine.h"
#include "cli/Json.h"
#include "data/UFTRSData.h"
#include "lp/NumberText.h"
#include "lp/TextFile.h"
#include "workspace/Startup.h"
#include "workspace/TonnageReport.h"

namespace mixtal::cli {

namespace {

// --year and --period are required by the parser, so the zero year and the empty period never
// reach MakeTonnagePeriod.
struct TonnageRequest {
    bool example = false;
    int year = 0;
    std::string period;
    std::string state;
    bool json = false;
    std::string csvFile;
};

// Adds six keys to the object the caller has open; it opens no object of its own.
void WriteTotals(JsonWriter& json, const workspace::TonnageTotals& totals) {
    const std::pair<const char*, double> figures[] = {
        {"tons", totals.Tons},   {"bag", totals.Bag},   {"bulk", totals.Bulk},
        {"liquid", totals.Liquid}, {"farm", totals.Farm}, {"non_farm", totals.NonFarm},
    };
    for (const auto& [key, value] : figures) {
        json.Key(key);
        json.Number(value);
    }
}

// The lines of one breakdown under `key`, each with its key as `lineKey` and its name as
// `nameKey`.
void WriteLines(JsonWriter& json, const char* key, const char* lineKey, const char* nameKey,
                const std::vector<workspace::TonnageLine>& lines) {
    // An empty breakdown is written as an empty array.
    json.Key(key);
    json.BeginArray();
    for (const workspace::TonnageLine& line : lines) {
        json.BeginObject();
        json.Key(lineKey);
        json.String(line.Key);
        json.Key(nameKey);
        json.String(line.Name);
        WriteTotals(json, line.Totals);
        json.EndObject();
    }
    json.EndArray();
}

// A record field's key in the JSON: its name in lower case, the product code as "code" and the
// store as "store".
std::string JsonKeyOf(const std::string& field) {
    // Names are compared in lower case, so "FertCode" becomes "code" and "StoreID" becomes
    // "store"; any other field keeps its lower-case name.
    const std::string key = data::AsciiLower(field);
    if (key == "fertcode")
        return "code";
    return key == "storeid" ? "store" : key;
}

// The records of the report as rows (state, county, grade, code, tons ...) and the totals by
// state.
std::string ReportJson(data::TuData& uData, const workspace::TonnageReport& report,
                       const data::TonnageBuild& build) {
    // The totals are written flat into the top object. "tickets" is the count the build reported,
    // not the number of records.
    JsonWriter json;
    json.BeginObject();
    json.Key("year");
    json.Integer(report.Scope.Period.Year);
    json.Key("period");
    json.String(report.Scope.Period.Code);
    json.Key("tickets");
    json.Integer(build.Tickets);
    WriteTotals(json, report.Total);
    json.Key("states");
    json.BeginArray();
    for (const workspace::StateTonnage& state : report.States) {
        json.BeginObject();
        json.Key("state");
        json.String(state.State);
        json.Key("name");
        json.String(state.Name);
        WriteTotals(json, state.Total);
        WriteLines(json, "counties", "county", "county_name", state.Counties);
        // A grade line's Name is written under "code".
        WriteLines(json, "grades", "grade", "code", state.Grades);
        json.EndObject();
    }
    json.EndArray();
    json.Key("records");
    json.BeginArray();
    // The rows are read again from the data with the report's own scope, so they match the states
    // above. Every field is written as a string, and only tons as a number.
    for (const workspace::TonnageRecordRow& row : workspace::TonnageRecordRows(uData, report.Scope)) {
        json.BeginObject();
        for (const auto& [field, value] : row.Fields) {
            json.Key(JsonKeyOf(field));
            json.String(value);
        }
        json.Key("tons");
        json.Number(row.Tons);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return json.Text();
}

// --year and --period are marked required, so the parse fails when either is missing.
std::unique_ptr<CLI::App> TonnageParser(TonnageRequest& request) {
    auto parser = CommandParser(
        "tonnage",
        "Builds the tonnage records of a reporting period from the tickets sold in it (void "
        "tickets left out; the period's earlier records replaced, never doubled) and prints the "
        "report of every state sold into: tons by county and by grade, with bag, bulk, liquid, "
        "farm and non-farm tons and the totals. Product codes are the catalogue's own FertDef "
        "numbering, not a state's code list. Exit status: 0, or 2 for bad input.");
    parser->add_flag("--example", request.example, "Use the example data.");
    parser->add_option("--year", request.year, "The year, such as 2025. Required.")
        ->required()
        ->type_name("Y");
    parser->add_option("--period", request.period,
                       "Q1, Q2, Q3 or Q4 (calendar quarters), H1 or H2 (halves) or Y (the "
                       "whole year). Required.")
        ->required()
        ->type_name("PERIOD");
    parser->add_option("--state", request.state, "Only the records of this state, such as GA.")
        ->type_name("XX");
    parser->add_flag("--json", request.json,
                     "Print one JSON object: year, period, tickets, the tons, \"states\" (each "
                     "with its tons by county and by grade) and \"records\" (every record's "
                     "fields: state, county, grade, fertcode ... and tons).");
    parser->add_option("--csv", request.csvFile,
                       "Write the records to FILE as CSV (UTF-8, a header, one row per record) "
                       "and print its name.")
        ->type_name("FILE");
    return parser;
}

}  // namespace

int RunTonnageCommand(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err) {
    TonnageRequest request;
    const std::unique_ptr<CLI::App> parser = TonnageParser(request);
    return RunDataCommand(*parser, arguments, out, err, [&] {
        // MakeTonnagePeriod returns no value for a year or period it does not accept. For example,
        // --year 2025 --period Q5 gives "--year 2025 --period 'Q5': expected …".
        const std::optional<data::TonnagePeriod> period =
            data::MakeTonnagePeriod(request.year, request.period);
        if (!period) {
            throw CliError("--year " + std::to_string(request.year) + " --period '" +
                           request.period +
                           "': expected a year from 1900 to 9999 and Q1, Q2, Q3, Q4, H1, H2 or Y");
        }
        // The output choice is checked before the data set is opened.
        if (request.json && !request.csvFile.empty()) {
            throw CliError("give --json or --csv FILE, not both");
        }
        // Always opened for writing, because the build below replaces the period's records even
        // when only a report is printed.
        workspace::Startup start({}, {}, workspace::DataUse::WritingCommand);
        UseDataSet(start, request.example);
        data::TuData& uData = start.uData();
        // The build runs before anything is read, so the report and the CSV show the tickets as
        // they stand now.
        const data::TonnageBuild build = uData.PavexToUFTRS(*period);
        // The state is trimmed and upper-cased, so " ga" selects the same records as "GA".
        const workspace::TonnageScope scope{*period, lp::UpperCase(lp::Trim(request.state)), {}};
        // With --csv only the file name is printed, and no report is read.
        if (!request.csvFile.empty()) {
            lp::WriteTextFile(request.csvFile, workspace::TonnageRecordsCsv(uData, scope));
            out << request.csvFile << '\n';
            return;
        }
        const workspace::TonnageReport report = workspace::ReadTonnageReport(uData, scope);
        if (request.json) {
            out << ReportJson(uData, report, build) << '\n';
        } else {
            // Without --json the report is printed as the text lines that TonnageReportLines
            // gives.
            for (const std::string& line : workspace::TonnageReportLines(report))
                out << line << '\n';
        }
    });
}

}  // namespace mixtal::cli

// SPDX-License-Identifier: Apache-2.0
#include "cli/FirmsCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iomanip>
#include <ostream>

#include "cli/CliError.h"
#include "cli/CommandData.h"
#include "cli/CommandLine.h"
#include "cli/Json.h"
#include "data/UFTRSData.h"
#include "workspace/FirmList.h"
#include "workspace/Startup.h"

namespace mixtal::cli {

namespace {

void WriteJson(std::ostream& out, const std::vector<workspace::FirmEntry>& firms) {
    JsonWriter json;
    json.BeginArray();
    for (const workspace::FirmEntry& firm : firms) {
        json.BeginObject();
        // Pointers into the firm avoid copying its strings. The array fixes the key order after
        // "type", which is written first.
        const std::pair<const char*, const std::string*> fields[] = {
            {"id", &firm.FirmID},     {"store", &firm.StoreID}, {"name", &firm.Name},
            {"city", &firm.City},     {"state", &firm.State},   {"zip", &firm.Zip},
            {"county", &firm.County},
        };
        json.Key("type");
        json.String(workspace::FirmTypeWord(firm.FirmType));
        for (const auto& [key, value] : fields) {
            json.Key(key);
            json.String(*value);
        }
        json.EndObject();
    }
    json.EndArray();
    // The array is printed once it is complete, followed by a line end.
    out << json.Text() << '\n';
}

void WriteTable(std::ostream& out, const std::vector<workspace::FirmEntry>& firms) {
    // std::left stays set on out after this call. Each setw pads only the next item, so every row
    // value takes its own setw with the header's widths (8, 11, 11, 31, 21, 6, 10). A value longer
    // than its width is not cut and pushes the later columns right. County comes last and is
    // unpadded.
    out << std::left << std::setw(8) << "Store" << std::setw(11) << "Type" << std::setw(11)
        << "ID" << std::setw(31) << "Name" << std::setw(21) << "City" << std::setw(6) << "State"
        << std::setw(10) << "Zip" << "County\n";
    for (const workspace::FirmEntry& firm : firms) {
        out << std::setw(8) << firm.StoreID << std::setw(11)
            << workspace::FirmTypeWord(firm.FirmType) << std::setw(11) << firm.FirmID
            << std::setw(31) << firm.Name << std::setw(21) << firm.City << std::setw(6)
            << firm.State << std::setw(10) << firm.Zip << firm.County << '\n';
    }
}

}  // namespace

int RunFirmsCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
    bool example = false;
    bool json = false;
    const std::unique_ptr<CLI::App> parser = CommandParser(
        "firms",
        "Lists the firms of the company data (or, with --example, of the example data): state "
        "offices, retail and wholesale customers and the stores, each with its store, type, "
        "ID, name, city, state, zip code and county. Customers are sold to by their ID "
        "(blend --sell). Exit status: 0, or 2 when the data could not be opened.");
    parser->add_flag("--example", example, "List the example firms instead of the company's.");
    parser->add_flag("--json", json,
                     "Print one JSON array: [{\"id\", \"type\" (state, retail, wholesale or "
                     "store), \"store\", \"name\", \"city\", \"state\", \"zip\", \"county\"}].");
    // The lambda captures the flags by reference and runs only after parsing succeeded, so the
    // data are opened only when neither help nor bad input ended the command. Errors while opening
    // or listing end in status 2 through RunDataCommand.
    return RunDataCommand(*parser, arguments, out, err, [&] {
        workspace::Startup start;
        UseDataSet(start, example);
        // Each firm becomes one row or one JSON object, in the order ListFirms returns them.
        const std::vector<workspace::FirmEntry> firms = workspace::ListFirms(start.uData());
        if (json) {
            WriteJson(out, firms);
        } else {
            WriteTable(out, firms);
        }
    });
}

}  // namespace mixtal::cli

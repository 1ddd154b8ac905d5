// SPDX-License-Identifier: Apache-2.0
#include "cli/ItemsCommand.h"

#include <CLI/CLI.hpp>

#include <ostream>

#include "cli/CliError.h"
#include "cli/CommandData.h"
#include "cli/CommandLine.h"
#include "data/DataModule1.h"
#include "lp/TextFile.h"
#include "workspace/PriceList.h"
#include "workspace/Startup.h"

namespace mixtal::cli {

namespace {

// An empty file name means its option was not given; RunItemsCommand relies on that emptiness to
// tell export from import.
struct ItemsRequest {
    bool example = false;
    std::string exportFile;
    std::string importFile;
    bool dryRun = false;
};

// The returned parser writes into `request`, so `request` must outlive the parse.
std::unique_ptr<CLI::App> ItemsParser(ItemsRequest& request) {
    auto parser = CommandParser(
        "items",
        "Writes the items (location 001) with their blend cost, unit, description and five "
        "prices to a CSV file, or reads a supplier's price list into the items' blend costs. A "
        "price list is a CSV file (commas, semicolons or tabs; a header line is skipped) of an "
        "item code or name, a cost and the unit the cost is for (ton, lb, cwt ... as the unit "
        "list names them; empty for the item's blend unit). Every line is reported: the costs "
        "that change, the unknown items and the lines that cannot be read, by line number; the "
        "changes are then made in one transaction (prices are not changed: run Margin All in "
        "the window). Exit status: 0, or 2 for bad input.");
    parser->add_flag("--example", request.example, "Use the example data.");
    auto* exportOption =
        parser->add_option("--export", request.exportFile, "Write the items to FILE.")
            ->type_name("FILE");
    auto* importOption =
        parser
            ->add_option("--import-costs", request.importFile,
                         "Read the price list FILE into the blend costs.")
            ->type_name("FILE");
    // The parser itself refuses --export together with --import-costs. Giving neither option is
    // only caught later, by the check in RunItemsCommand.
    exportOption->excludes(importOption);
    // Here --dry-run is a plain flag; the rule that it needs --import-costs is enforced after
    // parsing.
    parser->add_flag("--dry-run", request.dryRun,
                     "With --import-costs: report what would change and change nothing.");
    return parser;
}

// Previews the price list against the item and unit tables and prints the whole report before
// anything changes. A dry run therefore shows the same lines a real run would, without the final
// count.
void ImportCosts(data::TDataModule1& module, const ItemsRequest& request, std::ostream& out) {
    const workspace::PriceListPreview preview = workspace::PreviewPriceListFile(
        module.ItemClientDataSet, module.UnitsClientDataSet, request.importFile);
    for (const std::string& line : workspace::PriceListReport(preview))
        out << line << '\n';
    if (request.dryRun) {
        out << "Dry run: nothing was changed.\n";
        return;
    }
    // The count is whatever ApplyPriceList returns: 1 prints "1 cost changed", and any other
    // number, 0 included, prints "costs".
    const std::size_t changed = workspace::ApplyPriceList(module.ItemClientDataSet, preview);
    out << changed << (changed == 1 ? " cost" : " costs")
        << " changed. Prices follow when Margin All is run.\n";
}

}  // namespace

int RunItemsCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
    ItemsRequest request;
    const std::unique_ptr<CLI::App> parser = ItemsParser(request);
    // The lambda runs only once the arguments have parsed; its usage checks report themselves by
    // throwing CliError.
    return RunDataCommand(*parser, arguments, out, err, [&] {
        // Exactly one file must be given: equal emptiness means either neither option or both.
        if (request.exportFile.empty() == request.importFile.empty()) {
            throw CliError("give --export FILE or --import-costs FILE; see mixtal-cli items --help");
        }
        if (request.dryRun && request.importFile.empty()) {
            throw CliError("--dry-run goes with --import-costs");
        }
        // Only a real import writes. An export or a dry run opens the data as a reading command.
        const bool writes = !request.importFile.empty() && !request.dryRun;
        workspace::Startup start({}, {},
                                 writes ? workspace::DataUse::WritingCommand
                                        : workspace::DataUse::ReadingCommand);
        UseDataSet(start, request.example);
        data::TDataModule1& module = start.DataModule1();
        // After writing the item and unit text to the file, echoes the file name on `out`.
        if (!request.exportFile.empty()) {
            lp::WriteTextFile(request.exportFile, workspace::ItemExportText(
                                                      module.ItemClientDataSet,
                                                      module.UnitsClientDataSet));
            out << request.exportFile << '\n';
        } else {
            ImportCosts(module, request, out);
        }
    });
}

}  // namespace mixtal::cli

// SPDX-License-Identifier: Apache-2.0
#include "cli/CommandData.h"

#include <ostream>
#include <system_error>

#include "cli/CliError.h"
#include "cli/CommandLine.h"
#include "data/StoreError.h"
#include "documents/DocumentErrors.h"
#include "documents/FileCopy.h"
#include "lp/LpErrors.h"
#include "workspace/FirmList.h"
#include "data/DataModule1.h"
#include "data/UFTRSData.h"
#include "workspace/DocumentTables.h"
#include "workspace/FirmOperations.h"
#include "workspace/Selling.h"
#include "workspace/Startup.h"

namespace mixtal::cli {

// The catalogue is checked first, so a closed catalogue stops the command before the example
// switch or any firm work. Every message of the start follows after "; ", which keeps the error on
// one line.
void UseDataSet(workspace::Startup& start, bool example) {
    if (!start.DataModule1().CatalogueOpen()) {
        std::string message =
            "the catalogue tables in " + start.DataModule1().AppPath() + " could not be opened";
        for (const std::string& line : start.Messages()) {
            message += "; " + line;
        }
        throw CliError(message);
    }
    if (example) {
        // RefreshUser follows the switch, and the store firm is read only after both. Example
        // firms are made only when the data are writable and ReadStoreFirm finds no store firm.
        start.DataModule1().SetExample(true);
        start.uData().RefreshUser();
        if (!start.ReadOnly() && !workspace::ReadStoreFirm(start.uData().Firm)) {
            workspace::FirmOperations(start.DataModule1(), start.uData()).CreateExampleFirms();
        }
    }
}

data::DateTime CommandLineDate(const std::string& text, const std::string& option) {
    // Only a text exactly ten characters long, with dashes at positions 4 and 7, reaches
    // ParseDateTime. "2025-3-31" is nine long and fails here, with the same message as a day
    // ParseDateTime rejects.
    const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-';
    const std::optional<data::DateTime> parsed = shaped ? data::ParseDateTime(text) : std::nullopt;
    if (!parsed) {
        throw CliError(option + " '" + text +
                       "': expected a date of the calendar as YYYY-MM-DD, such as 2025-03-31");
    }
    return *parsed;
}

int RunDataCommand(CLI::App& parser, const std::vector<std::string>& arguments,
                   std::ostream& out, std::ostream& err, const std::function<void()>& command) {
    // A status from ParseCommand means help was printed or the arguments were refused; the command
    // is then never run.
    if (const std::optional<int> status = ParseCommand(parser, arguments, out, err)) {
        return *status;
    }
    try {
        // Status 0 is returned only when the command returns normally.
        command();
        return kExitSolved;
    } catch (const CliError& error) {
        err << MessagePrefix(parser) << error.what() << '\n';
    } catch (const data::StoreError& error) {
        err << MessagePrefix(parser) << error.what() << '\n';
    } catch (const lp::FileError& error) {
        err << MessagePrefix(parser) << error.what() << '\n';
    } catch (const workspace::CustomerChoiceError& error) {
        err << MessagePrefix(parser) << error.what() << '\n';
    } catch (const workspace::DataInUseError& error) {
        err << MessagePrefix(parser) << error.what() << '\n';
    } catch (const documents::DocumentUnavailable& error) {
        err << MessagePrefix(parser) << error.what() << '\n';
    }
    return kExitBadInput;
}

void PrepareOutputFolder(const std::filesystem::path& folder, const std::string& option) {
    std::error_code ec;
    // The error of create_directories is kept but not acted on, since an already existing folder
    // is fine. The outcome is judged by whether a folder stands at the path afterwards: a file of
    // that name fails the check, with ec's message appended when there is one.
    std::filesystem::create_directories(folder, ec);
    std::error_code probe;
    if (!std::filesystem::is_directory(folder, probe)) {
        throw CliError(option + " '" + folder.string() + "' is not a folder that can be made" +
                       (ec ? ": " + ec.message() : std::string()));
    }
}

std::vector<std::filesystem::path> WriteDocumentsInto(const documents::DocumentFiles& files,
                                                      const std::filesystem::path& folder) {
    documents::WriteDocumentFiles(files, folder);
    // The list is built from the four file-name constants in this fixed order, not from anything
    // WriteDocumentFiles reports. If that call throws, no list is returned.
    std::vector<std::filesystem::path> written;
    for (std::string_view name : {documents::kLabelFileName, documents::kMixFileName,
                                  documents::kInvoiceFileName, documents::kFileCopyFileName}) {
        written.push_back(folder / name);
    }
    return written;
}

}  // namespace mixtal::cli

// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the commands that work on the data share: the start without a window, the catalogue it
// needs, the company or the example data, a date given on the command line, and the reasons a
// command stops.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "data/Value.h"

namespace CLI {
class App;
}  // namespace CLI

namespace mixtal::documents {
struct DocumentFiles;
}  // namespace mixtal::documents

namespace mixtal::workspace {
class Startup;
}  // namespace mixtal::workspace

namespace mixtal::cli {

// Turns to the example data when asked: their stores and customers are made on first use, as the
// window's switch makes them (not when the data are open for reading only). A catalogue that did
// not open is a CliError with the start's messages.
void UseDataSet(workspace::Startup& start, bool example);

// "2025-03-31" as the first millisecond of that day; a text of another form or a day that does
// not exist is a CliError naming the option.
data::DateTime CommandLineDate(const std::string& text, const std::string& option);

// Parses the arguments with the command's parser, then runs the command. Bad input (a CliError,
// and the errors of the table store and of files, which name what was wrong) ends with one line
// "mixtal-cli COMMAND: ..." on `err`. Returns the exit status: 0 when the command ran.
int RunDataCommand(CLI::App& parser, const std::vector<std::string>& arguments,
                   std::ostream& out, std::ostream& err, const std::function<void()>& command);

// Makes the folder a command writes documents into, before anything else is done: a folder that
// cannot be made is bad input like any other (a CliError naming the option).
void PrepareOutputFolder(const std::filesystem::path& folder, const std::string& option);

// Writes the four documents into the folder as Print does (documents::WriteDocumentFiles) and
// returns the files written, in the order they were written.
std::vector<std::filesystem::path> WriteDocumentsInto(const documents::DocumentFiles& files,
                                                      const std::filesystem::path& folder);

}  // namespace mixtal::cli

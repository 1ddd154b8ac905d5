// SPDX-License-Identifier: Apache-2.0
#pragma once
// The catalogue, reference lists and example data that ship with the program as CSV text
// (catalogue/<Table>.csv, example/<Table>.csv; first line the field names, "." decimals,
// booleans 1/0 or True/False, ISO date-times, an empty field for null) and their installation
// into table files at first start.

#include <filesystem>
#include <string>
#include <vector>

#include "data/Schemas.h"
#include "data/Value.h"

namespace mixtal::data {

// The shipped data folder: $MIXTAL_DATA_DIR when set, else the copy installed with the running
// program (found from the program's own location, so a moved or staged installation finds its
// own), else the source tree's data folder (runs from a build folder), else the copy at the
// configured install prefix; empty when none holds a catalogue.
std::filesystem::path ShippedDataDir();

// Reads the rows of a shipped CSV file for a table. Header names are matched to the schema's
// fields without regard to case; fields missing from the header are null. An unknown or repeated
// column, a value that does not fit its field (text longer than the field, a number that does not
// read) or a row of the wrong length is a StoreError naming the CSV file, row and field.
std::vector<std::vector<Value>> ReadShippedRows(const std::filesystem::path& csvFile,
                                                const TableSchema& schema);

// Builds a table file from a CSV file (all rows in one transaction, then renamed into place).
std::size_t LoadCsvIntoTableFile(const std::filesystem::path& csvFile, const TableSchema& schema,
                                 const std::filesystem::path& tableFile);

// Installs the ten catalogue and reference tables from `dataDir`/catalogue into a new folder
// `communityFolder`, which must not exist: the tables are built in a staging folder beside it
// and the folder is renamed into place at the end, so a failed install leaves no "Community"
// behind. A table without a CSV file is created empty and named in the returned notes.
std::vector<std::string> InstallCommunity(const std::filesystem::path& dataDir,
                                          const std::filesystem::path& communityFolder);

// Installs the example data from `dataDir`/example into `exampleFolder`: every table with a CSV
// file, the four own tables (empty when they have no CSV) and the group model files (*.MPS of
// `dataDir`/example and of `dataDir`/example/groups).
// Files already in the folder are kept.
std::vector<std::string> InstallExample(const std::filesystem::path& dataDir,
                                        const std::filesystem::path& exampleFolder);

}  // namespace mixtal::data

// SPDX-License-Identifier: Apache-2.0
#include "data/ShippedData.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "csv/CsvReader.h"
#include "data/FileNames.h"
#include "data/StoreError.h"
#include "data/internal/TableFile.h"

namespace mixtal::data {

namespace {

// Compares addresses, so only the objects returned by the schemas functions count; a copied
// TableSchema is never an own table.
bool IsOwnTable(const TableSchema& schema) {
    return &schema == &schemas::Item() || &schema == &schemas::MyFert() ||
           &schema == &schemas::MySource() || &schema == &schemas::MyChem();
}

std::optional<std::filesystem::path> FindCsv(const std::filesystem::path& folder,
                                             const TableSchema& schema) {
    // The CSV is named after the table, not its file: "Fert.csv" for Fert.cds.
    return FindFileNoCase(folder / (schema.table + ".csv"));
}

// Gives, for each CSV column, the index of its field in the schema: the header "NAME,ITEM" for
// Fert gives {2, 0}. Fields the header lacks are allowed and stay null in every row.
std::vector<int> MapHeader(const std::vector<std::string>& header, const TableSchema& schema,
                           const std::string& label) {
    std::vector<int> columns;
    for (const std::string& name : header) {
        const int field = FindFieldDef(schema.fields, name);
        if (field < 0) {
            throw StoreError(label,
                             "column \"" + name + "\" is not a field of table " + schema.table);
        }
        // A column named twice would fill the same field twice, so it is refused.
        for (int earlier : columns) {
            if (earlier == field)
                throw StoreError(label, "column \"" + name + "\" appears twice");
        }
        columns.push_back(field);
    }
    return columns;
}

Value ShippedValue(const FieldDef& field, const std::string& text, const std::string& label,
                   std::size_t row) {
    // An empty cell becomes the null Value, which a filter reads as the empty value of the field's
    // type.
    if (text.empty())
        return {};
    auto where = [&] {
        return "data row " + std::to_string(row) + ", field \"" + field.name + "\": ";
    };
    // Length counts characters, not bytes: the text is cut to field.size characters, and a shorter
    // byte length shows that something was cut.
    if (field.type == FieldType::Text && CutToCharacters(text, field.size).size() != text.size()) {
        throw StoreError(label, where() + "\"" + text + "\" is longer than " +
                                    std::to_string(field.size) + " characters");
    }
    std::string problem;
    auto converted = ConvertForField(field, Value(text), problem);
    if (!converted)
        throw StoreError(label, where() + problem);
    return std::move(*converted);
}

void CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The temporary file sits in the target's folder, hidden by its leading dot and kept apart
    // from other processes by the pid. The rename therefore stays within one file system, and the
    // target only ever appears complete.
    const std::filesystem::path temp = to.parent_path() / ("." + to.filename().string() + "." +
                                                           std::to_string(::getpid()) + ".tmp");
    std::filesystem::copy_file(from, temp, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(temp, to);
}

// Where the running program's installation keeps the shipped data (the configured data folder
// relative to the configured program folder); empty when the program's location is unknown.
std::filesystem::path InstalledBesideProgram() {
    std::error_code ec;
    // /proc/self/exe links to the running binary; the data folder is then taken relative to the
    // binary's folder.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || program.empty()) {
        return {};
    }
    return (program.parent_path() / MIXTAL_DATA_DIR_FROM_BINDIR).lexically_normal();
}

}  // namespace

std::filesystem::path ShippedDataDir() {
    // A nonempty MIXTAL_DATA_DIR is returned unchecked, even when it holds no catalogue folder.
    if (const char* overridden = std::getenv("MIXTAL_DATA_DIR"); overridden && *overridden) {
        return overridden;
    }
    // An installed program takes the data installed with it, wherever the installation was
    // moved to (a staging folder, another prefix), even while the source tree it was built from
    // is still there.
    std::error_code ec;
    for (const std::filesystem::path& candidate :
         {InstalledBesideProgram(), std::filesystem::path(MIXTAL_SOURCE_DATA_DIR),
          std::filesystem::path(MIXTAL_INSTALLED_DATA_DIR)}) {
        // A candidate counts only if a "catalogue" folder is inside it; the empty path returned
        // below means none did.
        if (!candidate.empty() && std::filesystem::is_directory(candidate / "catalogue", ec))
            return candidate;
    }
    return {};
}

std::vector<std::vector<Value>> ReadShippedRows(const std::filesystem::path& csvFile,
                                                const TableSchema& schema) {
    const std::string label = csvFile.string();
    csv::CsvTable table;
    try {
        table = csv::ReadCsvFile(csvFile);
    } catch (const csv::CsvError& error) {
        std::string message = error.what();
        // The CSV message starts with its source and line. That prefix is dropped and the line
        // number put back after the label, so the place is not named twice.
        const std::string prefix = error.Source() + ":" + std::to_string(error.Line()) + ": ";
        if (message.rfind(prefix, 0) == 0)
            message.erase(0, prefix.size());
        throw StoreError(label, "line " + std::to_string(error.Line()) + ": " + message);
    }
    const std::vector<int> columns = MapHeader(table.header, schema, label);
    std::vector<std::vector<Value>> rows;
    rows.reserve(table.rows.size());
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& record = table.rows[r];
        // Every record must have exactly as many cells as the header has columns.
        if (record.size() != columns.size()) {
            throw StoreError(label, "data row " + std::to_string(r + 1) + " has " +
                                        std::to_string(record.size()) + " fields, the header " +
                                        std::to_string(columns.size()));
        }
        // Rows are sized to all the schema's fields, so the columns absent from the CSV hold null
        // values.
        std::vector<Value> values(schema.fields.size());
        for (std::size_t c = 0; c < columns.size(); ++c) {
            values[columns[c]] = ShippedValue(schema.fields[columns[c]], record[c], label, r + 1);
        }
        rows.push_back(std::move(values));
    }
    return rows;
}

std::size_t LoadCsvIntoTableFile(const std::filesystem::path& csvFile, const TableSchema& schema,
                                 const std::filesystem::path& tableFile) {
    // All rows are read and checked before the file is written, so a bad CSV leaves no table file
    // behind.
    const auto rows = ReadShippedRows(csvFile, schema);
    internal::TableFile::Write(tableFile, schema.fields, schema.indexes, rows);
    return rows.size();
}

std::vector<std::string> InstallCommunity(const std::filesystem::path& dataDir,
                                          const std::filesystem::path& communityFolder) {
    const std::filesystem::path catalogue = dataDir / "catalogue";
    std::error_code ec;
    if (!std::filesystem::is_directory(catalogue, ec)) {
        throw StoreError(catalogue.string(), "the shipped catalogue folder is missing");
    }
    // Never installs over an existing folder.
    if (std::filesystem::exists(communityFolder, ec)) {
        throw StoreError(communityFolder.string(), "the folder exists already");
    }
    // Staging is a hidden sibling, ".Community.install-4242" for the folder Community and pid
    // 4242, so the finished folder appears by one rename.
    const std::filesystem::path staging =
        communityFolder.parent_path() /
        ("." + communityFolder.filename().string() + ".install-" + std::to_string(::getpid()));
    std::vector<std::string> notes;
    try {
        // Clears anything an earlier failed run with the same pid may have left.
        std::filesystem::remove_all(staging);
        std::filesystem::create_directories(staging);
        for (const TableSchema* schema : schemas::CommunityTables()) {
            const auto csvFile = FindCsv(catalogue, *schema);
            if (csvFile) {
                LoadCsvIntoTableFile(*csvFile, *schema, staging / schema->fileName);
            } else {
                // A missing CSV still gives an empty table with its fields and indexes, and a note
                // tells the caller.
                internal::TableFile::Write(staging / schema->fileName, schema->fields,
                                           schema->indexes, {});
                notes.push_back("No shipped rows for " + schema->fileName + ": " +
                                (catalogue / (schema->table + ".csv")).string() +
                                " not found; the table is empty");
            }
        }
        // The error_code form is used so that a rename lost to another installer can be told apart
        // from other failures.
        std::filesystem::rename(staging, communityFolder, ec);
        if (ec) {
            // Another program installed it meanwhile: the catalogue is there, which is all that
            // was wanted.
            if (std::filesystem::is_directory(communityFolder)) {
                std::filesystem::remove_all(staging, ec);
                return notes;
            }
            throw std::filesystem::filesystem_error("cannot install the catalogue", staging,
                                                    communityFolder, ec);
        }
    } catch (const std::filesystem::filesystem_error& error) {
        // A filesystem failure becomes a StoreError naming the community folder. Any other
        // exception, such as a StoreError from a bad CSV, is passed on unchanged. In both cases
        // the staging folder is removed first.
        std::filesystem::remove_all(staging, ec);
        throw StoreError(communityFolder.string(), "cannot install the catalogue",
                         error.code().message());
    } catch (...) {
        std::filesystem::remove_all(staging, ec);
        throw;
    }
    return notes;
}

std::vector<std::string> InstallExample(const std::filesystem::path& dataDir,
                                        const std::filesystem::path& exampleFolder) {
    const std::filesystem::path example = dataDir / "example";
    std::vector<std::string> notes;
    std::error_code missing;
    // A missing example folder is only noted. No CSV is found then, so the four own tables are
    // created empty and the tonnage tables are skipped.
    if (!std::filesystem::is_directory(example, missing)) {
        notes.push_back("No shipped example data: " + example.string() + " not found");
    }
    try {
        std::filesystem::create_directories(exampleFolder);
        for (const TableSchema* schema : schemas::ExampleTables()) {
            const std::filesystem::path target = exampleFolder / schema->fileName;
            // Existing tables are never replaced, so a file already there, whatever it holds,
            // survives a repeated install.
            if (FileExistsNoCase(target))
                continue;
            if (const auto csvFile = FindCsv(example, *schema)) {
                LoadCsvIntoTableFile(*csvFile, *schema, target);
            } else if (IsOwnTable(*schema)) {
                internal::TableFile::Write(target, schema->fields, schema->indexes, {});
            }
        }
        // Group model files lie beside the tables or in the "groups" folder below them.
        for (const std::filesystem::path& folder : {example, example / "groups"}) {
            std::error_code ec;
            // The error_code form makes a missing folder end the loop instead of throwing.
            for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
                 it.increment(ec)) {
                const std::filesystem::path& source = it->path();
                // Only regular files with the extension .mps, in any letter case, are copied.
                if (!it->is_regular_file() ||
                    !EqualsNoCase(source.extension().string(), ".mps")) {
                    continue;
                }
                const std::filesystem::path target = exampleFolder / source.filename();
                if (!FileExistsNoCase(target))
                    CopyFileAtomically(source, target);
            }
        }
    } catch (const std::filesystem::filesystem_error& error) {
        // Only filesystem errors are wrapped here. A StoreError from a bad CSV passes through as
        // it is, and the files written before it stay in place.
        throw StoreError(exampleFolder.string(), "cannot install the example data",
                         error.code().message());
    }
    return notes;
}

}  // namespace mixtal::data

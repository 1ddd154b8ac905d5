// SPDX-License-Identifier: Apache-2.0
#pragma once
// Reader for the comma-separated text files the shipped catalogue and reference lists are kept
// in (RFC 4180: fields in double quotes may hold commas, line breaks and doubled quotes).

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mixtal::csv {

class CsvError : public std::runtime_error {
public:
    CsvError(const std::string& source, std::size_t line, const std::string& what);
    const std::string& Source() const { return source_; }
    std::size_t Line() const { return line_; }
    // What is wrong, without the source and line.
    const std::string& Reason() const { return reason_; }

private:
    std::string source_;
    std::size_t line_;
    std::string reason_;
};

struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

    // Column position of a header name (exact match), or -1.
    int ColumnOf(std::string_view name) const;
};

// Splits text into records. Accepts LF and CR LF, a leading UTF-8 byte-order mark and a missing
// final line end; blank lines are skipped. `source` names the text in error messages.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text, const std::string& source);

// A record with the line it starts on (counted from 1).
struct CsvRecord {
    std::size_t line = 0;
    std::vector<std::string> fields;
};

// ParseCsv with the line of each record and another field separator (";" or a tab, as
// spreadsheets export in some countries).
std::vector<CsvRecord> ParseCsvRecords(std::string_view text, const std::string& source,
                                       char separator = ',');

// One record as a line of CSV text without its line end: a field holding the separator, a
// quote or a line break is quoted, its quotes doubled.
std::string CsvLine(const std::vector<std::string>& fields, char separator = ',');

// Reads a file whose first record is the header. Every record must have as many fields as the
// header; a record that does not is an error naming the file and the line.
CsvTable ReadCsvFile(const std::filesystem::path& path);

}  // namespace mixtal::csv

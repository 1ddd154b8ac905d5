// SPDX-License-Identifier: Apache-2.0
#include "csv/CsvReader.h"

#include <fstream>
#include <sstream>

namespace mixtal::csv {

CsvError::CsvError(const std::string& source, std::size_t line, const std::string& what)
    : std::runtime_error(source + ":" + std::to_string(line) + ": " + what),
      source_(source),
      line_(line),
      reason_(what) {}

// The first matching name wins when the header repeats a name; an empty header gives -1.
int CsvTable::ColumnOf(std::string_view name) const {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) return static_cast<int>(i);
    }
    return -1;
}

namespace {

// A blank line parses as exactly one empty field; a line holding only separators, such as ",", has
// two or more empty fields and is kept.
bool IsBlankRecord(const std::vector<std::string>& record) {
    return record.size() == 1 && record[0].empty();
}

}  // namespace

// Uses the comma separator and drops the line numbers that ParseCsvRecords keeps.
std::vector<std::vector<std::string>> ParseCsv(std::string_view text, const std::string& source) {
    std::vector<std::vector<std::string>> records;
    for (CsvRecord& record : ParseCsvRecords(text, source)) records.push_back(std::move(record.fields));
    return records;
}

// A field is quoted only when it needs it: the field say "hi" becomes "say ""hi""", while plain
// text is copied as it stands.
std::string CsvLine(const std::vector<std::string>& fields, char separator) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += separator;
        const std::string& field = fields[i];
        if (field.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) {
            line += field;
            continue;
        }
        line += '"';
        for (char c : field) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    return line;
}

// Works as one pass over the text, with inQuotes choosing between the quoted and unquoted rules; a
// field ends at a separator and a record at CR LF, LF or a lone CR.
std::vector<CsvRecord> ParseCsvRecords(std::string_view text, const std::string& source,
                                       char separator) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    std::vector<CsvRecord> records;
    std::vector<std::string> record;
    std::string field;
    bool inQuotes = false;
    bool fieldWasQuoted = false;
    bool recordHadQuotes = false;  // a lone "" is an empty field, not a blank line
    // line counts physical lines, recordLine is where the current record began, and quoteStartLine
    // is where the open quote began, for the error when it never closes.
    std::size_t line = 1;
    std::size_t recordLine = 1;
    std::size_t quoteStartLine = 0;

    // field is cleared after the move because a moved-from string has no guaranteed content.
    auto endField = [&] {
        record.push_back(std::move(field));
        field.clear();
        recordHadQuotes = recordHadQuotes || fieldWasQuoted;
        fieldWasQuoted = false;
    };
    // A blank record is dropped unless one of its fields was quoted, so a line holding only ""
    // yields one record with one empty field.
    auto endRecord = [&] {
        endField();
        if (recordHadQuotes || !IsBlankRecord(record)) {
            records.push_back({recordLine, std::move(record)});
        }
        record.clear();
        recordHadQuotes = false;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') {
                // A doubled quote inside quotes is one literal quote; ++i skips its second half.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                // A line break inside quotes stays in the field but still advances line, so later
                // record lines and errors point at the right physical line.
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        switch (c) {
            case '"':
                // A quote may only open a field: text such as ab"c is rejected here.
                if (!field.empty() || fieldWasQuoted) {
                    throw CsvError(source, line, "quote inside an unquoted field");
                }
                inQuotes = true;
                fieldWasQuoted = true;
                quoteStartLine = line;
                break;
            case '\r':
                // For CR LF the CR is skipped and the LF ends the record, so the line is counted
                // once.
                if (i + 1 < text.size() && text[i + 1] == '\n') break;
                endRecord();
                recordLine = ++line;
                break;
            case '\n':
                endRecord();
                recordLine = ++line;
                break;
            default:
                // The separator is tested before the after-quote check, so "a",b is accepted.
                if (c == separator) {
                    endField();
                    break;
                }
                // Anything else after a closing quote is rejected, for example "a"b or a space
                // after the quote.
                if (fieldWasQuoted) throw CsvError(source, line, "text after a closing quote");
                field += c;
        }
    }
    // The unclosed quote is reported at the line where it opened, not at the end of the text.
    if (inQuotes) throw CsvError(source, quoteStartLine, "quoted field is never closed");
    // Ends a last record that has no line end; text ending with a line end leaves everything empty
    // here, so no extra record is added, and fieldWasQuoted keeps a final lone "".
    if (!field.empty() || !record.empty() || fieldWasQuoted) endRecord();
    return records;
}

CsvTable ReadCsvFile(const std::filesystem::path& path) {
    // Read in binary so CR LF reaches the parser unchanged and is handled there.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CsvError(path.string(), 0, "cannot open file");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    auto records = ParseCsv(buffer.str(), path.string());
    // Also taken when the file holds only blank lines.
    if (records.empty()) throw CsvError(path.string(), 1, "file has no header line");

    CsvTable table;
    table.header = std::move(records.front());
    table.rows.reserve(records.size() - 1);
    for (std::size_t r = 1; r < records.size(); ++r) {
        // The number reported is the record's position, with the header counted as 1.
        if (records[r].size() != table.header.size()) {
            throw CsvError(path.string(), r + 1,
                           "record has " + std::to_string(records[r].size()) + " fields, header has " +
                               std::to_string(table.header.size()));
        }
        table.rows.push_back(std::move(records[r]));
    }
    return table;
}

}  // namespace mixtal::csv

// SPDX-License-Identifier: Apache-2.0
#include "csv/CsvReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using mixtal::csv::CsvError;
using mixtal::csv::ParseCsv;
using mixtal::csv::ReadCsvFile;
using Records = std::vector<std::vector<std::string>>;

// name labels a failing case in the test output; expected holds one vector of fields per record.
struct ParseCase {
    const char* name;
    std::string text;
    Records expected;
};

TEST(CsvReader, ParsesRecords) {
    // A blank line, even a lone "\r\n", yields no record, while a line holding only a quoted empty
    // field yields one record with one empty field. The byte-order mark is dropped and not kept in
    // the first field.
    const ParseCase cases[] = {
        {"plain", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"crlf and no final line end", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"byte-order mark", "\xEF\xBB\xBFx\n", {{"x"}}},
        {"empty fields", ",,\n", {{"", "", ""}}},
        {"quoted comma and quote", "\"Azote, total\",\"say \"\"hi\"\"\"\n",
         {{"Azote, total", "say \"hi\""}}},
        {"quoted line break", "\"two\nlines\",x\n", {{"two\nlines", "x"}}},
        {"blank lines skipped", "a\n\n\r\nb\n", {{"a"}, {"b"}}},
        {"quoted empty field", "\"\"\n", {{""}}},
        {"utf-8 kept", "Общий азот (N),Nitrógeno\n", {{"Общий азот (N)", "Nitrógeno"}}},
    };
    for (const auto& c : cases) {
        // "t" is the source name that ParseCsv puts into its errors.
        EXPECT_EQ(ParseCsv(c.text, "t"), c.expected) << c.name;
    }
}

TEST(CsvReader, RejectsMalformedTextWithLine) {
    // Each pair gives malformed text and the one-based line its error must name. The error must
    // name the line the unclosed quote opened on, a quote inside an unquoted field, or text right
    // after a closing quote.
    const std::pair<std::string, std::size_t> cases[] = {
        {"a\n\"open\n", 2},
        {"a\nb\"c\n", 2},
        {"\"a\"b\n", 1},
    };
    for (const auto& [text, line] : cases) {
        try {
            ParseCsv(text, "t.csv");
            // This is reached only if ParseCsv returned instead of throwing.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const CsvError& e) {
            EXPECT_EQ(e.Line(), line) << text;
            EXPECT_EQ(e.Source(), "t.csv");
        }
    }
}

TEST(CsvReader, ReadsFileAndChecksFieldCount) {
    const auto dir = std::filesystem::temp_directory_path() / "mixtal_csv_test";
    std::filesystem::create_directories(dir);
    const auto good = dir / "good.csv";
    // Binary mode writes the "\n" line ends unchanged on every platform.
    std::ofstream(good, std::ios::binary) << "Code,Name\nUREA,Urea\nAN,\"Ammonium nitrate\"\n";
    const auto table = ReadCsvFile(good);
    EXPECT_EQ(table.header, (std::vector<std::string>{"Code", "Name"}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[1][1], "Ammonium nitrate");
    EXPECT_EQ(table.ColumnOf("Name"), 1);
    // ColumnOf matches header names case-sensitively and gives -1 when no column matches.
    EXPECT_EQ(table.ColumnOf("name"), -1);

    const auto bad = dir / "bad.csv";
    // The row has one field where the header has two, so reading the file must throw, as it must
    // for a file that does not exist.
    std::ofstream(bad, std::ios::binary) << "Code,Name\nUREA\n";
    EXPECT_THROW(ReadCsvFile(bad), CsvError);
    EXPECT_THROW(ReadCsvFile(dir / "missing.csv"), CsvError);
    std::filesystem::remove_all(dir);
}

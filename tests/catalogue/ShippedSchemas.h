// SPDX-License-Identifier: Apache-2.0
#pragma once
// Field lists of the tables that ship as CSV files, as the table definitions give them: name,
// type word and, for text, the width. A shipped file must carry exactly these columns in this
// order, and every value must fit its field.

#include <string>
#include <vector>

namespace mixtal::catalogue_test {

enum class Kind { Text, Int16, Int32, Bool, Float, DateTime, Memo };

struct Field {
    std::string name;
    Kind kind;
    int width = 0;  // characters, for Text
};

struct TableSchema {
    std::string folder;  // below the data folder: "catalogue" or "example"
    std::string file;    // base name of the CSV file
    std::vector<Field> fields;
};

// The 62 analysis and property fields shared by Fert and MyFert (WATER .. SE).
std::vector<Field> AnalysisFields();

// Every shipped table.
const std::vector<TableSchema>& ShippedTables();

// The analysis fields the group model builder examines, spelled as the builder spells them.
const std::vector<std::string>& BuilderAnalysisCodes();

}  // namespace mixtal::catalogue_test

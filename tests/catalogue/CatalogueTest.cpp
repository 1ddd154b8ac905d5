// SPDX-License-Identifier: Apache-2.0
// Checks of the catalogue, reference lists and example data that ship with the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "csv/CsvReader.h"
#include "ShippedSchemas.h"

namespace mixtal::catalogue_test {
namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = MIXTAL_SOURCE_DATA_DIR;
constexpr std::uintmax_t kMaxFileBytes = 10u * 1024u * 1024u;

// Parses a decimal number written with '.' and no exponent, such as "12.5" or "-3". The whole text
// must be used, so "12.5 " or "1e3" gives nullopt, and so does empty text.
std::optional<double> ParseNumber(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    // chars_format::fixed accepts only plain digits with an optional point. A leading '+' or any
    // whitespace makes from_chars fail.
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // A partial parse counts as failure. "4,5" stops at the comma, so ptr is short of end and the
    // text is rejected.
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Counts UTF-8 characters by counting every byte that is not a continuation byte. "é" is the bytes
// C3 A9; only C3 counts, so its length is 1.
std::size_t CodePoints(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // Continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80 only for
        // them.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// A shipped table with field access by name.
class Table {
  public:
    // Reads the whole CSV when the table is built. path_ is declared before csv_, so it is set
    // first and can be handed to ReadCsvFile. Reordering the members would read from an empty
    // path.
    Table(const std::string& folder, const std::string& file)
        : path_(kDataDir / folder / (file + ".csv")), csv_(csv::ReadCsvFile(path_)) {}

    std::size_t Size() const { return csv_.rows.size(); }
    const std::vector<std::string>& Header() const { return csv_.header; }
    const std::vector<std::vector<std::string>>& Rows() const { return csv_.rows; }

    // Both lookups are checked. An unknown row throws std::out_of_range, and an unknown field
    // throws from Column, so a typo in a field name fails loudly instead of reading another
    // column.
    const std::string& Text(std::size_t row, const std::string& field) const {
        return csv_.rows.at(row).at(Column(field));
    }
    // Empty fields count as 0, as the table store reads a null number.
    double Number(std::size_t row, const std::string& field) const {
        const std::string& text = Text(row, field);
        if (text.empty())
            return 0.0;
        auto value = ParseNumber(text);
        EXPECT_TRUE(value) << path_ << " row " << row + 2 << " field " << field << ": " << text;
        // After a failed parse the test goes on with 0, so one bad cell does not hide the others.
        return value.value_or(0.0);
    }
    // Only the exact text "1" is true; "0", "" and any other text are false.
    bool Flag(std::size_t row, const std::string& field) const { return Text(row, field) == "1"; }
    // Where a row is named in a failure message.
    std::string Where(std::size_t row) const {
        // Column 0 is taken to be the row's identifying field, for example ITEM in Fert.
        return path_.filename().string() + " line " + std::to_string(row + 2) + " (" +
               csv_.rows.at(row).at(0) + ")";
    }

  private:
    std::size_t Column(const std::string& field) const {
        // A negative result means the header lacks the field.
        const int column = csv_.ColumnOf(field);
        if (column < 0)
            throw std::runtime_error(path_.string() + " has no field " + field);
        return static_cast<std::size_t>(column);
    }

    fs::path path_;
    csv::CsvTable csv_;
};

// ---------------------------------------------------------------------------------------------
// Every file: the field list of its table and values that fit their fields.

std::string CheckValue(const Field& field, const std::string& value) {
    // Compiled once and shared by all calls. It accepts a date, "2024-01-31"; a date with hours
    // and minutes, "2024-01-31T08:15"; and one with seconds as well.
    static const std::regex kDateTime(R"(\d{4}-\d{2}-\d{2}(T\d{2}:\d{2}(:\d{2})?)?)");
    // An empty cell passes for every kind, so a field may always be left blank.
    if (value.empty())
        return {};
    switch (field.kind) {
        case Kind::Text:
            // Width is measured in characters, not bytes, so a 30-wide field holds 30 accented
            // letters even though they take 60 bytes.
            if (CodePoints(value) > static_cast<std::size_t>(field.width)) {
                return "longer than " + std::to_string(field.width) + " characters";
            }
            return {};
        case Kind::Memo:
            return {};
        case Kind::Bool:
            // Only the exact texts "0" and "1" pass; "true" or " 1" do not.
            return value == "0" || value == "1" ? std::string() : "not 0 or 1";
        case Kind::DateTime:
            return std::regex_match(value, kDateTime) ? std::string() : "not an ISO date-time";
        case Kind::Float:
            // A float must be written with a point and no exponent, as in ParseNumber, so "0,5"
            // and "5e-1" fail.
            return ParseNumber(value) ? std::string() : "not a number with '.'";
        case Kind::Int16:
        case Kind::Int32: {
            long long number = 0;
            // Parses in base 10 and must use the whole text, so "12.0", "+3" and " 7" are all
            // rejected as whole numbers.
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (ec != std::errc() || ptr != value.data() + value.size())
                return "not a whole number";
            // The negative bound is derived as -limit - 1. For Int16 the range is -32768 to 32767,
            // so "40000" is out of range; for Int32 it is -2147483648 to 2147483647.
            const long long limit = field.kind == Kind::Int16 ? std::numeric_limits<int16_t>::max()
                                                              : std::numeric_limits<int32_t>::max();
            return number > limit || number < -limit - 1 ? "out of range" : std::string();
        }
    }
    // Reached only when the kind holds a value outside the enumerators handled above.
    return "unknown type";
}

TEST(ShippedTables, CarryTheirTablesFieldsWithFittingValues) {
    // Each shipped table is checked in turn, and SCOPED_TRACE tags every failure with its file.
    for (const auto& schema : ShippedTables()) {
        SCOPED_TRACE(schema.folder + "/" + schema.file + ".csv");
        const fs::path path = kDataDir / schema.folder / (schema.file + ".csv");
        // A missing file ends the whole test here, because later steps would read it.
        ASSERT_TRUE(fs::exists(path));
        EXPECT_LT(fs::file_size(path), kMaxFileBytes);
        const Table table(schema.folder, schema.file);
        std::vector<std::string> names;
        for (const auto& field : schema.fields)
            names.push_back(field.name);
        // The header must match the schema's fields in the same order. Cells are checked by
        // position below, so a reordered column must fail here first.
        ASSERT_EQ(table.Header(), names);
        EXPECT_GT(table.Size(), 0u);
        // At most 10 bad cells are reported per table, so a wholly wrong column does not flood the
        // output. The count restarts for each schema.
        int reported = 0;
        for (std::size_t r = 0; r < table.Size() && reported < 10; ++r) {
            for (std::size_t c = 0; c < schema.fields.size(); ++c) {
                const std::string problem = CheckValue(schema.fields[c], table.Rows()[r][c]);
                // The inner loop can run past the cap within one row, so the cap is tested again
                // before each report.
                if (!problem.empty() && reported++ < 10) {
                    ADD_FAILURE() << table.Where(r) << " " << schema.fields[c].name << " \""
                                  << table.Rows()[r][c] << "\": " << problem;
                }
            }
        }
    }
}

TEST(ShippedTables, SchemasHaveTheirFieldCounts) {
    // Only schemas whose file is listed here have their count checked; any other shipped schema is
    // skipped.
    const std::map<std::string, std::size_t> expected = {
        {"Fert", 108},   {"Item", 57},    {"MyFert", 78},  {"MySource", 8},
        {"Tag", 23},     {"Units", 13},   {"Active", 9},   {"STATES", 19},
        {"COUNTIES", 6}, {"ZIPCODES", 4}, {"FertDef", 13}, {"AgProduct", 8}};
    for (const auto& schema : ShippedTables()) {
        auto it = expected.find(schema.file);
        if (it != expected.end()) {
            EXPECT_EQ(schema.fields.size(), it->second) << schema.file;
        }
    }
    EXPECT_EQ(AnalysisFields().size(), 62u);
}

// ---------------------------------------------------------------------------------------------
// Units

TEST(Units, IndexesRunWithoutGapsAndTheTotalUnitsWeighRight) {
    const Table units("catalogue", "Units");
    ASSERT_GE(units.Size(), 12u);
    std::set<std::string> names;
    for (std::size_t r = 0; r < units.Size(); ++r) {
        // Index must equal the row position. Other code can then use a unit index as a row number,
        // as the Example test does with FUSUOM.
        EXPECT_EQ(units.Number(r, "Index"), static_cast<double>(r)) << units.Where(r);
        // A unit must weigh more than zero pounds. Blends divide by this weight, and 0 would also
        // pass the empty-cell rule.
        EXPECT_GT(units.Number(r, "LBS"), 0.0) << units.Where(r);
        EXPECT_TRUE(names.insert(units.Text(r, "Name")).second) << units.Where(r);
    }
    // LBS holds pounds per unit. Row 0 is the short ton of 2000 lb and row 1 the pound itself.
    EXPECT_EQ(units.Number(0, "LBS"), 2000.0);
    EXPECT_EQ(units.Text(0, "Unit"), "ton");
    EXPECT_EQ(units.Number(1, "LBS"), 1.0);
    EXPECT_EQ(units.Text(1, "Unit"), "lb");
    // 1 kg is 2.20462262185 lb; the tolerance of 1e-9 allows for rounding in the file. The check
    // at the top makes sure row 11 exists.
    EXPECT_NEAR(units.Number(11, "LBS"), 2.20462262185, 1e-9);
    EXPECT_EQ(units.Text(11, "Unit"), "kg");
}

// ---------------------------------------------------------------------------------------------
// Fert: analyses

const std::vector<std::string> kElements = {"CA", "MG", "S",  "B",  "CO",
                                            "CU", "FE", "MN", "MO", "ZN"};
// These forms split total N. When any is given, their sum must match N (see
// PartsOfANutrientStayWithinItsTotal).
const std::vector<std::string> kNitrogenForms = {"AMMN", "NITN", "UREAN", "OTHERN", "WINN"};
// Counted only in ElementSum.
const std::vector<std::string> kHeavyMetals = {"AS", "CD", "HG", "NI", "PB", "SE"};
// The share of P in P2O5 (2 × 30.97 / 141.94) turns a label P2O5 figure into elemental P. For
// example, 46% P2O5 is about 20.07% P.
constexpr double kP2O5ToP = 0.4364;
// The share of K in K2O (2 × 39.10 / 94.20). For example, 60% K2O is about 49.8% K.
constexpr double kK2OToK = 0.8301;
// The tolerance for parts that are rounded separately on the label, such as nitrogen forms adding
// up to N.
constexpr double kRounding = 0.05;

// The analysis as the label states it: N, P2O5, K2O, the other nutrients as elements, plus the
// water and clay a material carries. Chloride is left out here: on the oxide basis of K2O it
// would count the oxygen of K2O against chlorine that has none (potash: 60 + 45 > 100).
double LabelSum(const Table& fert, std::size_t r) {
    // N, P and K enter as printed on the label. DAP at 18-46-0 gives 64 before any other nutrient.
    double sum = fert.Number(r, "N") + fert.Number(r, "P") + fert.Number(r, "K") +
                 fert.Number(r, "WATER") + fert.Number(r, "CLAY");
    for (const auto& e : kElements)
        sum += fert.Number(r, e);
    return sum;
}

// The same with phosphorus and potassium as elements, chloride and heavy metals included.
double ElementSum(const Table& fert, std::size_t r) {
    // For potash at 0-0-60 with 45 CL: 0.8301 × 60 + 45 ≈ 94.8, which stays under 100 while the
    // label basis would not.
    double sum = fert.Number(r, "N") + kP2O5ToP * fert.Number(r, "P") +
                 kK2OToK * fert.Number(r, "K") + fert.Number(r, "CL") + fert.Number(r, "WATER") +
                 fert.Number(r, "CLAY");
    for (const auto& e : kElements)
        sum += fert.Number(r, e);
    for (const auto& e : kHeavyMetals)
        sum += fert.Number(r, e);
    return sum;
}

TEST(Fert, AnalysesAddUpToAtMostAHundredPercent) {
    const Table fert("catalogue", "Fert");
    for (std::size_t r = 0; r < fert.Size(); ++r) {
        // 1e-9 absorbs floating-point error in the sums, so a material at exactly 100% passes.
        EXPECT_LE(LabelSum(fert, r), 100.0 + 1e-9) << fert.Where(r);
        EXPECT_LE(ElementSum(fert, r), 100.0 + 1e-9) << fert.Where(r);
    }
}

TEST(Fert, PartsOfANutrientStayWithinItsTotal) {
    const Table fert("catalogue", "Fert");
    for (std::size_t r = 0; r < fert.Size(); ++r) {
        const double n = fert.Number(r, "N");
        // Nitrogen forms are checked only when at least one is given. A material that lists N
        // alone passes with forms = 0.
        double forms = 0;
        for (const auto& form : kNitrogenForms)
            forms += fert.Number(r, form);
        if (forms > 0) {
            EXPECT_NEAR(forms, n, kRounding) << fert.Where(r) << ": nitrogen forms";
        }
        // Coated, slow-release and occluded N are each a share of total N, so none may exceed it.
        for (const char* part : {"COATN", "SLOWN", "OCCLUDEDN"}) {
            EXPECT_LE(fert.Number(r, part), n + 1e-9) << fert.Where(r) << " " << part;
        }
        bool chelated = false;
        for (const auto& e : kElements) {
            // WS (water-soluble) and CH (chelated) fields exist for each element in kElements, and
            // each must stay within that element's total.
            EXPECT_LE(fert.Number(r, "WS" + e), fert.Number(r, e) + 1e-9) << fert.Where(r);
            EXPECT_LE(fert.Number(r, "CH" + e), fert.Number(r, e) + 1e-9) << fert.Where(r);
            chelated = chelated || fert.Number(r, "CH" + e) > 0;
        }
        // The CHELATE flag must be set exactly when some CH field is positive. A stale flag fails
        // in either direction.
        EXPECT_EQ(fert.Flag(r, "CHELATE"), chelated) << fert.Where(r) << ": chelate flag";
        if (fert.Flag(r, "POLYCOAT") || fert.Flag(r, "SULFURCOAT")) {
            // A coated material must report its coated nitrogen.
            EXPECT_GT(fert.Number(r, "COATN"), 0.0) << fert.Where(r) << ": coated without COATN";
        }
        if (fert.Flag(r, "SULFURCOAT")) {
            // A sulfur coat adds sulfur, so S must be positive.
            EXPECT_GT(fert.Number(r, "S"), 0.0) << fert.Where(r);
        }
    }
}

TEST(Fert, RowsAreCompleteForFiltersAndImport) {
    const Table fert("catalogue", "Fert");
    // The catalogue must hold at least 150 materials.
    EXPECT_GE(fert.Size(), 150u);
    std::set<std::string> items;
    std::set<std::string> dry, fluid, coated, chelated;
    for (std::size_t r = 0; r < fert.Size(); ++r) {
        const std::string& item = fert.Text(r, "ITEM");
        // ITEM is the key the other tables link by, so it must be unique.
        EXPECT_TRUE(items.insert(item).second) << fert.Where(r) << ": duplicate ITEM";
        // The catalogue filters compare these fields; a null would drop the row from both sides.
        for (const char* field :
             {"WATER", "N", "P", "K", "POLYCOAT", "SULFURCOAT", "CHELATE", "REGULATED", "REPORT"}) {
            // These cells are tested as text, so a blank cell fails even though Number would read
            // it as 0.
            EXPECT_FALSE(fert.Text(r, field).empty()) << fert.Where(r) << " " << field;
        }
        for (const auto& code : BuilderAnalysisCodes()) {
            // The builder's codes are in mixed case, while the Fert header is upper case, so each
            // code is upper-cased before the lookup.
            std::string upper = code;
            std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
            EXPECT_FALSE(fert.Text(r, upper).empty()) << fert.Where(r) << " " << upper;
        }
        EXPECT_FALSE(fert.Text(r, "COMPANY").empty()) << fert.Where(r);
        EXPECT_GT(fert.Number(r, "PH"), 0.0) << fert.Where(r) << ": relative value";
        // A bag size of 0 keeps the relative value PH on a per-short-ton basis.
        EXPECT_EQ(fert.Number(r, "BAGSIZE"), 0.0) << fert.Where(r) << ": PH is per short ton";
        EXPECT_GT(fert.Number(r, "DENSITY"), 0.0) << fert.Where(r);
        // A material counts as fluid exactly when it carries water, so NH3 with no WATER goes into
        // the dry set below.
        const bool isFluid = fert.Number(r, "WATER") > 0;
        if (isFluid) {
            // Fluids must be marked 3 in BagBlkLq and need a specific gravity to convert between
            // volume and weight.
            EXPECT_EQ(fert.Number(r, "BagBlkLq"), 3.0) << fert.Where(r) << ": fluid not liquid";
            EXPECT_GT(fert.Number(r, "SPG"), 0.0) << fert.Where(r) << ": fluid without SPG";
        }
        char grade[64];
        // %g drops trailing zeros, so 46, 0, 0 gives "46-0-0" and 15.5 N gives "15.5-0-0". The
        // user grade must begin with this text, though it may add more after it.
        std::snprintf(grade, sizeof grade, "%g-%g-%g", fert.Number(r, "N"), fert.Number(r, "P"),
                      fert.Number(r, "K"));
        // rfind(grade, 0) finds the text only at position 0, so the result is 0 exactly when
        // USRGRADE starts with the grade.
        EXPECT_EQ(fert.Text(r, "USRGRADE").rfind(grade, 0), 0u) << fert.Where(r);
        (isFluid ? fluid : dry).insert(item);
        if (fert.Flag(r, "POLYCOAT") || fert.Flag(r, "SULFURCOAT"))
            coated.insert(item);
        if (fert.Flag(r, "CHELATE"))
            chelated.insert(item);
    }
    // Each of these must exist with no water.
    for (const char* material : {"UREA", "AN", "AS", "DAP", "MAP", "TSP", "MOPG", "SOPG", "NH3"}) {
        EXPECT_TRUE(dry.count(material)) << material;
    }
    // Each of these must exist and carry water; the WATER item itself is 100% water.
    for (const char* material : {"UAN28", "UAN32", "1034", "ATS", "KTS", "WATER"}) {
        EXPECT_TRUE(fluid.count(material)) << material;
    }
    // The sets are filled only from flags, so these minimum counts keep the coated and chelated
    // filters from being empty.
    EXPECT_GE(coated.size(), 3u);
    EXPECT_GE(chelated.size(), 5u);
}

TEST(Fert, PublishedAnalysesOfTheStandardMaterials) {
    struct Case {
        const char* item;
        std::map<std::string, double> analysis;
    };
    const Case cases[] = {
        {"UREA", {{"N", 46}, {"UREAN", 46}}},
        {"AN", {{"N", 34}, {"AMMN", 17}, {"NITN", 17}}},
        {"AS", {{"N", 21}, {"S", 24}}},
        {"DAP", {{"N", 18}, {"P", 46}}},
        {"MAP", {{"N", 11}, {"P", 52}}},
        {"TSP", {{"P", 46}}},
        {"MOPG", {{"K", 60}}},
        {"SOPG", {{"K", 50}, {"S", 17}}},
        {"SPMG", {{"K", 22}, {"S", 22}, {"MG", 10.8}}},
        {"UAN28", {{"N", 28}}},
        {"UAN32", {{"N", 32}}},
        {"1034", {{"N", 10}, {"P", 34}}},
        {"ATS", {{"N", 12}, {"S", 26}}},
        {"KTS", {{"K", 25}, {"S", 17}}},
        {"CN", {{"N", 15.5}, {"CA", 19}}},
        {"KNO3", {{"N", 13}, {"K", 44}}},
        {"NH3", {{"N", 82}}},
        {"SOLUBOR", {{"B", 20.5}}},
        {"ZNSO4", {{"ZN", 35.5}}},
        {"WATER", {{"WATER", 100}, {"N", 0}}},
    };
    const Table fert("catalogue", "Fert");
    std::map<std::string, std::size_t> rowOf;
    // If an ITEM appeared twice the last row would win. Duplicates are caught in
    // RowsAreCompleteForFiltersAndImport.
    for (std::size_t r = 0; r < fert.Size(); ++r)
        rowOf[fert.Text(r, "ITEM")] = r;
    for (const auto& c : cases) {
        // The first missing material ends the test, because rowOf[c.item] would otherwise insert
        // row 0.
        ASSERT_TRUE(rowOf.count(c.item)) << c.item;
        for (const auto& [field, value] : c.analysis) {
            // Values are compared nearly exactly, to within a few units in the last place, so the
            // file must hold the figures themselves and not rounded ones.
            EXPECT_DOUBLE_EQ(fert.Number(rowOf[c.item], field), value) << c.item << " " << field;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Active and From

bool CasCheckDigitHolds(const std::string& cas) {
    // A CAS number has 2 to 7 digits, then 2 digits, then one check digit, joined by hyphens.
    static const std::regex kCas(R"((\d{2,7})-(\d{2})-(\d))");
    std::smatch m;
    if (!std::regex_match(cas, m, kCas))
        return false;
    const std::string digits = m[1].str() + m[2].str();
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Digits are weighted from the right, starting at 1. For 7732-18-5 the digits 773218 give
        // 7×6 + 7×5 + 3×4 + 2×3 + 1×2 + 8×1 = 105. Since 105 mod 10 = 5, the check digit holds.
        sum += static_cast<int>(digits.size() - i) * (digits[i] - '0');
    }
    return sum % 10 == m[3].str()[0] - '0';
}

TEST(Active, IngredientsHaveValidRegistryNumbersAndFitTheDerivedFromColumn) {
    // These two self-checks cover the right and the wrong check digit before the table is read.
    EXPECT_TRUE(CasCheckDigitHolds("7732-18-5"));  // water
    EXPECT_FALSE(CasCheckDigitHolds("7732-18-4"));
    const Table active("catalogue", "Active");
    std::set<std::string> items;
    for (std::size_t r = 0; r < active.Size(); ++r) {
        EXPECT_TRUE(items.insert(active.Text(r, "ITEM")).second) << active.Where(r);
        // Any ITEMTYPE other than "1" is reported as hidden by the filter.
        EXPECT_EQ(active.Text(r, "ITEMTYPE"), "1") << active.Where(r) << ": hidden by the filter";
        // The derived-from grids show the name through a 30-character lookup column.
        EXPECT_LE(CodePoints(active.Text(r, "NAME")), 30u) << active.Where(r);
        const std::string& cas = active.Text(r, "CAS");
        if (!cas.empty()) {
            // A blank CAS is allowed; only numbers that are given must pass the check digit.
            EXPECT_TRUE(CasCheckDigitHolds(cas)) << active.Where(r) << " " << cas;
        }
        if (!active.Text(r, "FORMULA").empty()) {
            // A formula requires a positive molecular weight.
            EXPECT_GT(active.Number(r, "MOLWT"), 0.0) << active.Where(r);
        }
    }
}

TEST(From, EveryLinkNamesAnExistingMaterialAndIngredient) {
    const Table fert("catalogue", "Fert");
    const Table active("catalogue", "Active");
    const Table from("catalogue", "From");
    // linked collects every material that appears in From at least once.
    std::set<std::string> materials, ingredients, linked;
    for (std::size_t r = 0; r < fert.Size(); ++r)
        materials.insert(fert.Text(r, "ITEM"));
    for (std::size_t r = 0; r < active.Size(); ++r)
        ingredients.insert(active.Text(r, "ITEM"));
    std::set<std::pair<std::string, std::string>> links;
    for (std::size_t r = 0; r < from.Size(); ++r) {
        EXPECT_TRUE(materials.count(from.Text(r, "ITEM"))) << from.Where(r);
        EXPECT_TRUE(ingredients.count(from.Text(r, "AI"))) << from.Where(r);
        // The same ITEM and AI pair may appear only once.
        EXPECT_TRUE(links.insert({from.Text(r, "ITEM"), from.Text(r, "AI")}).second)
            << from.Where(r) << ": link given twice";
        linked.insert(from.Text(r, "ITEM"));
    }
    // A material that brings nutrients names where they come from.
    for (std::size_t r = 0; r < fert.Size(); ++r) {
        // Nutrients are summed as printed, with P and K on the oxide basis. Only positivity
        // matters here, so the basis makes no difference. Water, chloride and heavy metals are not
        // counted, so a material with only those needs no link.
        double nutrients = fert.Number(r, "N") + fert.Number(r, "P") + fert.Number(r, "K");
        for (const auto& e : kElements)
            nutrients += fert.Number(r, e);
        if (nutrients > 0) {
            EXPECT_TRUE(linked.count(fert.Text(r, "ITEM"))) << fert.Where(r);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Tag

TEST(Tag, EveryAnalysisCodeHasOneRowInEachLanguage) {
    const Table tag("catalogue", "Tag");
    const Table fert("catalogue", "Fert");
    std::set<std::string> fertFields;
    // The Fert header is upper-cased so a tag code such as "AmmN" matches the field AMMN.
    for (std::string name : fert.Header()) {
        std::transform(name.begin(), name.end(), name.begin(), ::toupper);
        fertFields.insert(name);
    }
    const std::set<std::string> languages = {"EN", "FR", "ES", "DE", "RU"};
    // The two maps below are keyed by the code as written, so tag codes must match the builder's
    // codes in exact case.
    std::map<std::string, std::set<std::string>> languagesOf;
    std::map<std::string, std::set<double>> numbersOf;
    for (std::size_t r = 0; r < tag.Size(); ++r) {
        const std::string& code = tag.Text(r, "Code");
        if (code.starts_with('#')) {
            continue;  // a fixed text of the tag (below)
        }
        std::string upper = code;
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        EXPECT_TRUE(fertFields.count(upper)) << tag.Where(r) << ": not an analysis field";
        EXPECT_TRUE(languages.count(tag.Text(r, "Language"))) << tag.Where(r);
        // Each code may have each language once.
        EXPECT_TRUE(languagesOf[code].insert(tag.Text(r, "Language")).second)
            << tag.Where(r) << ": language given twice";
        // The numbers are gathered per code so that the count per code shows whether languages
        // disagree.
        numbersOf[code].insert(tag.Number(r, "NutNum"));
        EXPECT_FALSE(tag.Text(r, "TagName").empty()) << tag.Where(r);
        EXPECT_FALSE(tag.Text(r, "MixName").empty()) << tag.Where(r);
        EXPECT_EQ(tag.Text(r, "Suffix"), "%") << tag.Where(r);
        EXPECT_GE(tag.Number(r, "RelativeValue"), 0.0) << tag.Where(r);
        EXPECT_EQ(tag.Flag(r, "ActiveIngredient"), false) << tag.Where(r);
    }
    std::set<double> numbers;
    for (const auto& code : BuilderAnalysisCodes()) {
        // operator[] inserts an empty set for a builder code with no tag rows, so a missing code
        // fails here instead of being skipped.
        EXPECT_EQ(languagesOf[code], languages) << code;
        // The ASSERT ends the test, so the dereference on the next line always sees exactly one
        // number.
        ASSERT_EQ(numbersOf[code].size(), 1u) << code << ": NutNum differs between languages";
        EXPECT_TRUE(numbers.insert(*numbersOf[code].begin()).second) << code << ": NutNum reused";
    }
    // By now every builder code is a key, so a larger map means some tag code lies outside the
    // builder's list.
    EXPECT_EQ(languagesOf.size(), BuilderAnalysisCodes().size()) << "codes outside the builder's";
}

// The brand-name line, the heading of the analysis and the derived-from heading in every
// language, as rows a dealer can correct; no nutrient line comes of them.
TEST(Tag, FixedTextsInEachLanguage) {
    const Table tag("catalogue", "Tag");
    const std::set<std::string> languages = {"EN", "FR", "ES", "DE", "RU"};
    std::map<std::string, std::set<std::string>> languagesOf;
    for (std::size_t r = 0; r < tag.Size(); ++r) {
        const std::string& code = tag.Text(r, "Code");
        // Only rows whose code starts with '#' are checked here;
        // EveryAnalysisCodeHasOneRowInEachLanguage checks the rest.
        if (!code.starts_with('#')) {
            continue;
        }
        EXPECT_TRUE(languagesOf[code].insert(tag.Text(r, "Language")).second) << tag.Where(r);
        EXPECT_FALSE(tag.Text(r, "TagName").empty()) << tag.Where(r);
        EXPECT_FALSE(tag.Flag(r, "IsNutrient")) << tag.Where(r);
        // Fixed texts must carry no relative value.
        EXPECT_EQ(tag.Number(r, "RelativeValue"), 0.0) << tag.Where(r);
    }
    for (const char* code : {"#BRAND", "#ANALYS", "#DERIVED"}) {
        EXPECT_EQ(languagesOf[code], languages) << code;
    }
    // The lookups above insert the three codes if they are absent, so the size is at least 3. Any
    // larger size means there is another '#' code.
    EXPECT_EQ(languagesOf.size(), 3u);
}

TEST(Tag, TotalsArePrintedDottedAndTheirPartsIndented) {
    const Table tag("catalogue", "Tag");
    std::map<std::string, std::pair<bool, double>> english;  // code -> InSet, RelativeValue
    for (std::size_t r = 0; r < tag.Size(); ++r) {
        if (tag.Text(r, "Language") == "EN") {
            // Only English rows are read; if a code had two EN rows, the last one would win.
            english[tag.Text(r, "Code")] = {tag.Flag(r, "InSet"), tag.Number(r, "RelativeValue")};
        }
    }
    // A total that is missing reads as {false, 0.0} through operator[], so it fails the
    // relative-value check.
    for (const char* total : {"N", "P", "K", "Ca", "Mg", "S", "B", "Cu", "Fe", "Mn", "Zn"}) {
        EXPECT_FALSE(english[total].first) << total;
        EXPECT_GT(english[total].second, 0.0) << total << ": relative value";
    }
    // Parts are flagged InSet and carry no value of their own, so their worth is not added again
    // on top of the total.
    for (const char* part : {"AmmN", "NitN", "UreaN", "WSZn", "CHFe", "WSS"}) {
        EXPECT_TRUE(english[part].first) << part;
        EXPECT_EQ(english[part].second, 0.0) << part << ": value counted twice";
    }
}

// ---------------------------------------------------------------------------------------------
// States, counties and zip codes

TEST(ReferenceLists, StatesCountiesAndZipCodesAgree) {
    const Table states("catalogue", "STATES");
    const Table counties("catalogue", "COUNTIES");
    const Table zips("catalogue", "ZIPCODES");
    // Compiled once: a two-letter state ID, a county key of state plus three digits, and a
    // five-digit ZIP.
    static const std::regex kState("[A-Z]{2}");
    static const std::regex kKey("[A-Z]{2}\\d{3}");
    static const std::regex kZip("\\d{5}");

    std::map<std::string, double> fipsOf;
    for (std::size_t r = 0; r < states.Size(); ++r) {
        const std::string& id = states.Text(r, "STATEID");
        EXPECT_TRUE(std::regex_match(id, kState)) << states.Where(r);
        const double fips = states.Number(r, "FIPSSTATE");
        // State FIPS codes run from 1 to 78. Codes above 56 are treated as territories further
        // down.
        EXPECT_TRUE(fips >= 1 && fips <= 78) << states.Where(r);
        EXPECT_TRUE(fipsOf.emplace(id, fips).second) << states.Where(r);
        EXPECT_FALSE(states.Text(r, "FirmName").empty()) << states.Where(r) << ": no authority";
    }
    // At least 51 states are required.
    EXPECT_GE(fipsOf.size(), 51u);

    std::map<std::string, std::string> stateOfCounty;
    std::set<std::string> statesWithCounties;
    for (std::size_t r = 0; r < counties.Size(); ++r) {
        const std::string& id = counties.Text(r, "STATEID");
        const std::string& key = counties.Text(r, "COUNTYKEY");
        // A county of an unknown state ends the test, because fipsOf[id] would otherwise insert 0.
        ASSERT_TRUE(fipsOf.count(id)) << counties.Where(r);
        EXPECT_EQ(counties.Number(r, "FIPSSTATE"), fipsOf[id]) << counties.Where(r);
        const double county = counties.Number(r, "FIPSCOUNTY");
        EXPECT_TRUE(county >= 1 && county <= 999) << counties.Where(r);
        char expected[8];
        // The key is the state ID plus the county FIPS padded to three digits, so AL with county 1
        // gives "AL001". The buffer holds those 5 characters and the terminator.
        std::snprintf(expected, sizeof expected, "%s%03d", id.c_str(), static_cast<int>(county));
        EXPECT_EQ(key, expected) << counties.Where(r);
        EXPECT_EQ(counties.Number(r, "COUNTYNUM"), county) << counties.Where(r);
        EXPECT_TRUE(std::regex_match(key, kKey)) << counties.Where(r);
        EXPECT_TRUE(stateOfCounty.emplace(key, id).second) << counties.Where(r) << ": duplicate";
        statesWithCounties.insert(id);
    }
    // At least 3100 counties are required.
    EXPECT_GT(counties.Size(), 3100u);

    std::set<std::string> statesWithZips;
    // previous starts empty, which sorts before any ZIP. Since all ZIPs have five digits,
    // comparing strings orders them as numbers, and strict order also rules out repeats.
    std::string previous;
    for (std::size_t r = 0; r < zips.Size(); ++r) {
        const std::string& zip = zips.Text(r, "ZIP");
        const std::string& key = zips.Text(r, "CountyKey");
        EXPECT_TRUE(std::regex_match(zip, kZip)) << zips.Where(r);
        EXPECT_LT(previous, zip) << zips.Where(r) << ": not in ascending order";
        previous = zip;
        // Every ZIP must point to a known county key; an unknown one ends the test.
        ASSERT_TRUE(stateOfCounty.count(key)) << zips.Where(r) << ": unknown county " << key;
        EXPECT_EQ(zips.Text(r, "ST"), stateOfCounty[key]) << zips.Where(r);
        EXPECT_FALSE(zips.Text(r, "CITY").empty()) << zips.Where(r);
        statesWithZips.insert(zips.Text(r, "ST"));
    }
    // At least 40000 ZIP codes are required.
    EXPECT_GT(zips.Size(), 40000u);
    // Every state with FIPS 56 or lower needs at least one county and one ZIP.
    for (const auto& [id, fips] : fipsOf) {
        if (fips > 56)
            continue;  // territories
        EXPECT_TRUE(statesWithCounties.count(id)) << id;
        EXPECT_TRUE(statesWithZips.count(id)) << id;
    }
}

TEST(ReferenceLists, ZipCodeOfTheGeneratedStoresIsListed) {
    const Table zips("catalogue", "ZIPCODES");
    bool found = false;
    for (std::size_t r = 0; r < zips.Size(); ++r) {
        // Every row with this ZIP must be in AL, and at least one such row must exist.
        if (zips.Text(r, "ZIP") == "35630") {
            found = true;
            EXPECT_EQ(zips.Text(r, "ST"), "AL");
        }
    }
    EXPECT_TRUE(found);
}

// ---------------------------------------------------------------------------------------------
// Product codes

TEST(ProductCodes, MaterialsAndProductsUseListedCodesWithinTheirRanges) {
    const Table fertDef("catalogue", "FertDef");
    const Table products("catalogue", "AgProduct");
    const Table fert("catalogue", "Fert");
    struct Range {
        std::string type;
        double low[3], high[3];
    };
    // Codes are keyed by their parsed number. Fert's UFTRS and AgProduct's FERTCODE are parsed the
    // same way, so equal texts find each other.
    std::map<double, Range> codes;
    for (std::size_t r = 0; r < fertDef.Size(); ++r) {
        Range range{
            fertDef.Text(r, "GTYPE"),
            {fertDef.Number(r, "LowN"), fertDef.Number(r, "LowP"), fertDef.Number(r, "LowK")},
            {fertDef.Number(r, "HighN"), fertDef.Number(r, "HighP"), fertDef.Number(r, "HighK")}};
        const char* nominal[] = {"FERT_N", "FERT_P", "FERT_K"};
        for (int i = 0; i < 3; ++i) {
            // The nominal grade of a code must lie inside its own low and high bounds.
            EXPECT_LE(range.low[i], fertDef.Number(r, nominal[i])) << fertDef.Where(r);
            EXPECT_GE(range.high[i], fertDef.Number(r, nominal[i])) << fertDef.Where(r);
        }
        // Each FERTCODE may be defined once.
        EXPECT_TRUE(codes.emplace(fertDef.Number(r, "FERTCODE"), range).second) << fertDef.Where(r);
    }
    // Codes of nutrient products bound the grade; secondary, micronutrient, liming and other
    // codes take whatever N, P and K a material carries besides.
    const std::set<std::string> graded = {"N", "P", "K", "NP", "NK", "PK", "NPK", "ORG"};
    for (std::size_t r = 0; r < fert.Size(); ++r) {
        // Every material must carry a defined product code, even when its type is not bounded.
        auto code = codes.find(fert.Number(r, "UFTRS"));
        ASSERT_TRUE(code != codes.end()) << fert.Where(r) << ": unknown product code";
        if (!graded.count(code->second.type))
            continue;
        const char* fields[] = {"N", "P", "K"};
        for (int i = 0; i < 3; ++i) {
            // N, P and K are compared on the label basis against the bounds, inclusive at both
            // ends.
            EXPECT_GE(fert.Number(r, fields[i]), code->second.low[i]) << fert.Where(r) << fields[i];
            EXPECT_LE(fert.Number(r, fields[i]), code->second.high[i])
                << fert.Where(r) << fields[i];
        }
    }
    std::set<std::string> keys;
    for (std::size_t r = 0; r < products.Size(); ++r) {
        // Product keys must be unique, and each must refer to a defined code.
        EXPECT_TRUE(keys.insert(products.Text(r, "FERTKEY")).second) << products.Where(r);
        EXPECT_TRUE(codes.count(products.Number(r, "FERTCODE"))) << products.Where(r);
    }
}

// ---------------------------------------------------------------------------------------------
// Example own tables

double MarginPrice(double cost, double margin) {
    // Turns cost into the price that leaves the given margin on the price, rounded to the cent.
    // Cost 100 at a 20% margin gives 100 / 0.8 = 125.00; cost 10 at 30% gives 14.2857, which
    // rounds to 14.29.
    return std::nearbyint(cost / (1 - margin / 100) * 100) / 100;
}

TEST(Example, ItemsAreImportedCatalogueMaterialsWithConsistentPrices) {
    const Table items("example", "Item");
    const Table myFert("example", "MyFert");
    const Table sources("example", "MySource");
    const Table fert("catalogue", "Fert");
    const Table units("catalogue", "Units");
    const Table active("catalogue", "Active");

    std::map<std::string, std::size_t> fertRow;
    // Maps each catalogue ITEM to its row, so example items can be traced to their source.
    for (std::size_t r = 0; r < fert.Size(); ++r)
        fertRow[fert.Text(r, "ITEM")] = r;
    std::set<std::string> ingredientNames;
    for (std::size_t r = 0; r < active.Size(); ++r)
        ingredientNames.insert(active.Text(r, "NAME"));

    // At least 25 and at most 40 example items are required.
    EXPECT_GE(items.Size(), 25u);
    EXPECT_LE(items.Size(), 40u);
    std::set<std::string> codes;
    std::set<std::string> nutrients;
    bool hasWater = false;
    for (std::size_t r = 0; r < items.Size(); ++r) {
        const std::string& code = items.Text(r, "Item");
        EXPECT_EQ(items.Text(r, "Loc"), "001") << items.Where(r);
        EXPECT_TRUE(codes.insert(code).second) << items.Where(r) << ": duplicate item";
        // CCDB names the catalogue material an item was imported from.
        auto f = fertRow.find(items.Text(r, "CCDB"));
        ASSERT_TRUE(f != fertRow.end()) << items.Where(r) << ": not from the catalogue";
        for (const char* unit : {"FUSUOM", "InvoiceUOM", "InventoryUOM", "FUSMixUOM"}) {
            const double index = items.Number(r, unit);
            // Each unit must be a row index of Units. The Units test ties Index to the row
            // position, so the cast below picks the right row.
            ASSERT_TRUE(index >= 0 && index < static_cast<double>(units.Size())) << items.Where(r);
        }
        const auto blendUnit = static_cast<std::size_t>(items.Number(r, "FUSUOM"));
        // FUSLBS must be the weight of the blend unit, taken from the Units row.
        EXPECT_EQ(items.Number(r, "FUSLBS"), units.Number(blendUnit, "LBS")) << items.Where(r);
        const double cost = items.Number(r, "FUSCost");
        EXPECT_GT(cost, 0.0) << items.Where(r);
        const double margins[] = {20, 25, 30, 35, 40};
        // Price1 to Price5 follow the margins 20 to 40 in steps of 5. The tolerance of half a cent
        // allows prices stored to the cent.
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(items.Number(r, "Price" + std::to_string(i + 1)),
                        MarginPrice(cost, margins[i]), 0.005)
                << items.Where(r);
        }
        // An item's fluid flag must agree with the water rule used for the catalogue.
        EXPECT_EQ(items.Flag(r, "IsFluid"), fert.Number(f->second, "WATER") > 0) << items.Where(r);
        hasWater = hasWater || code == "WATER";
        for (const auto& field : {"N", "P", "K", "CA", "MG", "S", "B", "CU", "FE", "MN", "ZN"}) {
            if (fert.Number(f->second, field) > 0)
                nutrients.insert(field);
        }
    }
    EXPECT_TRUE(hasWater);
    // All 11 main nutrients must appear in at least one example item.
    EXPECT_EQ(nutrients.size(), 11u) << "the example groups need every main nutrient";

    // MyFert must have one row per item.
    ASSERT_EQ(myFert.Size(), items.Size());
    for (std::size_t r = 0; r < myFert.Size(); ++r) {
        const std::string& code = myFert.Text(r, "ITEM");
        ASSERT_TRUE(codes.count(code)) << myFert.Where(r);
        // at() throws if the code is no catalogue ITEM, which ends the test with an exception;
        // this lookup uses the item code, not CCDB.
        const std::size_t f = fertRow.at(code);
        for (const auto& field : AnalysisFields()) {
            // The comparison is on text, so "46" and "46.0" count as different; the example must
            // copy the catalogue cells exactly.
            EXPECT_EQ(myFert.Text(r, field.name), fert.Text(f, field.name))
                << myFert.Where(r) << " " << field.name;
        }
    }
    for (std::size_t r = 0; r < sources.Size(); ++r) {
        EXPECT_TRUE(codes.count(sources.Text(r, "ITEM"))) << sources.Where(r);
        EXPECT_EQ(sources.Text(r, "LOC"), "001") << sources.Where(r);
        // A source names its ingredient by the Active NAME, not by its ITEM.
        EXPECT_TRUE(ingredientNames.count(sources.Text(r, "Name"))) << sources.Where(r);
    }
}

}  // namespace
}  // namespace mixtal::catalogue_test

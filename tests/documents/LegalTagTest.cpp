// SPDX-License-Identifier: Apache-2.0
#include "documents/LegalTag.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "BlendFixture.h"
#include "documents/TextColumns.h"

namespace mixtal::documents {
namespace {

using testing::BuildModel;
using testing::SetSolution;
using Lines = std::vector<std::string>;

// Checks the text of the legal tag, line for line. Covered are centring in 52 columns, the N-P-K
// grade, the guaranteed-analysis lines built from Tag rows, the wrapped derived-from list, the
// store address block, and the whole tag from BuildLegalTag and BuildFileTag. Most cases build a
// small model with BuildModel, give its rows levels with SetSolution under the keys "PRODUCT" and
// "_" plus a nutrient code, and compare exact strings. Others use the fixture's solved example
// blend and example document data. kEnUs and kDeDe are shared regional settings; the German one
// shows a decimal comma.
const RegionalSettings kEnUs = EnUsRegionalSettings();
const RegionalSettings kDeDe = DeDeRegionalSettings();

// Expected lines are padded with counted blanks, so a width reads as a number, e.g. Spaces(21)
// before "Brand Name".
std::string Spaces(std::size_t count) {
    return std::string(count, ' ');
}

// Without an indent the text is padded by (52 - characters) / 2, truncated. "Brand Name" has 10
// characters, so (52 - 10) / 2 = 21 blanks. An empty text gets 26 blanks, and 51 or more
// characters get none. A positive indent is used as the padding in place of centring.
TEST(CenterLine, CentresInFiftyTwoColumnsOrIndents) {
    const struct {
        std::string text;
        int indent;
        std::string line;
    } cases[] = {
        {"", 0, Spaces(26)},
        {"Brand Name", 0, Spaces(21) + "Brand Name"},
        {"10-20-10", 0, Spaces(22) + "10-20-10"},
        {"10-20-0", -3, Spaces(22) + "10-20-0"},       // (52 - 7) / 2 truncated
        {"Общий азот", 0, Spaces(21) + "Общий азот"},  // characters, not bytes
        {std::string(50, 'x'), 0, " " + std::string(50, 'x')},
        {std::string(51, 'x'), 0, std::string(51, 'x')},
        {std::string(60, 'x'), 0, std::string(60, 'x')},
        {"1.50% Sulfur (S)", 5, Spaces(5) + "1.50% Sulfur (S)"},
        {"", 2, Spaces(2)},
    };
    for (const auto& c : cases) {
        // The vector starts with a line so the check also shows that CenterLine appends one line
        // and leaves earlier lines alone.
        Lines memo{"kept"};
        CenterLine(memo, c.text, c.indent);
        EXPECT_EQ(memo, (Lines{"kept", c.line})) << c.text;
    }
}

// The grade is each of N, P and K divided by the PRODUCT level, shown in whole percent. A
// restriction the model lacks shows as 0, so a model with only S gives "0-0-0". In the per-acre
// case 0.10 / 0.5 = 0.2 gives 20.
TEST(GradeLine, MissingRestrictionsShowAsZero) {
    const struct {
        std::vector<std::string> restrictions;
        double product;
        const char* grade;
    } cases[] = {
        {{"N", "P", "K"}, 1, "10-20-10"},
        {{"N", "P"}, 1, "10-20-0"},
        {{"P", "K"}, 1, "0-20-10"},
        {{"N", "K"}, 1, "10-0-10"},
        {{"S"}, 1, "0-0-0"},
        // per-acre mode: levels relative to the product
        {{"N", "P", "K"}, 0.5, "20-40-20"},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, double>> levels{{"PRODUCT", c.product}};
        // Levels are added only for codes present in the case's restrictions, so a missing
        // nutrient has no row at all rather than a zero level.
        const std::pair<const char*, double> grade[] = {{"N", 0.10}, {"P", 0.20}, {"K", 0.10}};
        for (const auto& [code, level] : grade) {
            for (const std::string& present : c.restrictions) {
                if (present == code) {
                    levels.emplace_back("_" + present, level);
                }
            }
        }
        lp::TMPS model = BuildModel(c.restrictions, {{"MAT", "Mat", "", 1, 1, 0, {}}});
        SetSolution(model, levels);
        EXPECT_EQ(GradeLine(model, kEnUs), c.grade);
    }
}

// A guarantee above what the blend holds is an offence: the grade is rounded down, after a hair
// of 1e-9 that lets the arithmetic's 9.9999999999 still show 10.
TEST(GradeLine, RoundsDownToWholePercent) {
    const struct {
        double n, p, k;
        const char* grade;
    } cases[] = {
        {0.095, 0.2049, 0.0999999, "9-20-9"},
        {0.096, 0.096, 0.096, "9-9-9"},
        {0.0776, 0.1551, 0.0776, "7-15-7"},
        {0.099999999999, 0.2, 0.1, "10-20-10"},
        {0.1, 0.2, 0.1, "10-20-10"},
        {0.0000001, 0.1, 0.1, "0-10-10"},
    };
    // Traces of the rounding: 0.0776 gives 7.76 and shows 7, and 0.1551 gives 15.51 and shows 15.
    // 0.0999999 gives 9.99999, which the hair does not lift to 10, so it shows 9. 0.0000001 shows
    // 0.
    for (const auto& c : cases) {
        lp::TMPS model = BuildModel({"N", "P", "K"}, {{"MAT", "Mat", "", 1, 1, 0, {}}});
        SetSolution(model, {{"PRODUCT", 1}, {"_N", c.n}, {"_P", c.p}, {"_K", c.k}});
        EXPECT_EQ(GradeLine(model, kEnUs), c.grade) << c.n << " " << c.p << " " << c.k;
    }
}

// Makes a one-row tag table in English with NutNum 1. Places is the number of decimals shown.
// InSet picks the indented "value name" form over the dotted one. isNutrient false must yield no
// line.
TagRow Row(const char* code, const char* name, int places, bool inSet, bool isNutrient = true,
           const char* suffix = "%") {
    TagRow row;
    row.NutNum = 1;
    row.Language = "EN";
    row.Code = code;
    row.TagName = name;
    row.Suffix = suffix;
    row.Places = places;
    row.InSet = inSet;
    row.IsNutrient = isNutrient;
    return row;
}

// A dotted line is the name, dots and then the value, with the value always ending in the same
// column. A value one character shorter, such as 1.50% against 10.00%, moves the start one blank
// right. An in-set line is five blanks, the value and then the name. The value is rounded down to
// Places: 0.0123456 at 3 places gives 1.2345... and shows 1.234. 0.00009 at 2 places gives 0.009,
// which shows 0.00, so no line is written.
TEST(GuaranteedAnalysis, DottedAndInSetLines) {
    const struct {
        TagRow row;
        double level;
        Lines lines;
    } cases[] = {
        {Row("N", "Total Nitrogen (N)", 0, false),
         0.10,
         {" Total Nitrogen (N).........................10.00%"}},
        {Row("S", "Sulfur (S)", 2, true), 0.015, {"     1.50% Sulfur (S)"}},
        {Row("S", "Sulfur (S)", 2, false),
         0.015,
         {"  Sulfur (S).................................1.50%"}},
        // every guarantee rounded down to its places, never above the blend
        {Row("S", "Sulfur (S)", 3, false, true, "%"),
         0.0123456,
         {" Sulfur (S).................................1.234%"}},
        {Row("S", "Sulfur (S)", 2, true), 0.0149999, {"     1.49% Sulfur (S)"}},
        {Row("S", "Sulfur (S)", 2, true), 0.01499999999999, {"     1.50% Sulfur (S)"}},
        // a whole value is followed by ".00%" whatever the suffix
        {Row("K", "Soluble Potash (K2O)", 0, false, true, ""),
         0.1049,
         {" Soluble Potash (K2O).......................10.00%"}},
        {Row("K", "Soluble Potash (K2O)", 0, false, true, ""),
         0.0999,
         {"  Soluble Potash (K2O).......................9.00%"}},
        {Row("K", "Soluble Potash (K2O)", 0, true, true, "%"),
         0.10,
         {"     10% Soluble Potash (K2O)"}},
        // places out of range are held to what a number can show
        {Row("K", "Potash", -1, false),
         0.10,
         {" Potash.....................................10.00%"}},
        // a name longer than 43 characters gets no dots
        {Row("P", "Neutral-ammoncitratlösliches Phosphat (P2O5)", 0, false),
         0.20,
         {" Neutral-ammoncitratlösliches Phosphat (P2O5)20.00%"}},
        {Row("N", "Общий азот (N)", 0, false),
         0.10,
         {" Общий азот (N).............................10.00%"}},
        // the code is matched in upper case
        {Row("s", "Sulfur (S)", 2, true), 0.015, {"     1.50% Sulfur (S)"}},
        // no line: not a nutrient, not in the blend, not in the model
        {Row("S", "Sulfur (S)", 2, false, false), 0.015, {}},
        {Row("S", "Sulfur (S)", 2, false), 0, {}},
        {Row("B", "Boron (B)", 2, false), 0.015, {}},
        // a guarantee that rounds down to nothing is no guarantee
        {Row("S", "Sulfur (S)", 2, false), 0.00009, {}},
    };
    for (const auto& c : cases) {
        lp::TMPS model = BuildModel({"N", "P", "K", "S"}, {{"MAT", "Mat", "", 1, 1, 0, {}}});
        // Model rows are keyed in upper case, so the lower-case "s" row still reads the "_S"
        // level; the matching under test is inside GuaranteedAnalysisLines.
        const std::string key = "_" + std::string(c.row.Code == "s" ? "S" : c.row.Code);
        std::vector<std::pair<std::string, double>> levels{{"PRODUCT", 1}};
        // The model has no B restriction, so Boron gets no level and the case checks a tag row
        // whose nutrient is absent from the model.
        if (key != "_B") {
            levels.emplace_back(key, c.level);
        }
        SetSolution(model, levels);
        EXPECT_EQ(GuaranteedAnalysisLines(model, {c.row}, "EN", kEnUs), c.lines) << c.row.TagName;
    }
}

// The same rows under German settings: both the dotted and the in-set form write a comma for the
// decimal point, and the widths stay as in English.
TEST(GuaranteedAnalysis, DecimalsUseTheRegionalSeparator) {
    lp::TMPS model = BuildModel({"N", "S"}, {{"MAT", "Mat", "", 1, 1, 0, {}}});
    SetSolution(model, {{"PRODUCT", 1}, {"_N", 0.10}, {"_S", 0.015}});
    const std::vector<TagRow> rows{Row("N", "Gesamtstickstoff (N)", 0, false),
                                   Row("S", "Schwefel (S)", 2, true)};
    EXPECT_EQ(
        GuaranteedAnalysisLines(model, rows, "EN", kDeDe),
        (Lines{" Gesamtstickstoff (N).......................10,00%", "     1,50% Schwefel (S)"}));
}

// Only rows whose Language matches are used. The example data has seven French lines and none in
// Italian. "fr" gives the same lines as "FR", so the language is compared without regard to case.
TEST(GuaranteedAnalysis, RowsOfTheChosenLanguageInNutNumOrder) {
    lp::TMPS model = testing::SolvedExampleBlend();
    const DocumentData data = testing::ExampleDocumentData();
    const Lines french = GuaranteedAnalysisLines(model, data.Tag, "FR", kEnUs);
    ASSERT_EQ(french.size(), 7u);
    EXPECT_EQ(french[0], " Azote total (N)............................10.00%");
    EXPECT_EQ(french[1], "     9.13% Azote ammoniacal");
    EXPECT_EQ(french[6], "  Soufre (S).................................1.50%");
    EXPECT_TRUE(GuaranteedAnalysisLines(model, data.Tag, "IT", kEnUs).empty());
    EXPECT_EQ(GuaranteedAnalysisLines(model, data.Tag, "fr", kEnUs), french);
}

// The heading text after its two-blank indent is 30 characters, and heading plus names may reach
// 49 characters, commas not counted. "Urea" makes 34, and adding "Ammonium Sulfate" (16) would
// make 50, so it starts a continuation line. That line holds 16 + 20 = 36 characters, and "Muriate
// of Potash" (17) would make 53, so it wraps again. A name of more than 49 characters is cut at 49
// and its rest continues on the next line.
TEST(DerivedFrom, WrapsAtFortyNineCharacters) {
    const std::string heading = "  Plant Nutrients derived from: ";
    const std::string name19(19, 'a');
    const std::string name20(20, 'b');
    const std::string name49(49, 'c');
    const std::string name60 = std::string(49, 'd') + "tail-of-name";
    const struct {
        const char* title;
        std::vector<std::string> names;
        Lines lines;
    } cases[] = {
        {"no names, no line", {}, {}},
        {"one name", {"Urea"}, {heading + "Urea"}},
        {"a first name of 19 fills the line", {name19}, {heading + name19}},
        {"a first name of 20 leaves the heading alone",
         {name20, "Urea"},
         {"  Plant Nutrients derived from: ", "  " + name20 + ",Urea"}},
        {"the comma is not counted: 50 characters",
         {"Urea", "Potassium Nitr."},
         {heading + "Urea,Potassium Nitr."}},
        {"a continuation starts with a name",
         {"Urea", "Ammonium Sulfate", "Diammonium Phosphate", "Muriate of Potash"},
         {heading + "Urea", "  Ammonium Sulfate,Diammonium Phosphate", "  Muriate of Potash"}},
        {"the same source twice is listed twice", {"Urea", "Urea"}, {heading + "Urea,Urea"}},
        {"a name of a whole line", {name49, "Urea"}, {heading, "  " + name49, "  Urea"}},
        {"a name longer than a line is broken, not lost",
         {name60, "Urea"},
         {heading, "  " + std::string(49, 'd'), "  tail-of-name,Urea"}},
        {"two long names",
         {name60, name60},
         {heading, "  " + std::string(49, 'd'), "  tail-of-name", "  " + std::string(49, 'd'),
          "  tail-of-name"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DerivedFromLines(c.names), c.lines) << c.title;
    }
}

// 52 = 2 blanks + 30 heading + "Urea,Potassium Nitr." (20 with the comma), the widest first line
// allowed.
TEST(DerivedFrom, HeadingAndNamesFillAtMostFiftyColumns) {
    const Lines lines = DerivedFromLines({"Urea", "Potassium Nitr."});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 2u + 50u);
    EXPECT_EQ(lines[0].substr(2, 30), "Plant Nutrients derived from: ");
}

// The names come out in the model's material order, UREA before AMS, not in the order of the
// sources list. GYPSUM has level 0, and a blank name, after trimming, adds nothing. The PRODUCT
// row is looked up like a material, so its source "Blend" is listed last.
TEST(DerivedFrom, NamesOfTheMaterialsInTheBlendInModelOrder) {
    lp::TMPS model = BuildModel({"N"}, {{"UREA", "Urea", "", 1, 1, 0, {}},
                                        {"AMS", "Amm Sulfate", "", 1, 1, 0, {}},
                                        {"SAND", "Sand", "", 1, 1, 0, {}},
                                        {"GYPSUM", "Gypsum", "", 1, 1, 0, {}}});
    SetSolution(model, {{"UREA", 0.2}, {"AMS", 0.3}, {"SAND", 0.5}, {"GYPSUM", 0}, {"PRODUCT", 1}});
    // The model's location is moved to "002" before the call and reads "001" after it, which fixes
    // where DerivedFromNames leaves the model's current position.
    model.SetLocation("002");
    const std::vector<MaterialSources> sources{
        {"AMS", {"Ammonium Sulfate", "  ", "Sulfur"}, {}},  // a blank name adds nothing
        {"UREA", {"Urea"}, {}},
        {"GYPSUM", {"Calcium Sulfate"}, {}},  // not in the blend
        {"PRODUCT", {"Blend"}, {}},           // the product slot is looked up as well
        // SAND has no item: nothing
    };
    EXPECT_EQ(DerivedFromNames(model, sources),
              (std::vector<std::string>{"Urea", "Ammonium Sulfate", "Sulfur", "Blend"}));
    EXPECT_EQ(model.GetLocation(), "001");
}

// Three empty centred lines come first, then firm name, street and "City, ST Zip", each centred in
// 52 columns. "Tifton, GA 31794" has 16 characters, so (52 - 16) / 2 = 18 blanks. With only a city
// the last line is "Tifton,  " (9 characters), padded by 21.
TEST(StoreBlock, StoreAddressCentredAfterThreeEmptyLines) {
    const FirmRecord store{"0S1001", "Tifton Farm Supply", "1200 Industrial Dr", "Tifton", "GA",
                           "31794",  kStoreFirmType};
    EXPECT_EQ(StoreBlockLines(store),
              (Lines{Spaces(26), Spaces(26), Spaces(26), Spaces(17) + "Tifton Farm Supply",
                     Spaces(17) + "1200 Industrial Dr", Spaces(18) + "Tifton, GA 31794"}));
    // no store record: the same lines, all empty, and no stray ", "
    EXPECT_EQ(StoreBlockLines(std::nullopt), Lines(6, Spaces(26)));
    FirmRecord cityOnly;
    cityOnly.FirmCity = "Tifton";
    EXPECT_EQ(StoreBlockLines(cityOnly).back(), Spaces(21) + "Tifton,  ");
}

// The brand-name line, the heading of the analysis and the derived-from heading come from the Tag
// rows of the language, beside its nutrient rows; a table without them keeps the English words.
TEST(BuildLegalTag, FixedTextsInTheTagsLanguage) {
    lp::TMPS model = testing::SolvedExampleBlend();
    const struct {
        const char* language;
        const char* brand;
        const char* analysis;
        const char* derivedFrom;
    } cases[] = {
        {"EN", "Brand Name", "Guaranteed Analysis", "  Plant Nutrients derived from: Urea"},
        {"FR", "Nom de marque", "Analyse garantie", "  Éléments nutritifs provenant de : Urea"},
        {"ES", "Nombre de marca", "Análisis garantizado",
         "  Nutrientes derivados de: Urea,Ammonium Sulfate"},
        {"DE", "Markenname", "Garantierte Gehalte",
         "  Pflanzennährstoffe aus: Urea,Ammonium Sulfate"},
        {"RU", "Торговая марка", "Гарантированный анализ",
         "  Питательные вещества получены из: Urea"},
    };
    const DocumentData data = testing::ExampleDocumentData();
    for (const auto& c : cases) {
        const Lines tag = *BuildLegalTag(model, data, c.language, kEnUs);
        EXPECT_EQ(TrimSpaces(tag.at(1)), c.brand) << c.language;
        EXPECT_EQ(TrimSpaces(tag.at(4)), c.analysis) << c.language;
        EXPECT_NE(std::find(tag.begin(), tag.end(), c.derivedFrom), tag.end()) << c.language;
    }
    DocumentData withoutTexts = data;
    // Tag rows whose Code starts with '#' carry the fixed texts; removing them shows the English
    // fallback even for French.
    std::erase_if(withoutTexts.Tag, [](const TagRow& row) { return row.Code.starts_with('#'); });
    const Lines french = *BuildLegalTag(model, withoutTexts, "FR", kEnUs);
    EXPECT_EQ(TrimSpaces(french.at(1)), "Brand Name");
    EXPECT_EQ(TrimSpaces(french.at(4)), "Guaranteed Analysis");
}

TEST(BuildLegalTag, WholeTagOfTheExampleBlend) {
    lp::TMPS model = testing::SolvedExampleBlend();
    const DocumentData data = testing::ExampleDocumentData();
    const auto tag = BuildLegalTag(model, data, "EN", kEnUs);
    ASSERT_TRUE(tag.has_value());
    // The layout is a blank centred line, the brand, the grade and another blank line, then the
    // centred heading and the analysis lines. An empty line follows, then the derived-from lines,
    // and last the six-line store block.
    const Lines expected{
        Spaces(26),
        Spaces(21) + "Brand Name",
        Spaces(22) + "10-20-10",
        Spaces(26),
        Spaces(16) + "Guaranteed Analysis",
        " Total Nitrogen (N).........................10.00%",
        "     9.13% Ammoniacal Nitrogen",
        "     0.86% Urea Nitrogen",
        " Available Phosphate (P2O5).................20.00%",
        " Soluble Potash (K2O).......................10.00%",
        "  Magnesium (Mg).............................3.99%",
        "  Sulfur (S).................................1.50%",
        "",
        "  Plant Nutrients derived from: Urea",
        "  Ammonium Sulfate,Diammonium Phosphate",
        "  Muriate of Potash,Dolomitic Limestone",
        Spaces(26),
        Spaces(26),
        Spaces(26),
        Spaces(17) + "Tifton Farm Supply",
        Spaces(17) + "1200 Industrial Dr",
        Spaces(18) + "Tifton, GA 31794",
    };
    EXPECT_EQ(*tag, expected);

    Lines file{"before"};
    ASSERT_TRUE(BuildFileTag(model, data, "EN", kEnUs, file));
    // BuildFileTag appends the same tag minus the six store lines after what the vector already
    // holds, and returns true.
    Lines withoutStore(expected.begin(), expected.end() - 6);
    withoutStore.insert(withoutStore.begin(), "before");
    EXPECT_EQ(file, withoutStore);
}

TEST(BuildLegalTag, NothingWithoutASolution) {
    // The model is built but never given a solution, so both builders must refuse. BuildFileTag
    // returns false without touching the lines it was given.
    lp::TMPS model = BuildModel({"N"}, {{"UREA", "Urea", "", 1, 1, 0, {}}});
    const DocumentData data = testing::ExampleDocumentData();
    EXPECT_FALSE(BuildLegalTag(model, data, "EN", kEnUs).has_value());
    Lines file{"kept"};
    EXPECT_FALSE(BuildFileTag(model, data, "EN", kEnUs, file));
    EXPECT_EQ(file, Lines{"kept"});
}

// Drop-down items 0 to 4 map to EN, FR, ES, DE and RU, and any other index yields no language. The
// filter is a quoted Language condition.
TEST(TagLanguages, DropDownItemsAndFilters) {
    const char* codes[] = {"EN", "FR", "ES", "DE", "RU"};
    for (int item = 0; item < 5; ++item) {
        EXPECT_EQ(TagLanguageOfItem(item), codes[item]);
    }
    EXPECT_FALSE(TagLanguageOfItem(-1).has_value());
    EXPECT_FALSE(TagLanguageOfItem(5).has_value());
    EXPECT_EQ(TagLanguageFilter("RU"), "Language='RU'");
    EXPECT_EQ(kTagLanguages[4].Name, "Russian");
}

}  // namespace
}  // namespace mixtal::documents

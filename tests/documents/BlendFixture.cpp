// SPDX-License-Identifier: Apache-2.0
#include "BlendFixture.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace mixtal::documents::testing {

namespace {

// Pounds in a short ton, the same as the Ton unit of ExampleDocumentData. Prices per ton are
// divided by it to get prices per pound, so 520 becomes 0.26.
constexpr double kTon = 2000;

// Each Seek is followed by this check, so the setters after it never act on a row other than the
// one named. A missing key ends the fixture with that key in the message.
void Require(bool found, const std::string& key) {
    if (!found) {
        throw std::logic_error("fixture: no entry " + key);
    }
}

// One label text: the tag code, its number, the decimal places shown, the nutrient and InSet
// flags, then its wording in each language.
struct TagWording {
    const char* code;
    int nutNum;
    int places;
    bool isNutrient;
    bool inSet;
    const char* en;
    const char* fr;
    const char* es;
    const char* de;
    const char* ru;
};

// Realistic label wordings per language; Ca is carried but not guaranteed, B is not in the model.
const TagWording kWordings[] = {
    {"N", 1, 0, true, false, "Total Nitrogen (N)", "Azote total (N)", "Nitrógeno total (N)",
     "Gesamtstickstoff (N)", "Общий азот (N)"},
    {"AMMN", 2, 2, true, true, "Ammoniacal Nitrogen", "Azote ammoniacal", "Nitrógeno amoniacal",
     "Ammoniumstickstoff", "Аммонийный азот"},
    {"UREAN", 3, 2, true, true, "Urea Nitrogen", "Azote uréique", "Nitrógeno ureico",
     "Carbamidstickstoff", "Амидный азот"},
    {"P", 4, 0, true, false, "Available Phosphate (P2O5)",
     "Anhydride phosphorique assimilable (P2O5)", "Fosfato disponible (P2O5)",
     "Neutral-ammoncitratlösliches Phosphat (P2O5)", "Усвояемый фосфат (P2O5)"},
    {"K", 5, 0, true, false, "Soluble Potash (K2O)", "Oxyde de potassium soluble (K2O)",
     "Potasa soluble (K2O)", "Wasserlösliches Kaliumoxid (K2O)", "Растворимый калий (K2O)"},
    {"CA", 6, 2, false, false, "Calcium (Ca)", "Calcium (Ca)", "Calcio (Ca)", "Calcium (Ca)",
     "Кальций (Ca)"},
    {"MG", 7, 2, true, false, "Magnesium (Mg)", "Magnésium (Mg)", "Magnesio (Mg)", "Magnesium (Mg)",
     "Магний (Mg)"},
    {"S", 8, 2, true, false, "Sulfur (S)", "Soufre (S)", "Azufre (S)", "Schwefel (S)", "Сера (S)"},
    {"B", 9, 2, true, false, "Boron (B)", "Bore (B)", "Boro (B)", "Bor (B)", "Бор (B)"},
};

// The tag's fixed texts as the shipped Tag table words them.
const TagWording kFixedTexts[] = {
    {"#BRAND", 100, 0, false, false, "Brand Name", "Nom de marque", "Nombre de marca", "Markenname",
     "Торговая марка"},
    {"#ANALYS", 101, 0, false, false, "Guaranteed Analysis", "Analyse garantie",
     "Análisis garantizado", "Garantierte Gehalte", "Гарантированный анализ"},
    {"#DERIVED", 102, 0, false, false, "Plant Nutrients derived from:",
     "Éléments nutritifs provenant de :", "Nutrientes derivados de:", "Pflanzennährstoffe aus:",
     "Питательные вещества получены из:"},
};

// Any language other than FR, ES, DE and RU, including EN and unknown codes, gets the English
// wording.
const char* Wording(const TagWording& row, const std::string& language) {
    if (language == "FR") {
        return row.fr;
    }
    if (language == "ES") {
        return row.es;
    }
    if (language == "DE") {
        return row.de;
    }
    if (language == "RU") {
        return row.ru;
    }
    return row.en;
}

}  // namespace

// Calls must come in this order: sizes, InitLP, every restriction row, every material row,
// InitLPData, and only then the coefficients and per-material values. Each size is one more than
// the rows given. Each analysis fraction reaches SetB as text from std::to_string, with six
// decimals.
lp::TMPS BuildModel(const std::vector<std::string>& restrictions,
                    const std::vector<MaterialRow>& materials) {
    lp::TMPS model;
    model.SetLengths(static_cast<int>(materials.size()) + 1,
                     static_cast<int>(restrictions.size()) + 1);
    model.InitLP();
    model.SetGradeUsed(true);
    for (const std::string& code : restrictions) {
        model.AddData(true, "001", code, code, 0, 0, "G");
    }
    for (const MaterialRow& material : materials) {
        model.AddData(false, "001", material.code, material.name, 0, 0, "");
    }
    model.InitLPData(false);
    for (const MaterialRow& material : materials) {
        for (const auto& [restriction, fraction] : material.analysis) {
            model.SetB(material.code, restriction, std::to_string(fraction));
        }
        Require(model.Seek(material.code), material.code);
        // SetInName, SetCost, SetPrice and SetUnitNum act on the row Seek just found.
        model.SetInName(material.invoiceName);
        model.SetCost(material.costPerTon / kTon);
        model.SetPrice(material.pricePerTon / kTon);
        model.SetUnitNum(material.unitNum);
    }
    return model;
}

// Marks the model solved at the given levels without running Solve, so tests can use a chosen
// solution. A key that is not in the model throws.
void SetSolution(lp::TFUS& model, const std::vector<std::pair<std::string, double>>& levels) {
    for (const auto& [key, level] : levels) {
        Require(model.Seek(key), key);
        model.SetLevel(level);
    }
    model.Iteration = 1;
    model.Solved = true;
}

// Restriction rows are sought with a leading underscore. With both PRODUCT bounds at 1 the blend
// is one unit, and the lower bounds are fractions of it: at least 10% N, 20% P, 10% K and 1.5% S.
// POTASH has a blank invoice name. Throws if Solve fails.
lp::TMPS SolvedExampleBlend() {
    lp::TMPS model =
        BuildModel({"N", "AMMN", "UREAN", "P", "K", "CA", "MG", "S"},
                   {
                       {"UREA", "Urea", "Urea 46-0-0", 520, 600, 0, {{"N", 0.46}, {"UREAN", 0.46}}},
                       {"AMS",
                        "Ammonium Sulfate",
                        "Ammonium Sulfate 21-0-0-24S",
                        330,
                        390,
                        0,
                        {{"N", 0.21}, {"AMMN", 0.21}, {"S", 0.24}}},
                       {"DAP",
                        "DAP 18-46-0",
                        "Diammonium Phosphate 18-46-0",
                        690,
                        780,
                        0,
                        {{"N", 0.18}, {"AMMN", 0.18}, {"P", 0.46}}},
                       {"POTASH", "Potash 0-0-60", "   ", 420, 480, 0, {{"K", 0.60}}},
                       {"LIME",
                        "Dolomite Filler",
                        "Dolomitic Limestone",
                        30,
                        45,
                        0,
                        {{"CA", 0.216}, {"MG", 0.126}}},
                   });
    const std::pair<const char*, double> requests[] = {
        {"_N", 0.10}, {"_P", 0.20}, {"_K", 0.10}, {"_S", 0.015}};
    for (const auto& [key, lower] : requests) {
        Require(model.Seek(key), key);
        model.SetLower(lower);
    }
    Require(model.Seek("PRODUCT"), "PRODUCT");
    model.SetLower(1);
    model.SetUpper(1);
    model.SetGradeUsed(true);
    if (!model.Solve()) {
        throw std::logic_error("fixture: the example blend did not solve");
    }
    return model;
}

// Requests are in pounds and scaled at 100 per unit, so 150 lb of N becomes a lower bound of 1.5.
// PRODUCT is free from 0 to infinity and grade use is off, so the amount follows from the pounds
// asked for.
lp::TMPS SolvedPerAcreBlend(double nPounds, double pPounds, double kPounds) {
    constexpr double kPoundsPerUnit = 100;
    lp::TMPS model = BuildModel(
        {"N", "P", "K"},
        {
            {"UREA", "Urea", "Urea 46-0-0", 520, 600, 0, {{"N", 0.46}}},
            {"DAP", "DAP 18-46-0", "", 690, 780, 0, {{"N", 0.18}, {"P", 0.46}}},
            {"POTASH", "Potash 0-0-60", "Muriate of Potash", 420, 480, 0, {{"K", 0.60}}},
        });
    const std::pair<const char*, double> requests[] = {
        {"_N", nPounds}, {"_P", pPounds}, {"_K", kPounds}};
    for (const auto& [key, pounds] : requests) {
        Require(model.Seek(key), key);
        model.SetScale(kPoundsPerUnit);
        model.SetLower(pounds / kPoundsPerUnit);
    }
    Require(model.Seek("PRODUCT"), "PRODUCT");
    model.SetLower(0);
    model.SetUpper(std::numeric_limits<double>::infinity());
    model.SetGradeUsed(false);
    if (!model.Solve()) {
        throw std::logic_error("fixture: the per-acre blend did not solve");
    }
    return model;
}

std::vector<TagRow> ExampleTagRows(const std::string& language) {
    std::vector<TagRow> rows;
    // Nutrient wordings come first, then the fixed texts, all in the one language.
    std::vector<TagWording> wordings(std::begin(kWordings), std::end(kWordings));
    wordings.insert(wordings.end(), std::begin(kFixedTexts), std::end(kFixedTexts));
    for (const TagWording& wording : wordings) {
        TagRow row;
        row.NutNum = wording.nutNum;
        row.Language = language;
        row.Code = wording.code;
        row.TagName = Wording(wording, language);
        // Only nutrients get a percent suffix; CA is not one, so its row has none.
        row.Suffix = wording.isNutrient ? "%" : "";
        row.Places = wording.places;
        row.IsNutrient = wording.isNutrient;
        row.InSet = wording.inSet;
        rows.push_back(row);
    }
    return rows;
}

DocumentData ExampleDocumentData() {
    DocumentData data;
    // Each unit carries its weight in pounds, so a Ton is 2000 and a Kg is 2.20462262.
    data.Units = {
        {0, "Ton", "Short Ton", 2000, 12},
        {1, "Lbs", "Pound", 1, 11},
        {11, "Kg", "Kilogram", 2.20462262, 11},
        {12, "t", "Metric Ton", 2204.6226218, 12}};
    // Rows of the languages interleaved and out of order, as a table without its index gives them.
    for (const char* language : {"RU", "DE", "EN", "ES", "FR"}) {
        std::vector<TagRow> rows = ExampleTagRows(language);
        // Within each language the rows go in reverse, so the fixed texts come before the
        // nutrients.
        data.Tag.insert(data.Tag.end(), rows.rbegin(), rows.rend());
    }
    // Bulk densities in lb per cubic foot as the catalogue gives them; the filler's is not known.
    data.Sources = {{"UREA", {"Urea"}, 47},
                    {"AMS", {"Ammonium Sulfate"}, 62},
                    {"DAP", {"Diammonium Phosphate"}, 60},
                    {"POTASH", {"Muriate of Potash"}, 65},
                    {"LIME", {"Dolomitic Limestone"}, std::nullopt}};
    // The store gets kStoreFirmType and the customer gets firm type 1.
    data.Store = FirmRecord{"0S1001", "Tifton Farm Supply", "1200 Industrial Dr", "Tifton", "GA",
                            "31794",  kStoreFirmType};
    data.Customer =
        FirmRecord{"R1001", "Walker Family Farms", "4410 Old Omega Rd", "Tifton", "GA", "31793", 1};
    return data;
}

std::string ReadBytes(const std::filesystem::path& path) {
    // Opened in binary so the bytes come back untranslated.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace mixtal::documents::testing

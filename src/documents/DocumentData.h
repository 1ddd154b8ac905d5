// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the blend documents read from the tables, as plain rows. The documents never touch the
// table store: the window (or the command-line program) copies these rows out of the Units, Tag,
// Item/MyFert/MySource and Firm tables, and the builders read only them and the solver. Field
// names are those of the tables.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/Pricing.h"

namespace mixtal::documents {

// One row of the Units table.
struct UnitRow {
    std::int32_t Index = 0;
    std::string Unit;  // abbreviation printed on the invoice
    std::string Name;
    double LBS = 0;
    std::optional<std::int32_t> MT;  // Index of the nearest metric unit
};

// One row of the Tag table (any language; the builders pick the language they are asked for).
struct TagRow {
    std::int32_t NutNum = 0;
    std::string Language;  // "EN", "FR", "ES", "DE", "RU"
    std::string Code;      // the model restriction is "_" + Code in upper case
    std::string TagName;
    std::string Suffix;
    std::int32_t Places = 0;
    bool IsNutrient = false;
    bool InSet = false;
};

// The "derived from" names of one item at location "001": the Name of each MySource row of the
// item's MyFert row, in table order, and the item's bulk density. An item with no Item row has
// no entry.
struct MaterialSources {
    std::string Item;
    std::vector<std::string> Names;
    std::optional<double> Density;  // lb per cubic foot; nothing when not known
};

// One row of the Firm table.
struct FirmRecord {
    std::string FirmID;
    std::string FirmName;
    std::string FirmAddress;
    std::string FirmCity;
    std::string FirmState;
    std::string FirmZipCode;
    std::int32_t FirmType = 0;
};

inline constexpr std::int32_t kStoreFirmType = 3;

struct DocumentData {
    std::vector<UnitRow> Units;
    std::vector<TagRow> Tag;
    // Why the Tag rows cannot be trusted (the table file is missing or could not be read), naming
    // the file; nothing when they were read. A legal tag is never built without them.
    std::optional<std::string> TagProblem;
    std::string TagFile = "Tag.cds";  // the table file, for messages
    std::vector<MaterialSources> Sources;
    // The first row of the stores view (FirmType 3, table order): the blending plant on the tag.
    std::optional<FirmRecord> Store;
    // The current row of the firm list: the invoice's ship-to address.
    std::optional<FirmRecord> Customer;
};

// The Units row with that Index, or null.
const UnitRow* FindUnit(const std::vector<UnitRow>& units, std::int32_t index);

// Pounds per unit by Index, for UnitFactor and the unit change of an item.
UnitWeightLookup UnitWeights(std::vector<UnitRow> units);

// The sources of the item with exactly that code, or null when the item has no entry.
const MaterialSources* FindSources(const std::vector<MaterialSources>& sources,
                                   std::string_view item);

// The rows of one language (compared without regard to case) in NutNum order; rows with the
// same NutNum keep their order. Rows of the tag's fixed texts (TagTextCodes) are among them.
std::vector<const TagRow*> TagRowsOfLanguage(const std::vector<TagRow>& rows,
                                             std::string_view language);

// ---- The tag's fixed texts ----

// The fixed texts of the tag live in the Tag table beside the nutrient rows, one row per text and
// language, under codes that no analysis field has, so that a dealer can correct the wording.
inline constexpr std::string_view kBrandNameCode = "#BRAND";
inline constexpr std::string_view kGuaranteedAnalysisCode = "#ANALYS";
inline constexpr std::string_view kDerivedFromCode = "#DERIVED";

struct TagTexts {
    std::string BrandName = "Brand Name";
    std::string GuaranteedAnalysis = "Guaranteed Analysis";
    std::string DerivedFrom = "Plant Nutrients derived from:";
};

// The texts of a language from its rows; a text without a row keeps its English wording (a data
// folder installed before the texts were added to the table).
TagTexts TagTextsOfLanguage(const std::vector<TagRow>& rows, std::string_view language);

// ---- The language drop-down of the tag page ----

struct TagLanguage {
    std::string_view Code;
    std::string_view Name;
};

inline constexpr std::array<TagLanguage, 5> kTagLanguages{
    {{"EN", "English"}, {"FR", "French"}, {"ES", "Spanish"}, {"DE", "German"}, {"RU", "Russian"}}};

inline constexpr std::string_view kDefaultTagLanguage = "EN";

// The language of drop-down item 0 to 4; nothing for no selection (-1) or any other item, so
// that the previous language stays.
std::optional<std::string> TagLanguageOfItem(int item);

// The Tag table filter of a language: Language='EN'.
std::string TagLanguageFilter(std::string_view languageCode);

}  // namespace mixtal::documents

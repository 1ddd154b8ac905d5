// SPDX-License-Identifier: Apache-2.0
#include "workspace/TableFilters.h"

namespace mixtal::workspace {

// The first clause is always present and every later one is appended with " and ", so the text
// never starts with "and". Each of the five flags picks one of two clauses, so no state leaves
// favourite, company or a coating unconstrained. With every default the text is "[REGULATED] =
// False and [Company] <> 'Generic' and [POLYCOAT] =  False and [SULFURCOAT] =  False and [CHELATE]
// =  False".
std::string CatalogueFilterText(const CatalogueFilterState& state) {
    std::string text = state.favorite ? "[REGULATED] = True" : "[REGULATED] = False";
    text += state.generic ? " and [Company] =  'Generic'" : " and [Company] <> 'Generic'";
    // All adds nothing; N, P or K keeps only the rows whose field of that name is above zero.
    switch (state.nutrient) {
        case NutrientChoice::N:
            text += " and [N] > 0";
            break;
        case NutrientChoice::P:
            text += " and [P] > 0";
            break;
        case NutrientChoice::K:
            text += " and [K] > 0";
            break;
        case NutrientChoice::All:
            break;
    }
    // Dry keeps rows with no water, Liquid keeps rows with any positive water, and All adds
    // nothing.
    switch (state.form) {
        case FormChoice::Dry:
            text += " and [WATER] = 0";
            break;
        case FormChoice::Liquid:
            text += " and [Water] > 0";
            break;
        case FormChoice::All:
            break;
    }
    text += state.polyCoat ? " and [POLYCOAT] =  True" : " and [POLYCOAT] =  False";
    text += state.sulfurCoat ? " and [SULFURCOAT] =  True" : " and [SULFURCOAT] =  False";
    text += state.chelate ? " and [CHELATE] =  True" : " and [CHELATE] =  False";
    return text;
}

// All leaves the switch and reaches the combined index after it.
std::string CatalogueIndexName(NutrientChoice nutrient) {
    switch (nutrient) {
        case NutrientChoice::N:
            return "FertClientDataSetIndexN";
        case NutrientChoice::P:
            return "FertClientDataSetIndexP";
        case NutrientChoice::K:
            return "FertClientDataSetIndexK";
        case NutrientChoice::All:
            break;
    }
    return "FertClientDataSetIndexNPK";
}

// The location clause is always first. Every form and both All and None for the type add nothing,
// so ItemFilterText(Every, None) gives just "Loc = '001'".
std::string ItemFilterText(ItemFormChoice form, ItemTypeChoice type) {
    std::string text = "Loc = '001'";
    switch (form) {
        case ItemFormChoice::Every:
            break;
        case ItemFormChoice::Fluid:
            text += " and [IsFluid] =  True";
            break;
        case ItemFormChoice::Dry:
            text += " and [IsFluid] =  False";
            break;
    }
    switch (type) {
        case ItemTypeChoice::Fert:
            text += " and [Type] = 'F'";
            break;
        case ItemTypeChoice::Chem:
            text += " and [Type] = 'C'";
            break;
        case ItemTypeChoice::Other:
            text += " and [Type] = 'O'";
            break;
        case ItemTypeChoice::All:
        case ItemTypeChoice::None:
            break;
    }
    return text;
}

}  // namespace mixtal::workspace

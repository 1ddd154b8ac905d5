// SPDX-License-Identifier: Apache-2.0
#pragma once
// The filter texts and orders the catalogue and item screens give their tables. The texts go
// through the table store's own filter parser; nothing here is pasted into a query.

#include <string>

namespace mixtal::workspace {

// ---- The catalogue (Community page) ----

enum class NutrientChoice { N, P, K, All };  // "Show NPK"
enum class FormChoice { Dry, Liquid, All };  // "Show Form"

struct CatalogueFilterState {
    bool filter = false;    // "Filter"
    bool favorite = false;  // "Favorite"
    bool generic = false;   // "Generic"
    bool polyCoat = false;  // "Poly Coat"
    bool sulfurCoat = false;
    bool chelate = false;
    NutrientChoice nutrient = NutrientChoice::All;
    FormChoice form = FormChoice::All;
};

// The eight parts joined: favourite, generic, nutrient, form, poly, sulfur, chelate and an empty
// part. Each check box switches its condition from "not" to "only".
std::string CatalogueFilterText(const CatalogueFilterState& state);

// "FertClientDataSetIndexN", "...P", "...K", or "FertClientDataSetIndexNPK" for All.
std::string CatalogueIndexName(NutrientChoice nutrient);

// ---- The items (Build Group page) ----

enum class ItemFormChoice { Every, Dry, Fluid };
enum class ItemTypeChoice { All, Fert, Chem, Other, None };

// "Loc = '001'" and the form and type parts.
std::string ItemFilterText(ItemFormChoice form, ItemTypeChoice type);

}  // namespace mixtal::workspace

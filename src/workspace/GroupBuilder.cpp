// SPDX-License-Identifier: Apache-2.0
#include "workspace/GroupBuilder.h"

#include <map>
#include <optional>
#include <set>

#include "data/DataModule1.h"
#include "workspace/ItemRules.h"
#include "workspace/RequestMode.h"
#include "lp/TFUS.h"
#include "workspace/TableRows.h"

namespace mixtal::workspace {

namespace {

using data::Table;
using data::Value;

// The weight restriction's key carries the same leading "_" as the nutrient slots. That is why
// FillCoefficients, which strips the first character, reads it as "WT".
constexpr const char* kWeight = "_WT";

// Suspends the screens of a table and gathers its writes into one commit.
class BulkWrite {
  public:
    // Members are built in declaration order and torn down in reverse, so the controls come back
    // before the batch object ends. Commit has to be called explicitly.
    explicit BulkWrite(Table& table) : batch_(table), quiet_(table) {}
    void Commit() { batch_.Commit(); }

  private:
    data::TableBatch batch_;
    data::ControlsDisabled quiet_;
};

// The analyses of location "001" by item code as stored.
std::map<std::string, RowValues> Analyses(data::TDataModule1& module) {
    // Only the first MyFert row per item code is kept, because try_emplace ignores later rows with
    // the same code.
    std::map<std::string, RowValues> analyses;
    Table myFert("MyFert");
    myFert.CloneCursor(module.MyFertClientDataSet);
    ForEachRow(myFert, [&] {
        if (myFert.FieldByName("LOC").AsString() != kLocation)
            return;
        analyses.try_emplace(myFert.FieldByName("ITEM").AsString(), CurrentRowValues(myFert));
    });
    return analyses;
}

// Field names match without regard to letter case, and the first match wins. A null analysis, a
// missing field or a null value all read as 0.
double Percent(const RowValues* analysis, std::string_view field) {
    if (!analysis)
        return 0;
    for (const auto& [name, value] : *analysis) {
        if (data::EqualsNoCase(name, field))
            return value.NumberOrNull().value_or(0);
    }
    return 0;
}

// What a model takes from an item for its activity: names, cost and price per blend unit, the
// unit.
struct ItemValues {
    std::string invoiceName;
    std::string mixName;
    double cost = 0;
    double price = 0;
    int unit = 0;
};

// Takes the cost from FUSCost, the price from Price1 and the unit from FUSUOM.
ItemValues ValuesOf(Table& item) {
    return {item.FieldByName("InvoiceName").AsString(), item.FieldByName("FUSName").AsString(),
            item.FieldByName("FUSCost").AsFloat(), item.FieldByName("Price1").AsFloat(),
            static_cast<int>(item.FieldByName("FUSUOM").AsInteger())};
}

// Into the activity the solver's cursor is on; cost and price in model units.
void SetActivityFrom(lp::TFUS& solver, const ItemValues& values) {
    // A scale of 0 counts as 1 so the division cannot fail. For example, a scale of 1000 turns a
    // cost of 250 into 0.25.
    const double scale = solver.GetScale();
    const double divisor = scale != 0 ? scale : 1;
    solver.SetInName(values.invoiceName);
    solver.SetName(values.mixName);
    solver.SetCost(values.cost / divisor);
    solver.SetPrice(values.price / divisor);
    solver.SetUnitNum(values.unit);
}

struct IncludedItem {
    std::string slot;  // the activity code: the item code upper-cased
    std::string code;  // as stored
    ItemValues values;
};

// The items ticked "Include" that the Item table shows, in its order.
std::vector<IncludedItem> IncludedItems(data::TDataModule1& module,
                                        std::vector<std::string>& notes) {
    // "Include" is the Hazardous field.
    std::vector<IncludedItem> items;
    std::set<std::string> slots;
    Table item("Item");
    CloneView(item, module.ItemClientDataSet);
    ForEachRow(item, [&] {
        if (!item.FieldByName("Hazardous").AsBoolean())
            return;
        const std::string code = item.FieldByName("Item").AsString();
        const std::string slot = UpperAscii(code);
        std::optional<std::string> problem;
        // The checks run in order, and the slot is inserted into `slots` only when the earlier
        // checks pass. A code refused for another reason therefore never blocks a later item. Of
        // "ab12" and "AB12", the second is left out with a note.
        if (slot.empty()) {
            problem = "An item without a code is not built in";
        } else if (slot.find('_') != std::string::npos) {
            problem = "Item " + code + " is not built in: \"_\" marks nutrient rows in a model";
        } else if (slot == kProductKey) {
            problem = "Item " + code + " is not built in: PRODUCT is the blend's own column";
        } else if (!slots.insert(slot).second) {
            problem = "Item " + code + " is not built in: another item has the code " + slot;
        }
        if (problem) {
            notes.push_back(*problem);
            return;
        }
        items.push_back({slot, code, ValuesOf(item)});
    });
    return items;
}

}  // namespace

// Joins the codes with ", ", so {"A", "B"} gives "No cost for A, B: ...". Build calls it only when
// at least one code is costless.
std::string CostlessMaterialsWarning(const std::vector<std::string>& codes) {
    std::string names;
    for (const std::string& code : codes)
        names += (names.empty() ? "" : ", ") + code;
    return "No cost for " + names +
           ": a blend with a material of cost 0 is priced wrong and takes it first. Set its cost "
           "on \"Edit Items\" and build again.";
}

GroupBuilder::GroupBuilder(data::TDataModule1& module, lp::TFUS& solver)
    : module_(module), solver_(solver) {}

// The filter text is set before filtering is switched on. The choices are kept for Form() and
// Type().
void GroupBuilder::ApplyItemFilter(ItemFormChoice form, ItemTypeChoice type) {
    Table& item = module_.ItemClientDataSet;
    item.SetFilter(ItemFilterText(form, type));
    item.SetFiltered(true);
    form_ = form;
    type_ = type;
}

// Adds up what PostIfDifferent returns for each shown row, so rows that were already unticked add
// nothing. The writes go to the module's dataset while the clone is walked.
int GroupBuilder::ClearIncluded() {
    Table item("Item");
    CloneView(item, module_.ItemClientDataSet);
    int changed = 0;
    BulkWrite bulk(module_.ItemClientDataSet);
    ForEachRow(item, [&] { changed += PostIfDifferent(item, "Hazardous", false); });
    bulk.Commit();
    return changed;
}

BuildResult GroupBuilder::Build() {
    BuildResult result;
    const std::vector<IncludedItem> items = IncludedItems(module_, result.notes);
    const std::map<std::string, RowValues> analyses = Analyses(module_);

    // The nutrients the included items hold: the analysis field names as spelled.
    std::set<std::string> held;
    // A nutrient field counts as held when any included item's analysis gives it a nonzero
    // percent. Items without an analysis add nothing.
    for (const IncludedItem& item : items) {
        const auto analysis = analyses.find(item.code);
        if (analysis == analyses.end())
            continue;
        for (const std::string_view field : kModelNutrientFields) {
            if (Percent(&analysis->second, field) != 0)
                held.insert(std::string(field));
        }
    }

    // Tag rows: a nutrient is active exactly when its code is held (letter case counts).
    std::vector<std::pair<std::string, std::string>> nutrients;  // slot code, MixName
    {
        Table tag("Tag");
        CloneView(tag, module_.TagClientDataSet);
        std::set<std::string> slots;
        BulkWrite bulk(module_.TagClientDataSet);
        // Every shown Tag row is written, active or not. When two active rows upper-case to the
        // same slot, only the first one gives a restriction and its MixName.
        ForEachRow(tag, [&] {
            const std::string code = tag.FieldByName("Code").AsString();
            const bool active = held.count(code) > 0;
            PostIfDifferent(tag, "ActiveIngredient", active);
            const std::string slot = "_" + UpperAscii(code);
            if (active && slots.insert(slot).second) {
                nutrients.emplace_back(slot, tag.FieldByName("MixName").AsString());
            }
        });
        bulk.Commit();
    }

    // Sizing, slots, records.
    const int activities = static_cast<int>(items.size()) + 1;
    const int restrictions = static_cast<int>(nutrients.size()) + 1;
    solver_.SetLengths(activities, restrictions);
    for (std::size_t j = 0; j < nutrients.size(); ++j) {
        // The weight ends up as the last restriction and PRODUCT as the last activity.
        // FillCoefficients relies on both being in the last places.
        solver_.ResPtr[j] = solver_.ResC[j] = nutrients[j].first;
    }
    solver_.ResPtr[nutrients.size()] = solver_.ResC[nutrients.size()] = kWeight;
    for (std::size_t i = 0; i < items.size(); ++i)
        solver_.ActPtr[i] = solver_.ActC[i] = items[i].slot;
    solver_.ActPtr[items.size()] = solver_.ActC[items.size()] = kProductKey;
    // InitLP comes after the slots are named and before the records are added.
    solver_.InitLP();
    const std::string location(kLocation);
    for (const auto& [slot, name] : nutrients)
        solver_.AddData(true, location, slot, name, 0, 0, "");
    for (const IncludedItem& item : items)
        solver_.AddData(false, location, item.slot, item.values.mixName, 0, 0, "");
    solver_.AddData(true, location, "WT", "Weight", 0, 0, "");
    solver_.AddData(false, location, kProductKey, "Product", 0, 0, "");

    // Runs after the records exist, so B is filled over the model's final activities and
    // restrictions.
    FillCoefficients();
    // Costs and prices come from the items whatever the Auto switch says: a model without them
    // would solve to the heaviest blend at a cost of 0.
    for (const IncludedItem& item : items) {
        if (solver_.Seek(item.slot))
            SetActivityFrom(solver_, item.values);
        // An item is counted as costless even when Seek did not find its activity.
        if (item.values.cost == 0)
            result.costless.push_back(item.code);
    }
    if (!result.costless.empty())
        result.notes.push_back(CostlessMaterialsWarning(result.costless));
    result.materials = activities - 1;
    result.nutrients = restrictions - 1;
    return result;
}

void GroupBuilder::FillCoefficients() {
    // Item codes map from upper case to the stored spelling. When two shown items at the location
    // share an upper-cased code, the first one wins.
    const std::map<std::string, RowValues> analyses = Analyses(module_);
    // Item codes of location "001" the Item table shows, by their activity code.
    std::map<std::string, std::string> codes;
    Table item("Item");
    CloneView(item, module_.ItemClientDataSet);
    ForEachRow(item, [&] {
        if (item.FieldByName("Loc").AsString() != kLocation)
            return;
        const std::string code = item.FieldByName("Item").AsString();
        codes.try_emplace(UpperAscii(code), code);
    });

    const int n = static_cast<int>(solver_.ActC.size());
    const int m = static_cast<int>(solver_.ResC.size());
    // B is resized only when its shape differs from n activities by m restrictions.
    if (solver_.B.Rows() != n || solver_.B.Cols() != m)
        solver_.B.Resize(n, m);
    for (int i = 0; i < n; ++i) {
        const std::string& slot = solver_.ActC[i];
        // The PRODUCT row is zeroed in every column but the last; that last column gets -1 below.
        if (slot == kProductKey) {
            for (int j = 0; j + 1 < m; ++j)
                solver_.B(i, j) = 0;
            continue;
        }
        const auto code = codes.find(slot);
        // An activity with no shown item at the location keeps its row as it is.
        if (code == codes.end())
            continue;
        const auto analysis = analyses.find(code->second);
        const RowValues* values = analysis == analyses.end() ? nullptr : &analysis->second;
        for (int j = 0; j < m; ++j) {
            // Drops the leading "_" of the restriction key. "_WT" gets 1 and the others get
            // percent / 100, so 46 gives 0.46. Without an analysis, the value is 0.
            const std::string nutrient = UpperAscii(std::string_view(solver_.ResC[j]).substr(1));
            solver_.B(i, j) = nutrient == "WT" ? 1 : Percent(values, nutrient) / 100;
        }
    }
    // The -1 is written only when PRODUCT is the last activity.
    if (n > 0 && m > 0 && solver_.ActC[n - 1] == kProductKey)
        solver_.B(n - 1, m - 1) = -1;
}

void GroupBuilder::SyncModelWithTables() {
    solver_.SetLocation(std::string(kLocation));
    solver_.SetLanguage("EN");

    // Nutrients: the first Tag row the table shows for each restriction, by code and "EN".
    std::map<std::string, std::string> restrictions;  // upper-cased code -> restriction key
    // Keys are matched by their code without the first character, upper-cased. Empty keys are
    // skipped, and emplace keeps the first key when two keys collide.
    for (const std::string& key : solver_.ResC) {
        if (!key.empty())
            restrictions.emplace(UpperAscii(std::string_view(key).substr(1)), key);
    }
    {
        Table tag("Tag");
        CloneView(tag, module_.TagClientDataSet);
        std::set<std::string> found;
        BulkWrite bulk(module_.TagClientDataSet);
        ForEachRow(tag, [&] {
            const std::string code = UpperAscii(tag.FieldByName("Code").AsString());
            const bool english = data::EqualsNoCase(tag.FieldByName("Language").AsString(), "EN");
            const auto restriction = restrictions.find(code);
            // Only the first English row per matched code is flagged; every other shown row is
            // cleared. The restriction's name is then taken from that row's MixName.
            const bool first =
                english && restriction != restrictions.end() && found.insert(code).second;
            PostIfDifferent(tag, "ActiveIngredient", first);
            if (first && solver_.Seek(restriction->second)) {
                solver_.SetName(tag.FieldByName("MixName").AsString());
            }
        });
        bulk.Commit();
    }

    // Materials: the first item the table shows for each activity, letter case ignored. The
    // product column is the blend itself, not a material, even when an item bears its code.
    std::set<std::string> activities(solver_.ActC.begin(), solver_.ActC.end());
    activities.erase(kProductKey);
    Table item("Item");
    CloneView(item, module_.ItemClientDataSet);
    std::set<std::string> found;
    BulkWrite bulk(module_.ItemClientDataSet);
    ForEachRow(item, [&] {
        const std::string code = UpperAscii(item.FieldByName("Item").AsString());
        const bool here = item.FieldByName("Loc").AsString() == kLocation;
        // As with the Tag rows, only the first shown item at the location for each activity code
        // is ticked, and all others are unticked. The ticked item's values go into the model.
        const bool first = here && activities.count(code) > 0 && found.insert(code).second;
        PostIfDifferent(item, "Hazardous", first);
        if (first && solver_.Seek(code))
            SetActivityFrom(solver_, ValuesOf(item));
    });
    bulk.Commit();
}

}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
#include "workspace/ItemEditor.h"

#include <map>
#include <stdexcept>

#include "data/DataModule1.h"
#include "documents/DocumentData.h"
#include "workspace/ItemRules.h"
#include "documents/NumberDisplay.h"
#include "workspace/TableRows.h"

namespace mixtal::workspace {

namespace {

using data::Table;
using data::Value;

// Item rows the checks and the bulk writes work on, whatever the screen shows.
void CloneAll(Table& clone, Table& source) {
    clone.CloneCursor(source);
}

// Gives the units in ascending Index order, read through a separate Table cloned from `units`; a
// closed units table gives no rows.
std::vector<documents::UnitRow> UnitRows(Table& units) {
    std::vector<documents::UnitRow> rows;
    if (!units.Active())
        return rows;
    Table cursor("Units");
    cursor.CloneCursor(units);
    cursor.SetIndexFieldNames("Index");
    ForEachRow(cursor, [&] {
        documents::UnitRow row;
        row.Index = cursor.FieldByName("Index").AsInteger();
        row.Unit = cursor.FieldByName("Unit").AsString();
        row.Name = cursor.FieldByName("Name").AsString();
        row.LBS = cursor.FieldByName("LBS").AsFloat();
        rows.push_back(std::move(row));
    });
    return rows;
}

}  // namespace

// Keeps a reference to the module, so the module must outlive the editor.
ItemEditor::ItemEditor(data::TDataModule1& module, documents::RegionalSettings settings)
    : module_(module), settings_(std::move(settings)) {}

void ItemEditor::InstallItemChecks() {
    // CheckItemRow is static, so it can be installed as the hook without an editor object; a post
    // that it throws from is refused.
    module_.ItemClientDataSet.SetBeforePost(&ItemEditor::CheckItemRow);
}

// The checks run in a fixed order: location, code, mix name, then a duplicate code for a new row.
// The first failure throws std::invalid_argument with its message.
void ItemEditor::CheckItemRow(Table& item) {
    data::Field loc = item.FieldByName("Loc");
    // Only a row being inserted gets the default location; an edited row with an empty Loc fails
    // the check below.
    if (item.State() == data::TableState::Insert && loc.AsString().empty())
        loc.SetString(kLocation);
    if (loc.AsString() != kLocation) {
        throw std::invalid_argument("Items are kept at location " + std::string(kLocation) +
                                    ", not '" + loc.AsString() + "'");
    }
    const std::string code = item.FieldByName("Item").AsString();
    if (auto problem = ItemCodeProblem(code))
        throw std::invalid_argument(*problem);
    if (auto problem = ItemNameProblem(code, item.FieldByName("FUSName").AsString())) {
        throw std::invalid_argument(*problem);
    }
    // The duplicate search runs only for rows in Insert state, on a clone of the Item table, by
    // Loc and Item together.
    if (item.State() == data::TableState::Insert) {
        Table all("Item");
        CloneAll(all, item);
        if (all.Locate("Loc;Item", {Value(kLocation), Value(code)})) {
            throw std::invalid_argument("Item code " + code + " is used already");
        }
    }
}

// Position n of the list is the name of the n-th unit in Index order; a closed units table gives
// an empty list.
std::vector<std::string> ItemEditor::UnitNames() const {
    std::vector<std::string> names;
    for (const documents::UnitRow& row : UnitRows(module_.UnitsClientDataSet))
        names.push_back(row.Name);
    return names;
}

std::optional<std::string> ItemEditor::ChangeUnit(int newUnit) {
    Table& item = module_.ItemClientDataSet;
    // There is no current item when the table is closed, or when it is empty and no row is being
    // inserted.
    if (!item.Active() || (item.IsEmpty() && item.State() != data::TableState::Insert)) {
        return std::string("There is no item to change");
    }
    documents::ItemUnitFields fields;
    fields.FUSUOM = item.FieldByName("FUSUOM").AsInteger();
    fields.FUSMixUOM = item.FieldByName("FUSMixUOM").AsInteger();
    fields.InvoiceUOM = item.FieldByName("InvoiceUOM").AsInteger();
    fields.FUSCost = item.FieldByName("FUSCost").AsFloat();
    fields.Price1 = item.FieldByName("Price1").AsFloat();
    // ChangeItemUnit works on a copy of the five fields, so a refusal returns before the table is
    // touched.
    const documents::UnitChange change = documents::ChangeItemUnit(
        fields, newUnit, documents::UnitWeights(UnitRows(module_.UnitsClientDataSet)));
    if (!change.item)
        return change.message;
    // Remembered so that a failure cancels only an edit this method began; a row already in Edit
    // or Insert keeps the user's pending changes.
    const bool wasBrowsing = item.State() == data::TableState::Browse;
    try {
        item.Edit();
        item.FieldByName("FUSUOM").SetInteger(change.item->FUSUOM);
        item.FieldByName("FUSMixUOM").SetInteger(change.item->FUSMixUOM);
        item.FieldByName("InvoiceUOM").SetInteger(change.item->InvoiceUOM);
        item.FieldByName("FUSCost").SetFloat(change.item->FUSCost);
        item.FieldByName("Price1").SetFloat(change.item->Price1);
        // Only an Edit is posted here; a row still in Insert is left for the user to post.
        if (item.State() == data::TableState::Edit)
            item.Post();
    } catch (const std::exception& error) {
        if (wasBrowsing)
            item.Cancel();
        return std::string(error.what());
    }
    return std::nullopt;
}

// PriceBoxText gives either the box's text or a message. Only when it gives text is the price from
// documents::MarginPrice also written into Price1.
documents::PriceBoxUpdate ItemEditor::MarginPrice(std::string_view blendCostText,
                                                  std::string_view perTonText, int margin,
                                                  int places) {
    documents::PriceBoxUpdate update =
        documents::PriceBoxText(blendCostText, perTonText, margin, places, settings_);
    if (!update.priceText)
        return update;
    // The item keeps the price itself; the box shows it with the chosen places.
    const auto cost = documents::ParseNumber(blendCostText, settings_);
    const auto perTon = documents::ParseNumber(perTonText, settings_);
    // If either text fails to parse, the item is left alone and the box update is returned as it
    // is.
    if (!cost || !perTon)
        return update;
    const documents::PriceResult price = documents::MarginPrice(places, *perTon, margin, *cost);
    Table& item = module_.ItemClientDataSet;
    if (!price.Ok() || !item.Active() ||
        (item.IsEmpty() && item.State() != data::TableState::Insert)) {
        return update;
    }
    const bool wasBrowsing = item.State() == data::TableState::Browse;
    try {
        item.Edit();
        item.FieldByName("Price1").SetFloat(price.price);
        if (item.State() == data::TableState::Edit)
            item.Post();
    } catch (const std::exception& error) {
        if (wasBrowsing)
            item.Cancel();
        // A failed write returns no text, with the error as the message.
        return {std::nullopt, error.what()};
    }
    return update;
}

int ItemEditor::MarginAll() {
    Table& items = module_.ItemClientDataSet;
    items.CheckBrowseMode();
    Table item("Item");
    CloneView(item, items);
    int count = 0;
    {
        // Both guards live in this block, so controls stay disabled and the batch stays open only
        // while rows are written. An exception out of ForEachRow leaves the block without Commit.
        const data::ControlsDisabled quiet(items);
        data::TableBatch batch(items);
        ForEachRow(item, [&] {
            if (!documents::IsRepricedByMarginAll(item.FieldByName("TYPE").AsString()))
                return;
            const double cost = item.FieldByName("FUSCost").AsFloat();
            const auto prices = documents::MarginAllPrices(cost);
            for (const documents::PriceResult& price : prices) {
                // This return leaves the lambda, so it skips only this item; no price is written
                // unless every level is Ok.
                if (!price.Ok())
                    return;
            }
            item.Edit();
            for (std::size_t level = 0; level < prices.size(); ++level) {
                // Level 0 writes Price1, level 1 writes Price2, and so on, one field per entry of
                // `prices`.
                item.FieldByName("Price" + std::to_string(level + 1)).SetFloat(prices[level].price);
            }
            item.FieldByName("FUSCost").SetFloat(cost);
            item.Post();
            ++count;
        });
        batch.Commit();
    }
    // Runs after the guards are released at the end of the block; `count` holds only the rows
    // actually posted.
    items.First();
    return count;
}

std::vector<std::string> ItemEditor::EstimateCosts() {
    std::vector<documents::TagRelativeValue> tags;
    Table& tagTable = module_.TagClientDataSet;
    // With the Tag table closed, `tags` stays empty and every estimate is made without relative
    // values.
    if (tagTable.Active()) {
        Table tag("Tag");
        CloneView(tag, tagTable);
        ForEachRow(tag, [&] {
            tags.push_back(
                {tag.FieldByName("Code").AsString(), tag.FieldByName("RelativeValue").AsFloat()});
        });
    }
    // The analyses of location "001" by item code.
    Table myFert("MyFert");
    myFert.CloneCursor(module_.MyFertClientDataSet);
    std::map<std::string, documents::EstimateAnalysis> byItem;
    ForEachRow(myFert, [&] {
        if (myFert.FieldByName("LOC").AsString() != kLocation)
            return;
        documents::EstimateAnalysis analysis{};
        for (std::size_t i = 0; i < documents::kEstimateNutrientFields.size(); ++i) {
            analysis[i] = myFert.FieldByName(documents::kEstimateNutrientFields[i]).AsFloat();
        }
        // try_emplace keeps the first analysis read for a code; later rows with the same code are
        // ignored.
        byItem.try_emplace(myFert.FieldByName("ITEM").AsString(), analysis);
    });

    std::vector<std::string> messages;
    Table& items = module_.ItemClientDataSet;
    Table item("Item");
    CloneView(item, items);
    ForEachRow(item, [&] {
        const std::string code = item.FieldByName("Item").AsString();
        // An item outside location "001", or one without a MyFert row, is estimated from an
        // all-zero analysis.
        documents::EstimateAnalysis analysis{};
        if (item.FieldByName("Loc").AsString() == kLocation) {
            if (const auto found = byItem.find(code); found != byItem.end())
                analysis = found->second;
        }
        // One message per item shown, in the order the clone walks them.
        messages.push_back(
            documents::EstimateMessage(code, documents::EstimateCost(analysis, tags), settings_));
    });
    return messages;
}

ItemTypeChoice ItemEditor::TypeOfFilterRow(int row) {
    // Row 0, rows 3 and 5, and any other number give All; for example, row 4 ("Other") gives
    // Other.
    switch (row) {
        case 1:
            return ItemTypeChoice::Fert;
        case 2:
            return ItemTypeChoice::Chem;
        case 4:
            return ItemTypeChoice::Other;
        default:
            return ItemTypeChoice::All;
    }
}

}  // namespace mixtal::workspace

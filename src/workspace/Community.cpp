// SPDX-License-Identifier: Apache-2.0
#include "workspace/Community.h"

#include "data/DataModule1.h"
#include "workspace/TableRows.h"

namespace mixtal::workspace {

// Only a reference to the data module is kept, so the module must outlive the page; the filter
// state starts at CatalogueFilterState's defaults and the source grids start on the From table.
Community::Community(data::TDataModule1& module) : module_(module) {}

void Community::SetFilterState(const CatalogueFilterState& state) {
    state_ = state;
    ApplyCatalogueFilter();
}

void Community::ApplyCatalogueFilter() {
    data::Table& fert = module_.FertClientDataSet;
    if (state_.filter) {
        // The text is set while the table is unfiltered, so that a text the table refuses
        // leaves the list as it was.
        fert.SetFiltered(false);
        fert.SetFilter(CatalogueFilterText(state_));
        fert.SetFiltered(true);
    } else {
        fert.SetFiltered(false);
        fert.SetFilter("");
    }
    // The index is set in both branches, so the order follows the nutrient choice even with the
    // filter off.
    fert.SetIndexName(CatalogueIndexName(state_.nutrient));
}

std::string Community::EmptyFilterMessage() const {
    const data::Table& fert = module_.FertClientDataSet;
    // An empty list is explained only when the filter itself is on and the open table shows no
    // row; a closed table or a list with rows gets no text.
    if (!state_.filter || !fert.Active() || fert.RecordCount() > 0)
        return {};
    // Every condition of the filter, as the check boxes and radio buttons set it.
    std::string conditions = state_.favorite ? "favorites" : "not favorites";
    conditions += state_.generic ? ", generic" : ", not generic";
    switch (state_.nutrient) {
        case NutrientChoice::N:
            conditions += ", with N";
            break;
        case NutrientChoice::P:
            conditions += ", with P";
            break;
        case NutrientChoice::K:
            conditions += ", with K";
            break;
        case NutrientChoice::All:
            break;
    }
    // Any other form choice adds no condition; for example favorites, generic off, P and dry read
    // "favorites, not generic, with P, dry".
    if (state_.form == FormChoice::Dry)
        conditions += ", dry";
    else if (state_.form == FormChoice::Liquid)
        conditions += ", liquid";
    return "No material of the catalogue matches the filter (" + conditions +
           "): tick \"Favorite\" or \"Generic\" to change it, or untick \"Filter\" to see "
           "every material";
}

int Community::ClearFlags() {
    data::Table& fert = module_.FertClientDataSet;
    fert.CheckBrowseMode();
    data::Table rows("Fert");
    CloneView(rows, fert);
    // The keys first: clearing "Favorite" can take a row out of a favourites-only list.
    std::vector<std::string> items;
    ForEachRow(rows, [&] { items.push_back(rows.FieldByName("ITEM").AsString()); });
    // Unfiltered now so that each collected key can still be located after its own change takes it
    // out of the view.
    rows.SetFiltered(false);
    int changed = 0;
    const data::ControlsDisabled quiet(fert);
    data::TableBatch batch(fert);
    for (const std::string& item : items) {
        if (!rows.Locate("ITEM", data::Value(item)))
            continue;
        const bool report = PostIfDifferent(rows, "REPORT", false);
        const bool regulated = PostIfDifferent(rows, "REGULATED", false);
        // A row counts once even when both REPORT and REGULATED change.
        changed += report || regulated;
    }
    batch.Commit();
    return changed;
}

std::optional<std::string> Community::DeleteSourceQuestion() const {
    data::Table& from = module_.FromClientDataSet;
    if (!from.Active() || from.IsEmpty())
        return std::nullopt;
    // The question names the AIName of the current From row.
    return "Do you really want to delete " + from.FieldByName("AIName").AsString() + "?";
}

void Community::DeleteCurrentSource() {
    data::Table& from = module_.FromClientDataSet;
    // Deletes from From itself, whatever SourceGridTable returns; a closed or empty table is left
    // as it is.
    if (from.Active() && !from.IsEmpty())
        from.Delete();
}

void Community::ShowIngredientsInSourceGrids() {
    data::Table& active = module_.ActiveClientDataSet;
    // The table is closed before its filter changes and reopened only when the catalogue is open;
    // the flag is set either way, so SourceGridTable returns Active even while it stays closed.
    active.Close();
    active.SetFilter("ITEMTYPE=1");
    active.SetFiltered(true);
    sourcesFromActive_ = true;
    if (module_.CatalogueOpen())
        active.Open();
}

data::Table& Community::SourceGridTable() const {
    return sourcesFromActive_ ? module_.ActiveClientDataSet : module_.FromClientDataSet;
}

ImportReport Community::Import(ExistingItems existing) {
    // No step hook is passed, so the writing runs without fault-test callbacks.
    return ImportIncludedMaterials(module_, existing);
}

}  // namespace mixtal::workspace

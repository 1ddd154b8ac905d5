// SPDX-License-Identifier: Apache-2.0
#pragma once
// The "Community" page without its widgets: the catalogue filter and order from the page's
// check boxes and radio groups, "Clear", the deletion of a derived-from row, the
// switch of the derived-from grids to the ingredient list, and "DoMy".

#include <functional>
#include <string>

#include "workspace/CatalogueImport.h"
#include "workspace/TableFilters.h"

namespace mixtal::data {
class Table;
class TDataModule1;
}  // namespace mixtal::data

namespace mixtal::workspace {

class Community {
  public:
    explicit Community(data::TDataModule1& module);

    // The filter controls' state; every change re-applies the filter (ApplyCatalogueFilter).
    const CatalogueFilterState& FilterState() const { return state_; }
    void SetFilterState(const CatalogueFilterState& state);

    // The filter text and order of Fert from the controls: the filter when "Filter" is checked,
    // none otherwise; the chosen nutrient's index (N, P, K), else N-P-K.
    void ApplyCatalogueFilter();

    // When the filter is on and hides every material: the text to show instead of an empty
    // list; empty otherwise.
    std::string EmptyFilterMessage() const;

    // "Clear" (ClearBtn2Click): "Include" and "Favorite" unticked on every material the list
    // shows. Returns how many rows changed.
    int ClearFlags();

    // Backspace in the "Derived From" grid: the question to ask about the current derived-from
    // row of the material, or nothing when it has none.
    std::optional<std::string> DeleteSourceQuestion() const;
    void DeleteCurrentSource();

    // The "Sources" page of "Edit Items" (TabItem12Click): from then on the derived-from grids
    // list the ingredients of the Active table (type 1 only).
    void ShowIngredientsInSourceGrids();
    // The table the derived-from grids show: From at start, Active after the switch above.
    data::Table& SourceGridTable() const;

    // "DoMy": items already there are replaced only when `existing` says so.
    ImportReport Import(ExistingItems existing = ExistingItems::Keep);

  private:
    data::TDataModule1& module_;
    CatalogueFilterState state_;
    bool sourcesFromActive_ = false;
};

}  // namespace mixtal::workspace

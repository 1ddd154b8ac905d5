// SPDX-License-Identifier: Apache-2.0
#pragma once
// The "Build Group" page without its widgets: the item filter of its two radio groups, "Clear",
// "Build" (a new model in the solver from the items ticked "Include") and the mirror of a loaded
// or built model into the tables (SyncModelWithTables).
//
// Only the rows the Item and Tag tables show take part (the item filter, the tag language). Item
// codes are the model's activity codes upper-cased, so an item whose code was stored in lower
// case still builds and is found again; an item that cannot be an activity (its code empty,
// holding "_", the blend's own column "PRODUCT", or the same as an earlier item's once
// upper-cased) is left out and named in the build's notes.

#include <string>
#include <vector>

#include "workspace/TableFilters.h"

namespace mixtal::data {
class TDataModule1;
}
namespace mixtal::lp {
class TFUS;
}

namespace mixtal::workspace {

struct BuildResult {
    int materials = 0;  // activities besides "PRODUCT"
    int nutrients = 0;  // restrictions besides "_WT"
    std::vector<std::string> costless;  // codes of the items built in with a cost of 0
    std::vector<std::string> notes;
};

// The warning about materials of cost 0, naming them.
std::string CostlessMaterialsWarning(const std::vector<std::string>& codes);

class GroupBuilder {
  public:
    GroupBuilder(data::TDataModule1& module, lp::TFUS& solver);

    // ApplyItemFilter: the Item table's filter from the two radio groups.
    void ApplyItemFilter(ItemFormChoice form, ItemTypeChoice type);
    ItemFormChoice Form() const { return form_; }
    ItemTypeChoice Type() const { return type_; }

    // "Clear": "Include" unticked on every item the table shows. Returns how many changed.
    int ClearIncluded();

    // The model part of "Build" (BuildBtnClick): the Tag flags of the included items'
    // nutrients, then a new model in the solver with the items' names, costs, prices and units.
    // The window then shows the model and, with the Auto switch on, runs SyncModelWithTables.
    BuildResult Build();

    // The coefficients of the solver's model from the items' analyses: percent / 100 in each
    // nutrient row, 1 in the weight row, -1 for "PRODUCT" in the weight row.
    void FillCoefficients();

    // Marks in the tables which items ("Include") and nutrients the solver's model holds and
    // copies the items' names, costs, prices and units into the model. The caller runs it only
    // while the Auto switch is on.
    void SyncModelWithTables();

  private:
    data::TDataModule1& module_;
    lp::TFUS& solver_;
    ItemFormChoice form_ = ItemFormChoice::Every;
    ItemTypeChoice type_ = ItemTypeChoice::All;
};

}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The "Edit Items" page without its widgets: the checks an item must pass before it is saved,
// the blend-unit list and the change of an item's unit, and the prices and margins of the
// Information page ("Margin", "Margin All", "Estimate Costs"). The edit boxes themselves are
// bound to the Item and MyFert tables by the window.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/Pricing.h"
#include "documents/RegionalSettings.h"
#include "workspace/TableFilters.h"

namespace mixtal::data {
class Table;
class TDataModule1;
}  // namespace mixtal::data

namespace mixtal::workspace {

class ItemEditor {
  public:
    explicit ItemEditor(data::TDataModule1& module,
                        documents::RegionalSettings settings = documents::EnUsRegionalSettings());

    void SetRegionalSettings(documents::RegionalSettings settings) {
        settings_ = std::move(settings);
    }
    const documents::RegionalSettings& RegionalSettings() const { return settings_; }

    // Makes the Item table refuse a post of an item that breaks the rules: a bad or empty code,
    // no mix name, a location other than "001" (a new item gets "001" when it has none), a code
    // another item of location "001" has already.
    void InstallItemChecks();
    static void CheckItemRow(data::Table& item);

    // The blend-unit list: the unit names in Index order, each once; the position is the unit
    // number an item's FUSUOM holds.
    std::vector<std::string> UnitNames() const;

    // UOMComboBoxClosePopup: the current item moved to unit `newUnit`, cost and Price1
    // converted by the units' weights. The reason when refused (no current item, a unit without
    // weight), and the item is left as it was.
    std::optional<std::string> ChangeUnit(int newUnit);

    // MarginSpinBoxChange: the price of the typed cost and $/Ton at the margin and places. On
    // success the price is written into the current item's Price1 (the box is bound to it) and
    // returned as the box's text; otherwise the message to show, the item left alone.
    documents::PriceBoxUpdate MarginPrice(std::string_view blendCostText,
                                          std::string_view perTonText, int margin, int places);

    // MarginAllButtonClick: Price1 to Price5 of every item of type "F" the Item table shows, from
    // its cost at 20, 25, 30, 35 and 40 percent. Returns the count; the message to show is
    // documents::MarginAllMessage(count). The table goes back to its first row.
    int MarginAll();

    // EstimateCostsButtonClick: one message per item the Item table shows: the code and the
    // value of its analysis at the Tag table's relative values.
    std::vector<std::string> EstimateCosts();

    // The type part of the item filter chosen in the Information page's filter list ("All",
    // "Fertilizer", "Chemicals", "Serves", "Other", "Assemblies", by position); kinds the item
    // table has no type letter for show every item.
    static ItemTypeChoice TypeOfFilterRow(int row);

  private:
    data::TDataModule1& module_;
    documents::RegionalSettings settings_;
};

}  // namespace mixtal::workspace

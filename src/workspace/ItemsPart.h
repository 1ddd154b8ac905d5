// SPDX-License-Identifier: Apache-2.0
#pragma once
// The item pages as a part of the main window's formulation side: "Community", "Edit Items",
// "Build Group", "Show Item Data" and the "Update Items" and "Load XML" buttons of "Edit MPS".
// It is given the form and reaches the solver, the tables, the view and the dialogs through it;
// every handler tells the user what went wrong through the form's dialogs instead of throwing.
// The grids and edit boxes of these pages are bound to the tables by the window itself.

#include <optional>
#include <string>
#include <vector>

#include "workspace/FormulateForm.h"
#include "workspace/ItemsWorkspace.h"

namespace mixtal::workspace {

class ItemsPart : public FormPart {
  public:
    // Joins the form's parts; leaves them when destroyed.
    explicit ItemsPart(TFormulateForm& form);
    ~ItemsPart() override;
    ItemsPart(const ItemsPart&) = delete;
    ItemsPart& operator=(const ItemsPart&) = delete;

    ItemsWorkspace& Items() { return items_; }
    // What the item pages show besides their tables; ShowItemsState brings it up to date.
    const ItemsView& View() const { return view_; }
    void ShowItemsState();
    // Why a text typed into an item's amount box (`what`: "A cost") would not be taken.
    std::optional<std::string> AmountProblem(const std::string& text, const std::string& what) const;

    // ---- The form's moments ----
    // Tells the user about items an interrupted import left and that were put back.
    void FormCreate() override;
    // SyncModelWithTables while the Auto switch is on.
    void ModelLoaded() override;
    // The data folder was switched between company and example data.
    void DataFolderChanged();

    // ---- Community ----
    void TabItem5Click();
    // Every filter control's change and click (FavoriteCheckClick ... AllFormFilterClick).
    void CatalogueFilterChange(const CatalogueFilterState& state);
    void ClearBtn2Click();
    void DoMyBtnClick();
    // Backspace in the "Derived From" grid: asks, then deletes the row on Yes.
    void wwAIDataGridBackspace();

    // ---- Edit Items ----
    // TabItem3Click and UOMComboBoxClick: the blend-unit list.
    std::vector<std::string> UnitNames();
    // TabItem12Click.
    void TabItem12Click();
    void UOMComboBoxClosePopup(int unit);
    // MarginSpinBoxChange: the Price1 box's new text, or nothing (the user was told why).
    std::optional<std::string> MarginSpinBoxChange(const std::string& blendCost,
                                                   const std::string& perTon, int margin,
                                                   int places);
    void MarginAllButtonClick();
    void EstimateCostsButtonClick();
    // The Information page's filter list: the type part of the item filter.
    void ItemFilterListClick(int row);

    // ---- Build Group ----
    // EveryRadioButtonClick ... OtherRadioButtonClick.
    void ItemFilterChange(ItemFormChoice form, ItemTypeChoice type);
    void ClearBtnClick();
    void BuildBtnClick();

    // ---- Edit MPS ----
    void UpdateItemsBtnClick();
    // The names for XMLListBox.
    std::vector<std::string> LoadXMLBtnClick();

    // ---- Show Item Data ----
    // The table to show, or nothing when it cannot be opened (the user was told why).
    data::Table* ShowItemData(ItemDataTable table);

  private:
    template <typename Handler>
    auto Run(Handler handler) -> decltype(handler());
    void Tell(const std::string& text);
    // The status bar after the catalogue filter changed: how many materials show, or why none.
    void TellFilterOutcome();
    void TellImport(const ImportReport& report, const std::string& nothingMessage);

    TFormulateForm& form_;
    ItemsWorkspace items_;
    ItemsView view_;
    bool building_ = false;
};

}  // namespace mixtal::workspace

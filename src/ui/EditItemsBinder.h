// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>

#include "ui/ItemsBinder.h"

namespace mixtal::ui {

class FieldBinder;
class TableModel;

// The "Edit Items" page: the item's boxes bound to the current Item row and its analysis boxes
// to the matching MyFert row, the navigator, the blend-unit list and its unit change, the
// margin controls, "Margin All", "Estimate Costs", the detail panels and the "Sources" page.
class EditItemsBinder : public QObject {
    Q_OBJECT

  public:
    EditItemsBinder(const ItemsBinding& binding, QObject* parent);
    ~EditItemsBinder() override;

    // TabItem3Click: the unit names into the blend-unit list.
    void fillUnitList();

    FieldBinder& itemFields() const { return *item_; }
    FieldBinder& analysisFields() const { return *analysis_; }

  signals:
    // The "Sources" page was opened: the derived-from grids list ingredients from now on.
    void sourcesPageOpened();

  private:
    void bindItemBoxes();
    void bindPricing();
    void bindTypeChoice();
    void showItemUnit();
    void showItemType();
    void priceFromMargin();

    ItemsBinding binding_;
    FieldBinder* item_ = nullptr;
    FieldBinder* analysis_ = nullptr;
    TableModel* sources_ = nullptr;
    TableModel* ingredients_ = nullptr;
    int itemListener_ = 0;
};

}  // namespace mixtal::ui

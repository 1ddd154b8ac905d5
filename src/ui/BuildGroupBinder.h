// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>

#include "ui/ItemsBinder.h"
#include "workspace/TableFilters.h"

namespace mixtal::ui {

class TableModel;

// The "Build Group" page: the item grid with its "Include" ticks and a unit drop-down, the form
// and type choices, "Clear" and "Build".
class BuildGroupBinder : public QObject {
    Q_OBJECT

  public:
    BuildGroupBinder(const ItemsBinding& binding, QObject* parent);

    TableModel& itemModel() const { return *items_; }

    // The choices as the user set them.
    workspace::ItemFormChoice formChoice() const;
    workspace::ItemTypeChoice typeChoice() const;

  private:
    void applyFilter();

    ItemsBinding binding_;
    TableModel* items_ = nullptr;
};

}  // namespace mixtal::ui

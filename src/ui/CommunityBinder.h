// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>

#include "ui/ItemsBinder.h"
#include "workspace/TableFilters.h"

namespace mixtal::ui {

class FieldBinder;
class TableModel;

// The "Community" page: the catalogue grid with its "Include" and "Favorite" ticks, the filter
// controls, the derived-from grids and the ingredient panel, "Add Source", "DoMy" and "Clear".
class CommunityBinder : public QObject {
    Q_OBJECT

  public:
    CommunityBinder(const ItemsBinding& binding, QObject* parent);

    // The filter controls' state as the user set them.
    workspace::CatalogueFilterState filterState() const;
    // The derived-from grids show the ingredient list from now on (the "Sources" page of
    // "Edit Items" was opened).
    void showIngredientsInSourceGrids();

    TableModel& catalogueModel() const { return *catalogue_; }

  private:
    void applyFilter();

    ItemsBinding binding_;
    TableModel* catalogue_ = nullptr;
    TableModel* fromGrid_ = nullptr;
    TableModel* derivedFromGrid_ = nullptr;
    FieldBinder* ingredient_ = nullptr;
};

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>

#include "ui/ItemsBinder.h"

namespace mixtal::ui {

class TableModel;

// "Show Item Data": the grid shows the table of the chosen radio button, the Tag table at start.
class ShowItemDataBinder : public QObject {
    Q_OBJECT

  public:
    ShowItemDataBinder(const ItemsBinding& binding, QObject* parent);

    TableModel& model() const { return *model_; }

  private:
    ItemsBinding binding_;
    TableModel* model_ = nullptr;
};

}  // namespace mixtal::ui

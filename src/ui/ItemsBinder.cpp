// SPDX-License-Identifier: Apache-2.0
#include "ui/ItemsBinder.h"

#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>

#include "ui/BuildGroupBinder.h"
#include "ui/BuildGroupPage.h"
#include "ui/EditItemsPage.h"
#include "ui/ViewApply.h"
#include "ui/CommunityBinder.h"
#include "ui/EditItemsBinder.h"
#include "ui/EditLpDataPage.h"
#include "ui/FieldBinder.h"
#include "workspace/ItemsPart.h"
#include "ui/MainWindow.h"
#include "ui/ShowItemDataBinder.h"
#include "ui/TableModel.h"
#include "workspace/UserDialogs.h"

namespace mixtal::ui {

// The source's type is tried as TableModel, then FieldBinder, then NavigatorLink; any other object
// gets no connection. The source is the connection's context, so the connection ends with it, but
// the dialogs object is captured by reference and must outlive it.
void reportErrors(QObject* source, workspace::UserDialogs& dialogs) {
    auto tell = [&dialogs](const QString& message) { dialogs.ShowMessage(message.toStdString()); };
    if (auto* model = qobject_cast<TableModel*>(source)) {
        QObject::connect(model, &TableModel::errorOccurred, model, tell);
    } else if (auto* fields = qobject_cast<FieldBinder*>(source)) {
        QObject::connect(fields, &FieldBinder::errorOccurred, fields, tell);
    } else if (auto* navigator = qobject_cast<NavigatorLink*>(source)) {
        QObject::connect(navigator, &NavigatorLink::errorOccurred, navigator, tell);
    }
}

// Only TableModel and FieldBinder sources are handled here. A FieldBinder's refused writes go to a
// message box as well as its errors going to the status bar.
void reportInStatusBar(QObject* source, MainWindow& window, workspace::UserDialogs& dialogs) {
    // showMessage without a timeout keeps the message until another one replaces it or it is
    // cleared.
    auto say = [&window](const QString& message) { window.statusBar()->showMessage(message); };
    if (auto* model = qobject_cast<TableModel*>(source)) {
        QObject::connect(model, &TableModel::errorOccurred, model, say);
    } else if (auto* fields = qobject_cast<FieldBinder*>(source)) {
        QObject::connect(fields, &FieldBinder::errorOccurred, fields, say);
        QObject::connect(fields, &FieldBinder::writeRefused, fields,
                         [&dialogs](const QString& message) {
                             dialogs.ShowMessage(message.toStdString());
                         });
    }
}

ItemsBinder::ItemsBinder(MainWindow& window, workspace::ItemsPart& part,
                         workspace::UserDialogs& dialogs, std::function<void()> refreshForm)
    : QObject(&window), binding_{window, part, dialogs, std::move(refreshForm)} {
    // An empty callback becomes a no-op, so the handlers below and the page binders can call it
    // without checking.
    if (!binding_.refreshForm)
        binding_.refreshForm = [] {};
    // All four page binders are built from the same binding_, after refreshForm is settled, and
    // are children of this object.
    community_ = new CommunityBinder(binding_, this);
    editItems_ = new EditItemsBinder(binding_, this);
    buildGroup_ = new BuildGroupBinder(binding_, this);
    showItemData_ = new ShowItemDataBinder(binding_, this);
    connect(editItems_, &EditItemsBinder::sourcesPageOpened, community_,
            &CommunityBinder::showIngredientsInSourceGrids);
    bindEditMps();
}

ItemsBinder::~ItemsBinder() = default;

void ItemsBinder::refresh() {
    // ShowItemsState runs before the view is read, so the hints match the item part's current
    // state.
    binding_.part.ShowItemsState();
    const workspace::ItemsView& view = binding_.part.View();
    Apply(binding_.window.buildGroup().controls().ItemsHint, view.BuildGroupHint);
    Apply(binding_.window.editItems().controls().ItemsHint, view.EditItemsHint);
}

void ItemsBinder::bindEditMps() {
    const EditLpDataPage::Controls& c = binding_.window.editLpData().controls();
    connect(c.UpdateItemsBtn, &QPushButton::clicked, this, [this] {
        // After the part's handler runs, the formulation side is refreshed from the form's view.
        binding_.part.UpdateItemsBtnClick();
        binding_.refreshForm();
    });
    // The list widget is captured at connect time. Each click clears it and refills it with the
    // names LoadXMLBtnClick returns; an empty result leaves the list empty but still shown.
    connect(c.LoadXMLBtn, &QPushButton::clicked, this, [this, list = c.XMLListBox] {
        list->clear();
        for (const std::string& name : binding_.part.LoadXMLBtnClick()) {
            list->addItem(QString::fromStdString(name));
        }
        list->setVisible(true);
        binding_.refreshForm();
    });
}

}  // namespace mixtal::ui

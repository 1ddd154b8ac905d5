#include "ItemsBinder.h"

#include <QListWidget>
#include <QPushButton>

#include "BuildGroupBinder.h"
#include "CommunityBinder.h"
#include "EditItemsBinder.h"
#include "EditLpDataPage.h"
#include "FieldBinder.h"
#include "ItemsPart.h"
#include "MainWindow.h"
#include "ShowItemDataBinder.h"
#include "TableModel.h"
#include "UserDialogs.h"

namespace mixtal::ui {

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

ItemsBinder::ItemsBinder(MainWindow& window, workspace::ItemsPart& part,
                         workspace::UserDialogs& dialogs, std::function<void()> refreshForm)
    : QObject(&window), binding_{window, part, dialogs, std::move(refreshForm)} {
    if (!binding_.refreshForm)
        binding_.refreshForm = [] {};
    community_ = new CommunityBinder(binding_, this);
    editItems_ = new EditItemsBinder(binding_, this);
    buildGroup_ = new BuildGroupBinder(binding_, this);
    showItemData_ = new ShowItemDataBinder(binding_, this);
    connect(editItems_, &EditItemsBinder::sourcesPageOpened, community_,
            &CommunityBinder::showIngredientsInSourceGrids);
    bindEditMps();
}

ItemsBinder::~ItemsBinder() = default;

void ItemsBinder::bindEditMps() {
    const EditLpDataPage::Controls& c = binding_.window.editLpData().controls();
    connect(c.UpdateItemsBtn, &QPushButton::clicked, this,
            [this] { binding_.part.UpdateItemsBtnClick(); });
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

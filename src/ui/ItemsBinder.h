// SPDX-License-Identifier: Apache-2.0
#pragma once
// Binds the item pages of the window ("Community", "Edit Items", "Build Group", "Show Item
// Data" and the "Update Items" and "Load XML" buttons of "Edit MPS") to the item part of the
// formulation side. Grids are table models over the tables themselves and edit boxes are bound
// to the current rows; commands call the part's handlers, after which the rest of the window is
// refreshed from the form's view. What the tables refuse reaches the user through the form's
// dialogs.

#include <QObject>

#include <functional>
#include <memory>

namespace mixtal::workspace {
class ItemsPart;
class UserDialogs;
}  // namespace mixtal::workspace

namespace mixtal::ui {

class BuildGroupBinder;
class CommunityBinder;
class EditItemsBinder;
class MainWindow;
class ShowItemDataBinder;

// What every item page binder works with.
struct ItemsBinding {
    MainWindow& window;
    workspace::ItemsPart& part;
    workspace::UserDialogs& dialogs;
    // Puts the form's view back into the widgets of the formulation side (after a build, say).
    std::function<void()> refreshForm;
};

class ItemsBinder : public QObject {
    Q_OBJECT

  public:
    // Made a child of the window.
    ItemsBinder(MainWindow& window, workspace::ItemsPart& part, workspace::UserDialogs& dialogs,
                std::function<void()> refreshForm);
    ~ItemsBinder() override;

    // Puts the item part's view (the hints of pages without items) into the widgets; runs after
    // every refresh of the window.
    void refresh();

    CommunityBinder& community() const { return *community_; }
    EditItemsBinder& editItems() const { return *editItems_; }
    BuildGroupBinder& buildGroup() const { return *buildGroup_; }
    ShowItemDataBinder& showItemData() const { return *showItemData_; }

  private:
    void bindEditMps();

    ItemsBinding binding_;
    CommunityBinder* community_ = nullptr;
    EditItemsBinder* editItems_ = nullptr;
    BuildGroupBinder* buildGroup_ = nullptr;
    ShowItemDataBinder* showItemData_ = nullptr;
};

// Reports the refusals of a table model, field binder or navigator link through the dialogs.
void reportErrors(QObject* source, workspace::UserDialogs& dialogs);
// Reports what a box or cell does not take in the status bar, where it does not stand between
// the user and the box to mend; a value the table would not store (the edit is not saved) is
// also told in a message.
void reportInStatusBar(QObject* source, MainWindow& window, workspace::UserDialogs& dialogs);

}  // namespace mixtal::ui

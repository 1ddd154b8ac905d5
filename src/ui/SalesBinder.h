// SPDX-License-Identifier: Apache-2.0
#pragma once
// Binds "Sell", the Tickets page, the two tonnage pages' commands and the price-list buttons of
// the Edit Items page to the workspace's SalesPart.

#include <QObject>
#include <QString>

#include <functional>

namespace mixtal::workspace {
class SalesPart;
}  // namespace mixtal::workspace

namespace mixtal::ui {

class FormBinder;
class MainWindow;
class TableModel;

class SalesBinder : public QObject {
    Q_OBJECT

  public:
    // Asks for a file: the caption, the suggested path and the file-type filter; empty when the
    // user cancels. Save and open dialogs by default; tests answer without a dialog.
    using FileQuestion =
        std::function<QString(const QString& caption, const QString& path, const QString& filter)>;

    SalesBinder(MainWindow& window, FormBinder& binder, workspace::SalesPart& sales);

    void setSaveFileQuestion(FileQuestion ask) { askSave_ = std::move(ask); }
    void setOpenFileQuestion(FileQuestion ask) { askOpen_ = std::move(ask); }

    TableModel& ticketModel() const { return *tickets_; }

  private:
    void bindSell();
    void bindHistory();
    void bindTonnage();
    void bindReport();
    void bindPriceLists();
    void showHistory();
    void sortHistory(int column);
    void refresh();
    // Writes text to the file the user names; a failure is shown.
    void saveText(const QString& caption, const QString& suggested, const QString& filter,
                  const std::string& text);

    MainWindow& window_;
    FormBinder& binder_;
    workspace::SalesPart& sales_;
    TableModel* tickets_ = nullptr;
    int sortColumn_ = -1;
    bool sortDescending_ = false;
    FileQuestion askSave_;
    FileQuestion askOpen_;
};

}  // namespace mixtal::ui

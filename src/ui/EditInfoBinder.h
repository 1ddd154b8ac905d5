// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>

namespace mixtal::workspace {
class EditInfoPart;
class TFormulateForm;
}  // namespace mixtal::workspace

namespace mixtal::ui {

class FormBinder;
class MainWindow;

// Binds the "Edit Info" page (material system, default ratio, maximum grade, design
// temperature) and the "Relative Value" button of "Edit MPS" to the workspace. Handlers run
// through the form's binder; the page is shown again after every refresh of the window.
class EditInfoBinder : public QObject {
    Q_OBJECT

  public:
    EditInfoBinder(MainWindow& window, FormBinder& binder, workspace::TFormulateForm& form,
                   workspace::EditInfoPart& editInfo);

  private:
    void bindEditInfo();
    void bindRelativeValue();
    void refresh();

    MainWindow& window_;
    FormBinder& binder_;
    workspace::TFormulateForm& form_;
    workspace::EditInfoPart& editInfo_;
    // A mouse press on the list moved its current row, and the handler ran for it: the click
    // that ends the press must not run it again.
    bool rowJustChanged_ = false;
};

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#include "ui/EditInfoBinder.h"

#include "workspace/EditInfoPart.h"
#include "ui/EditLpDataPage.h"
#include "ui/FormBinder.h"
#include "workspace/FormulateForm.h"
#include "ui/MainWindow.h"
#include "workspace/RelativeValue.h"
#include "ui/ViewApply.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace mixtal::ui {

using workspace::FormView;

// Binds every control before the first refresh. It connects refresh to the form binder's refreshed
// signal, so each later refresh of the window shows the page again. The closing refresh() call
// shows the form's state at once.
EditInfoBinder::EditInfoBinder(MainWindow& window, FormBinder& binder,
                               workspace::TFormulateForm& form, workspace::EditInfoPart& editInfo)
    : QObject(&window), window_(window), binder_(binder), form_(form), editInfo_(editInfo) {
    bindEditInfo();
    bindRelativeValue();
    connect(&binder_, &FormBinder::refreshed, this, &EditInfoBinder::refresh);
    refresh();
}

void EditInfoBinder::bindEditInfo() {
    const EditLpDataPage::Controls& c = window_.editLpData().controls();
    FormView& view = form_.View();

    // A new row by mouse or keyboard runs the handler at once; a click on the row already
    // chosen runs it again (the Formulate page's temperature may have changed since).
    connect(c.MatSys, &QListWidget::currentRowChanged, this, [this, &view](int row) {
        // True when a mouse button is down as the row moves, because that press ends in an
        // itemClicked for the same row, which must then be skipped. A keyboard move leaves it
        // false, since no click follows.
        rowJustChanged_ = QGuiApplication::mouseButtons() != Qt::NoButton;
        binder_.run([this, &view, row] {
            // The row is stored in the view before MatSysClick, so the part reads the new row.
            view.MatSys = row;
            editInfo_.MatSysClick();
        });
    });
    connect(c.MatSys, &QListWidget::itemClicked, this, [this](QListWidgetItem*) {
        // A click that only finishes the press which moved the row clears the flag and returns.
        // Any other click reruns MatSysClick with the row unchanged.
        if (rowJustChanged_) {
            rowJustChanged_ = false;
            return;
        }
        binder_.run([this] { editInfo_.MatSysClick(); });
    });

    struct RatioBox {
        QSpinBox* box;
        workspace::SpinState* state;
    };
    for (const RatioBox& ratio :
         {RatioBox{c.rN, &view.rN}, RatioBox{c.rP, &view.rP}, RatioBox{c.rK, &view.rK}}) {
        // A number typed counts when it is complete, not at every digit.
        ratio.box->setKeyboardTracking(false);
        // Each ratio box writes its own SpinState, and all three call rNChange afterwards.
        connect(ratio.box, &QSpinBox::valueChanged, this, [this, ratio](int value) {
            binder_.run([this, ratio, value] {
                ratio.state->value = value;
                editInfo_.rNChange();
            });
        });
    }
    c.SaltOutTemperature->setKeyboardTracking(false);
    connect(c.SaltOutTemperature, &QSpinBox::valueChanged, this, [this, &view](int value) {
        binder_.run([this, &view, value] {
            view.SaltOutTemperature.value = value;
            editInfo_.SaltOutTemperatureChange();
        });
    });
}

void EditInfoBinder::bindRelativeValue() {
    connect(window_.editLpData().controls().RelativeValueButton, &QAbstractButton::clicked, this,
            [this] { binder_.run([this] { workspace::RelativeValueButtonClick(form_); }); });
}

void EditInfoBinder::refresh() {
    const EditLpDataPage::Controls& c = window_.editLpData().controls();
    const FormView& view = form_.View();
    // The row is set only when it differs, and with the list's signals blocked, so showing the
    // view does not fire currentRowChanged and rerun MatSysClick.
    if (c.MatSys->currentRow() != view.MatSys) {
        const QSignalBlocker quiet(c.MatSys);
        c.MatSys->setCurrentRow(view.MatSys);
    }
    Apply(c.rN, view.rN);
    Apply(c.rP, view.rP);
    Apply(c.rK, view.rK);
    Apply(c.gN, view.gN);
    Apply(c.gP, view.gP);
    Apply(c.gK, view.gK);
    Apply(c.SaltOutTemperature, view.SaltOutTemperature);
    Apply(c.SaltOutLabel, view.SaltOutLabel);
    Apply(c.SaltOutNote, view.SaltOutNote);
}

}  // namespace mixtal::ui

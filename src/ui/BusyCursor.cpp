// SPDX-License-Identifier: Apache-2.0
#include "ui/BusyCursor.h"

#include <QApplication>
#include <QCursor>

namespace mixtal::ui {

BusyCursor::BusyCursor() {
    // Qt keeps override cursors on a stack; each push here is paired with the pop in the
    // destructor, so nested instances undo in reverse order.
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

NormalCursor::NormalCursor() {
    // Pushes the arrow over any wait cursor; the destructor pops it, and the wait cursor below
    // shows again.
    QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}

NormalCursor::~NormalCursor() {
    QApplication::restoreOverrideCursor();
}

}  // namespace mixtal::ui

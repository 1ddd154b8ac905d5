// SPDX-License-Identifier: Apache-2.0
#include "ui/ClickableFrame.h"

#include <QMouseEvent>

namespace mixtal::ui {

void ClickableFrame::mousePressEvent(QMouseEvent* event) {
    // Taking the press makes this frame receive the matching release.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void ClickableFrame::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    event->accept();
}

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#include "ui/KeyRelay.h"

#include <QKeyEvent>
#include <QWidget>

namespace mixtal::ui {

KeyRelay::KeyRelay(QWidget* watched) : QObject(watched) {
    setObjectName(QStringLiteral("KeyRelay"));
    watched->installEventFilter(this);
}

// Only direct children are searched, so a relay made for a child widget is not returned here.
// Repeated calls on the same widget give the same relay.
KeyRelay* KeyRelay::of(QWidget* widget) {
    if (auto* existing = widget->findChild<KeyRelay*>(QString(), Qt::FindDirectChildrenOnly)) {
        return existing;
    }
    return new KeyRelay(widget);
}

bool KeyRelay::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        emit keyDown(static_cast<QKeyEvent*>(event)->key());
    } else if (event->type() == QEvent::KeyRelease) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        // Auto-repeat releases are dropped. Holding a key can therefore bring several keyDown
        // signals but only one keyUp, on the real release.
        if (!keyEvent->isAutoRepeat()) {
            emit keyUp(keyEvent->key());
        }
    }
    // The base filter returns false, so the key event continues to the watched widget.
    return QObject::eventFilter(watched, event);
}

}  // namespace mixtal::ui

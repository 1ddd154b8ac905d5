// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>

class QWidget;

namespace mixtal::ui {

// Reports key presses and releases of one widget as signals carrying the key code, for the
// handlers that act on one key only (Enter in the order-size boxes, Backspace in a grid).
// The key event itself goes on to the widget unchanged.
class KeyRelay : public QObject {
    Q_OBJECT

  public:
    explicit KeyRelay(QWidget* watched);

    // The relay of a widget, made on first use and owned by the widget.
    static KeyRelay* of(QWidget* widget);

  signals:
    void keyDown(int key);
    void keyUp(int key);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace mixtal::ui

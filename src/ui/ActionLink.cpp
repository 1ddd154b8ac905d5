// SPDX-License-Identifier: Apache-2.0
#include "ui/ActionLink.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QPointer>

namespace mixtal::ui {

namespace {

// Keeps one action's enabled state equal to one button's by filtering the button's events; the
// button is its QObject parent, so Qt deletes it together with the button.
class EnabledMirror : public QObject {
  public:
    EnabledMirror(QAction* action, QAbstractButton* button) : QObject(button), action_(action) {
        button->installEventFilter(this);
        // Copies the current state once, because the filter only sees later EnabledChange events.
        action_->setEnabled(button->isEnabled());
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange && action_) {
            action_->setEnabled(static_cast<QAbstractButton*>(watched)->isEnabled());
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // QPointer turns null if the action is deleted before the button, which the filter checks
    // before each use.
    QPointer<QAction> action_;
};

}  // namespace

void linkActionToButton(QAction* action, QAbstractButton* button) {
    QObject::connect(action, &QAction::triggered, button, &QAbstractButton::click);
    // The bare new does not leak: the button owns the mirror through its QObject parent.
    new EnabledMirror(action, button);
}

}  // namespace mixtal::ui

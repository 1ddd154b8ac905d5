// SPDX-License-Identifier: Apache-2.0
#pragma once

class QAbstractButton;
class QAction;

namespace mixtal::ui {

// Makes a menu action the menu and keyboard face of a page button: triggering the action clicks
// the button, and the action is enabled exactly while the button is. The binder then connects
// the button only, and a shortcut can never do what the disabled button would refuse.
void linkActionToButton(QAction* action, QAbstractButton* button);

}  // namespace mixtal::ui

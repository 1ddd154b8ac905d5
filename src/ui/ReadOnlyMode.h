// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

namespace mixtal::ui {

class MainWindow;

// The window of a program that opened the data read-only (another program holds them): the
// reason stays in the status bar, and every button and switch whose action would write the data
// folders is disabled. The grids, boxes and navigators over the tables refuse typing by
// themselves (the tables are open for reading only); the Formulate page's Save, Auto and trace
// switches follow the form's own view.
void ShowReadOnly(MainWindow& window, const QString& reason);

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#pragma once
// Driving the real widgets of the window as a user does: clicks on tabs, list items and grid
// cells, typing into boxes and grid editors. Shared by the offscreen window tests and the
// acceptance test on an X server.

#include "ui/MainWindow.h"

#include <QString>

class QAbstractItemModel;
class QAbstractSpinBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTabBar;
class QTableView;

namespace mixtal::testing {

// The first row whose cell in the column shows the text, or -1.
int RowWith(const QAbstractItemModel* model, int column, const QString& text);

// A click on a tab of a tab bar (the tab is made current and its click handlers run).
void ClickTab(QTabBar* tabs, int index);
// A click on a page's tab of the main window.
void ClickPage(ui::MainWindow& window, ui::MainWindow::Page page);

// A click on the list's item with the text; false when the list has no such item.
bool ClickItem(QListWidget* list, const QString& text);

// A click on a grid row's cell (the grid's current row follows it).
void ClickCell(QTableView* grid, int row, int column);

// Types text into a grid cell: a double click opens the cell's editor, the old text is
// selected, the text goes in and Enter commits it. Fails the test when no editor opens.
void TypeIntoCell(QTableView* grid, int row, int column, const QString& text);

// Types text into a box over what it held, then presses Enter.
void TypeInto(QLineEdit* box, const QString& text);
// Types a number into a spin box over its old value, then presses Enter.
void TypeInto(QAbstractSpinBox* box, const QString& text);

// Opens the drop-down and clicks the entry with the text; false when there is no such entry.
bool PickFromDropDown(QComboBox* box, const QString& text);

}  // namespace mixtal::testing

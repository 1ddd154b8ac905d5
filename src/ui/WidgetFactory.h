// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QWidget;

namespace mixtal::ui {

class SwitchBox;

// Small constructors that give every control its object name together with its design state,
// so that a page's build code reads like the list of its controls.
namespace make {

struct SpinRange {
    int minimum = 0;
    int maximum = 100;
    int value = 0;
    int step = 1;
};

QPushButton* button(QWidget* parent, const char* name, const QString& text);
QLabel* label(QWidget* parent, const char* name, const QString& text);
QLineEdit* edit(QWidget* parent, const char* name, const QString& text = {});
QSpinBox* spinBox(QWidget* parent, const char* name, SpinRange range);
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, bool checked = false);
QRadioButton* radio(QWidget* parent, const char* name, const QString& text, bool checked = false);
SwitchBox* switchBox(QWidget* parent, const char* name, const QString& text, bool on);
QComboBox* comboBox(QWidget* parent, const char* name, const QStringList& items);
QListWidget* listBox(QWidget* parent, const char* name, const QStringList& items = {});
QTableView* grid(QWidget* parent, const char* name);
QFrame* panel(QWidget* parent, const char* name);
// A framed, word-wrapped text that tells what to do where a page has nothing to show yet;
// hidden until the page fills it.
QLabel* hint(QWidget* parent, const char* name);

// The system's fixed-pitch font, at pointSize when that is above 0.
QFont fixedPitchFont(int pointSize = 0);

// A document or model-text memo: fixed-pitch, no line wrap (the texts are laid out in columns
// with spaces). pointSize 0 keeps the system's fixed-font size.
QPlainTextEdit* memo(QWidget* parent, const char* name, int pointSize = 0);

// Puts "caption" and the control side by side in one row of a two-column form grid.
QLabel* formRow(QGridLayout* grid, int row, int column, const char* labelName,
                const QString& caption, QWidget* control);

}  // namespace make
}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#include "ui/WidgetFactory.h"

#include "ui/SwitchBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

namespace mixtal::ui::make {

namespace {
// Sets the object name and hands back the same pointer, so each constructor below can create, name
// and return its widget in one expression. The name is read as Latin-1, so only plain ASCII names
// come through unchanged.
template <class Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
}  // namespace

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    return named(new QPushButton(text, parent), name);
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
    return named(new QLabel(text, parent), name);
}

QLineEdit* edit(QWidget* parent, const char* name, const QString& text) {
    return named(new QLineEdit(text, parent), name);
}

// The range is set before the value because a new QSpinBox clamps to its default range of 0 to 99.
// With {0, 500, 250, 5}, setting the value first would store 99. Accelerated stepping makes a held
// arrow speed up.
QSpinBox* spinBox(QWidget* parent, const char* name, SpinRange range) {
    auto* box = named(new QSpinBox(parent), name);
    box->setRange(range.minimum, range.maximum);
    box->setSingleStep(range.step);
    box->setValue(range.value);
    box->setAccelerated(true);
    return box;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, bool checked) {
    auto* box = named(new QCheckBox(text, parent), name);
    box->setChecked(checked);
    return box;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& text, bool checked) {
    auto* button = named(new QRadioButton(text, parent), name);
    button->setChecked(checked);
    return button;
}

SwitchBox* switchBox(QWidget* parent, const char* name, const QString& text, bool on) {
    auto* box = named(new SwitchBox(text, parent), name);
    box->setChecked(on);
    return box;
}

QComboBox* comboBox(QWidget* parent, const char* name, const QStringList& items) {
    auto* box = named(new QComboBox(parent), name);
    box->addItems(items);
    return box;
}

QListWidget* listBox(QWidget* parent, const char* name, const QStringList& items) {
    auto* list = named(new QListWidget(parent), name);
    list->addItems(items);
    return list;
}

// Only one cell is selected at a time. Editing starts on a double click, on the edit key, or on
// any typed key, so typing over a cell replaces its text.
QTableView* grid(QWidget* parent, const char* name) {
    auto* view = named(new QTableView(parent), name);
    view->setAlternatingRowColors(true);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    // The row height follows the font rather than a fixed size: a font 16 pixels high gives
    // 22-pixel rows.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->verticalHeader()->setMinimumWidth(24);
    view->setMinimumSize(160, 90);
    return view;
}

QFrame* panel(QWidget* parent, const char* name) {
    auto* frame = named(new QFrame(parent), name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

namespace {
// Documents are laid out in columns of spaces: what matters is that every printable character
// takes the same width (fontconfig does not flag every such font as fixed pitch).
bool keepsColumns(const QFont& font) {
    // Each printable ASCII character from '!' to '~' must have exactly the same floating-point
    // advance as the space. Any difference, however small, rejects the font.
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QLatin1Char(' '));
    for (char c = '!'; c <= '~'; ++c) {
        if (metrics.horizontalAdvance(QLatin1Char(c)) != width) {
            return false;
        }
    }
    return true;
}
}  // namespace

// The hint starts empty and hidden, so a page must set its text and show it. It is selectable with
// the mouse but not editable.
QLabel* hint(QWidget* parent, const char* name) {
    QLabel* text = label(parent, name, QString());
    text->setWordWrap(true);
    text->setFrameShape(QFrame::StyledPanel);
    text->setMargin(8);
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->hide();
    return text;
}

// Starts from the system fixed font. If that font fails the column test, the generic "monospace"
// family is requested, with a monospace style hint and fixed pitch, so font matching falls back to
// a fixed-pitch face. A pointSize of 0 or below keeps the system size.
QFont fixedPitchFont(int pointSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!keepsColumns(font)) {
        font.setFamily(QStringLiteral("monospace"));
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    }
    if (pointSize > 0) {
        font.setPointSize(pointSize);
    }
    return font;
}

// Without line wrap, the column layout built with spaces survives lines wider than the memo; they
// scroll sideways instead.
QPlainTextEdit* memo(QWidget* parent, const char* name, int pointSize) {
    auto* text = named(new QPlainTextEdit(parent), name);
    text->setFont(fixedPitchFont(pointSize));
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setMinimumSize(160, 90);
    return text;
}

// Each form column takes two grid columns: the caption goes in the even one and the control in the
// next. For column 1, the caption lands in grid column 2 and the control in grid column 3. The
// caption is given the control's parent widget, and as the control's buddy its mnemonic moves
// focus to the control.
QLabel* formRow(QGridLayout* grid, int row, int column, const char* labelName,
                const QString& caption, QWidget* control) {
    auto* captionLabel = label(control->parentWidget(), labelName, caption);
    captionLabel->setBuddy(control);
    grid->addWidget(captionLabel, row, column * 2);
    grid->addWidget(control, row, column * 2 + 1);
    return captionLabel;
}

}  // namespace mixtal::ui::make

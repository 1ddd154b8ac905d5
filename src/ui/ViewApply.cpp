// SPDX-License-Identifier: Apache-2.0
#include "ui/ViewApply.h"

#include "ui/SwitchBox.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QStringList>
#include <QVariant>

namespace mixtal::ui {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// isHidden() equal to the wanted visibility means the widget is in the other state, so setVisible
// runs only on a change. The widget's own flag is compared, so a child of a hidden window keeps
// its own setting.
void SetShown(QWidget* widget, bool visible) {
    if (widget->isHidden() == visible) {
        widget->setVisible(visible);
    }
}

// Each property is written only when it differs, so applying the same state again does nothing.
void Apply(QWidget* widget, const workspace::ControlState& state) {
    SetShown(widget, state.visible);
    if (widget->isEnabled() != state.enabled) {
        widget->setEnabled(state.enabled);
    }
}

void Apply(QPushButton* button, const workspace::ButtonState& state) {
    Apply(static_cast<QWidget*>(button), state);
    if (button->text() != Text(state.caption)) {
        button->setText(Text(state.caption));
    }
}

void Apply(QSpinBox* box, const workspace::SpinState& state) {
    Apply(static_cast<QWidget*>(box), state);
    if (box->value() != state.value) {
        // The blocker keeps valueChanged from firing for a value that came from the state, so
        // handlers do not echo it back. Signals resume when the blocker leaves scope.
        const QSignalBlocker quiet(box);
        box->setValue(state.value);
    }
}

void Apply(SwitchBox* box, const workspace::SwitchState& state) {
    Apply(static_cast<QWidget*>(box), state);
    if (box->isChecked() != state.on) {
        const QSignalBlocker quiet(box);
        box->setChecked(state.on);
    }
}

void Apply(QLineEdit* edit, const workspace::EditState& state) {
    Apply(static_cast<QWidget*>(edit), state);
    if (edit->text() != Text(state.text)) {
        const QSignalBlocker quiet(edit);
        edit->setText(Text(state.text));
    }
    MarkProblem(edit, Text(state.problem));
}

// Example: a box with the tooltip "Cost per ton" gets "below zero". Its tooltip is saved in
// ownToolTip and replaced by the message, and the box is framed red. A later empty problem puts
// "Cost per ton" back and clears the style sheet.
void MarkProblem(QWidget* box, const QString& problem) {
    const char* property = "problem";
    if (box->property(property).toString() == problem) {
        return;
    }
    // The box's own tooltip comes back once the text is taken again.
    const char* ownTip = "ownToolTip";
    // The tooltip is saved only on the step from no problem to a problem, so a second message
    // never overwrites the box's own tooltip.
    if (box->property(property).toString().isEmpty()) {
        box->setProperty(ownTip, box->toolTip());
    }
    box->setProperty(property, problem);
    box->setToolTip(problem.isEmpty() ? box->property(ownTip).toString() : problem);
    box->setStyleSheet(problem.isEmpty()
                           ? QString()
                           : QStringLiteral("border: 2px solid #c62828; background: #fdecea;"));
}

void Apply(QStatusBar* bar, const workspace::StatusState& state, std::uint64_t& applied) {
    // The caller keeps the last applied revision. The same text posted under a new revision is
    // shown again, while repeated applies of one revision are skipped.
    if (applied != state.Revision()) {
        bar->showMessage(Text(state.Text()));
        applied = state.Revision();
    }
}

void Apply(QLabel* label, const workspace::LabelState& state) {
    SetShown(label, state.visible);
    ApplyText(label, state.text);
}

void ApplyText(QLabel* label, const std::string& text) {
    if (label->text() != Text(text)) {
        label->setText(Text(text));
    }
}

void ApplyCurrency(QWidget* widget, bool current, const QString& note) {
    const QPalette standard = QApplication::palette(widget);
    // A stale value takes the application's disabled text colour. Both the Active and Inactive
    // groups are set, but only the Active colour is compared.
    const QColor text = current ? standard.color(QPalette::Active, QPalette::Text)
                                : standard.color(QPalette::Disabled, QPalette::Text);
    if (widget->palette().color(QPalette::Active, QPalette::Text) != text) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Active, QPalette::Text, text);
        palette.setColor(QPalette::Inactive, QPalette::Text, text);
        widget->setPalette(palette);
    }
    if (widget->toolTip() != note) {
        widget->setToolTip(note);
    }
}

QString JoinLines(const std::vector<std::string>& lines) {
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) {
        text.push_back(Text(line));
    }
    return text.join(QLatin1Char('\n'));
}

// Empty parts are kept, so "" gives one empty line and "a\n" gives "a" and "". JoinLines then
// returns the same text.
std::vector<std::string> SplitLines(const QString& text) {
    std::vector<std::string> lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        lines.push_back(line.toStdString());
    }
    return lines;
}

void Apply(QPlainTextEdit* memo, const workspace::MemoState& state, std::uint64_t& applied) {
    if (applied != state.Revision()) {
        const QSignalBlocker quiet(memo);
        memo->setPlainText(JoinLines(state.Lines()));
        applied = state.Revision();
    }
}

void Apply(QListWidget* list, const workspace::ListState& state, std::uint64_t& applied) {
    if (applied != state.Revision()) {
        // For a new revision the list is cleared and refilled whole, with its signals blocked.
        // Visibility is applied on every call.
        const QSignalBlocker quiet(list);
        list->clear();
        for (const std::string& item : state.Items()) {
            list->addItem(Text(item));
        }
        applied = state.Revision();
    }
    SetShown(list, state.visible);
}

}  // namespace mixtal::ui

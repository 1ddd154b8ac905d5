// SPDX-License-Identifier: Apache-2.0
#pragma once
// Putting the workspace's view values into widgets: only what differs is set, with the widget's
// signals blocked, so that a value set by the program never acts as a user's change. Memos and
// lists carry a revision; they are rewritten only when it moved since `applied`.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "workspace/ViewState.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QWidget;

namespace mixtal::ui {

class SwitchBox;

QString Text(const std::string& text);
void SetShown(QWidget* widget, bool visible);

void Apply(QWidget* widget, const workspace::ControlState& state);
void Apply(QPushButton* button, const workspace::ButtonState& state);
void Apply(QSpinBox* box, const workspace::SpinState& state);
void Apply(SwitchBox* box, const workspace::SwitchState& state);
void Apply(QLineEdit* edit, const workspace::EditState& state);
void Apply(QLabel* label, const workspace::LabelState& state);
// A label that shows a text of the view and nothing else.
void ApplyText(QLabel* label, const std::string& text);
void Apply(QPlainTextEdit* memo, const workspace::MemoState& state, std::uint64_t& applied);
void Apply(QListWidget* list, const workspace::ListState& state, std::uint64_t& applied);
// A new status message is shown until the next one.
void Apply(QStatusBar* bar, const workspace::StatusState& state, std::uint64_t& applied);

// Marks a box whose text is not taken: a red frame and the reason as its tooltip; an empty
// problem takes the mark away.
void MarkProblem(QWidget* box, const QString& problem);

// Lines as a memo shows them, and back.
QString JoinLines(const std::vector<std::string>& lines);
std::vector<std::string> SplitLines(const QString& text);

// A box holding a figure that is current, or not (greyed, with `note` as its tool tip saying
// where the figure came from).
void ApplyCurrency(QWidget* widget, bool current, const QString& note);

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#include "ui/CheckedCellDelegate.h"

#include "ui/ViewApply.h"

#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QValidator>

namespace mixtal::ui {

namespace {

// Takes what the check takes; anything else may still be typed but not committed.
class CellValidator : public QValidator {
  public:
    CellValidator(CheckedCellDelegate::Check check, const QModelIndex& index, QObject* parent)
        : QValidator(parent), check_(std::move(check)), index_(index) {}

    State validate(QString& text, int&) const override {
        // A reason from the check gives Intermediate: the line edit keeps the text, and Enter does
        // not commit it. No reason gives Acceptable.
        return check_(index_, text) ? Intermediate : Acceptable;
    }

  private:
    CheckedCellDelegate::Check check_;
    // A persistent index keeps pointing at the same cell even if rows move while the editor is
    // open.
    QPersistentModelIndex index_;
};

}  // namespace

CheckedCellDelegate::CheckedCellDelegate(Check check, QObject* parent)
    : QStyledItemDelegate(parent), check_(std::move(check)) {}

QWidget* CheckedCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    // Editors that are not line edits get no check and no problem reports.
    if (line == nullptr) {
        return editor;
    }
    // The validator is parented to the line edit, so it is deleted with the editor.
    line->setValidator(new CellValidator(check_, index, line));
    const QPersistentModelIndex cell(index);
    // createEditor is const, but the connection needs a non-const receiver and must emit a signal,
    // hence the const_cast.
    auto* self = const_cast<CheckedCellDelegate*>(this);
    // textEdited fires only on typing, not on setText, so loading the cell's value raises no
    // problem. An empty string clears the mark and the status text.
    connect(line, &QLineEdit::textEdited, self, [self, line, cell](const QString& text) {
        const std::optional<QString> problem = self->check_(cell, text);
        MarkProblem(line, problem.value_or(QString()));
        emit self->problemChanged(problem.value_or(QString()));
    });
    return editor;
}

}  // namespace mixtal::ui

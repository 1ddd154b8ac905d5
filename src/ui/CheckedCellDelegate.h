// SPDX-License-Identifier: Apache-2.0
#pragma once
// Cell editors that say while the user types why a text will not be taken: the editor is
// marked, its tooltip and the status bar give the reason, and Enter leaves the editor open with
// the text as typed, instead of a message box after the fact.

#include <QStyledItemDelegate>

#include <functional>
#include <optional>

namespace mixtal::ui {

class CheckedCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    // Why a text typed into a cell would not be taken; nothing when it would.
    using Check = std::function<std::optional<QString>(const QModelIndex&, const QString&)>;

    CheckedCellDelegate(Check check, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

  signals:
    // The text in an editor became unusable (with the reason) or usable again (empty).
    void problemChanged(const QString& problem);

  private:
    Check check_;
};

}  // namespace mixtal::ui

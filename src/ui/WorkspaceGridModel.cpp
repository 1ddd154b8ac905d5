// SPDX-License-Identifier: Apache-2.0
#include "ui/WorkspaceGridModel.h"

#include "workspace/GridSource.h"

#include <exception>

namespace mixtal::ui {

using workspace::GridCell;

// Holds a reference to the source, so the source must outlive the model. Taking the shape and both
// revisions here means the first sync() reports only changes made after construction.
WorkspaceGridModel::WorkspaceGridModel(workspace::GridSource& source, QObject* parent)
    : QAbstractTableModel(parent),
      source_(source),
      rows_(source.State().Rows()),
      columns_(source.State().Columns()),
      shapeRevision_(source.State().ShapeRevision()),
      dataRevision_(source.State().DataRevision()) {}

// A valid parent means a child of a cell: the table is flat, so cells never have rows or columns
// below them.
int WorkspaceGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int WorkspaceGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

// Every call asks the source for the cell, so nothing is cached between draws. Check cells give no
// text in the display or edit role, only a check state. The edit role gives editText, which can
// differ from the displayed text. Number cells are right-aligned.
QVariant WorkspaceGridModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const GridCell cell = source_.Cell(index.row(), index.column());
    switch (role) {
        case Qt::DisplayRole:
            return cell.kind == GridCell::Kind::Check ? QVariant()
                                                      : QVariant(QString::fromStdString(cell.text));
        case Qt::EditRole:
            return cell.kind == GridCell::Kind::Check
                       ? QVariant()
                       : QVariant(QString::fromStdString(cell.editText));
        case Qt::CheckStateRole:
            return cell.kind == GridCell::Kind::Check
                       ? QVariant(cell.checked ? Qt::Checked : Qt::Unchecked)
                       : QVariant();
        case Qt::TextAlignmentRole:
            return cell.kind == GridCell::Kind::Number ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                       : QVariant();
        default:
            return {};
    }
}

// Row headers are numbered from 1, so section 0 shows 1. Column captions come from the source.
// Sections outside the current shape give no header.
QVariant WorkspaceGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section >= 0 && section < rows_ ? QVariant(section + 1) : QVariant();
    }
    if (section < 0 || section >= columns_) {
        return {};
    }
    return QString::fromStdString(source_.Header(section));
}

// Every valid cell is enabled and selectable. An editable cell becomes checkable if it is a Check
// cell and text-editable otherwise.
Qt::ItemFlags WorkspaceGridModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridCell cell = source_.Cell(index.row(), index.column());
    if (cell.editable) {
        flags |= cell.kind == GridCell::Kind::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    }
    return flags;
}

// Edit-role values go to the source as text and check-state values as a bool. Any other role
// leaves taken false. dataChanged is emitted only when the source took the value. edited is still
// emitted on every path past the index check, including a refused value and an exception (there
// before failed).
bool WorkspaceGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return false;
    }
    bool taken = false;
    try {
        if (role == Qt::EditRole) {
            taken = source_.SetText(index.row(), index.column(), value.toString().toStdString());
        } else if (role == Qt::CheckStateRole) {
            taken = source_.SetChecked(index.row(), index.column(),
                                       value.value<Qt::CheckState>() == Qt::Checked);
        }
    } catch (const std::exception& error) {
        // An edit that solves may end in an error of the model; it must not leave the event loop.
        emit edited();
        emit failed(QString::fromStdString(error.what()));
        return false;
    }
    if (taken) {
        emit dataChanged(index, index);
    }
    emit edited();
    return taken;
}

// An invalid index yields no problem, the same answer as a text that would be taken.
std::optional<QString> WorkspaceGridModel::textProblem(const QModelIndex& index,
                                                       const QString& text) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return std::nullopt;
    }
    if (const auto problem = source_.TextProblem(index.row(), index.column(), text.toStdString())) {
        return QString::fromStdString(*problem);
    }
    return std::nullopt;
}

// A shape change takes precedence. The reset redraws everything, so the data revision is stored as
// well and the data branch is skipped.
void WorkspaceGridModel::sync() {
    const workspace::GridState& state = source_.State();
    if (state.ShapeRevision() != shapeRevision_) {
        beginResetModel();
        rows_ = state.Rows();
        columns_ = state.Columns();
        shapeRevision_ = state.ShapeRevision();
        dataRevision_ = state.DataRevision();
        endResetModel();
        return;
    }
    if (state.DataRevision() != dataRevision_) {
        dataRevision_ = state.DataRevision();
        // A grid with no rows or no columns has no valid corner cell, so no cell range is
        // announced. Column headers are still refreshed whenever columns exist.
        if (rows_ > 0 && columns_ > 0) {
            emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
        }
        if (columns_ > 0) {
            emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
        }
    }
}

}  // namespace mixtal::ui

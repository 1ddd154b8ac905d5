// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QAbstractTableModel>

#include <cstdint>
#include <optional>

namespace mixtal::workspace {
class GridSource;
}

namespace mixtal::ui {

// A table model over one of the workspace's virtual grids: every cell is asked of the grid when
// the view draws it and every edit is handed to the grid; nothing is copied. sync() tells the
// view what changed since the last call (new shape: a reset; redraw: every cell and header).
class WorkspaceGridModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    WorkspaceGridModel(workspace::GridSource& source, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void sync();

    // Why `text` typed into the cell would not be taken; nothing when it would.
    std::optional<QString> textProblem(const QModelIndex& index, const QString& text) const;

  signals:
    // The user typed into a cell, whether the grid took it or not: the rest of the window (the
    // status bar at least) may have changed.
    void edited();
    // An edit ended in an error the grid did not handle; the text is for the user.
    void failed(const QString& message);

  private:
    workspace::GridSource& source_;
    int rows_ = 0;
    int columns_ = 0;
    std::uint64_t shapeRevision_ = 0;
    std::uint64_t dataRevision_ = 0;
};

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#pragma once
// A grid's view of one table: a QAbstractTableModel whose rows are the rows the table's cursor
// shows (its filter, order and master link) and whose columns are chosen fields. Cells are read
// straight from the table; an edit moves the table's cursor to the row, posts the value through
// the table (write-through, with the table's own checks) and reports a refusal instead of
// throwing. The model follows every change of the table, whichever cursor made it.
//
// The table must outlive the model.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

namespace mixtal::data {
class Table;
class Value;
}  // namespace mixtal::data

class QTableView;

namespace mixtal::ui {

struct TableColumn {
    enum class Kind {
        Auto,   // a check column for bool fields, text for the rest
        Check,  // a tick box, the field read as a boolean
        Text,
    };

    TableColumn(QString fieldName, QString columnTitle = {}, Kind columnKind = Kind::Auto,
                bool notEditable = false)
        : field(std::move(fieldName)),
          title(std::move(columnTitle)),
          kind(columnKind),
          readOnly(notEditable) {}

    // Numbers shown with this many decimals; typed over with every digit.
    TableColumn& withDecimals(int places) {
        decimals = places;
        return *this;
    }
    // Costs, prices, weights: a number below zero is refused.
    TableColumn& notBelowZero() {
        atLeastZero = true;
        return *this;
    }
    // What the cell shows for a value, in place of the value itself (a unit's name for its
    // number).
    TableColumn& showing(std::function<QString(const data::Value&)> text) {
        shown = std::move(text);
        return *this;
    }

    QString field;  // as the schema spells it or in any letter case
    QString title;  // empty: the field name
    Kind kind = Kind::Auto;
    bool readOnly = false;
    int decimals = -1;  // -1: as stored
    bool atLeastZero = false;
    std::function<QString(const data::Value&)> shown;  // empty: the value
};

class TableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // No columns: every field of the table, in its order, titled by name.
    explicit TableModel(data::Table& table, QList<TableColumn> columns = {},
                        QObject* parent = nullptr);
    ~TableModel() override;

    data::Table& table() const { return *table_; }
    // Shows another table (the raw data viewer re-points its grid); the columns become all
    // fields of that table unless given.
    void setTable(data::Table& table, QList<TableColumn> columns = {});
    const QList<TableColumn>& columns() const { return columns_; }

    // The row of the table's current record; -1 when the table shows no row.
    int currentRow() const;
    // Makes `row` the table's current record (posting a pending edit, as any move does).
    // False, with errorOccurred, when the table refused.
    bool setCurrentRow(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The text a cell shows for a value of the field: numbers with the locale's decimal
    // separator, booleans "True"/"False".
    static QString displayText(const data::Value& value);

    // Why a text typed into a cell would not be taken (not a number for a number field, below
    // zero where the column says so), in the column's words; nothing when it would be.
    std::optional<QString> textProblem(const QModelIndex& index, const QString& text) const;

  signals:
    // A refused edit or move, with the table's message.
    void errorOccurred(const QString& message);
    // The table's cursor moved (by this model or by anyone else).
    void currentRowChanged(int row);

  private:
    struct ResolvedColumn {
        int fieldIndex = -1;
        bool check = false;
        bool readOnly = true;
    };

    void attach();
    void detach();
    void resolveColumns();
    void onTableEvent(int event);
    void refreshAll();
    bool run(const std::function<void()>& action);

    data::Table* table_;
    QList<TableColumn> requestedColumns_;
    QList<TableColumn> columns_;
    QList<ResolvedColumn> resolved_;
    int rows_ = 0;
    int listenerId_ = 0;
    bool writing_ = false;
};

// Keeps a grid's current row and the table's cursor together in both directions: clicking a
// row moves the cursor, and a move of the cursor selects its row.
void followTableCursor(QTableView& view, TableModel& model);

// Sizes each column of a grid to its widest text, title or cell, up to a cap, so that names
// show whole where the grid has room; again each time the grid's model shows other rows.
void fitColumnsToText(QTableView& view);

// Cell editors that check what is typed against the model's textProblem and keep a text the
// model would refuse in the editor, marked with the reason, which `say` passes on (to the status
// bar: a box at every key would stand in the way of mending it).
void checkTypedCells(QTableView& view, TableModel& model,
                     std::function<void(const QString&)> say);

}  // namespace mixtal::ui

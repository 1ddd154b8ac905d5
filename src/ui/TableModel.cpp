// SPDX-License-Identifier: Apache-2.0
#include "ui/TableModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QTableView>

#include <algorithm>
#include <exception>

#include "data/Table.h"
#include "ui/CheckedCellDelegate.h"

namespace mixtal::ui {

namespace {

using data::FieldType;
using data::TableEvent;
using data::Value;

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// Int16, Int32, Float and Decimal fields get locale parsing and number checks. All other types
// take text as typed.
bool isNumeric(FieldType type) {
    return type == FieldType::Int16 || type == FieldType::Int32 || type == FieldType::Float ||
           type == FieldType::Decimal;
}

// A typed value for the field from what an editor hands back.
Value valueFromVariant(const QVariant& variant, FieldType type) {
    // An invalid or null variant becomes a null Value, which clears the field.
    if (!variant.isValid() || variant.isNull())
        return Value();
    // Variants that already hold a bool or a number stay typed, whatever the field type. Only
    // other variants, such as text, are parsed by the field type.
    switch (variant.typeId()) {
        case QMetaType::Bool:
            return Value(variant.toBool());
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
            return Value(static_cast<std::int64_t>(variant.toLongLong()));
        case QMetaType::Double:
        case QMetaType::Float:
            return Value(variant.toDouble());
        default:
            break;
    }
    QString text = variant.toString();
    if (isNumeric(type)) {
        // Typed with the locale's separator; the table reads "." numbers.
        bool ok = false;
        // Example in a locale using a comma: "1,5" parses to 1.5. A Float field gets 1.5 itself;
        // other numeric fields get the text "1.5".
        const double number = QLocale().toDouble(text.trimmed(), &ok);
        if (ok) {
            if (type == FieldType::Float)
                return Value(number);
            text = QString::number(number, 'g', 17);
        }
        // Text that fails to parse is stored as typed text. Only blank numeric text becomes null.
        if (text.trimmed().isEmpty())
            return Value();
    }
    return Value(text.toStdString());
}

}  // namespace

// An empty column list means one column per field, chosen when the table is active.
TableModel::TableModel(data::Table& table, QList<TableColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), table_(&table), requestedColumns_(std::move(columns)) {
    attach();
}

// Detaching removes the listener, so the table holds no callback into this model after it is gone.
TableModel::~TableModel() {
    detach();
}

void TableModel::attach() {
    // The listener id is kept for detach; 0 means none is attached.
    listenerId_ =
        table_->AddListener([this](TableEvent event) { onTableEvent(static_cast<int>(event)); });
    resolveColumns();
    // rows_ is a cached record count. Only attach, the open/close reset and refreshAll change it,
    // and rowCount reports it.
    rows_ = table_->RecordCount();
}

void TableModel::detach() {
    if (listenerId_)
        table_->RemoveListener(listenerId_);
    listenerId_ = 0;
}

// The whole swap happens inside one reset, so views see the new table at once. The old listener
// goes before the new one is added.
void TableModel::setTable(data::Table& table, QList<TableColumn> columns) {
    beginResetModel();
    detach();
    table_ = &table;
    requestedColumns_ = std::move(columns);
    attach();
    endResetModel();
}

// Rebuilds columns_ and resolved_ from the requested list. A closed table leaves resolved_ empty,
// so columnCount is 0, while columns_ keeps the requested headers.
void TableModel::resolveColumns() {
    columns_ = requestedColumns_;
    resolved_.clear();
    if (!table_->Active())
        return;
    if (columns_.isEmpty()) {
        for (int i = 0; i < table_->FieldCount(); ++i) {
            columns_.append(
                {fromStd(table_->FieldDefAt(i).name), {}, TableColumn::Kind::Text, false});
        }
    }
    for (const TableColumn& column : columns_) {
        ResolvedColumn r;
        // A field name the table lacks gives an index below 0. Such a column shows nothing and
        // cannot be edited.
        r.fieldIndex = table_->FieldIndex(column.field.toStdString());
        if (r.fieldIndex >= 0) {
            const FieldType type = table_->FieldDefAt(r.fieldIndex).type;
            // Check kind always draws a check box; Auto draws one only for Bool fields.
            r.check = column.kind == TableColumn::Kind::Check ||
                      (column.kind == TableColumn::Kind::Auto && type == FieldType::Bool);
            // A cell is read-only when either the column or the field itself is.
            r.readOnly = column.readOnly || table_->FieldAt(r.fieldIndex).ReadOnly();
        }
        resolved_.append(r);
    }
}

void TableModel::onTableEvent(int event) {
    switch (static_cast<TableEvent>(event)) {
        // Opening or closing changes fields and rows, so columns are resolved again inside a full
        // reset and the current row is announced.
        case TableEvent::Opened:
        case TableEvent::Closed:
            beginResetModel();
            resolveColumns();
            rows_ = table_->RecordCount();
            endResetModel();
            emit currentRowChanged(currentRow());
            break;
        case TableEvent::DataChanged:
            // writing_ hides the events raised by setData's own Edit, SetValue and Post; setData
            // refreshes once when it is done.
            if (!writing_)
                refreshAll();
            break;
        case TableEvent::Scrolled:
            // A cursor move only announces the new row; no cell data changed.
            emit currentRowChanged(currentRow());
            break;
        case TableEvent::StateChanged:
        case TableEvent::FieldChanged:
            // An editing-state or field change concerns the current record, so only that row is
            // redrawn.
            if (!writing_ && rows_ > 0 && !resolved_.isEmpty()) {
                const int row = currentRow();
                if (row >= 0 && row < rows_) {
                    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
                }
            }
            break;
    }
}

void TableModel::refreshAll() {
    const int count = table_->RecordCount();
    // A changed count means rows were added or removed at unknown places, so the model is reset.
    // An equal count redraws every cell.
    if (count != rows_) {
        beginResetModel();
        rows_ = count;
        endResetModel();
    } else if (rows_ > 0 && !resolved_.isEmpty()) {
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    }
    emit currentRowChanged(currentRow());
}

// Table records count from 1 and model rows from 0, so RecNo 3 is row 2. A closed or empty table
// gives -1.
int TableModel::currentRow() const {
    if (!table_->Active() || table_->RecordCount() == 0)
        return -1;
    return table_->RecNo() - 1;
}

// Turns any std::exception from a table call into errorOccurred plus false. Other thrown types
// pass through.
bool TableModel::run(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        emit errorOccurred(QString::fromStdString(error.what()));
        return false;
    }
}

bool TableModel::setCurrentRow(int row) {
    // Rows out of range or already current count as success and touch nothing. This ends the
    // selection-to-cursor round trip in followTableCursor.
    if (row < 0 || row >= rows_ || row == currentRow())
        return true;
    return run([&] { table_->SetRecNo(row + 1); });
}

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(resolved_.size());
}

// Float and Decimal text holds "." and is shown with the locale's decimal point, so "2.5" becomes
// "2,5" where the comma is used.
QString TableModel::displayText(const Value& value) {
    if (value.IsFloat() || value.IsDecimal()) {
        QString text = fromStd(data::ValueToText(value));
        return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    }
    return fromStd(data::ValueToText(value));
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const ResolvedColumn& column = resolved_[index.column()];
    // The row is checked against the table's live count, since rows_ may lag until the next
    // refresh.
    if (column.fieldIndex < 0 || index.row() >= table_->RecordCount())
        return {};
    Value value;
    // A read that throws shows an empty cell rather than letting the exception escape during
    // painting.
    try {
        value = table_->ValueAt(index.row() + 1, column.fieldIndex);
    } catch (const std::exception&) {
        return {};
    }
    if (column.check) {
        if (role != Qt::CheckStateRole)
            return {};
        // Any nonzero number shows as checked; null or a non-number shows as unchecked. Check
        // cells give no display text.
        const auto flag = value.NumberOrNull();
        return (flag && *flag != 0) ? Qt::Checked : Qt::Unchecked;
    }
    const TableColumn& shape = columns_[index.column()];
    switch (role) {
        case Qt::DisplayRole:
            // The column's shown function wins, then fixed decimals for numbers in the locale
            // (Tons: 2.5 becomes "2.500"), then plain text.
            if (shape.shown)
                return shape.shown(value);
            if (shape.decimals >= 0 && value.IsNumber())
                return QLocale().toString(value.NumberOrNull().value_or(0), 'f', shape.decimals);
            return displayText(value);
        case Qt::EditRole:
            // Null edits as empty text. Bool and int go out as typed variants, so valueFromVariant
            // keeps them typed on the way back.
            if (value.IsNull())
                return QString();
            if (value.IsBool())
                return value.Bool();
            if (value.IsInt())
                return static_cast<qlonglong>(value.Int());
            // Numbers are typed as text, so that what the column refuses can be said as it is
            // typed.
            return displayText(value);
        case Qt::TextAlignmentRole:
            if (value.IsNumber())
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default:
            return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Row headers are numbered from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= columns_.size())
        return {};
    const TableColumn& column = columns_[section];
    // Falls back to the field name when there is no title.
    return column.title.isEmpty() ? column.field : column.title;
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const ResolvedColumn& column = resolved_[index.column()];
    // A read-only table, a read-only column or an unknown field gives cells that can be selected
    // but not edited.
    if (column.fieldIndex < 0 || column.readOnly || table_->ReadOnly())
        return result;
    // Check columns change through their check state; other columns open an editor.
    return result | (column.check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

// Used both while typing, through checkTypedCells, and in setData. Returns nothing when the text
// is fine or the check does not apply.
std::optional<QString> TableModel::textProblem(const QModelIndex& index,
                                               const QString& text) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return std::nullopt;
    const ResolvedColumn& column = resolved_[index.column()];
    if (column.fieldIndex < 0 || column.check)
        return std::nullopt;
    // Only non-blank text in numeric fields is checked; blank text means clear the field.
    if (!isNumeric(table_->FieldDefAt(column.fieldIndex).type) || text.trimmed().isEmpty())
        return std::nullopt;
    const QString title = headerData(index.column(), Qt::Horizontal).toString();
    bool ok = false;
    const double number = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        return QStringLiteral("%1: \"%2\" is not a number").arg(title, text);
    // atLeastZero refuses negatives: "-1" in a column titled Tons gives "Tons cannot be negative:
    // type 0 or more".
    if (columns_[index.column()].atLeastZero && number < 0)
        return QStringLiteral("%1 cannot be negative: type 0 or more").arg(title);
    return std::nullopt;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return false;
    }
    const ResolvedColumn& column = resolved_[index.column()];
    if (column.fieldIndex < 0 || column.readOnly)
        return false;
    if (column.check ? role != Qt::CheckStateRole : role != Qt::EditRole)
        return false;
    // Only string values are checked; typed numbers from an editor skip the text check.
    if (!column.check && value.typeId() == QMetaType::QString) {
        if (const auto problem = textProblem(index, value.toString())) {
            emit errorOccurred(*problem);
            return false;
        }
    }
    const FieldType type = table_->FieldDefAt(column.fieldIndex).type;
    // A check cell stores true only for Qt::Checked.
    const Value typed =
        column.check ? Value(value.toInt() == Qt::Checked) : valueFromVariant(value, type);
    // Records whether the record was only being browsed, so that a refused write can be cancelled
    // below.
    const bool wasBrowsing = table_->State() == data::TableState::Browse;
    writing_ = true;
    const bool ok = run([&] {
        // Moves the cursor to the edited row first, then runs a full Edit, SetValue and Post.
        // writing_ keeps the events this raises from redrawing midway.
        if (currentRow() != index.row())
            table_->SetRecNo(index.row() + 1);
        table_->Edit();
        table_->FieldAt(column.fieldIndex).SetValue(typed);
        table_->Post();
    });
    // A refused cell edit is dropped, unless the row was being edited before it.
    if (!ok && wasBrowsing)
        table_->Cancel();
    writing_ = false;
    // A single refresh after writing_ is cleared picks up everything the post changed.
    refreshAll();
    return ok;
}

// Two-way link: the table cursor drives the view's current row, and a row the user picks moves the
// cursor.
void followTableCursor(QTableView& view, TableModel& model) {
    // Setting the model here makes sure the selection model exists for the connection below.
    view.setModel(&model);
    auto select = [&view, &model](int row) {
        QItemSelectionModel* selection = view.selectionModel();
        if (!selection || row < 0 || row >= model.rowCount())
            return;
        const QModelIndex current = selection->currentIndex();
        // A row that is already current is left alone. This avoids a round trip into setCurrentRow
        // and keeps the user's column.
        if (current.isValid() && current.row() == row)
            return;
        const int column = current.isValid() ? current.column() : 0;
        // Keeps the current column and selects the whole row.
        selection->setCurrentIndex(model.index(row, column),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    QObject::connect(&model, &TableModel::currentRowChanged, &view, select);
    QObject::connect(&model, &QAbstractItemModel::modelReset, &view,
                     [&model, select] { select(model.currentRow()); });
    QObject::connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, &model,
                     [&model](const QModelIndex& current) {
                         if (current.isValid())
                             model.setCurrentRow(current.row());
                     });
    // The first sync, so the view starts on the table's current record.
    select(model.currentRow());
}

// Installs a delegate that asks textProblem while text is typed. say receives only non-empty
// problems, so a problem that clears is not reported.
void checkTypedCells(QTableView& view, TableModel& model,
                     std::function<void(const QString&)> say) {
    auto* cells = new CheckedCellDelegate(
        [&model](const QModelIndex& index, const QString& text) {
            return model.textProblem(index, text);
        },
        &view);
    view.setItemDelegate(cells);
    QObject::connect(cells, &CheckedCellDelegate::problemChanged, &view,
                     [say = std::move(say)](const QString& problem) {
                         if (!problem.isEmpty())
                             say(problem);
                     });
}

// Example: text needing 300 pixels gets 260. A column the user widened to 200 whose text wants 120
// stays at 200 after dataChanged, but shrinks to 120 on a reset.
void fitColumnsToText(QTableView& view) {
    // Wide enough for a catalogue name, narrow enough that one long text cannot push the
    // other columns out of sight.
    static constexpr int kWidestColumn = 260;
    // Other rows (a reset) may shrink a column; changed cells only widen it, so that a column
    // the user has widened stays as wide while the cells change under it.
    auto fit = [&view](bool mayShrink) {
        const QAbstractItemView& cells = view;
        QHeaderView* header = view.horizontalHeader();
        for (int column = 0; column < header->count(); ++column) {
            const int text =
                std::max(cells.sizeHintForColumn(column), header->sectionSizeHint(column));
            const int wanted = std::min(text, kWidestColumn);
            if (mayShrink || wanted > header->sectionSize(column))
                header->resizeSection(column, wanted);
        }
    };
    fit(true);
    // With no model set yet, only the first fit runs, and a model set later is not followed.
    if (const QAbstractItemModel* model = view.model()) {
        QObject::connect(model, &QAbstractItemModel::modelReset, &view, [fit] { fit(true); });
        QObject::connect(model, &QAbstractItemModel::dataChanged, &view, [fit] { fit(false); });
    }
}

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#pragma once
// Edit boxes bound to the fields of a table's current row, and a record navigator bound to the
// table's cursor.
//
// FieldBinder shows the current row's values in its widgets and refreshes them whenever the
// table moves or changes. A change the user makes (a line edit left after typing, a check box
// clicked, a drop-down item chosen) is checked by the field's validator, if any, and posted at
// once through the table: Edit (or Append when the table shows no row), the value, Post. A row
// the user inserted (the navigator's insert) is only filled: it is posted by the navigator or by
// a move, so that its boxes can be filled in any order. When the table refuses (a bad number, a
// duplicate key, the table's check before post) the row stays in edit with the typed value, so
// that the user can correct it or cancel, and errorOccurred says why; the box keeps the text,
// marked with the reason, until it is mended, Escape gives it up or the table changes. The table must outlive the
// binder.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

#include "ui/RecordNavigator.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace mixtal::data {
class Table;
class Value;
}  // namespace mixtal::data

namespace mixtal::ui {

class FieldBinder : public QObject {
    Q_OBJECT

  public:
    // Returns the message that refuses a typed text, or nothing to accept it.
    using Validator = std::function<std::optional<QString>(const QString& text)>;

    explicit FieldBinder(data::Table& table, QObject* parent = nullptr);
    ~FieldBinder() override;

    data::Table& table() const { return *table_; }

    void bind(QLineEdit* edit, const QString& field);
    void bind(QCheckBox* check, const QString& field);
    // The drop-down's item index is the field's value (a unit number is a list position).
    void bindIndex(QComboBox* combo, const QString& field);
    void setValidator(const QString& field, Validator validator);

    // Shows the current row's values (called by the binder itself on every table change).
    void refresh();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The text a line edit shows for a value: numbers with the locale's decimal separator.
    static QString text(const data::Value& value);

  signals:
    void errorOccurred(const QString& message);
    // The file would not store a value (another program changed the row, the disk refused):
    // said as well as errorOccurred, for a refusal that is no typing slip.
    void writeRefused(const QString& message);
    // A value the user changed was posted.
    void posted(const QString& field);

  private:
    enum class Kind { Line, Check, Index };
    struct Binding {
        QPointer<QWidget> widget;
        QString field;
        Kind kind;
    };

    void add(QWidget* widget, const QString& field, Kind kind);
    void commit(const Binding& binding);
    // False, with the table's reason in lastRefusal_, when the table refused the value.
    bool write(const QString& field, const data::Value& value);
    std::optional<data::Value> typedValue(const Binding& binding, int fieldIndex) const;
    void show(const Binding& binding);
    // Keeps a refused text in its box, marked with the reason, until the user mends it or the
    // table moves to another row.
    void refuse(const Binding& binding, const QString& problem);

    data::Table* table_;
    QList<Binding> bindings_;
    // The row (record number) each refused field's text belongs to.
    QHash<QString, int> refusedOnRow_;
    QString lastRefusal_;
    bool lastRefusalFromFile_ = false;
    QHash<QString, Validator> validators_;
    int listenerId_ = 0;
    bool updating_ = false;
};

// Moves, edits, posts and deletes the table's current row as its navigator asks; a refusal
// is reported through errorOccurred. The navigator asks "Delete record?" itself.
class NavigatorLink : public QObject {
    Q_OBJECT

  public:
    NavigatorLink(RecordNavigator& navigator, data::Table& table, QObject* parent = nullptr);
    ~NavigatorLink() override;

    // Replaces what happens on a button (for a post that must be checked first, for example);
    // the table is handed in.
    void setAction(RecordNavigator::Button button, std::function<void(data::Table&)> action);

  signals:
    void errorOccurred(const QString& message);

  private:
    void press(RecordNavigator::Button button);
    void updateButtons();

    QPointer<RecordNavigator> navigator_;
    data::Table* table_;
    QHash<int, std::function<void(data::Table&)>> actions_;
    int listenerId_ = 0;
};

}  // namespace mixtal::ui

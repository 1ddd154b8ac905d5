// SPDX-License-Identifier: Apache-2.0
#include "ui/FieldBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

#include <exception>

#include "data/StoreError.h"
#include "data/Table.h"
#include "ui/ViewApply.h"

namespace mixtal::ui {

namespace {

using data::FieldType;
using data::TableEvent;
using data::TableState;
using data::Value;

// Only these four types have a line box's text parsed as a locale number in typedValue and checked
// in commit. Every other type stores the typed text as it is.
bool isNumeric(FieldType type) {
    return type == FieldType::Int16 || type == FieldType::Int32 || type == FieldType::Float ||
           type == FieldType::Decimal;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// FieldBinder

FieldBinder::FieldBinder(data::Table& table, QObject* parent) : QObject(parent), table_(&table) {
    // updating_ is true while the binder itself writes or shows values. This keeps the table
    // events caused by its own Append, Edit, SetValue or Post from refreshing halfway through;
    // write() then refreshes once at its end.
    listenerId_ = table_->AddListener([this](TableEvent) {
        if (!updating_) {
            // Any change of the table (a cancel, a move, another box posted) shows its values
            // again, refused texts included.
            refusedOnRow_.clear();
            refresh();
        }
    });
}

// The listener captures this, so it is removed before the binder goes away. The table must outlive
// the binder.
FieldBinder::~FieldBinder() {
    table_->RemoveListener(listenerId_);
}

// For float and decimal values, every '.' in the stored text becomes the locale's decimal point.
// For example "12.5" shows as "12,5" where the point is a comma, which matches what typedValue
// parses back with QLocale.
QString FieldBinder::text(const Value& value) {
    QString shown = QString::fromStdString(data::ValueToText(value));
    if (value.IsFloat() || value.IsDecimal())
        shown.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return shown;
}

// A null widget is ignored. The binding is shown at once so the widget reflects the current row
// before any event arrives, and binding the same widget twice makes each of its commits write both
// fields.
void FieldBinder::add(QWidget* widget, const QString& field, Kind kind) {
    if (!widget)
        return;
    bindings_.append({widget, field, kind});
    show(bindings_.back());
}

// editingFinished fires on Return and again on losing focus. Clearing the modified flag before
// committing makes the second signal return early, so one edit is written once.
void FieldBinder::bind(QLineEdit* edit, const QString& field) {
    if (!edit)
        return;
    add(edit, field, Kind::Line);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
        if (!edit->isModified())
            return;
        edit->setModified(false);
        // Every binding of this box is committed, not just the first one found.
        for (const Binding& binding : bindings_) {
            if (binding.widget == edit)
                commit(binding);
        }
    });
}

// Only the first Kind::Line binding of the watched box is restored. Returning true consumes the
// key so it goes no further.
bool FieldBinder::eventFilter(QObject* watched, QEvent* event) {
    // Escape in a box gives up what was typed: the stored value comes back.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        for (const Binding& binding : bindings_) {
            if (binding.widget == watched && binding.kind == Kind::Line) {
                // Dropping the refusal lets show() replace the refused text with the stored value.
                refusedOnRow_.remove(binding.field);
                static_cast<QLineEdit*>(binding.widget.data())->setModified(false);
                show(binding);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// clicked is emitted only for user action, never for setChecked, so show() cannot trigger a
// commit.
void FieldBinder::bind(QCheckBox* check, const QString& field) {
    if (!check)
        return;
    add(check, field, Kind::Check);
    connect(check, &QCheckBox::clicked, this, [this, check] {
        for (const Binding& binding : bindings_) {
            if (binding.widget == check)
                commit(binding);
        }
    });
}

void FieldBinder::bindIndex(QComboBox* combo, const QString& field) {
    if (!combo)
        return;
    add(combo, field, Kind::Index);
    // activated is emitted only when the user picks an entry, never for setCurrentIndex in show().
    connect(combo, &QComboBox::activated, this, [this, combo] {
        for (const Binding& binding : bindings_) {
            if (binding.widget == combo)
                commit(binding);
        }
    });
}

// The key is lower-cased, and commit looks it up lower-cased too, so "N" and "n" share one
// validator. Setting one again replaces the earlier one.
void FieldBinder::setValidator(const QString& field, Validator validator) {
    validators_.insert(field.toLower(), std::move(validator));
}

void FieldBinder::refresh() {
    for (const Binding& binding : bindings_)
        show(binding);
}

// With the table closed or the field unknown, field stays -1. The value stays empty and the widget
// is made read-only or disabled.
void FieldBinder::show(const Binding& binding) {
    QWidget* widget = binding.widget;
    if (!widget)
        return;
    const bool active = table_->Active();
    const int field = active ? table_->FieldIndex(binding.field.toStdString()) : -1;
    Value value;
    if (field >= 0)
        value = table_->FieldAt(field).AsValue();
    // Over a table open for reading only the boxes show the values and take no typing.
    const bool writable = field >= 0 && !table_->ReadOnly();
    // The previous flag is restored at the end rather than cleared, so a show() reached from
    // write() leaves the outer guard in place.
    const bool wasUpdating = std::exchange(updating_, true);
    const auto refused = refusedOnRow_.find(binding.field);
    // A refused text survives only while the table stays on the record number it was refused on.
    // Refused on row 3 and then moved to row 4, the box shows row 4's stored value again.
    const bool keepRefused = refused != refusedOnRow_.end() && active && *refused == table_->RecNo();
    if (!keepRefused) {
        refusedOnRow_.remove(binding.field);
        MarkProblem(widget, QString());
    }
    switch (binding.kind) {
        case Kind::Line: {
            auto* edit = static_cast<QLineEdit*>(widget);
            // A box that is focused and modified keeps what is being typed, even when another
            // box's post refreshes everything.
            if (!keepRefused && (!edit->isModified() || !edit->hasFocus())) {
                edit->setText(text(value));
                edit->setModified(false);
            }
            // When field is -1, writable is false and the || stops before FieldAt is reached.
            edit->setReadOnly(!writable || table_->FieldAt(field).ReadOnly());
            break;
        }
        case Kind::Check: {
            auto* check = static_cast<QCheckBox*>(widget);
            // A null or non-numeric value shows unchecked, and any nonzero number shows checked.
            const auto flag = value.NumberOrNull();
            check->setChecked(flag && *flag != 0);
            check->setEnabled(writable);
            break;
        }
        case Kind::Index: {
            auto* combo = static_cast<QComboBox*>(widget);
            const auto number = value.NumberOrNull();
            // A null or out-of-range number clears the selection. For example, a stored 5 in a
            // three-entry combo shows nothing.
            const int position = number ? static_cast<int>(*number) : -1;
            combo->setCurrentIndex(position >= 0 && position < combo->count() ? position : -1);
            combo->setEnabled(writable);
            break;
        }
    }
    updating_ = wasUpdating;
}

// A combo with no selection yields nullopt and commit writes nothing. For a numeric line box,
// blank text gives a null value and a Float field gets the double. Other numeric fields get
// locale-free text with 17 significant digits, so "12,5" typed in a comma locale is stored as
// "12.5".
std::optional<Value> FieldBinder::typedValue(const Binding& binding, int fieldIndex) const {
    switch (binding.kind) {
        case Kind::Check:
            return Value(static_cast<QCheckBox*>(binding.widget.data())->isChecked());
        case Kind::Index: {
            const int position = static_cast<QComboBox*>(binding.widget.data())->currentIndex();
            if (position < 0)
                return std::nullopt;
            return Value(position);
        }
        case Kind::Line:
            break;
    }
    const QString typed = static_cast<QLineEdit*>(binding.widget.data())->text();
    const FieldType type = table_->FieldDefAt(fieldIndex).type;
    if (isNumeric(type)) {
        if (typed.trimmed().isEmpty())
            return Value();
        bool ok = false;
        const double number = QLocale().toDouble(typed.trimmed(), &ok);
        if (ok)
            return type == FieldType::Float ? Value(number)
                                            : Value(QString::number(number, 'g', 17).toStdString());
    }
    return Value(typed.toStdString());
}

// The order is: guards, field lookup, validator, number check, value, write. Each check that fails
// returns before the table is touched.
void FieldBinder::commit(const Binding& binding) {
    if (updating_ || !binding.widget || !table_->Active())
        return;
    const int field = table_->FieldIndex(binding.field.toStdString());
    if (field < 0) {
        emit errorOccurred(QStringLiteral("Field \"%1\" not found").arg(binding.field));
        return;
    }
    if (const auto validator = validators_.find(binding.field.toLower());
        validator != validators_.end()) {
        QString shown;
        if (binding.kind == Kind::Line)
            shown = static_cast<QLineEdit*>(binding.widget.data())->text();
        // Checks and combos hand the validator an empty string.
        if (auto problem = (*validator)(shown)) {
            refuse(binding, *problem);
            return;
        }
    }
    if (binding.kind == Kind::Line && isNumeric(table_->FieldDefAt(field).type)) {
        const QString typedText = static_cast<QLineEdit*>(binding.widget.data())->text().trimmed();
        // Blank text counts as a number because it is written as null.
        bool number = typedText.isEmpty();
        if (!number)
            QLocale().toDouble(typedText, &number);
        if (!number) {
            const QString example = QStringLiteral("12") + QLocale().decimalPoint() + QLatin1Char('5');
            refuse(binding, QStringLiteral("\"%1\" is not a number: type digits, for example 10 "
                                           "or %2")
                                .arg(typedText, example));
            return;
        }
    }
    const std::optional<Value> value = typedValue(binding, field);
    if (!value)
        return;
    // The text is kept before write() because its refresh() puts the stored value back into the
    // box. On failure it is restored below, under the updating_ guard.
    const QString typed = binding.kind == Kind::Line
                              ? static_cast<QLineEdit*>(binding.widget.data())->text()
                              : QString();
    refusedOnRow_.remove(binding.field);
    if (write(QString::fromStdString(table_->FieldDefAt(field).name), *value)) {
        MarkProblem(binding.widget, QString());
        emit posted(binding.field);
    } else if (binding.kind != Kind::Line) {
        emit errorOccurred(lastRefusal_);
    } else {
        // The table refused it: the text comes back into the box to be mended.
        const bool wasUpdating = std::exchange(updating_, true);
        static_cast<QLineEdit*>(binding.widget.data())->setText(typed);
        updating_ = wasUpdating;
        refuse(binding, lastRefusal_);
        // writeRefused is emitted only when the save failed because of another program's change or
        // the file, not because of what was typed.
        if (lastRefusalFromFile_)
            emit writeRefused(lastRefusal_);
    }
}

void FieldBinder::refuse(const Binding& binding, const QString& problem) {
    // A closed table is recorded as record 0, which show() never keeps, because it keeps refused
    // text only while the table is open.
    refusedOnRow_.insert(binding.field, table_->Active() ? table_->RecNo() : 0);
    MarkProblem(binding.widget, problem);
    emit errorOccurred(problem);
}

// updating_ is set false at the end rather than restored, and one refresh then shows the table's
// state after the attempt. lastRefusal_ keeps its old message when the write succeeds.
bool FieldBinder::write(const QString& field, const Value& value) {
    updating_ = true;
    bool ok = true;
    QString problem;
    try {
        // A row the user inserts is filled box by box and saved by the navigator's post or a
        // move; any other change is saved at once.
        const bool inserting = table_->State() == TableState::Insert;
        if (table_->State() == TableState::Browse) {
            if (table_->IsEmpty()) {
                table_->Append();
            } else {
                table_->Edit();
            }
        }
        table_->FieldByName(field.toStdString()).SetValue(value);
        if (!inserting)
            table_->Post();
    } catch (const data::StoreError& error) {
        ok = false;
        problem = QString::fromStdString(error.what());
        // Another program's change or the file itself, not what was typed, stopped the save.
        lastRefusalFromFile_ = dynamic_cast<const data::RowChangedError*>(&error) != nullptr ||
                               !error.SqliteMessage().empty();
    } catch (const std::exception& error) {
        ok = false;
        problem = QString::fromStdString(error.what());
        lastRefusalFromFile_ = false;
    }
    updating_ = false;
    refresh();
    if (!ok)
        lastRefusal_ = problem;
    return ok;
}

// ---------------------------------------------------------------------------------------------
// NavigatorLink

NavigatorLink::NavigatorLink(RecordNavigator& navigator, data::Table& table, QObject* parent)
    : QObject(parent), navigator_(&navigator), table_(&table) {
    // Clicks go to press(), and every table event re-enables the buttons. The first call sets them
    // up before any event.
    connect(&navigator, &RecordNavigator::clicked, this, &NavigatorLink::press);
    listenerId_ = table_->AddListener([this](TableEvent) { updateButtons(); });
    updateButtons();
}

NavigatorLink::~NavigatorLink() {
    table_->RemoveListener(listenerId_);
}

// An action set here replaces the table call for that button. Setting one again replaces the
// earlier action.
void NavigatorLink::setAction(RecordNavigator::Button button,
                              std::function<void(data::Table&)> action) {
    actions_.insert(static_cast<int>(button), std::move(action));
}

// Exceptions from an action or the table become errorOccurred. The buttons are updated whether or
// not the call failed.
void NavigatorLink::press(RecordNavigator::Button button) {
    using Button = RecordNavigator::Button;
    try {
        if (const auto own = actions_.find(static_cast<int>(button)); own != actions_.end()) {
            (*own)(*table_);
        } else {
            switch (button) {
                case Button::First:
                    table_->First();
                    break;
                case Button::Prior:
                    table_->Prior();
                    break;
                case Button::Next:
                    table_->Next();
                    break;
                case Button::Last:
                    table_->Last();
                    break;
                case Button::Insert:
                    table_->Append();
                    break;
                case Button::Delete:
                    table_->Delete();
                    break;
                case Button::Edit:
                    table_->Edit();
                    break;
                case Button::Post:
                    table_->Post();
                    break;
                case Button::Cancel:
                    table_->Cancel();
                    break;
            }
        }
    } catch (const std::exception& error) {
        emit errorOccurred(QString::fromStdString(error.what()));
    }
    updateButtons();
}

// For example, on row 1 of 3 while browsing a writable table: First and Prior are off, Next, Last,
// Insert, Delete and Edit are on, and Post and Cancel are off. While editing, all four moves stay
// on, and Delete stays on even when no row is stored yet.
void NavigatorLink::updateButtons() {
    if (!navigator_)
        return;
    using Button = RecordNavigator::Button;
    const bool active = table_->Active();
    const bool editing =
        active && (table_->State() == TableState::Edit || table_->State() == TableState::Insert);
    const bool hasRow = active && !table_->IsEmpty();
    const int row = hasRow ? table_->RecNo() : 0;
    const int count = hasRow ? table_->RecordCount() : 0;
    navigator_->button(Button::First)->setEnabled(hasRow && (row > 1 || editing));
    navigator_->button(Button::Prior)->setEnabled(hasRow && (row > 1 || editing));
    navigator_->button(Button::Next)->setEnabled(hasRow && (row < count || editing));
    navigator_->button(Button::Last)->setEnabled(hasRow && (row < count || editing));
    const bool writable = active && !table_->ReadOnly();
    navigator_->button(Button::Insert)->setEnabled(writable);
    navigator_->button(Button::Delete)->setEnabled(writable && (hasRow || editing));
    navigator_->button(Button::Edit)->setEnabled(writable && hasRow && !editing);
    navigator_->button(Button::Post)->setEnabled(editing);
    navigator_->button(Button::Cancel)->setEnabled(editing);
}

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#include "ui/BuildGroupBinder.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include "ui/BuildGroupPage.h"
#include "ui/BusyCursor.h"
#include "data/DataModule1.h"
#include "workspace/ItemsPart.h"
#include "ui/MainWindow.h"
#include "ui/TableModel.h"

namespace mixtal::ui {

namespace {

// Position of "FUSUOM" in ItemColumns, counting from 0: Hazardous 0, Item 1, FUSName 2, FUSCost 3,
// Price1 4, FUSUOM 5. Reordering that list without changing this number puts the unit drop-down on
// another column.
constexpr int kUnitColumn = 5;
constexpr int kMoneyDecimals = 2;

// The name of a Units row by its Index, for a unit column that stores the number.
QString UnitName(data::Table& units, const data::Value& number) {
    // Gives empty text when the Units table is not open or when the cell holds no number.
    if (!units.Active() || !number.NumberOrNull())
        return QString();
    const int index = units.FieldIndex("Index");
    const int name = units.FieldIndex("Name");
    // Rows run from 1 to RecordCount and the first match wins; for example, number 3 and a row
    // with Index 3 and Name "Bag" give "Bag".
    for (int row = 1; row <= units.RecordCount(); ++row) {
        if (units.ValueAt(row, index).NumberOrNull() == number.NumberOrNull())
            return QString::fromStdString(data::ValueToText(units.ValueAt(row, name)));
    }
    // With no matching row, the number itself is shown, so an unknown unit stays visible instead
    // of going blank.
    return QString::fromStdString(data::ValueToText(number));
}

// The items as a dealer names their columns: cost and price per the item's unit.
QList<TableColumn> ItemColumns(data::Table& units) {
    // The unit column's lambda keeps a reference to units, so that table must outlive the returned
    // columns; here it is the module's Units table. The list order fixes kUnitColumn.
    return {
        {"Hazardous", "Include"},
        {"Item", "Code"},
        {"FUSName", "Mix Name"},
        TableColumn("FUSCost", "Cost").withDecimals(kMoneyDecimals).notBelowZero(),
        TableColumn("Price1", "Price").withDecimals(kMoneyDecimals).notBelowZero(),
        TableColumn("FUSUOM", "Unit").showing(
            [&units](const data::Value& number) { return UnitName(units, number); }),
        TableColumn("FUSLBS", "Lbs per Unit").notBelowZero(),
        {"IsFluid", "Fluid"},
        {"TYPE", "Type"},
    };
}

// The "FUSUOM" column's drop-down: the Index values of the Units table.
class UnitDelegate : public QStyledItemDelegate {
  public:
    // Keeps only a reference to Units and reads it each time an editor opens, so the list follows
    // the current Units rows.
    UnitDelegate(data::Table& units, QObject* parent)
        : QStyledItemDelegate(parent), units_(units) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* combo = new QComboBox(parent);
        // When Units is closed the combo stays empty; currentIndex is then -1 and setModelData
        // writes nothing.
        if (!units_.Active())
            return combo;
        const int index = units_.FieldIndex("Index");
        const int name = units_.FieldIndex("Name");
        for (int row = 1; row <= units_.RecordCount(); ++row) {
            const data::Value number = units_.ValueAt(row, index);
            // Each entry reads "Index Name", for example "3 Bag", and carries the Index as a
            // qlonglong. A null Index is stored as 0.
            combo->addItem(
                QStringLiteral("%1 %2").arg(
                    QString::fromStdString(data::ValueToText(number)),
                    QString::fromStdString(data::ValueToText(units_.ValueAt(row, name)))),
                QVariant::fromValue(static_cast<qlonglong>(number.NumberOrNull().value_or(0))));
        }
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* combo = static_cast<QComboBox*>(editor);
        // findData returns -1 when the cell's number is not among the entries, which leaves the
        // combo with no selection.
        combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole).toLongLong()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* combo = static_cast<QComboBox*>(editor);
        // With nothing selected the cell keeps its old value instead of receiving an empty
        // variant.
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentData(), Qt::EditRole);
    }

  private:
    data::Table& units_;
};

}  // namespace

BuildGroupBinder::BuildGroupBinder(const ItemsBinding& binding, QObject* parent)
    : QObject(parent), binding_(binding) {
    // The controls reference is used only during construction; later calls read the controls again
    // through binding_.
    const BuildGroupPage::Controls& c = binding_.window.buildGroup().controls();
    data::TDataModule1& module = binding_.part.Items().module();

    // The column list is built once here, and its unit lambda keeps the module's Units table by
    // reference.
    items_ = new TableModel(module.ItemClientDataSet, ItemColumns(module.UnitsClientDataSet), this);
    followTableCursor(*c.wwDataGridItem, *items_);
    fitColumnsToText(*c.wwDataGridItem);
    MainWindow& window = binding_.window;
    // Captures the window by reference, so a cell's problem text is shown in the window's status
    // bar.
    checkTypedCells(*c.wwDataGridItem, *items_,
                    [&window](const QString& problem) { window.statusBar()->showMessage(problem); });
    // The delegate is parented to this binder, and the grid uses it only for the unit column.
    c.wwDataGridItem->setItemDelegateForColumn(kUnitColumn,
                                               new UnitDelegate(module.UnitsClientDataSet, this));
    reportErrors(items_, binding_.dialogs);

    // Switching the choice in a group toggles two buttons, one on and one off. Acting only on the
    // button turned on applies the filter once per change.
    for (QRadioButton* radio :
         {c.EveryRadioButton, c.DryRadioButton, c.FluidRadioButton, c.AllRadioButton,
          c.FertRadioButton, c.ChemRadioButton, c.OtherRadioButton}) {
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                applyFilter();
        });
    }
    connect(c.ClearBtn, &QPushButton::clicked, this, [this] {
        binding_.part.ClearBtnClick();
        binding_.refreshForm();
    });
    connect(c.BuildBtn, &QPushButton::clicked, this, [this] {
        // The wait cursor stays up for the whole build and is restored when the lambda returns,
        // including when it leaves by an exception.
        const BusyCursor busy;
        binding_.part.BuildBtnClick();
        binding_.refreshForm();
    });
}

workspace::ItemFormChoice BuildGroupBinder::formChoice() const {
    const BuildGroupPage::Controls& c = binding_.window.buildGroup().controls();
    using workspace::ItemFormChoice;
    // Every is the fallback whenever neither Dry nor Fluid is checked.
    return c.DryRadioButton->isChecked()     ? ItemFormChoice::Dry
           : c.FluidRadioButton->isChecked() ? ItemFormChoice::Fluid
                                             : ItemFormChoice::Every;
}

workspace::ItemTypeChoice BuildGroupBinder::typeChoice() const {
    const BuildGroupPage::Controls& c = binding_.window.buildGroup().controls();
    using workspace::ItemTypeChoice;
    if (c.AllRadioButton->isChecked())
        return ItemTypeChoice::All;
    if (c.FertRadioButton->isChecked())
        return ItemTypeChoice::Fert;
    if (c.ChemRadioButton->isChecked())
        return ItemTypeChoice::Chem;
    if (c.OtherRadioButton->isChecked())
        return ItemTypeChoice::Other;
    // None is returned only when no type button is checked.
    return ItemTypeChoice::None;
}

void BuildGroupBinder::applyFilter() {
    // Reads both groups on each change, so changing one group keeps the choice made in the other.
    binding_.part.ItemFilterChange(formChoice(), typeChoice());
}

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#include "ui/EditItemsBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include "data/DataModule1.h"
#include "ui/EditItemsPage.h"
#include "ui/FieldBinder.h"
#include "workspace/ItemRules.h"
#include "workspace/ItemsPart.h"
#include "ui/MainWindow.h"
#include "ui/TableModel.h"

namespace mixtal::ui {

namespace {

// The type letters of the item type boxes; a service has no letter in the item table.
struct TypeBox {
    // Pointer to member: c.*box reaches the same radio button in whatever Controls it is applied
    // to.
    QRadioButton* EditItemsPage::Controls::*box;
    const char* letter;
};
// ServiceTypeRadio has no entry, so it is never bound to a click nor ticked from the TYPE field.
constexpr TypeBox kTypeBoxes[] = {
    {&EditItemsPage::Controls::FertilizerTypeRadio, "F"},
    {&EditItemsPage::Controls::ChemicalTypeRadio, "C"},
    {&EditItemsPage::Controls::OtherTypeRadio, "O"},
};

// Adapts ItemCodeProblem to a validator that returns Qt text: the problem, or nullopt when the
// code passes.
std::optional<QString> codeProblem(const QString& text) {
    if (auto problem = workspace::ItemCodeProblem(text.toStdString())) {
        return QString::fromStdString(*problem);
    }
    return std::nullopt;
}

}  // namespace

// The boxes, pricing and type choice are bound first, then the navigator, the Sources grids and
// the table listener. fillUnitList runs once so the unit list is filled before the page is first
// entered.
EditItemsBinder::EditItemsBinder(const ItemsBinding& binding, QObject* parent)
    : QObject(parent), binding_(binding) {
    const EditItemsPage::Controls& c = binding_.window.editItems().controls();
    data::TDataModule1& module = binding_.part.Items().module();

    bindItemBoxes();
    bindPricing();
    bindTypeChoice();

    auto* navigator = new NavigatorLink(*c.BindNavigatorItem, module.ItemClientDataSet, this);
    reportErrors(navigator, binding_.dialogs);

    // The Sources page: the item's sources and the ingredient list.
    sources_ = new TableModel(module.MySourceClientDataSet,
                              {{"Name", "Name"}, {"PERCENT", "Percent"}, {"CAS", "CAS"}}, this);
    c.SourcesGrid->setModel(sources_);
    ingredients_ = new TableModel(module.ActiveClientDataSet,
                                  {{"ITEM", "ID"}, {"NAME", "Name"}, {"CAS", "CAS"}}, this);
    c.IngredientsGrid->setModel(ingredients_);
    fitColumnsToText(*c.SourcesGrid);
    fitColumnsToText(*c.IngredientsGrid);
    reportErrors(sources_, binding_.dialogs);
    reportErrors(ingredients_, binding_.dialogs);
    // Only a click on the Sources tab counts. TabItem12Click runs before sourcesPageOpened is
    // emitted.
    connect(c.Tabs->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index != static_cast<int>(EditItemsPage::Page::Sources))
            return;
        binding_.part.TabItem12Click();
        emit sourcesPageOpened();
    });

    // The filter list narrows the items by type, as the Build Group choices do.
    connect(c.ItemFilterList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 (no current row) is ignored. Otherwise the row index goes to the part, so it
        // follows the order of the list's entries.
        if (row >= 0)
            binding_.part.ItemFilterListClick(row);
    });

    // Entering the page fills the blend-unit list.
    connect(binding_.window.pages()->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        // The list is refilled from UnitNames on each click of the Edit Items tab, not only at
        // construction.
        if (index == static_cast<int>(MainWindow::Page::EditItems))
            fillUnitList();
    });
    fillUnitList();

    // The unit list and the type boxes are not bound through a FieldBinder, so every event of the
    // Item table shows them again from the current row. The returned id is kept for removal.
    itemListener_ = module.ItemClientDataSet.AddListener([this](data::TableEvent) {
        showItemUnit();
        showItemType();
    });
}

EditItemsBinder::~EditItemsBinder() {
    // Removes the listener by its id; without this the table would call into a destroyed binder.
    binding_.part.Items().module().ItemClientDataSet.RemoveListener(itemListener_);
}

void EditItemsBinder::bindItemBoxes() {
    const EditItemsPage::Controls& c = binding_.window.editItems().controls();
    data::TDataModule1& module = binding_.part.Items().module();

    item_ = new FieldBinder(module.ItemClientDataSet, this);
    item_->bind(c.edDescription, "InventoryName");
    item_->bind(c.Loc, "Loc");
    item_->bind(c.Item, "Item");
    item_->bind(c.AccountNumberEdit, "AccountNumber");
    item_->bind(c.BlendCost, "FUSCost");
    item_->bind(c.Price1, "Price1");
    item_->bind(c.MixNameEdit, "FUSName");
    item_->bind(c.CCDBEdit, "CCDB");
    item_->bind(c.BillableCheck, "Billable");
    item_->bind(c.MixedItemCheck, "FUSMixed");
    item_->bind(c.FluidCheck, "IsFluid");
    item_->bind(c.BulkDensityEdit, "Density");
    item_->bind(c.SpecificGravityEdit, "SPG");
    // A code is checked as typed: the field itself would cut a long code to eight characters.
    item_->setValidator("Item", codeProblem);
    // Money and weights are never below zero.
    workspace::ItemsPart& part = binding_.part;
    // Builds one validator per field, with `what` naming the quantity in the problem text. Blank
    // text always passes, so the field may be left empty; anything else goes to AmountProblem.
    auto atLeastZero = [&part](const char* what) {
        return [&part, what](const QString& text) -> std::optional<QString> {
            if (text.trimmed().isEmpty())
                return std::nullopt;
            if (const auto problem = part.AmountProblem(text.toStdString(), what))
                return QString::fromStdString(*problem);
            return std::nullopt;
        };
    };
    item_->setValidator("FUSCost", atLeastZero("A cost"));
    item_->setValidator("Price1", atLeastZero("A price"));
    item_->setValidator("Density", atLeastZero("A bulk density"));
    item_->setValidator("SPG", atLeastZero("A specific gravity"));
    reportInStatusBar(item_, binding_.window, binding_.dialogs);

    // Every box and check that the page registered by field name in myFertBoxes and myFertChecks
    // is bound to the MyFert data set under that key, so a box made with myFertBox needs no line
    // here.
    analysis_ = new FieldBinder(module.MyFertClientDataSet, this);
    for (auto box = c.myFertBoxes.cbegin(); box != c.myFertBoxes.cend(); ++box) {
        analysis_->bind(box.value(), box.key());
    }
    for (auto check = c.myFertChecks.cbegin(); check != c.myFertChecks.cend(); ++check) {
        analysis_->bind(check.value(), check.key());
    }
    reportInStatusBar(analysis_, binding_.window, binding_.dialogs);
}

void EditItemsBinder::bindPricing() {
    const EditItemsPage::Controls& c = binding_.window.editItems().controls();
    // Margin and places changes and the Margin button all work the price out again from the
    // current boxes.
    connect(c.MarginSpinBox, &QSpinBox::valueChanged, this, &EditItemsBinder::priceFromMargin);
    connect(c.PlacesSpinBox, &QSpinBox::valueChanged, this, &EditItemsBinder::priceFromMargin);
    connect(c.MarginButton, &QPushButton::clicked, this, &EditItemsBinder::priceFromMargin);
    connect(c.MarginAllButton, &QPushButton::clicked, this, [this] {
        binding_.part.MarginAllButtonClick();
        // The form is refreshed after Margin All so the bound controls show what it changed.
        binding_.refreshForm();
    });
    connect(c.EstimateCostsButton, &QPushButton::clicked, this,
            [this] { binding_.part.EstimateCostsButtonClick(); });
    // activated fires only on a user's choice, not on setCurrentIndex. showItemUnit then reads
    // FUSUOM again, so the box shows what was stored.
    connect(c.UOMComboBox, &QComboBox::activated, this, [this](int unit) {
        binding_.part.UOMComboBoxClosePopup(unit);
        showItemUnit();
    });
}

void EditItemsBinder::bindTypeChoice() {
    const EditItemsPage::Controls& c = binding_.window.editItems().controls();
    // Service cannot be chosen here; it is only ever shown unticked.
    c.ServiceTypeRadio->setEnabled(false);
    for (const TypeBox& type : kTypeBoxes) {
        QRadioButton* box = c.*type.box;
        const QString letter = QString::fromLatin1(type.letter);
        // Edits the row if browsing, writes the letter, and posts only if the row is in Edit, so a
        // row being inserted stays unposted. A failure shows the exception's message. Either way
        // showItemType reads TYPE again, so the boxes show what the table holds.
        connect(box, &QRadioButton::clicked, this, [this, letter] {
            data::Table& item = binding_.part.Items().module().ItemClientDataSet;
            try {
                if (item.State() == data::TableState::Browse)
                    item.Edit();
                item.FieldByName("TYPE").SetString(letter.toStdString());
                if (item.State() == data::TableState::Edit)
                    item.Post();
            } catch (const std::exception& error) {
                binding_.dialogs.ShowMessage(error.what());
            }
            showItemType();
        });
    }
    showItemType();
}

void EditItemsBinder::fillUnitList() {
    QComboBox* units = binding_.window.editItems().controls().UOMComboBox;
    // Signals are blocked while the list is cleared and refilled; showItemUnit then selects the
    // current row's unit.
    const QSignalBlocker blocker(units);
    units->clear();
    for (const std::string& name : binding_.part.UnitNames())
        units->addItem(QString::fromStdString(name));
    showItemUnit();
}

void EditItemsBinder::showItemUnit() {
    QComboBox* units = binding_.window.editItems().controls().UOMComboBox;
    data::Table& item = binding_.part.Items().module().ItemClientDataSet;
    const QSignalBlocker blocker(units);
    // A row exists when the table is active and either has rows or is inserting one.
    const bool hasRow =
        item.Active() && (!item.IsEmpty() || item.State() == data::TableState::Insert);
    const int unit = hasRow ? item.FieldByName("FUSUOM").AsInteger() : -1;
    // FUSUOM is used as an index into the list; outside it the list shows no choice. With three
    // unit names, 0 to 2 select a name, while 5 or -1 select none.
    units->setCurrentIndex(unit >= 0 && unit < units->count() ? unit : -1);
}

void EditItemsBinder::showItemType() {
    const EditItemsPage::Controls& c = binding_.window.editItems().controls();
    data::Table& item = binding_.part.Items().module().ItemClientDataSet;
    const bool hasRow =
        item.Active() && (!item.IsEmpty() || item.State() == data::TableState::Insert);
    const std::string type = hasRow ? item.FieldByName("TYPE").AsString() : std::string();
    // Unticked all round when the letter has no box: the boxes are exclusive only while one is on.
    for (QRadioButton* box :
         {c.FertilizerTypeRadio, c.ChemicalTypeRadio, c.ServiceTypeRadio, c.OtherTypeRadio}) {
        // Auto-exclusive buttons cannot all be unticked, so exclusivity is off while the boxes are
        // set. A letter with no box, or no row, leaves all four unticked. Exclusivity is turned
        // back on afterwards.
        box->setAutoExclusive(false);
    }
    for (const TypeBox& t : kTypeBoxes) {
        // Signals are blocked so setting a box from the table raises no toggled signal.
        const QSignalBlocker blocker(c.*t.box);
        (c.*t.box)->setChecked(type == t.letter);
    }
    c.ServiceTypeRadio->setChecked(false);
    for (QRadioButton* box :
         {c.FertilizerTypeRadio, c.ChemicalTypeRadio, c.ServiceTypeRadio, c.OtherTypeRadio}) {
        box->setAutoExclusive(true);
    }
}

void EditItemsBinder::priceFromMargin() {
    const EditItemsPage::Controls& c = binding_.window.editItems().controls();
    // The part works the price out from the blend cost and $/Ton texts, the margin and the places.
    // Price1 changes only when the part returns text.
    const auto text = binding_.part.MarginSpinBoxChange(
        c.BlendCost->text().toStdString(), c.TonEdit->text().toStdString(),
        c.MarginSpinBox->value(), c.PlacesSpinBox->value());
    if (text)
        c.Price1->setText(QString::fromStdString(*text));
}

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#include "ui/CommunityBinder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include "ui/BusyCursor.h"
#include "ui/CommunityPage.h"
#include "data/DataModule1.h"
#include "ui/FieldBinder.h"
#include "workspace/ItemsPart.h"
#include "ui/KeyRelay.h"
#include "ui/MainWindow.h"
#include "ui/TableModel.h"

namespace mixtal::ui {

namespace {

// The catalogue as a dealer names its columns: analyses in percent, the relative value in
// dollars per ton (the margin rule prices imported items from it).
const QList<TableColumn> kCatalogueColumns{
    {"REPORT", "Include"},
    {"REGULATED", "Favorite"},
    {"NAME", "Name"},
    {"N", "N %"},
    {"P", "P2O5 %"},
    {"K", "K2O %"},
    {"ITEM", "Code"},
    {"USRGRADE", "Grade"},
    {"COMPANY", "Company"},
    {"WATER", "Water %"},
    {"UFTRS", "UFTRS Code"},
    TableColumn("PH", "Relative Value $/ton").withDecimals(2).notBelowZero(),
};

}  // namespace

CommunityBinder::CommunityBinder(const ItemsBinding& binding, QObject* parent)
    : QObject(parent), binding_(binding) {
    const CommunityPage::Controls& c = binding_.window.community().controls();
    data::TDataModule1& module = binding_.part.Items().module();

    // The catalogue model reads the Fert table and moves that table's cursor as the grid's current
    // row changes.
    catalogue_ = new TableModel(module.FertClientDataSet, kCatalogueColumns, this);
    followTableCursor(*c.FertDataGrid, *catalogue_);
    // Both source grids start on the From table, each with its own model and header;
    // showIngredientsInSourceGrids later moves both to another table. Only wwAIDataGrid is tied to
    // the table cursor.
    fromGrid_ =
        new TableModel(module.FromClientDataSet, {{"AIName", "Fertilizer Derived From"}}, this);
    c.wwDataGridFrom->setModel(fromGrid_);
    derivedFromGrid_ = new TableModel(module.FromClientDataSet, {{"AIName", "Derived From"}}, this);
    followTableCursor(*c.wwAIDataGrid, *derivedFromGrid_);
    for (QTableView* grid : {c.FertDataGrid, c.wwDataGridFrom, c.wwAIDataGrid})
        fitColumnsToText(*grid);
    // The casts give the braced list a single element type, QObject*.
    for (QObject* model : {static_cast<QObject*>(catalogue_), static_cast<QObject*>(fromGrid_),
                           static_cast<QObject*>(derivedFromGrid_)}) {
        reportErrors(model, binding_.dialogs);
    }

    // The ingredient panel: a navigator and the fields of the Active table.
    auto* navigator = new NavigatorLink(*c.ActiveNavigator, module.ActiveClientDataSet, this);
    // Errors from navigating the Active table go to the same dialogs as the grids' errors.
    reportErrors(navigator, binding_.dialogs);
    // Each bound edit shows and edits one field of the Active table's current record.
    ingredient_ = new FieldBinder(module.ActiveClientDataSet, this);
    ingredient_->bind(c.ActiveITEM, "ITEM");
    ingredient_->bind(c.ActiveNAME, "NAME");
    ingredient_->bind(c.ActiveCAS, "CAS");
    ingredient_->bind(c.ActiveITEMTYPE, "ITEMTYPE");
    ingredient_->bind(c.ActiveMOLWT, "MOLWT");
    reportErrors(ingredient_, binding_.dialogs);

    // Every filter control applies the filter on its change.
    for (QCheckBox* check : {c.FilterCheckBox, c.FavoriteCheck, c.GenericCheckbox, c.PolyCheck,
                             c.SulfurCheck, c.ChelateCheck, c.HeatBox}) {
        // Check boxes apply the filter on both check and uncheck, because each state is a filter
        // setting. FilterCheckBox also shows and hides the panel through the page's own
        // connection.
        connect(check, &QCheckBox::toggled, this, &CommunityBinder::applyFilter);
    }
    for (QRadioButton* radio : {c.NFilter, c.PFilter, c.KFilter, c.ALLFilter, c.DryFilter,
                                c.LiquidFilter, c.AllFormFilter}) {
        // As on the Build Group page, only the button turned on applies the filter, so each change
        // filters once.
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                applyFilter();
        });
    }

    // Captures c by value: the lambda outlives the constructor, and a copy of the pointers stays
    // valid while the page lives. Each click flips all three widgets. From the start state, the
    // first click hides the From grid and shows the derived-from grid and the ingredient panel.
    connect(c.AddSourceBtn, &QPushButton::clicked, this, [c] {
        for (QWidget* editor :
             {static_cast<QWidget*>(c.wwDataGridFrom), static_cast<QWidget*>(c.wwAIDataGrid),
              static_cast<QWidget*>(c.ActiveIngreidentPanel)}) {
            editor->setVisible(editor->isHidden());
        }
    });
    connect(c.DoMyBtn, &QPushButton::clicked, this, [this] {
        // Importing runs on the window's thread, so the wait cursor shows until it returns.
        const BusyCursor busy;
        binding_.part.DoMyBtnClick();
        binding_.refreshForm();
    });
    connect(c.ClearBtn2, &QPushButton::clicked, this, [this] {
        binding_.part.ClearBtn2Click();
        binding_.refreshForm();
    });
    // Only Backspace is handled, and it acts on key release.
    connect(KeyRelay::of(c.wwAIDataGrid), &KeyRelay::keyUp, this, [this](int key) {
        if (key == Qt::Key_Backspace)
            binding_.part.wwAIDataGridBackspace();
    });

    // Entering the page refreshes the request grid and applies the filter again.
    QTabWidget* pages = binding_.window.pages();
    // tabBarClicked fires on every click on a tab, including the tab already shown, and passes -1
    // for a click beside the tabs. Changing the page by keyboard or from code does not run this.
    connect(pages->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index != static_cast<int>(MainWindow::Page::Community))
            return;
        binding_.part.TabItem5Click();
        binding_.refreshForm();
    });
}

workspace::CatalogueFilterState CommunityBinder::filterState() const {
    const CommunityPage::Controls& c = binding_.window.community().controls();
    workspace::CatalogueFilterState state;
    state.filter = c.FilterCheckBox->isChecked();
    state.favorite = c.FavoriteCheck->isChecked();
    state.generic = c.GenericCheckbox->isChecked();
    state.polyCoat = c.PolyCheck->isChecked();
    state.sulfurCoat = c.SulfurCheck->isChecked();
    state.chelate = c.ChelateCheck->isChecked();
    using workspace::FormChoice;
    using workspace::NutrientChoice;
    // When more than one nutrient button reports checked, N wins over P and P over K; All is the
    // fallback.
    state.nutrient = c.NFilter->isChecked()   ? NutrientChoice::N
                     : c.PFilter->isChecked() ? NutrientChoice::P
                     : c.KFilter->isChecked() ? NutrientChoice::K
                                              : NutrientChoice::All;
    // Likewise Dry wins over Liquid, and All is the fallback.
    state.form = c.DryFilter->isChecked()      ? FormChoice::Dry
                 : c.LiquidFilter->isChecked() ? FormChoice::Liquid
                                               : FormChoice::All;
    return state;
}

void CommunityBinder::applyFilter() {
    // The part filters first and the form is refreshed afterwards, so the grids show the new
    // filter.
    binding_.part.CatalogueFilterChange(filterState());
    binding_.refreshForm();
}

void CommunityBinder::showIngredientsInSourceGrids() {
    // Both grids move to the same table and differ only in their column header.
    data::Table& active = binding_.part.Items().community().SourceGridTable();
    fromGrid_->setTable(active, {{"NAME", "Fertilizer Derived From"}});
    derivedFromGrid_->setTable(active, {{"NAME", "Derived From"}});
}

}  // namespace mixtal::ui

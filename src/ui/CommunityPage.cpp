// SPDX-License-Identifier: Apache-2.0
#include "ui/CommunityPage.h"

#include "ui/RecordNavigator.h"
#include "ui/WidgetFactory.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace mixtal::ui {

// Puts the filter row above a horizontal splitter that holds the catalogue grid and the source
// column. The page takes every pointer in c_ from these builders, so the builders must all run
// before controls() is used.
CommunityPage::CommunityPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabItem5"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildFilterRow());

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("CommunitySplitter"));
    // Neither side can be dragged down to nothing, so the catalogue and the sources always stay
    // reachable.
    splitter->setChildrenCollapsible(false);
    c_.FertDataGrid = make::grid(splitter, "FertDataGrid");
    splitter->addWidget(c_.FertDataGrid);
    splitter->addWidget(buildSourceColumn());
    // Spare width is shared 3 to 1; for example, 400 extra pixels give about 300 to the catalogue
    // and 100 to the source column.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
}

// Returns a row parented to the page; adding it to the layout keeps that ownership.
QWidget* CommunityPage::buildFilterRow() {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("CommunityFilterRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    // The catalogue starts unfiltered, so the filter controls start out of sight.
    c_.FilterCheckBox = make::checkBox(row, "FilterCheckBox", QStringLiteral("Filter"));
    // Top alignment keeps the box level with the buttons when the open panel makes the row taller.
    layout->addWidget(c_.FilterCheckBox, 0, Qt::AlignTop);

    c_.FilterPanel = make::panel(row, "FilterPanel");
    auto* panel = new QHBoxLayout(c_.FilterPanel);
    // Two rows by three columns: Favorite over Generic, Poly Coat over Sulfur Coat, Chelate over
    // Heat.
    auto* checks = new QGridLayout;
    c_.FavoriteCheck = make::checkBox(c_.FilterPanel, "FavoriteCheck", QStringLiteral("Favorite"));
    c_.GenericCheckbox =
        make::checkBox(c_.FilterPanel, "GenericCheckbox", QStringLiteral("Generic"));
    c_.PolyCheck = make::checkBox(c_.FilterPanel, "PolyCheck", QStringLiteral("Poly Coat"));
    c_.SulfurCheck = make::checkBox(c_.FilterPanel, "SulfurCheck", QStringLiteral("Sulfur Coat"));
    c_.ChelateCheck = make::checkBox(c_.FilterPanel, "ChelateCheck", QStringLiteral("Chelate"));
    c_.HeatBox = make::checkBox(c_.FilterPanel, "HeatBox", QStringLiteral("Heat"));
    checks->addWidget(c_.FavoriteCheck, 0, 0);
    checks->addWidget(c_.GenericCheckbox, 1, 0);
    checks->addWidget(c_.PolyCheck, 0, 1);
    checks->addWidget(c_.SulfurCheck, 1, 1);
    checks->addWidget(c_.ChelateCheck, 0, 2);
    checks->addWidget(c_.HeatBox, 1, 2);
    panel->addLayout(checks);

    c_.ShowNPKGroup = new QGroupBox(QStringLiteral("Show NPK"), c_.FilterPanel);
    c_.ShowNPKGroup->setObjectName(QStringLiteral("ShowNPKGroup"));
    auto* npk = new QHBoxLayout(c_.ShowNPKGroup);
    c_.NFilter = make::radio(c_.ShowNPKGroup, "NFilter", QStringLiteral("N"));
    c_.PFilter = make::radio(c_.ShowNPKGroup, "PFilter", QStringLiteral("P"));
    c_.KFilter = make::radio(c_.ShowNPKGroup, "KFilter", QStringLiteral("K"));
    // All is the starting nutrient choice, so the first filter shows every nutrient.
    c_.ALLFilter = make::radio(c_.ShowNPKGroup, "ALLFilter", QStringLiteral("All"), true);
    for (QRadioButton* choice : {c_.NFilter, c_.PFilter, c_.KFilter, c_.ALLFilter}) {
        npk->addWidget(choice);
    }
    panel->addWidget(c_.ShowNPKGroup);

    c_.ShowFormGroup = new QGroupBox(QStringLiteral("Show Form"), c_.FilterPanel);
    c_.ShowFormGroup->setObjectName(QStringLiteral("ShowFormGroup"));
    auto* form = new QHBoxLayout(c_.ShowFormGroup);
    c_.DryFilter = make::radio(c_.ShowFormGroup, "DryFilter", QStringLiteral("Dry"));
    c_.LiquidFilter = make::radio(c_.ShowFormGroup, "LiquidFilter", QStringLiteral("Liquid"));
    // All is likewise the starting form choice.
    c_.AllFormFilter = make::radio(c_.ShowFormGroup, "AllFormFilter", QStringLiteral("All"), true);
    for (QRadioButton* choice : {c_.DryFilter, c_.LiquidFilter, c_.AllFormFilter}) {
        form->addWidget(choice);
    }
    panel->addWidget(c_.ShowFormGroup);
    // Sets the panel's visibility once from the box's current state, since the connection below
    // only reacts to later toggles.
    c_.FilterPanel->setVisible(c_.FilterCheckBox->isChecked());
    // The box drives the panel directly, so it shows and hides even if no binder is attached.
    connect(c_.FilterCheckBox, &QCheckBox::toggled, c_.FilterPanel, &QWidget::setVisible);
    layout->addWidget(c_.FilterPanel);
    // The stretch pushes the three buttons to the right end of the row.
    layout->addStretch();

    c_.AddSourceBtn = make::button(row, "AddSourceBtn", QStringLiteral("Add Source"));
    c_.DoMyBtn = make::button(row, "DoMyBtn", QStringLiteral("Import"));
    c_.DoMyBtn->setToolTip(QStringLiteral(
        "Import the materials ticked \"Include\" into your items, priced by the margin rule"));
    c_.ClearBtn2 = make::button(row, "ClearBtn2", QStringLiteral("Clear"));
    c_.ClearBtn2->setToolTip(QStringLiteral("Clear Include and Favorite on every material shown"));
    // Top alignment lines the buttons up with the Filter box.
    for (QPushButton* button : {c_.AddSourceBtn, c_.DoMyBtn, c_.ClearBtn2}) {
        layout->addWidget(button, 0, Qt::AlignTop);
    }
    return row;
}

// Stacks the From grid over the derived-from grid, with the ingredient panel below them.
QWidget* CommunityPage::buildSourceColumn() {
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("CommunitySources"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    c_.wwDataGridFrom = make::grid(column, "wwDataGridFrom");
    c_.wwAIDataGrid = make::grid(column, "wwAIDataGrid");
    // Equal stretch splits the height between the two grids while both are shown; a grid left
    // alone takes all of it.
    layout->addWidget(c_.wwDataGridFrom, 1);
    layout->addWidget(c_.wwAIDataGrid, 1);

    c_.ActiveIngreidentPanel = make::panel(column, "ActiveIngreidentPanel");
    auto* panel = new QGridLayout(c_.ActiveIngreidentPanel);
    c_.ActiveNavigator = new RecordNavigator(c_.ActiveIngreidentPanel);
    c_.ActiveNavigator->setObjectName(QStringLiteral("ActiveNavigator"));
    // The navigator spans both columns of row 0, and the five labelled fields fill rows 1 to 5
    // under it.
    panel->addWidget(c_.ActiveNavigator, 0, 0, 1, 2);
    c_.ActiveITEM = make::edit(c_.ActiveIngreidentPanel, "ActiveITEM");
    c_.ActiveNAME = make::edit(c_.ActiveIngreidentPanel, "ActiveNAME");
    c_.ActiveCAS = make::edit(c_.ActiveIngreidentPanel, "ActiveCAS");
    c_.ActiveITEMTYPE = make::edit(c_.ActiveIngreidentPanel, "ActiveITEMTYPE");
    c_.ActiveMOLWT = make::edit(c_.ActiveIngreidentPanel, "ActiveMOLWT");
    make::formRow(panel, 1, 0, "ActiveITEMLabel", QStringLiteral("ID"), c_.ActiveITEM);
    make::formRow(panel, 2, 0, "ActiveNAMELabel", QStringLiteral("Name"), c_.ActiveNAME);
    make::formRow(panel, 3, 0, "ActiveCASLabel", QStringLiteral("CAS"), c_.ActiveCAS);
    make::formRow(panel, 4, 0, "ActiveITEMTYPELabel", QStringLiteral("Type"), c_.ActiveITEMTYPE);
    make::formRow(panel, 5, 0, "ActiveMOLWTLabel", QStringLiteral("Molecular Weight"),
                  c_.ActiveMOLWT);
    layout->addWidget(c_.ActiveIngreidentPanel);

    // "Add Source" flips these: the derived-from list is shown, its editors are not.
    c_.wwAIDataGrid->hide();
    // The binder's "Add Source" handler flips the visibility of these two and the From grid, so
    // this start state fixes which widgets each click shows.
    c_.ActiveIngreidentPanel->hide();
    return column;
}

}  // namespace mixtal::ui

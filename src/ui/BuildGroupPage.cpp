// SPDX-License-Identifier: Apache-2.0
#include "ui/BuildGroupPage.h"

#include "ui/WidgetFactory.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace mixtal::ui {

// Puts the item grid, with its hint above, on the left and gives it all spare width. The right
// column stacks Build, the Form and Type groups, Clear and a closing stretch.
BuildGroupPage::BuildGroupPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BuildGroupTabItem"));
    auto* layout = new QHBoxLayout(this);
    auto* items = new QVBoxLayout;
    c_.ItemsHint = make::hint(this, "BuildGroupItemsHint");
    items->addWidget(c_.ItemsHint);
    c_.wwDataGridItem = make::grid(this, "wwDataGridItem");
    // Stretch 1 gives the grid all spare height; the hint keeps its natural height.
    items->addWidget(c_.wwDataGridItem, 1);
    layout->addLayout(items, 1);

    auto* side = new QVBoxLayout;
    c_.BuildBtn = make::button(this, "BuildBtn", QStringLiteral("Build"));
    c_.BuildBtn->setToolTip(QStringLiteral("Build the group model from the included items"));
    side->addWidget(c_.BuildBtn);

    // At start the items are filtered by location only: every form, every type.
    c_.FormGroup = new QGroupBox(QStringLiteral("Form"), this);
    c_.FormGroup->setObjectName(QStringLiteral("FormGroup"));
    auto* form = new QVBoxLayout(c_.FormGroup);
    // Each set of buttons shares one group box as parent, so Qt's auto-exclusive radios allow one
    // choice per box. Form and Type stay independent of each other.
    c_.EveryRadioButton =
        make::radio(c_.FormGroup, "EveryRadioButton", QStringLiteral("Every"), true);
    c_.DryRadioButton = make::radio(c_.FormGroup, "DryRadioButton", QStringLiteral("Dry"));
    c_.FluidRadioButton = make::radio(c_.FormGroup, "FluidRadioButton", QStringLiteral("Fluid"));
    for (QRadioButton* choice : {c_.EveryRadioButton, c_.DryRadioButton, c_.FluidRadioButton}) {
        form->addWidget(choice);
    }
    side->addWidget(c_.FormGroup);

    c_.TypeGroup = new QGroupBox(QStringLiteral("Type"), this);
    c_.TypeGroup->setObjectName(QStringLiteral("TypeGroup"));
    auto* type = new QVBoxLayout(c_.TypeGroup);
    // All is the starting type choice, to match Every for the form.
    c_.AllRadioButton = make::radio(c_.TypeGroup, "AllRadioButton", QStringLiteral("All"), true);
    c_.FertRadioButton = make::radio(c_.TypeGroup, "FertRadioButton", QStringLiteral("Fert"));
    c_.ChemRadioButton = make::radio(c_.TypeGroup, "ChemRadioButton", QStringLiteral("Chem"));
    c_.OtherRadioButton = make::radio(c_.TypeGroup, "OtherRadioButton", QStringLiteral("Other"));
    for (QRadioButton* choice :
         {c_.AllRadioButton, c_.FertRadioButton, c_.ChemRadioButton, c_.OtherRadioButton}) {
        type->addWidget(choice);
    }
    side->addWidget(c_.TypeGroup);

    c_.ClearBtn = make::button(this, "ClearBtn", QStringLiteral("Clear"));
    c_.ClearBtn->setToolTip(QStringLiteral("Untick \"Include\" on every item shown"));
    side->addWidget(c_.ClearBtn);
    // The stretch keeps the buttons and groups packed at the top of the column.
    side->addStretch();
    layout->addLayout(side);
}

}  // namespace mixtal::ui

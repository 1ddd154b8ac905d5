// SPDX-License-Identifier: Apache-2.0
#include "ui/CustomerPage.h"

#include "ui/RecordNavigator.h"
#include "ui/SwitchBox.h"
#include "ui/WidgetFactory.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace mixtal::ui {

namespace {
// Choices for cbFirmUse, in display order; the last entry is blank, and buildFields selects it by
// index so a firm shows no use until one is picked.
const QStringList kFirmUses{
    QStringLiteral("Farm"),
    QStringLiteral("N-Farm Residential Lawn/Turf"),
    QStringLiteral("N-Farm Golf, Athletic Field"),
    QStringLiteral("N-Farm Garden/Landscape"),
    QStringLiteral("N-Farm Potting/Planting Soil"),
    QStringLiteral("N-Farm Nursery/GreenHouse"),
    QString(),
};
}  // namespace

// Stacks the licence panel, the view row, the fields, the buttons and the grid top to bottom
// inside a scroll area; each builder fills its share of c_ before the next runs.
CustomerPage::CustomerPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FirmLayout"));
    // The firm form is wider than the output area on a small screen; it scrolls there instead
    // of pushing the request side off the window.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("FirmScrollArea"));
    // The content widget follows the viewport's size, so scroll bars appear only when the window
    // is smaller than the form's minimum size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Created under the scroll area; setWidget below moves it into the viewport and makes the
    // scroll area its owner.
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("FirmContent"));
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(buildLicensePanel());
    layout->addWidget(buildViewRow());
    layout->addWidget(buildFields());
    layout->addWidget(buildButtons());
    c_.FirmGrid = make::grid(content, "FirmGrid");
    // Stretch 1 against the default 0 of the rows above gives the grid all spare height; the form
    // rows keep their natural size.
    layout->addWidget(c_.FirmGrid, 1);
    scroll->setWidget(content);

    auto* outer = new QVBoxLayout(this);
    // Zero margins let the scroll area fill the page to its edges.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

// Returns a wrapper rather than the radio row itself: the view radios and the search box sit on
// top, and the navigator with the filter label sits on a second row beneath them.
QWidget* CustomerPage::buildViewRow() {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("FirmViewRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    c_.C1 = make::radio(row, "C1", QStringLiteral("State"));
    c_.C2 = make::radio(row, "C2", QStringLiteral("Retail"), true);
    c_.C3 = make::radio(row, "C3", QStringLiteral("Wholesale"));
    c_.C4 = make::radio(row, "C4", QStringLiteral("Stores"));
    c_.C5 = make::radio(row, "C5", QStringLiteral("All"));
    // The five radios share one parent, and Qt radio buttons are auto-exclusive by default, so
    // checking one view unchecks the others.
    for (QRadioButton* view : {c_.C1, c_.C2, c_.C3, c_.C4, c_.C5}) {
        layout->addWidget(view);
    }
    layout->addSpacing(12);
    c_.edSearch = make::edit(row, "edSearch");
    c_.edSearch->setPlaceholderText(QStringLiteral("Search name"));
    c_.edSearch->setClearButtonEnabled(true);
    // Stretch 1 lets the search box take the row's spare width after the 12-pixel gap.
    layout->addWidget(c_.edSearch, 1);

    auto* wrapper = new QWidget(this);
    auto* column = new QVBoxLayout(wrapper);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(row);
    // Made without a parent; addLayout below gives it to the column layout.
    auto* navigatorRow = new QHBoxLayout;
    c_.CustomerBindNavigator = new RecordNavigator(wrapper);
    c_.CustomerBindNavigator->setObjectName(QStringLiteral("CustomerBindNavigator"));
    navigatorRow->addWidget(c_.CustomerBindNavigator);
    // Starts with no text; stretch 1 lets it take the width left of the navigator.
    c_.FirmFilter = make::label(wrapper, "FirmFilter", QString());
    navigatorRow->addWidget(c_.FirmFilter, 1);
    column->addLayout(navigatorRow);
    return wrapper;
}

QWidget* CustomerPage::buildLicensePanel() {
    auto* panel = make::panel(this, "LicenseLayout");
    auto* layout = new QHBoxLayout(panel);
    c_.LicenseLayout = panel;
    c_.AllStatesLicense = make::comboBox(panel, "AllStatesLicense", {});
    // With its item list empty, this still keeps the combo box wide enough for 12 characters.
    c_.AllStatesLicense->setMinimumContentsLength(12);
    c_.EditLicense = make::edit(panel, "EditLicense");
    c_.LicenseLabel = make::label(panel, "LicenseLabel", QStringLiteral("License"));
    // Pairs the label with the edit, so focusing through the label lands in the licence field.
    c_.LicenseLabel->setBuddy(c_.EditLicense);
    layout->addWidget(c_.AllStatesLicense);
    layout->addWidget(c_.LicenseLabel);
    layout->addWidget(c_.EditLicense, 1);
    // Shown only while a new State firm is being entered.
    panel->hide();
    return panel;
}

// Lays the firm's fields out in a two-sided grid. Composite rows, zip code plus search and county
// code plus name, are first wrapped in their own margin-less boxes.
QWidget* CustomerPage::buildFields() {
    auto* fields = new QWidget(this);
    fields->setObjectName(QStringLiteral("FirmFields"));
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);

    c_.FirmName = make::edit(fields, "FirmName");
    c_.FirmAddress = make::edit(fields, "FirmAddress");
    c_.FirmCity = make::edit(fields, "FirmCity");
    c_.FirmState = make::edit(fields, "FirmState");
    c_.FirmZipCode = make::edit(fields, "FirmZipCode");
    c_.FirmID = make::edit(fields, "FirmID");
    c_.FirmPhone = make::edit(fields, "FirmPhone");
    c_.FirmeMail = make::edit(fields, "FirmeMail");
    c_.FirmShipperID = make::edit(fields, "FirmShipperID");
    c_.FirmCounty = make::edit(fields, "FirmCounty");
    c_.FirmCountyName = make::edit(fields, "FirmCountyName");
    c_.StoreID = make::edit(fields, "StoreID");
    c_.EditFirmType = make::edit(fields, "EditFirmType");
    c_.cbFirmUse = make::comboBox(fields, "cbFirmUse", kFirmUses);
    // With seven entries, size() - 1 is index 6, the blank entry.
    c_.cbFirmUse->setCurrentIndex(static_cast<int>(kFirmUses.size()) - 1);
    c_.SetupStateSwitch = make::switchBox(fields, "SetupStateSwitch",
                                          QStringLiteral("Setup State Information"), false);
    // No operation reads the switch; it is not shown.
    c_.SetupStateSwitch->hide();

    // Sits to the right of the zip field; its tooltip describes it as a lookup of city, state and
    // county.
    c_.SearchEditButton2 = new QToolButton(fields);
    c_.SearchEditButton2->setObjectName(QStringLiteral("SearchEditButton2"));
    c_.SearchEditButton2->setText(QStringLiteral("Search"));
    c_.SearchEditButton2->setToolTip(QStringLiteral("Look up city, state and county"));
    auto* zipBox = new QWidget(fields);
    auto* zipLayout = new QHBoxLayout(zipBox);
    zipLayout->setContentsMargins(0, 0, 0, 0);
    // The zip edit stretches; the tool button keeps its own width.
    zipLayout->addWidget(c_.FirmZipCode, 1);
    zipLayout->addWidget(c_.SearchEditButton2);

    auto* countyBox = new QWidget(fields);
    auto* countyLayout = new QHBoxLayout(countyBox);
    countyLayout->setContentsMargins(0, 0, 0, 0);
    // The county code is limited to 60 pixels, so the county name takes the rest of the row.
    c_.FirmCounty->setMaximumWidth(60);
    countyLayout->addWidget(c_.FirmCounty);
    countyLayout->addWidget(c_.FirmCountyName, 1);

    make::formRow(grid, 0, 0, "FirmNameLabel", QStringLiteral("Name"), c_.FirmName);
    make::formRow(grid, 1, 0, "FirmAddressLabel", QStringLiteral("Address"), c_.FirmAddress);
    make::formRow(grid, 2, 0, "FirmCityLabel", QStringLiteral("City"), c_.FirmCity);
    make::formRow(grid, 3, 0, "FirmStateLabel", QStringLiteral("State"), c_.FirmState);
    // The buddy is set to the edit and not to zipBox, because a plain container widget does not
    // take focus itself.
    make::formRow(grid, 4, 0, "FirmZipCodeLabel", QStringLiteral("Zip Code"), zipBox)
        ->setBuddy(c_.FirmZipCode);
    make::formRow(grid, 5, 0, "FirmCountyLabel", QStringLiteral("County"), countyBox)
        ->setBuddy(c_.FirmCounty);
    make::formRow(grid, 6, 0, "FirmUseLabel", QStringLiteral("Use"), c_.cbFirmUse);

    make::formRow(grid, 0, 1, "FirmIDLabel", QStringLiteral("ID"), c_.FirmID);
    make::formRow(grid, 1, 1, "StoreIDLabel", QStringLiteral("Store ID"), c_.StoreID);
    make::formRow(grid, 2, 1, "FirmPhoneLabel", QStringLiteral("Phone"), c_.FirmPhone);
    make::formRow(grid, 3, 1, "FirmeMailLabel", QStringLiteral("eMail"), c_.FirmeMail);
    make::formRow(grid, 4, 1, "FirmShipperIDLabel", QStringLiteral("Shipper ID"), c_.FirmShipperID);
    make::formRow(grid, 5, 1, "FirmTypeLabel", QStringLiteral("Type"), c_.EditFirmType);
    // Placed in the right-hand side's last row even though it stays hidden.
    grid->addWidget(c_.SetupStateSwitch, 6, 3);
    // Spare width goes to grid columns 1 and 3 in a 3:2 ratio, so the left-hand fields grow faster
    // than the right-hand ones.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    return fields;
}

// A row of four buttons, all added and then hidden; the stretch keeps them on the left if they are
// shown.
QWidget* CustomerPage::buildButtons() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    c_.SetStoreIDBtn = make::button(row, "SetStoreIDBtn", QStringLiteral("Set Store ID"));
    c_.DoneBtn = make::button(row, "DoneBtn", QStringLiteral("Done"));
    c_.CreateExampleBtn = make::button(row, "CreateExampleBtn",
                                       QStringLiteral("Create Example - This Resets All Data"));
    c_.RestoreExampleBtn =
        make::button(row, "RestoreExampleBtn", QStringLiteral("Restore from Example Data"));
    // None of these has an operation behind it yet; a button that does nothing is not shown.
    for (QPushButton* button :
         {c_.SetStoreIDBtn, c_.DoneBtn, c_.CreateExampleBtn, c_.RestoreExampleBtn}) {
        layout->addWidget(button);
        button->hide();
    }
    layout->addStretch();
    return row;
}

}  // namespace mixtal::ui

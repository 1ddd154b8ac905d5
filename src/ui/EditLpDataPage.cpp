// SPDX-License-Identifier: Apache-2.0
#include "ui/EditLpDataPage.h"

#include "ui/WidgetFactory.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace mixtal::ui {

namespace {
// Row of materialSystems() selected when the page opens: row 3 of that list is "55% Poly UAN".
// Because the row is the system number, inserting or reordering entries above row 3 changes which
// system this picks.
constexpr int kDefaultMaterialSystem = 3;  // "55% Poly UAN"
constexpr make::SpinRange kRatioRange{0, 100, 1, 1};
// Both ranges go to make::spinBox. They differ only in the third member, 1 for the ratio boxes and
// 32 for the salt-out temperature.
constexpr make::SpinRange kDesignTemperatureRange{0, 100, 32, 1};
}  // namespace

// Tabs are added in the order of the Page enum, from Activities to Edit Info, so each Page value's
// position equals its tab index. Adding or moving a tab must keep the two in step.
EditLpDataPage::EditLpDataPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("EditLPDataTabItem"));
    auto* layout = new QVBoxLayout(this);
    c_.Tabs = new QTabWidget(this);
    c_.Tabs->setObjectName(QStringLiteral("EditLPDataTabControl"));
    // buildGridPage writes the new grid through its last argument. By the time the constructor
    // returns, c_.AGrid, c_.RGrid and c_.BGrid all point at live grids.
    c_.Tabs->addTab(buildGridPage("TabItem13", "AGrid", &c_.AGrid), QStringLiteral("Activities"));
    c_.Tabs->addTab(buildGridPage("TabItem14", "RGrid", &c_.RGrid), QStringLiteral("Restrictions"));
    c_.Tabs->addTab(buildGridPage("TabItem15", "BGrid", &c_.BGrid), QStringLiteral("Data"));
    c_.Tabs->addTab(buildEditMpsPage(), QStringLiteral("Edit MPS"));
    c_.Tabs->addTab(buildEditInfoPage(), QStringLiteral("Edit Info"));
    layout->addWidget(c_.Tabs);
}

// Builds a fresh list on every call and needs no page. The list order is the system numbering, so
// new systems belong at the end.
QStringList EditLpDataPage::materialSystems() {
    return {QStringLiteral("Dry"),           QStringLiteral("Suspension"),
            QStringLiteral("No Poly UAN"),   QStringLiteral("55% Poly UAN"),
            QStringLiteral("70% Poly UAN"),  QStringLiteral("No Poly Urea"),
            QStringLiteral("55% Poly Urea"), QStringLiteral("Fluid"),
            QStringLiteral("Ranco II"),      QStringLiteral("Other")};
}

// Wraps one grid alone on its own page. grid must point at a member of c_ because the created
// table view is stored through it, and both objects are named from the given strings.
QWidget* EditLpDataPage::buildGridPage(const char* pageName, const char* gridName,
                                       QTableView** grid) {
    auto* page = new QWidget(this);
    page->setObjectName(QString::fromLatin1(pageName));
    auto* layout = new QVBoxLayout(page);
    *grid = make::grid(page, gridName);
    layout->addWidget(*grid);
    return page;
}

// Three columns side by side: the command buttons, the memo, and a column of two lists.
QWidget* EditLpDataPage::buildEditMpsPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("EditMPSTabItem"));
    auto* layout = new QHBoxLayout(page);

    auto* commands = new QVBoxLayout;
    c_.LoadMPSBtn = make::button(page, "LoadMPSBtn", QStringLiteral("Load MPS"));
    c_.BuildMPSBtn = make::button(page, "BuildMPSBtn", QStringLiteral("Build MPS"));
    c_.SaveMPSBtn = make::button(page, "SaveMPSBtn", QStringLiteral("Save MPS"));
    c_.DeleteMPSBtn = make::button(page, "DeleteMPSBtn", QStringLiteral("Delete MPS"));
    c_.FixScaleBtn = make::button(page, "FixScaleBtn", QStringLiteral("Fix Scale"));
    c_.Button1 = make::button(page, "Button1", QStringLiteral("Paths"));
    c_.UpdateItemsBtn = make::button(page, "UpdateItemsBtn", QStringLiteral("Update Items"));
    c_.LoadXMLBtn = make::button(page, "LoadXMLBtn", QStringLiteral("Load XML"));
    c_.RelativeValueButton =
        make::button(page, "RelativeValueButton", QStringLiteral("Relative Value"));
    // The five MPS-file commands come first. Fixed 12-pixel gaps set "Paths" apart, and the
    // remaining three commands follow below it.
    for (QPushButton* button :
         {c_.LoadMPSBtn, c_.BuildMPSBtn, c_.SaveMPSBtn, c_.DeleteMPSBtn, c_.FixScaleBtn}) {
        commands->addWidget(button);
    }
    commands->addSpacing(12);
    commands->addWidget(c_.Button1);
    commands->addSpacing(12);
    for (QPushButton* button : {c_.UpdateItemsBtn, c_.LoadXMLBtn, c_.RelativeValueButton}) {
        commands->addWidget(button);
    }
    // The stretch holds the buttons against the top instead of spreading them down the column.
    commands->addStretch();
    layout->addLayout(commands);

    c_.Memo1 = make::memo(page, "Memo1");
    // The stretch factor of 1 gives the memo all the width the button column and the lists leave
    // over.
    layout->addWidget(c_.Memo1, 1);

    auto* lists = new QVBoxLayout;
    c_.GroupListBox = make::listBox(page, "GroupListBox");
    c_.GroupListBox->setToolTip(QStringLiteral("Pick the group to delete"));
    c_.XMLListBox = make::listBox(page, "XMLListBox");
    // Both lists start hidden and are capped at 180 pixels, so they take no room until something
    // shows them.
    for (QListWidget* list : {c_.GroupListBox, c_.XMLListBox}) {
        list->setMaximumWidth(180);
        list->hide();
        lists->addWidget(list);
    }
    layout->addLayout(lists);
    return page;
}

// One top-aligned panel with a two-column grid. Column 0 holds the material system list, and
// column 1 stacks the ratio, the maximum grade, the temperature and the note.
QWidget* EditLpDataPage::buildEditInfoPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("EditInfoTabItem"));
    auto* outer = new QHBoxLayout(page);
    QFrame* panel = make::panel(page, "EditInfoPanel");
    auto* grid = new QGridLayout(panel);

    c_.MatSysLabel = make::label(panel, "MatSysLabel", QStringLiteral("Material System"));
    c_.MatSys = make::listBox(panel, "MatSys", materialSystems());
    c_.MatSys->setCurrentRow(kDefaultMaterialSystem);
    c_.MatSys->setMaximumWidth(200);
    // Tall enough for every system without scrolling.
    c_.MatSys->setFixedHeight(c_.MatSys->sizeHintForRow(0) * c_.MatSys->count() +
                              2 * c_.MatSys->frameWidth() + 4);
    c_.MatSysLabel->setBuddy(c_.MatSys);
    grid->addWidget(c_.MatSysLabel, 0, 0);
    // The list spans rows 1 to 6 of column 0, so it sits beside every row the right column uses.
    grid->addWidget(c_.MatSys, 1, 0, 6, 1);

    c_.DefaultRatioLabel = make::label(panel, "DefaultRatioLabel", QStringLiteral("Default Ratio"));
    c_.rN = make::spinBox(panel, "rN", kRatioRange);
    c_.rP = make::spinBox(panel, "rP", kRatioRange);
    c_.rK = make::spinBox(panel, "rK", kRatioRange);
    auto* ratio = new QHBoxLayout;
    ratio->addWidget(c_.rN);
    ratio->addWidget(make::label(panel, "RatioColon1", QStringLiteral(":")));
    ratio->addWidget(c_.rP);
    ratio->addWidget(make::label(panel, "RatioColon2", QStringLiteral(":")));
    ratio->addWidget(c_.rK);
    ratio->addStretch();
    grid->addWidget(c_.DefaultRatioLabel, 0, 1);
    grid->addLayout(ratio, 1, 1);

    c_.MaxGradeLabel = make::label(panel, "MaxGradeLabel", QStringLiteral("Maximum Grade"));
    // All three boxes start with the text "7.60" and are made read-only below, so only code
    // replaces it.
    c_.gN = make::edit(panel, "gN", QStringLiteral("7.60"));
    c_.gP = make::edit(panel, "gP", QStringLiteral("7.60"));
    c_.gK = make::edit(panel, "gK", QStringLiteral("7.60"));
    auto* maxGrade = new QHBoxLayout;
    for (QLineEdit* box : {c_.gN, c_.gP, c_.gK}) {
        // Written by the salt-out model, not typed.
        box->setReadOnly(true);
        box->setMaximumWidth(70);
    }
    maxGrade->addWidget(c_.gN);
    maxGrade->addWidget(make::label(panel, "GradeDash1", QStringLiteral("-")));
    maxGrade->addWidget(c_.gP);
    maxGrade->addWidget(make::label(panel, "GradeDash2", QStringLiteral("-")));
    maxGrade->addWidget(c_.gK);
    maxGrade->addStretch();
    grid->addWidget(c_.MaxGradeLabel, 2, 1);
    grid->addLayout(maxGrade, 3, 1);

    c_.SaltOutLabel = make::label(panel, "SaltOutLabel", QStringLiteral("Salt Out Temperature"));
    c_.SaltOutTemperature = make::spinBox(panel, "SaltOutTemperature", kDesignTemperatureRange);
    // The suffix only changes what is shown: value() still returns the bare integer.
    c_.SaltOutTemperature->setSuffix(QStringLiteral(" \u00B0F"));
    c_.SaltOutLabel->setBuddy(c_.SaltOutTemperature);
    auto* design = new QHBoxLayout;
    design->addWidget(c_.SaltOutLabel);
    design->addWidget(c_.SaltOutTemperature);
    design->addStretch();
    grid->addLayout(design, 4, 1);
    // Starts empty. Word wrap and the 320-pixel cap let a long note wrap under the temperature
    // instead of widening the panel.
    c_.SaltOutNote = make::label(panel, "SaltOutNote", QString());
    c_.SaltOutNote->setWordWrap(true);
    c_.SaltOutNote->setMaximumWidth(320);
    grid->addWidget(c_.SaltOutNote, 5, 1, Qt::AlignTop);
    grid->setColumnStretch(1, 1);

    // AlignTop plus the trailing stretch keep the panel at its natural size in the top-left
    // corner.
    outer->addWidget(panel, 0, Qt::AlignTop);
    outer->addStretch(1);
    return page;
}

}  // namespace mixtal::ui

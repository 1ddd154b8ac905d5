// SPDX-License-Identifier: Apache-2.0
#include "ui/ShowItemDataPage.h"

#include "ui/WidgetFactory.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace mixtal::ui {

// Places a column of radio buttons on the left and the grid on the right. The grid takes all extra
// width through stretch 1.
ShowItemDataPage::ShowItemDataPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ShowItemDataTabItem"));
    auto* layout = new QHBoxLayout(this);
    auto* choices = new QWidget(this);
    choices->setObjectName(QStringLiteral("TableChoices"));
    auto* column = new QVBoxLayout(choices);
    column->setContentsMargins(0, 0, 0, 0);
    // Each entry holds the address of the Controls field to fill, so one loop both creates a
    // button and records it in c_.
    struct Choice {
        QRadioButton** radio;
        const char* name;
        const char* caption;
    };
    // This order is the on-screen order. The numbers in the names are out of sequence:
    // RadioButton3, "Tag", comes sixth.
    const Choice list[] = {
        {&c_.RadioButton1, "RadioButton1", "Units"},
        {&c_.RadioButton2, "RadioButton2", "Fert"},
        {&c_.RadioButton4, "RadioButton4", "Firm"},
        {&c_.RadioButton5, "RadioButton5", "MyFert"},
        {&c_.RadioButton6, "RadioButton6", "MySource"},
        {&c_.RadioButton3, "RadioButton3", "Tag"},
        {&c_.RadioButton7, "RadioButton7", "Item"},
        {&c_.RadioButton8, "RadioButton8", "From"},
        {&c_.RadioButton9, "RadioButton9", "Active"},
    };
    for (const Choice& choice : list) {
        *choice.radio = make::radio(choices, choice.name, QString::fromLatin1(choice.caption));
        column->addWidget(*choice.radio);
    }
    // The stretch keeps the buttons at the top. The check on Tag happens before any binder
    // connects, so no handler sees that toggle.
    column->addStretch();
    // The viewer shows the Tag table until another is chosen.
    c_.RadioButton3->setChecked(true);
    layout->addWidget(choices);

    c_.StringGrid1 = make::grid(this, "StringGrid1");
    layout->addWidget(c_.StringGrid1, 1);
}

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#include "ui/ShowItemDataBinder.h"

#include <QRadioButton>
#include <QTableView>

#include "data/DataModule1.h"
#include "workspace/ItemsPart.h"
#include "ui/MainWindow.h"
#include "ui/ShowItemDataPage.h"
#include "ui/TableModel.h"

namespace mixtal::ui {

// The model starts on the Tag table with no column list, so it builds one text column per field.
// This matches the Tag button, which the page checks when it is built.
ShowItemDataBinder::ShowItemDataBinder(const ItemsBinding& binding, QObject* parent)
    : QObject(parent), binding_(binding) {
    const ShowItemDataPage::Controls& c = binding_.window.showItemData().controls();
    model_ = new TableModel(binding_.part.Items().module().TagClientDataSet, {}, this);
    c.StringGrid1->setModel(model_);
    fitColumnsToText(*c.StringGrid1);
    reportErrors(model_, binding_.dialogs);

    using workspace::ItemDataTable;
    // Pairs each radio button with the table it shows. The order follows the page's button list,
    // not the numbers in the names.
    const std::pair<QRadioButton*, ItemDataTable> choices[] = {
        {c.RadioButton1, ItemDataTable::Units},    {c.RadioButton2, ItemDataTable::Fert},
        {c.RadioButton4, ItemDataTable::Firm},     {c.RadioButton5, ItemDataTable::MyFert},
        {c.RadioButton6, ItemDataTable::MySource}, {c.RadioButton3, ItemDataTable::Tag},
        {c.RadioButton7, ItemDataTable::Item},     {c.RadioButton8, ItemDataTable::From},
        {c.RadioButton9, ItemDataTable::Active},
    };
    for (const auto& [radio, table] : choices) {
        connect(radio, &QRadioButton::toggled, this, [this, choice = table](bool checked) {
            // toggled fires both for the button turned off and for the one turned on; only the
            // checked one acts. A null table from ShowItemData leaves the grid on the previous
            // table.
            if (!checked)
                return;
            if (data::Table* shown = binding_.part.ShowItemData(choice))
                model_->setTable(*shown);
        });
    }
}

}  // namespace mixtal::ui

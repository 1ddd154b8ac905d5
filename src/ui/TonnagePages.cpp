// SPDX-License-Identifier: Apache-2.0
#include "ui/TonnagePages.h"

#include "ui/WidgetFactory.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace mixtal::ui {

StateTonnagePage::StateTonnagePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StateTonnageTabItem"));
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(2);
    for (int i = 1; i <= kBoxCount; ++i) {
        const QByteArray name = "TonnageEdit" + QByteArray::number(i);
        QLineEdit* box = make::edit(this, name.constData());
        box->setMinimumWidth(40);
        boxes->addWidget(box, 1);
        c_.TonnageBoxes.append(box);
    }
    c_.TonnageBoxes.first()->setText(QStringLiteral("Nitrogen"));
    layout->addLayout(boxes);
    c_.UFTRSGrid = make::grid(this, "UFTRSGrid");
    layout->addWidget(c_.UFTRSGrid, 1);
}

StateReportPage::StateReportPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StateReportTabItem"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    c_.CreateAllTablesBtn =
        make::button(this, "CreateAllTablesBtn", QStringLiteral("Create All Tables"));
    row->addWidget(c_.CreateAllTablesBtn);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
}

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#include "ui/TonnagePages.h"

#include "ui/WidgetFactory.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace mixtal::ui {

namespace {

// The year and period boxes, on this year's first quarter.
PeriodControls addPeriod(QWidget* parent, QHBoxLayout* row, const char* yearName,
                         const char* periodName) {
    // The period box lists seven entries in a fixed order, so its index reads Q1 to Q4 at 0 to 3,
    // H1 at 4, H2 at 5 and Y at 6. The year is taken from the clock when the page is built. Each
    // caller passes its own object names, which keeps the two pages' boxes apart.
    PeriodControls period;
    row->addWidget(make::label(parent, "", QStringLiteral("Year:")));
    period.YearSpin = make::spinBox(parent, yearName, {1900, 9999, QDate::currentDate().year(), 1});
    row->addWidget(period.YearSpin);
    row->addWidget(make::label(parent, "", QStringLiteral("Period:")));
    period.PeriodCombo =
        make::comboBox(parent, periodName,
                       {QStringLiteral("Q1"), QStringLiteral("Q2"), QStringLiteral("Q3"),
                        QStringLiteral("Q4"), QStringLiteral("H1"), QStringLiteral("H2"),
                        QStringLiteral("Y")});
    row->addWidget(period.PeriodCombo);
    return period;
}

}  // namespace

// Builds three stacked parts: the tonnage boxes, the scope row, then the records grid. Nothing is
// connected here; the filled Controls are handed out through controls().
StateTonnagePage::StateTonnagePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StateTonnageTabItem"));
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(2);
    // Names run from TonnageEdit1 to TonnageEdit15 and the list keeps that order, so
    // TonnageBoxes[i] is box i + 1. Equal stretch shares the width, and with a 40 px floor and 2
    // px spacing the row needs at least 15 × 40 + 14 × 2 = 628 px.
    for (int i = 1; i <= kBoxCount; ++i) {
        const QByteArray name = "TonnageEdit" + QByteArray::number(i);
        QLineEdit* box = make::edit(this, name.constData());
        box->setMinimumWidth(40);
        boxes->addWidget(box, 1);
        c_.TonnageBoxes.append(box);
    }
    // Only the first box gets a preset text. first() needs kBoxCount to be at least one.
    c_.TonnageBoxes.first()->setText(QStringLiteral("Nitrogen"));
    layout->addLayout(boxes);

    auto* scope = new QHBoxLayout;
    c_.Period = addPeriod(this, scope, "TonnageYearSpin", "TonnagePeriodCombo");
    scope->addWidget(make::label(this, "", QStringLiteral("State:")));
    c_.StateEdit = make::edit(this, "TonnageStateEdit");
    // The caps limit typing to two characters for a state and six for a store. The "all" hints
    // show only while a box is empty.
    c_.StateEdit->setMaxLength(2);
    c_.StateEdit->setPlaceholderText(QStringLiteral("all"));
    c_.StateEdit->setMaximumWidth(60);
    scope->addWidget(c_.StateEdit);
    scope->addWidget(make::label(this, "", QStringLiteral("Store:")));
    c_.StoreEdit = make::edit(this, "TonnageStoreEdit");
    c_.StoreEdit->setMaxLength(6);
    c_.StoreEdit->setPlaceholderText(QStringLiteral("all"));
    c_.StoreEdit->setMaximumWidth(90);
    scope->addWidget(c_.StoreEdit);
    c_.BuildRecordsBtn = make::button(this, "BuildRecordsBtn", QStringLiteral("Build Records"));
    c_.BuildRecordsBtn->setToolTip(
        QStringLiteral("Make the tonnage records of the period from its tickets (the period's "
                       "records are replaced) and show them"));
    scope->addWidget(c_.BuildRecordsBtn);
    // The stretch keeps the scope controls packed to the left.
    scope->addStretch();
    layout->addLayout(scope);

    c_.UFTRSGrid = make::grid(this, "UFTRSGrid");
    // Stretch 1 gives the grid all the height the two rows above leave over.
    layout->addWidget(c_.UFTRSGrid, 1);
}

StateReportPage::StateReportPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StateReportTabItem"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    c_.Period = addPeriod(this, row, "ReportYearSpin", "ReportPeriodCombo");
    c_.CreateAllTablesBtn =
        make::button(this, "CreateAllTablesBtn", QStringLiteral("Create All Tables"));
    row->addWidget(c_.CreateAllTablesBtn);
    // The stretch between Create All Tables and the output buttons pushes Print and both exports
    // to the right end of the row.
    row->addStretch();
    c_.PrintReportBtn = make::button(this, "PrintReportBtn", QStringLiteral("Print..."));
    c_.ExportPdfBtn = make::button(this, "ExportReportPdfBtn", QStringLiteral("Export PDF..."));
    c_.ExportCsvBtn = make::button(this, "ExportReportCsvBtn", QStringLiteral("Export CSV..."));
    // The three output buttons start disabled, and nothing in this constructor turns them on.
    for (QPushButton* button : {c_.PrintReportBtn, c_.ExportPdfBtn, c_.ExportCsvBtn}) {
        button->setEnabled(false);
        row->addWidget(button);
    }
    layout->addLayout(row);
    c_.ReportMemo = make::memo(this, "ReportMemo");
    // The report is shown, not edited, and long lines scroll sideways instead of wrapping.
    c_.ReportMemo->setReadOnly(true);
    c_.ReportMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(c_.ReportMemo, 1);
}

TicketHistoryPage::TicketHistoryPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TicketsTabItem"));
    auto* layout = new QVBoxLayout(this);
    auto* filter = new QHBoxLayout;
    // The helper adds a caption and a 120 px box to the filter row and returns the box, so the
    // order of the calls below is the left-to-right order on screen.
    auto addBox = [this, filter](const char* caption, const char* name, const QString& hint) {
        filter->addWidget(make::label(this, "", QString::fromLatin1(caption)));
        QLineEdit* box = make::edit(this, name);
        box->setPlaceholderText(hint);
        box->setMaximumWidth(120);
        filter->addWidget(box);
        return box;
    };
    c_.FromEdit = addBox("From:", "TicketFromEdit", QStringLiteral("YYYY-MM-DD"));
    c_.ToEdit = addBox("To:", "TicketToEdit", QStringLiteral("YYYY-MM-DD"));
    c_.CustomerEdit = addBox("Customer:", "TicketCustomerEdit", QStringLiteral("firm ID"));
    c_.GradeEdit = addBox("Grade:", "TicketGradeEdit", QStringLiteral("N-P-K"));
    c_.ShowTicketsBtn = make::button(this, "ShowTicketsBtn", QStringLiteral("Show"));
    filter->addWidget(c_.ShowTicketsBtn);
    filter->addStretch();
    layout->addLayout(filter);

    c_.TicketGrid = make::grid(this, "TicketGrid");
    layout->addWidget(c_.TicketGrid, 1);

    auto* commands = new QHBoxLayout;
    c_.ReprintBtn = make::button(this, "ReprintBtn", QStringLiteral("Reprint"));
    c_.ReprintBtn->setToolTip(
        QStringLiteral("Write the ticket's four documents again, as they were printed"));
    c_.VoidBtn = make::button(this, "VoidBtn", QStringLiteral("Void..."));
    c_.BlendAgainBtn = make::button(this, "BlendAgainBtn", QStringLiteral("Blend Again"));
    c_.BlendAgainBtn->setToolTip(
        QStringLiteral("Load the ticket's group and request on the Formulate page and solve"));
    c_.ExportTicketsBtn =
        make::button(this, "ExportTicketsBtn", QStringLiteral("Export CSV..."));
    c_.SellingLabel = make::label(this, "SellingLabel", QString());
    c_.SellingLabel->setWordWrap(true);
    // Reprint, Void and Blend Again sit at the left. The word-wrapped selling label takes the
    // spare width with stretch 1, which leaves Export CSV at the right end.
    for (QPushButton* button : {c_.ReprintBtn, c_.VoidBtn, c_.BlendAgainBtn}) {
        commands->addWidget(button);
    }
    commands->addWidget(c_.SellingLabel, 1);
    commands->addWidget(c_.ExportTicketsBtn);
    layout->addLayout(commands);
}

}  // namespace mixtal::ui

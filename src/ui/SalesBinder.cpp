// SPDX-License-Identifier: Apache-2.0
#include "ui/SalesBinder.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

#include "data/FieldDefs.h"
#include "data/Table.h"
#include "data/TonnageRecords.h"
#include "lp/LpErrors.h"
#include "lp/TextFile.h"
#include "ui/DocumentPrinter.h"
#include "ui/EditItemsPage.h"
#include "ui/FormBinder.h"
#include "ui/FormulatePage.h"
#include "ui/MainWindow.h"
#include "ui/TableModel.h"
#include "ui/TonnagePages.h"
#include "workspace/SalesPart.h"

namespace mixtal::ui {

namespace {

// Columns of the ticket history grid, built once and shared. Each maps a History field to a title;
// Tons shows 3 decimals and Total 2. Their order is the grid's column order, which sortHistory
// indexes into (Grade 6, Tons 7, Void 9).
const QList<TableColumn>& TicketColumns() {
    static const QList<TableColumn> columns{
        {QStringLiteral("StoreID"), QStringLiteral("Store"), TableColumn::Kind::Text, true},
        {QStringLiteral("TicketNo"), QStringLiteral("Ticket"), TableColumn::Kind::Text, true},
        {QStringLiteral("SoldAt"), QStringLiteral("Date"), TableColumn::Kind::Text, true},
        {QStringLiteral("CustomerID"), QStringLiteral("Customer"), TableColumn::Kind::Text, true},
        {QStringLiteral("CustomerName"), QStringLiteral("Name"), TableColumn::Kind::Text, true},
        {QStringLiteral("CustomerState"), QStringLiteral("State"), TableColumn::Kind::Text, true},
        {QStringLiteral("Grade"), QStringLiteral("Grade"), TableColumn::Kind::Text, true},
        TableColumn(QStringLiteral("Tons"), QStringLiteral("Tons"), TableColumn::Kind::Text, true)
            .withDecimals(3),
        TableColumn(QStringLiteral("Total"), QStringLiteral("Total"), TableColumn::Kind::Text, true)
            .withDecimals(2),
        {QStringLiteral("Void"), QStringLiteral("Void"), TableColumn::Kind::Text, true},
    };
    return columns;
}

// Combines the year spin box with the chosen period text. An empty optional makes the tonnage and
// report commands return without doing anything.
std::optional<data::TonnagePeriod> PeriodOf(const PeriodControls& period) {
    return data::MakeTonnagePeriod(period.YearSpin->value(),
                                   period.PeriodCombo->currentText().toStdString());
}

// Serves both default questions: save picks the save dialog, otherwise the open dialog. Both
// return an empty string on cancel.
QString DefaultAsk(bool save, QWidget* parent, const QString& caption, const QString& path,
                   const QString& filter) {
    return save ? QFileDialog::getSaveFileName(parent, caption, path, filter)
                : QFileDialog::getOpenFileName(parent, caption, path, filter);
}

}  // namespace

// The file questions are set before the bindings so that the handlers can use them; the setters
// may replace them later. The closing refresh gives Sell its state before the first refreshed
// signal arrives.
SalesBinder::SalesBinder(MainWindow& window, FormBinder& binder, workspace::SalesPart& sales)
    : QObject(&window), window_(window), binder_(binder), sales_(sales) {
    askSave_ = [this](const QString& caption, const QString& path, const QString& filter) {
        return DefaultAsk(true, &window_, caption, path, filter);
    };
    askOpen_ = [this](const QString& caption, const QString& path, const QString& filter) {
        return DefaultAsk(false, &window_, caption, path, filter);
    };
    bindSell();
    bindHistory();
    bindTonnage();
    bindReport();
    bindPriceLists();
    connect(&binder_, &FormBinder::refreshed, this, &SalesBinder::refresh);
    refresh();
}

// Sell is enabled only when the sales part allows it. An empty problem text gets the general
// tooltip. Otherwise the problem becomes the tooltip, and in every case the same text goes to the
// Tickets page's selling label, which is empty when there is no problem.
void SalesBinder::refresh() {
    QPushButton* sell = window_.formulate().controls().BtnSell;
    sell->setEnabled(sales_.CanSell());
    const QString problem = QString::fromStdString(sales_.SellProblem());
    sell->setToolTip(problem.isEmpty()
                         ? QStringLiteral("Sell the blend to the customer chosen on the Customer "
                                          "page: a ticket is recorded and the four documents "
                                          "are printed")
                         : problem);
    window_.tickets().controls().SellingLabel->setText(problem);
}

void SalesBinder::bindSell() {
    // The sale runs through the form binder's run. The history is reloaded afterwards only if the
    // ticket table is already open, so an unopened history waits until the Tickets page is shown.
    connect(window_.formulate().controls().BtnSell, &QAbstractButton::clicked, this, [this] {
        binder_.run([this] { sales_.BtnSellClick(); });
        if (tickets_->table().Active()) {
            showHistory();
        }
    });
}

void SalesBinder::bindHistory() {
    const TicketHistoryPage::Controls& c = window_.tickets().controls();
    // tickets_ is created here, so it stays null until bindHistory runs; the Sell handler and
    // showHistory both read it.
    tickets_ = new TableModel(sales_.History(), TicketColumns(), this);
    c.TicketGrid->setModel(tickets_);
    c.TicketGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Keeps the History cursor and the selected grid row together. The Reprint, Void and Blend
    // Again buttons act on sales_.CurrentTicket().
    followTableCursor(*c.TicketGrid, *tickets_);
    fitColumnsToText(*c.TicketGrid);
    c.TicketGrid->horizontalHeader()->setSortIndicatorShown(true);
    // Header clicks go to sortHistory, which sorts through table indexes rather than the view.
    connect(c.TicketGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &SalesBinder::sortHistory);
    connect(c.ShowTicketsBtn, &QAbstractButton::clicked, this, &SalesBinder::showHistory);
    // Pressing Enter in any filter box reruns the query, just as Show Tickets does.
    for (QLineEdit* box : {c.FromEdit, c.ToEdit, c.CustomerEdit, c.GradeEdit}) {
        connect(box, &QLineEdit::returnPressed, this, &SalesBinder::showHistory);
    }
    // The first visit to the Tickets page lists tickets. Later visits leave the listing alone
    // while the table stays open.
    connect(window_.pages(), &QTabWidget::currentChanged, this, [this](int index) {
        if (window_.pages()->widget(index) == &window_.tickets() && !tickets_->table().Active()) {
            showHistory();
        }
    });
    connect(c.ReprintBtn, &QAbstractButton::clicked, this, [this] {
        binder_.run([this] {
            // With no current ticket the optional is empty and nothing is reprinted.
            if (const auto key = sales_.CurrentTicket()) {
                sales_.Reprint(*key);
            }
        });
    });
    connect(c.VoidBtn, &QAbstractButton::clicked, this, [this] {
        // voided stays false when there is no current ticket or VoidTicket returns false. Only a
        // ticket that was really voided reloads the list.
        bool voided = false;
        binder_.run([this, &voided] {
            if (const auto key = sales_.CurrentTicket()) {
                voided = sales_.VoidTicket(*key);
            }
        });
        if (voided) {
            showHistory();
        }
    });
    connect(c.BlendAgainBtn, &QAbstractButton::clicked, this, [this] {
        bool loaded = false;
        binder_.run([this, &loaded] {
            if (const auto key = sales_.CurrentTicket()) {
                loaded = sales_.BlendAgain(*key);
            }
        });
        // Only a successful load switches to the Formulate page.
        if (loaded) {
            window_.pages()->setCurrentWidget(window_.page(MainWindow::Page::Formulate));
        }
    });
    connect(c.ExportTicketsBtn, &QAbstractButton::clicked, this, [this] {
        // The CSV text is taken at click time, before saveText asks for a path.
        saveText(QStringLiteral("Export Tickets"), QStringLiteral("Tickets.csv"),
                 QStringLiteral("CSV files (*.csv)"), sales_.HistoryCsv());
    });
}

void SalesBinder::showHistory() {
    const TicketHistoryPage::Controls& c = window_.tickets().controls();
    // Aggregate initialisation: the trimmed from, to, customer and grade texts must follow the
    // order of HistoryQuery's members.
    const workspace::HistoryQuery query{c.FromEdit->text().trimmed().toStdString(),
                                        c.ToEdit->text().trimmed().toStdString(),
                                        c.CustomerEdit->text().trimmed().toStdString(),
                                        c.GradeEdit->text().trimmed().toStdString()};
    bool listed = false;
    binder_.run([this, &query, &listed] { listed = sales_.ShowHistory(query); });
    // After a successful listing the model is reset onto the table, so the grid rereads every row.
    // sortColumn_ -1 and indicator -1 mean no column is sorted, so the next header click sorts
    // ascending.
    if (listed) {
        sortColumn_ = -1;
        tickets_->setTable(sales_.History(), TicketColumns());
        c.TicketGrid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    }
}

// A click on a column's title sorts by it; a second click turns the order round.
void SalesBinder::sortHistory(int column) {
    data::Table& history = sales_.History();
    // Ignored while the history is closed, for sections out of range, and for the Void column,
    // which never gets an index.
    if (!history.Active() || column < 0 || column >= TicketColumns().size() ||
        TicketColumns()[column].field == QStringLiteral("Void")) {
        return;
    }
    // Example: a first click on Tons (7) sorts up, a second click on 7 sorts down, and a click on
    // Grade (6) then sorts Grade up.
    sortDescending_ = column == sortColumn_ ? !sortDescending_ : false;
    sortColumn_ = column;
    const std::string field = TicketColumns()[column].field.toStdString();
    // One index name per field and direction; Tons descending gives "HistoryByTonsDown". TicketNo
    // is the second key, so equal values keep ticket order.
    const std::string name = "HistoryBy" + field + (sortDescending_ ? "Down" : "Up");
    const std::vector<data::IndexDef>& indexes = history.IndexDefs();
    if (std::none_of(indexes.begin(), indexes.end(),
                     [&name](const data::IndexDef& index) { return index.name == name; })) {
        // Each index is defined the first time it is needed and reused on later clicks.
        history.AddIndexDef({name, {field, "TicketNo"}, false, sortDescending_});
    }
    history.SetIndexName(name);
    // After the index changes, the cursor goes to the first record in the new order.
    history.First();
    window_.tickets().controls().TicketGrid->horizontalHeader()->setSortIndicator(
        column, sortDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void SalesBinder::bindTonnage() {
    const StateTonnagePage::Controls& c = window_.stateTonnage().controls();
    connect(c.BuildRecordsBtn, &QAbstractButton::clicked, this, [this] {
        const StateTonnagePage::Controls& page = window_.stateTonnage().controls();
        const std::optional<data::TonnagePeriod> period = PeriodOf(page.Period);
        if (!period) {
            return;
        }
        // State and store are trimmed and upper-cased before the build, so " ab " is sent as "AB".
        const workspace::TonnageScope scope{*period,
                                            page.StateEdit->text().trimmed().toUpper().toStdString(),
                                            page.StoreEdit->text().trimmed().toUpper().toStdString()};
        binder_.run([this, &scope] { sales_.BuildTonnage(scope); });
    });
}

void SalesBinder::bindReport() {
    const StateReportPage::Controls& c = window_.stateReport().controls();
    connect(c.CreateAllTablesBtn, &QAbstractButton::clicked, this, [this] {
        const StateReportPage::Controls& page = window_.stateReport().controls();
        const std::optional<data::TonnagePeriod> period = PeriodOf(page.Period);
        if (!period) {
            return;
        }
        bool made = false;
        // made is true only when CreateAllTables returns a value.
        binder_.run([this, &period, &made] { made = sales_.CreateAllTables(*period).has_value(); });
        QStringList lines;
        for (const std::string& line : sales_.ReportLines()) {
            lines.append(QString::fromStdString(line));
        }
        // The memo and the three report buttons follow made. A failed run empties the memo and
        // disables print, PDF and CSV.
        page.ReportMemo->setPlainText(made ? lines.join(QLatin1Char('\n')) : QString());
        for (QPushButton* button : {page.PrintReportBtn, page.ExportPdfBtn, page.ExportCsvBtn}) {
            button->setEnabled(made);
        }
    });
    connect(c.PrintReportBtn, &QAbstractButton::clicked, this, [this] {
        // Printing and both exports use the report lines the sales part holds, that is, those of
        // the last run.
        PrintLines(&window_, QStringLiteral("Tonnage Report"), sales_.ReportLines());
    });
    connect(c.ExportPdfBtn, &QAbstractButton::clicked, this, [this] {
        const QString path = askSave_(QStringLiteral("Export PDF"),
                                      QStringLiteral("TonnageReport.pdf"),
                                      QStringLiteral("PDF files (*.pdf)"));
        // A cancelled dialog writes nothing.
        if (path.isEmpty()) {
            return;
        }
        const PdfExport result =
            ExportPdf(sales_.ReportLines(), path, QStringLiteral("Tonnage Report"));
        // A PDF failure is passed to ReportProblem inside run, the same way other sales problems
        // are reported.
        if (!result.ok) {
            binder_.run([this, &result] {
                sales_.ReportProblem("The report was not exported: " + result.error.toStdString());
            });
        }
    });
    connect(c.ExportCsvBtn, &QAbstractButton::clicked, this, [this] {
        saveText(QStringLiteral("Export CSV"), QStringLiteral("TonnageRecords.csv"),
                 QStringLiteral("CSV files (*.csv)"), sales_.ReportCsv());
    });
}

void SalesBinder::bindPriceLists() {
    const EditItemsPage::Controls& c = window_.editItems().controls();
    connect(c.ImportCostsButton, &QAbstractButton::clicked, this, [this] {
        // The import suggests no path; the filter offers csv, txt and tsv price lists, or any
        // file.
        const QString path = askOpen_(QStringLiteral("Import Costs"), QString(),
                                      QStringLiteral("Price lists (*.csv *.txt *.tsv);;All files (*)"));
        if (!path.isEmpty()) {
            binder_.run([this, &path] { sales_.ImportCosts(path.toStdString()); });
        }
    });
    connect(c.ExportItemsButton, &QAbstractButton::clicked, this, [this] {
        const QString path = askSave_(QStringLiteral("Export Items"), QStringLiteral("Items.csv"),
                                      QStringLiteral("CSV files (*.csv)"));
        if (!path.isEmpty()) {
            binder_.run([this, &path] { sales_.ExportItems(path.toStdString()); });
        }
    });
}

// The path is asked for first, and nothing happens on cancel. The write runs inside run. A
// FileError becomes a reported problem; other exception types are not caught here.
void SalesBinder::saveText(const QString& caption, const QString& suggested,
                           const QString& filter, const std::string& text) {
    const QString path = askSave_(caption, suggested, filter);
    if (path.isEmpty()) {
        return;
    }
    binder_.run([this, &path, &text] {
        try {
            lp::WriteTextFile(path.toStdString(), text);
        } catch (const lp::FileError& error) {
            sales_.ReportProblem(std::string("The file was not written: ") + error.what());
        }
    });
}

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace mixtal::ui {

// The year and reporting period of the tonnage pages.
struct PeriodControls {
    QSpinBox* YearSpin = nullptr;
    QComboBox* PeriodCombo = nullptr;  // Q1 .. Q4, H1, H2, Y
};

// "State Tonnage": a row of fifteen boxes headed by "Nitrogen", the period, state and store of
// the records shown and "Build Records", above the tonnage records.
class StateTonnagePage : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kBoxCount = 15;

    struct Controls {
        QList<QLineEdit*> TonnageBoxes;  // TonnageEdit1 .. TonnageEdit15
        PeriodControls Period;
        QLineEdit* StateEdit = nullptr;
        QLineEdit* StoreEdit = nullptr;
        QPushButton* BuildRecordsBtn = nullptr;
        QTableView* UFTRSGrid = nullptr;
    };

    explicit StateTonnagePage(QWidget* parent = nullptr);

    const Controls& controls() const { return c_; }

  private:
    Controls c_;
};

// "State Report": the period, "Create All Tables", the report, and its print and exports.
class StateReportPage : public QWidget {
    Q_OBJECT

  public:
    struct Controls {
        PeriodControls Period;
        QPushButton* CreateAllTablesBtn = nullptr;
        QPushButton* PrintReportBtn = nullptr;
        QPushButton* ExportPdfBtn = nullptr;
        QPushButton* ExportCsvBtn = nullptr;
        QPlainTextEdit* ReportMemo = nullptr;
    };

    explicit StateReportPage(QWidget* parent = nullptr);

    const Controls& controls() const { return c_; }

  private:
    Controls c_;
};

// "Tickets": the ticket history with its filter, reprint, void, blend again and CSV export.
class TicketHistoryPage : public QWidget {
    Q_OBJECT

  public:
    struct Controls {
        QLineEdit* FromEdit = nullptr;
        QLineEdit* ToEdit = nullptr;
        QLineEdit* CustomerEdit = nullptr;
        QLineEdit* GradeEdit = nullptr;
        QPushButton* ShowTicketsBtn = nullptr;
        QTableView* TicketGrid = nullptr;
        QPushButton* ReprintBtn = nullptr;
        QPushButton* VoidBtn = nullptr;
        QPushButton* BlendAgainBtn = nullptr;
        QPushButton* ExportTicketsBtn = nullptr;
        QLabel* SellingLabel = nullptr;  // why selling is off, when it is
    };

    explicit TicketHistoryPage(QWidget* parent = nullptr);

    const Controls& controls() const { return c_; }

  private:
    Controls c_;
};

}  // namespace mixtal::ui

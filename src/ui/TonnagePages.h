// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QList>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;

namespace mixtal::ui {

// "State Tonnage": a row of fifteen boxes headed by "Nitrogen", above the tonnage records.
class StateTonnagePage : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kBoxCount = 15;

    struct Controls {
        QList<QLineEdit*> TonnageBoxes;  // TonnageEdit1 .. TonnageEdit15
        QTableView* UFTRSGrid = nullptr;
    };

    explicit StateTonnagePage(QWidget* parent = nullptr);

    const Controls& controls() const { return c_; }

  private:
    Controls c_;
};

// "State Report": the "Create All Tables" button.
class StateReportPage : public QWidget {
    Q_OBJECT

  public:
    struct Controls {
        QPushButton* CreateAllTablesBtn = nullptr;
    };

    explicit StateReportPage(QWidget* parent = nullptr);

    const Controls& controls() const { return c_; }

  private:
    Controls c_;
};

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace mixtal::ui {

// The "Build Group" page: the item grid with its "Include" ticks, the form and type choices that
// narrow it, "Clear" and "Build".
class BuildGroupPage : public QWidget {
    Q_OBJECT

  public:
    struct Controls {
        // What to do first while there are no items, over the grid.
        QLabel* ItemsHint = nullptr;
        QTableView* wwDataGridItem = nullptr;
        QPushButton* BuildBtn = nullptr;
        QPushButton* ClearBtn = nullptr;
        QGroupBox* FormGroup = nullptr;
        QRadioButton* EveryRadioButton = nullptr;
        QRadioButton* DryRadioButton = nullptr;
        QRadioButton* FluidRadioButton = nullptr;
        QGroupBox* TypeGroup = nullptr;
        QRadioButton* AllRadioButton = nullptr;
        QRadioButton* FertRadioButton = nullptr;
        QRadioButton* ChemRadioButton = nullptr;
        QRadioButton* OtherRadioButton = nullptr;
    };

    explicit BuildGroupPage(QWidget* parent = nullptr);

    const Controls& controls() const { return c_; }

  private:
    Controls c_;
};

}  // namespace mixtal::ui

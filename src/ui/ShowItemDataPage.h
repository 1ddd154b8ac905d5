// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class QRadioButton;
class QTableView;

namespace mixtal::ui {

// "Show Item Data": one radio button per table and a grid showing the chosen table raw.
class ShowItemDataPage : public QWidget {
    Q_OBJECT

  public:
    struct Controls {
        QRadioButton* RadioButton1 = nullptr;  // "Units"
        QRadioButton* RadioButton2 = nullptr;  // "Fert"
        QRadioButton* RadioButton4 = nullptr;  // "Firm"
        QRadioButton* RadioButton5 = nullptr;  // "MyFert"
        QRadioButton* RadioButton6 = nullptr;  // "MySource"
        QRadioButton* RadioButton3 = nullptr;  // "Tag"
        QRadioButton* RadioButton7 = nullptr;  // "Item"
        QRadioButton* RadioButton8 = nullptr;  // "From"
        QRadioButton* RadioButton9 = nullptr;  // "Active"
        QTableView* StringGrid1 = nullptr;
    };

    explicit ShowItemDataPage(QWidget* parent = nullptr);

    const Controls& controls() const { return c_; }

  private:
    Controls c_;
};

}  // namespace mixtal::ui

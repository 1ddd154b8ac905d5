// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;

namespace mixtal::ui {

class SwitchBox;

// The strip below the pages: the group name, the location, and the Auto and Ratios switches.
class BottomPanel : public QFrame {
    Q_OBJECT

  public:
    struct Controls {
        QLabel* GroupEdtLabel = nullptr;
        QLineEdit* GroupEdt = nullptr;
        QLabel* LocEditLabel = nullptr;
        QLineEdit* LocEdit = nullptr;
        SwitchBox* AutoSwitch = nullptr;
        SwitchBox* RatiosSwitch = nullptr;
    };

    explicit BottomPanel(QWidget* parent = nullptr);

    const Controls& controls() const { return c_; }

  private:
    Controls c_;
};

}  // namespace mixtal::ui

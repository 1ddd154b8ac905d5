// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace mixtal::ui {

// The "Edit LP Data" page: the model's activities, restrictions and coefficients in three grids,
// the model-file commands ("Edit MPS") and the salt-out model's panel ("Edit Info").
class EditLpDataPage : public QWidget {
    Q_OBJECT

  public:
    enum class Page { Activities, Restrictions, Data, EditMPS, EditInfo };

    struct Controls {
        QTabWidget* Tabs = nullptr;

        QTableView* AGrid = nullptr;
        QTableView* RGrid = nullptr;
        QTableView* BGrid = nullptr;

        // Edit MPS.
        QPlainTextEdit* Memo1 = nullptr;
        QPushButton* LoadMPSBtn = nullptr;
        QPushButton* BuildMPSBtn = nullptr;
        QPushButton* SaveMPSBtn = nullptr;
        QPushButton* DeleteMPSBtn = nullptr;
        QPushButton* FixScaleBtn = nullptr;
        QPushButton* Button1 = nullptr;  // "Paths"
        QPushButton* UpdateItemsBtn = nullptr;
        QPushButton* LoadXMLBtn = nullptr;
        QPushButton* RelativeValueButton = nullptr;
        QListWidget* GroupListBox = nullptr;
        QListWidget* XMLListBox = nullptr;

        // Edit Info.
        QLabel* MatSysLabel = nullptr;
        QListWidget* MatSys = nullptr;
        QLabel* DefaultRatioLabel = nullptr;
        QSpinBox* rN = nullptr;
        QSpinBox* rP = nullptr;
        QSpinBox* rK = nullptr;
        QLabel* MaxGradeLabel = nullptr;
        QLineEdit* gN = nullptr;
        QLineEdit* gP = nullptr;
        QLineEdit* gK = nullptr;
        QLabel* SaltOutLabel = nullptr;
        QSpinBox* SaltOutTemperature = nullptr;
        // Why the maximum grade is only the 32 F value, or not available.
        QLabel* SaltOutNote = nullptr;
    };

    explicit EditLpDataPage(QWidget* parent = nullptr);

    const Controls& controls() const { return c_; }

    // The material systems in list order; the row is the system number.
    static QStringList materialSystems();

  private:
    QWidget* buildGridPage(const char* pageName, const char* gridName, QTableView** grid);
    QWidget* buildEditMpsPage();
    QWidget* buildEditInfoPage();

    Controls c_;
};

}  // namespace mixtal::ui

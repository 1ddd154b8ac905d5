// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;

namespace mixtal::ui {

class RecordNavigator;
class SwitchBox;

// The firm record editor of the output area ("Customer"): firm views, name search, navigator,
// the firm's fields, the licence panel and the firm grid. The widget itself is `FirmLayout`.
class CustomerPage : public QWidget {
    Q_OBJECT

  public:
    struct Controls {
        // Firm views: State, Retail, Wholesale, Stores, All.
        QRadioButton* C1 = nullptr;
        QRadioButton* C2 = nullptr;
        QRadioButton* C3 = nullptr;
        QRadioButton* C4 = nullptr;
        QRadioButton* C5 = nullptr;
        QLineEdit* edSearch = nullptr;
        QLabel* FirmFilter = nullptr;
        RecordNavigator* CustomerBindNavigator = nullptr;

        QLineEdit* FirmName = nullptr;
        QLineEdit* FirmAddress = nullptr;
        QLineEdit* FirmCity = nullptr;
        QLineEdit* FirmState = nullptr;
        QLineEdit* FirmZipCode = nullptr;
        QToolButton* SearchEditButton2 = nullptr;
        QLineEdit* FirmID = nullptr;
        QLineEdit* FirmPhone = nullptr;
        QLineEdit* FirmeMail = nullptr;
        QLineEdit* FirmShipperID = nullptr;
        QLineEdit* FirmCounty = nullptr;
        QLineEdit* FirmCountyName = nullptr;
        QLineEdit* StoreID = nullptr;
        QComboBox* cbFirmUse = nullptr;
        QLineEdit* EditFirmType = nullptr;

        QWidget* LicenseLayout = nullptr;
        QLabel* LicenseLabel = nullptr;
        QComboBox* AllStatesLicense = nullptr;
        QLineEdit* EditLicense = nullptr;

        QPushButton* SetStoreIDBtn = nullptr;
        QPushButton* DoneBtn = nullptr;
        QPushButton* CreateExampleBtn = nullptr;
        QPushButton* RestoreExampleBtn = nullptr;
        SwitchBox* SetupStateSwitch = nullptr;

        QTableView* FirmGrid = nullptr;
    };

    explicit CustomerPage(QWidget* parent = nullptr);

    const Controls& controls() const { return c_; }

  private:
    QWidget* buildViewRow();
    QWidget* buildLicensePanel();
    QWidget* buildFields();
    QWidget* buildButtons();

    Controls c_;
};

}  // namespace mixtal::ui

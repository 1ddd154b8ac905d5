// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace mixtal::ui {

class RecordNavigator;

// The "Community" page: the catalogue grid, its filter controls, the derived-from grids, the
// ingredient panel and the import commands.
class CommunityPage : public QWidget {
    Q_OBJECT

  public:
    // Pointers to the page's widgets, each null until something assigns it; the page reaches its
    // controls only through this one struct.
    struct Controls {
        QTableView* FertDataGrid = nullptr;

        QCheckBox* FilterCheckBox = nullptr;
        QFrame* FilterPanel = nullptr;
        QCheckBox* FavoriteCheck = nullptr;
        QCheckBox* GenericCheckbox = nullptr;
        QCheckBox* PolyCheck = nullptr;
        QCheckBox* SulfurCheck = nullptr;
        QCheckBox* ChelateCheck = nullptr;
        QCheckBox* HeatBox = nullptr;
        QGroupBox* ShowNPKGroup = nullptr;
        // Four radio buttons for N, P, K and all, followed by the dry, liquid and all-form
        // buttons; the shown code does not say how each set is kept to one choice.
        QRadioButton* NFilter = nullptr;
        QRadioButton* PFilter = nullptr;
        QRadioButton* KFilter = nullptr;
        QRadioButton* ALLFilter = nullptr;
        QGroupBox* ShowFormGroup = nullptr;
        QRadioButton* DryFilter = nullptr;
        QRadioButton* LiquidFilter = nullptr;
        QRadioButton* AllFormFilter = nullptr;

        QPushButton* AddSourceBtn = nullptr;
        QPushButton* DoMyBtn = nullptr;
        QPushButton* ClearBtn2 = nullptr;

        QTableView* wwDataGridFrom = nullptr;
        QTableView* wwAIDataGrid = nullptr;

        // The ingredient panel over the Active table.
        QFrame* ActiveIngreidentPanel = nullptr;
        RecordNavigator* ActiveNavigator = nullptr;
        QLineEdit* ActiveITEM = nullptr;
        QLineEdit* ActiveNAME = nullptr;
        QLineEdit* ActiveCAS = nullptr;
        QLineEdit* ActiveITEMTYPE = nullptr;
        QLineEdit* ActiveMOLWT = nullptr;
    };

    // The parent argument is passed to the constructor; it may be null for a top-level page.
    explicit CommunityPage(QWidget* parent = nullptr);

    // The reference is const, so callers cannot reseat the stored pointers, but they can still
    // call non-const methods on the widgets those pointers reach.
    const Controls& controls() const { return c_; }

  private:
    QWidget* buildFilterRow();
    QWidget* buildSourceColumn();

    // The single copy of the widget pointers, shared with callers through controls(); it lives as
    // long as the page.
    Controls c_;
};

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QMap>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace mixtal::ui {

class RecordNavigator;

// The "Edit Items" page: a record editor for one item ("Information"), its analysis ("Grade"),
// its release and technical data ("Technical") and its sources ("Sources").
class EditItemsPage : public QWidget {
    Q_OBJECT

  public:
    enum class Page { Information, Grade, Technical, Sources };

    struct Controls {
        QTabWidget* Tabs = nullptr;

        // What to do first while there are no items, at the top of "Information".
        QLabel* ItemsHint = nullptr;
        // Information: the item and its pricing.
        RecordNavigator* BindNavigatorItem = nullptr;
        QLineEdit* edDescription = nullptr;
        QLineEdit* Loc = nullptr;
        QLineEdit* Item = nullptr;
        QLineEdit* AccountNumberEdit = nullptr;
        QComboBox* UOMComboBox = nullptr;
        QLabel* Label95 = nullptr;
        QLineEdit* BlendCost = nullptr;
        QLabel* Label98 = nullptr;
        QLineEdit* Price1 = nullptr;
        QLabel* Label3 = nullptr;
        QSpinBox* MarginSpinBox = nullptr;
        QLabel* Label5 = nullptr;
        QSpinBox* PlacesSpinBox = nullptr;
        QLabel* PlacesLabel = nullptr;
        QLineEdit* TonEdit = nullptr;
        QLabel* Label6 = nullptr;
        QPushButton* MarginButton = nullptr;
        QPushButton* MarginAllButton = nullptr;
        QPushButton* EstimateCostsButton = nullptr;
        QPushButton* ImportCostsButton = nullptr;
        QPushButton* ExportItemsButton = nullptr;
        // Shown for the item's other properties; no field behind them yet.
        QListWidget* ItemFilterList = nullptr;
        QCheckBox* BillableCheck = nullptr;
        QRadioButton* FertilizerTypeRadio = nullptr;
        QRadioButton* ChemicalTypeRadio = nullptr;
        QRadioButton* ServiceTypeRadio = nullptr;
        QRadioButton* OtherTypeRadio = nullptr;
        QLineEdit* MixNameEdit = nullptr;
        QCheckBox* MixedItemCheck = nullptr;
        QLineEdit* CCDBEdit = nullptr;

        // Grade: N, P, K and the detail panels.
        QLineEdit* N = nullptr;
        QLineEdit* P = nullptr;
        QLineEdit* K = nullptr;
        QLineEdit* AmmN = nullptr;
        QLineEdit* NitN = nullptr;
        QLineEdit* UreaN = nullptr;
        QLineEdit* OtherN = nullptr;
        QLineEdit* WinN = nullptr;
        QLineEdit* Coat = nullptr;
        QLineEdit* Slow = nullptr;
        QCheckBox* CheckBox1 = nullptr;
        QCheckBox* CheckBox2 = nullptr;
        QCheckBox* CheckBox3 = nullptr;
        QCheckBox* CheckBox4 = nullptr;
        QFrame* PanelDetail = nullptr;
        QFrame* PanelSecondary = nullptr;
        QFrame* PanelMinor = nullptr;
        QFrame* PanelNonNutrient = nullptr;

        // Technical.
        QLineEdit* Release30 = nullptr;
        QLineEdit* Release60 = nullptr;
        QLineEdit* Release90 = nullptr;
        QLineEdit* Release120 = nullptr;
        QLineEdit* Release150 = nullptr;
        QLineEdit* Release180 = nullptr;
        QLineEdit* BulkDensityEdit = nullptr;
        QLineEdit* SpecificGravityEdit = nullptr;
        QLineEdit* PolyPEdit = nullptr;
        QLineEdit* RancoFactorEdit = nullptr;
        QCheckBox* ReportOnTagCheck = nullptr;
        QCheckBox* FluidCheck = nullptr;

        // Every box that carries the name of a MyFert field, keyed by that field's name as the
        // schema spells it ("N", "AMMN", "WSCA", "Release30", "SOL32" ...), for field binding.
        QMap<QString, QLineEdit*> myFertBoxes;
        QMap<QString, QCheckBox*> myFertChecks;

        // Sources.
        QTableView* SourcesGrid = nullptr;
        QTableView* IngredientsGrid = nullptr;
    };

    explicit EditItemsPage(QWidget* parent = nullptr);

    const Controls& controls() const { return c_; }

  private:
    QWidget* buildInformationPage();
    QWidget* buildGradePage();
    QWidget* buildTechnicalPage();
    QWidget* buildSourcesPage();
    QFrame* buildDetailPanel(QWidget* parent);
    QFrame* buildSecondaryPanel(QWidget* parent);
    QFrame* buildMinorPanel(QWidget* parent);
    QFrame* buildNonNutrientPanel(QWidget* parent);
    QLineEdit* myFertBox(QWidget* parent, const char* objectName, const char* field);

    Controls c_;
};

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace mixtal::ui {

// The panel beside the output area of the Formulate page: why a blend failed, what the solved
// blend's requests and materials cost, and the design temperature of a fluid blend.
class InsightPanel : public QWidget {
    Q_OBJECT

  public:
    struct Controls {
        QGroupBox* DiagnosisBox = nullptr;
        QPlainTextEdit* DiagnosisMemo = nullptr;

        QGroupBox* CostBox = nullptr;
        QLabel* CostSummary = nullptr;
        QTableView* NutrientCostGrid = nullptr;
        QTableView* MaterialRangeGrid = nullptr;

        QGroupBox* FluidBox = nullptr;
        QSpinBox* DesignTemperature = nullptr;
        QComboBox* MaterialSystem = nullptr;
        QLabel* FluidCheck = nullptr;
        QPushButton* CapBtn = nullptr;
    };

    explicit InsightPanel(QWidget* parent = nullptr);

    const Controls& controls() const { return c_; }

  private:
    QGroupBox* buildDiagnosisBox();
    QGroupBox* buildCostBox();
    QGroupBox* buildFluidBox();

    Controls c_;
};

}  // namespace mixtal::ui

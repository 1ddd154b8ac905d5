// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTableView;

namespace mixtal::ui {

class ClickableFrame;
class OutputArea;
class SwitchBox;

// The "Formulate" page: the request side (buttons, grade boxes, units, rate, switches, request
// grid and group list) on the left, the output area with the documents on the right.
class FormulatePage : public QWidget {
    Q_OBJECT

  public:
    struct Controls {
        // The request side; a click on its empty area is the quick save.
        ClickableFrame* InputLayout = nullptr;

        QPushButton* Start = nullptr;
        QPushButton* BtnLoad = nullptr;
        QPushButton* BtnSolve = nullptr;
        QPushButton* Grade = nullptr;
        QPushButton* MaxGradeBtn = nullptr;
        QPushButton* RefreshBtn = nullptr;
        QPushButton* TagBtn = nullptr;
        QPushButton* BtnItemize = nullptr;
        QPushButton* SaveBtn = nullptr;
        QPushButton* BtnPrint = nullptr;
        QPushButton* BtnSell = nullptr;
        QPushButton* ConvertBtn = nullptr;

        // Grade mode: N - P - K inside the grade label.
        QFrame* GradeLabel = nullptr;
        QSpinBox* NSpinBox = nullptr;
        QLabel* LabelDash1 = nullptr;
        QSpinBox* PSpinBox = nullptr;
        QLabel* LabelDash2 = nullptr;
        QSpinBox* KSpinBox = nullptr;

        SwitchBox* MetricSwitch = nullptr;
        QLabel* FluidLabel = nullptr;
        SwitchBox* DrySwitch = nullptr;
        QLabel* DryLabel = nullptr;
        QLineEdit* SaltOutTemp = nullptr;
        QLineEdit* SaltOutTF = nullptr;

        QLabel* AcresLabel = nullptr;
        QLineEdit* AcresEdit = nullptr;
        QLabel* RateLabel = nullptr;
        QSpinBox* RateSpinBox = nullptr;

        SwitchBox* SwTrace = nullptr;
        SwitchBox* ExampleSwitch = nullptr;

        // What to do first, over the request grid while no model is open.
        QLabel* RequestHint = nullptr;
        QTableView* InputGrid = nullptr;
        QListWidget* GroupEdit = nullptr;
    };

    explicit FormulatePage(QWidget* parent = nullptr);

    const Controls& controls() const { return c_; }
    OutputArea& output() const { return *output_; }
    // A panel of its own beside the output area, to the right of it.
    void addBesideOutput(QWidget* panel);
    // The request side, the output area and the panels beside it, with the widths the user
    // dragged them to.
    QSplitter* splitter() const { return splitter_; }

  private:
    QWidget* buildInputSide();
    QLayout* buildCommandRow(QWidget* parent);
    QLayout* buildGradeRow(QWidget* parent);
    QLayout* buildUnitRow(QWidget* parent);
    QLayout* buildOrderRow(QWidget* parent);
    QLayout* buildSwitchRow(QWidget* parent);
    QLayout* buildRequestRow(QWidget* parent);

    Controls c_;
    OutputArea* output_ = nullptr;
    QSplitter* splitter_ = nullptr;
};

}  // namespace mixtal::ui

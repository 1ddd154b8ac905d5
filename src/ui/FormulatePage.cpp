// SPDX-License-Identifier: Apache-2.0
#include "ui/FormulatePage.h"

#include "ui/ClickableFrame.h"
#include "ui/OutputArea.h"
#include "saltout/SaltOutDisplay.h"
#include "ui/SwitchBox.h"
#include "ui/WidgetFactory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace mixtal::ui {

namespace {
constexpr make::SpinRange kGradeRange{0, 100, 0, 1};
constexpr make::SpinRange kRateRange{0, 5000, 516, 1};
// The request side takes what its grid's four columns need; the documents get the rest.
constexpr int kInputSideWidth = 400;
constexpr int kOutputSideWidth = 880;
}  // namespace

// The input side is added first and the output area second, so they sit at splitter indexes 0 and
// 1, which the stretch factors and initial sizes below rely on.
FormulatePage::FormulatePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FormulateTabItem"));
    auto* layout = new QHBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("FormulateSplitter"));
    // Neither side can be dragged down to nothing; addBesideOutput lifts this for its own panels
    // only.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(buildInputSide());
    output_ = new OutputArea(splitter);
    splitter->addWidget(output_);
    // With stretch 0 the request side keeps its width when the window grows, and the output area
    // at stretch 1 takes all the extra room.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // QSplitter shares out any difference from the real width in proportion to these sizes, so in
    // a window 640 pixels wide the two sides come out at 200 and 440.
    splitter->setSizes({kInputSideWidth, kOutputSideWidth});
    layout->addWidget(splitter);
    // Kept for addBesideOutput and splitter(), which can only be used once the constructor has
    // finished.
    splitter_ = splitter;
}

// The panel is appended after the output area, so its index is 2 or more; stretch 0 leaves all
// growth to the output area.
void FormulatePage::addBesideOutput(QWidget* panel) {
    splitter_->addWidget(panel);
    const int index = splitter_->indexOf(panel);
    splitter_->setStretchFactor(index, 0);
    // Unlike the two main sides, which are made non-collapsible in the constructor, this panel may
    // be dragged shut.
    splitter_->setCollapsible(index, true);
}

QWidget* FormulatePage::buildInputSide() {
    // Every control of the request side is parented to this frame, so they all live inside it.
    c_.InputLayout = new ClickableFrame(this);
    c_.InputLayout->setObjectName(QStringLiteral("InputLayout"));
    QWidget* side = c_.InputLayout;
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->addLayout(buildCommandRow(side));
    layout->addLayout(buildGradeRow(side));
    layout->addLayout(buildUnitRow(side));
    layout->addLayout(buildOrderRow(side));
    layout->addLayout(buildSwitchRow(side));
    // Stretch 1 gives all spare height to the request row, so the grid grows with the window while
    // the rows above keep their natural height.
    layout->addLayout(buildRequestRow(side), 1);

    return side;
}

// Builds every command button and fills the Controls pointers, including those for buttons that
// start hidden.
QLayout* FormulatePage::buildCommandRow(QWidget* parent) {
    auto* row = new QHBoxLayout;
    c_.Start = make::button(parent, "Start", QStringLiteral("Start"));
    c_.BtnLoad = make::button(parent, "BtnLoad", QStringLiteral("Load"));
    c_.BtnSolve = make::button(parent, "BtnSolve", QStringLiteral("Calc"));
    c_.Grade = make::button(parent, "Grade", QStringLiteral("Grade"));
    c_.MaxGradeBtn = make::button(parent, "MaxGradeBtn", QStringLiteral("Max"));
    c_.RefreshBtn = make::button(parent, "RefreshBtn", QStringLiteral("Refresh"));
    c_.Start->setToolTip(QStringLiteral("Open the working group's model"));
    c_.BtnLoad->setToolTip(QStringLiteral("Pick a group"));
    c_.BtnSolve->setToolTip(QStringLiteral("Solve the blend"));
    // Nothing to solve until a model is loaded or built.
    c_.BtnSolve->setEnabled(false);
    // Grade starts disabled, like BtnSolve.
    c_.Grade->setEnabled(false);
    // Max and Refresh are created but hidden, so their pointers in Controls stay usable and can be
    // shown later.
    c_.MaxGradeBtn->hide();
    c_.RefreshBtn->hide();
    // The order of this list is the order of the buttons from left to right.
    for (QPushButton* button :
         {c_.Start, c_.BtnLoad, c_.BtnSolve, c_.Grade, c_.MaxGradeBtn, c_.RefreshBtn}) {
        row->addWidget(button);
    }
    // The trailing stretch keeps the buttons packed to the left.
    row->addStretch();
    return row;
}

QLayout* FormulatePage::buildGradeRow(QWidget* parent) {
    auto* row = new QHBoxLayout;
    c_.GradeLabel = make::panel(parent, "GradeLabel");
    c_.GradeLabel->setFrameShape(QFrame::NoFrame);
    // The three grade boxes and their dashes are laid out inside the frameless GradeLabel with no
    // margins, so they read as a single N - P - K entry.
    auto* grade = new QHBoxLayout(c_.GradeLabel);
    grade->setContentsMargins(0, 0, 0, 0);
    // All three boxes use kGradeRange, so N, P and K share the same limits.
    c_.NSpinBox = make::spinBox(c_.GradeLabel, "NSpinBox", kGradeRange);
    c_.LabelDash1 = make::label(c_.GradeLabel, "LabelDash1", QStringLiteral("-"));
    c_.PSpinBox = make::spinBox(c_.GradeLabel, "PSpinBox", kGradeRange);
    c_.LabelDash2 = make::label(c_.GradeLabel, "LabelDash2", QStringLiteral("-"));
    c_.KSpinBox = make::spinBox(c_.GradeLabel, "KSpinBox", kGradeRange);
    c_.NSpinBox->setToolTip(QStringLiteral("N %"));
    c_.PSpinBox->setToolTip(QStringLiteral("P2O5 %"));
    c_.KSpinBox->setToolTip(QStringLiteral("K2O %"));
    grade->addWidget(c_.NSpinBox);
    grade->addWidget(c_.LabelDash1);
    grade->addWidget(c_.PSpinBox);
    grade->addWidget(c_.LabelDash2);
    grade->addWidget(c_.KSpinBox);
    row->addWidget(c_.GradeLabel);
    row->addStretch();

    c_.TagBtn = make::button(parent, "TagBtn", QStringLiteral("Tag"));
    // TagBtn starts disabled; BtnItemize is enabled from the start.
    c_.TagBtn->setEnabled(false);
    c_.BtnItemize = make::button(parent, "BtnItemize", QStringLiteral("Itemize"));
    row->addWidget(c_.TagBtn);
    row->addWidget(c_.BtnItemize);
    return row;
}

QLayout* FormulatePage::buildUnitRow(QWidget* parent) {
    auto* row = new QHBoxLayout;
    c_.MetricSwitch = make::switchBox(parent, "MetricSwitch", QStringLiteral("Metric"), false);
    c_.FluidLabel = make::label(parent, "FluidLabel", QStringLiteral("Fluid"));
    // The switch has no text of its own; the Fluid label to its left and the Dry label to its
    // right name its two states, and it starts on, meaning dry.
    c_.DrySwitch = make::switchBox(parent, "DrySwitch", QString(), true);
    c_.DryLabel = make::label(parent, "DryLabel", QStringLiteral("Dry"));
    c_.DrySwitch->setToolTip(QStringLiteral("On: dry product, off: fluid product"));

    c_.SaltOutTemp = make::edit(parent, "SaltOutTemp", QStringLiteral("32"));
    c_.SaltOutTemp->setToolTip(QStringLiteral("Salt-out temperature of the blend"));
    // Wide enough for a temperature and for the words shown where the model has none.
    const int outsideModel = c_.SaltOutTemp->fontMetrics().horizontalAdvance(
        QString::fromUtf8(saltout::kOutsideModelText.data(),
                          static_cast<qsizetype>(saltout::kOutsideModelText.size())));
    // The width is the larger of 70 and the text width plus 16 pixels: text 100 pixels wide gives
    // 116, text 40 pixels wide gives 70.
    c_.SaltOutTemp->setMaximumWidth(std::max(70, outsideModel + 16));
    c_.SaltOutTF = make::edit(parent, "SaltOutTF", QStringLiteral("F"));
    // SaltOutTF only displays the unit letter; it cannot be typed into and Tab skips it.
    c_.SaltOutTF->setReadOnly(true);
    c_.SaltOutTF->setFocusPolicy(Qt::NoFocus);
    c_.SaltOutTF->setMaximumWidth(28);
    // Shown for fluid blends only; the Dry switch starts on.
    c_.SaltOutTemp->hide();
    c_.SaltOutTF->hide();

    row->addWidget(c_.MetricSwitch);
    row->addSpacing(16);
    row->addWidget(c_.FluidLabel);
    row->addWidget(c_.DrySwitch);
    row->addWidget(c_.DryLabel);
    row->addSpacing(16);
    row->addWidget(c_.SaltOutTemp);
    row->addWidget(c_.SaltOutTF);
    row->addStretch();
    return row;
}

QLayout* FormulatePage::buildOrderRow(QWidget* parent) {
    auto* row = new QHBoxLayout;
    c_.AcresEdit = make::edit(parent, "AcresEdit", QStringLiteral("1"));
    c_.AcresEdit->setMaximumWidth(110);
    c_.AcresLabel = make::label(parent, "AcresLabel", QStringLiteral("Acres"));
    // The buddy links the label to the acres edit, as the next buddy links the rate label to its
    // spin box.
    c_.AcresLabel->setBuddy(c_.AcresEdit);
    c_.RateSpinBox = make::spinBox(parent, "RateSpinBox", kRateRange);
    c_.RateLabel = make::label(parent, "RateLabel", QStringLiteral("Lbs/Acre"));
    c_.RateLabel->setBuddy(c_.RateSpinBox);
    row->addWidget(c_.AcresLabel);
    row->addWidget(c_.AcresEdit);
    row->addSpacing(16);
    row->addWidget(c_.RateLabel);
    row->addWidget(c_.RateSpinBox);
    row->addStretch();
    // The trace switch sits here, where there is room beside the order size.
    c_.SwTrace = make::switchBox(parent, "SwTrace", QStringLiteral("Trace:"), false);
    row->addWidget(c_.SwTrace);
    return row;
}

QLayout* FormulatePage::buildSwitchRow(QWidget* parent) {
    auto* row = new QHBoxLayout;
    // Starts off, like the Metric and Trace switches.
    c_.ExampleSwitch = make::switchBox(parent, "ExampleSwitch", QStringLiteral("Example:"), false);
    c_.SaveBtn = make::button(parent, "SaveBtn", QStringLiteral("Save"));
    c_.SaveBtn->setToolTip(QStringLiteral("Save the model under the group name below"));
    c_.BtnPrint = make::button(parent, "BtnPrint", QStringLiteral("Print"));
    c_.BtnPrint->setToolTip(QStringLiteral("Write the four documents to text files"));
    c_.BtnSell = make::button(parent, "BtnSell", QStringLiteral("Sell"));
    c_.BtnSell->setToolTip(
        QStringLiteral("Sell the blend to the customer chosen on the Customer page: a ticket "
                       "is recorded and the four documents are printed"));
    c_.ConvertBtn = make::button(parent, "ConvertBtn", QStringLiteral("Convert"));
    // Created but hidden, like MaxGradeBtn and RefreshBtn.
    c_.ConvertBtn->hide();
    row->addWidget(c_.ExampleSwitch);
    row->addStretch();
    row->addWidget(c_.SaveBtn);
    row->addWidget(c_.BtnPrint);
    row->addWidget(c_.BtnSell);
    row->addWidget(c_.ConvertBtn);
    return row;
}

// The hint and the grid share a column that takes the row's spare width; the group list beside
// them is capped at 170 pixels and starts hidden.
QLayout* FormulatePage::buildRequestRow(QWidget* parent) {
    auto* row = new QHBoxLayout;
    auto* requests = new QVBoxLayout;
    c_.RequestHint = make::hint(parent, "RequestHint");
    c_.InputGrid = make::grid(parent, "InputGrid");
    // A floor of 200 pixels keeps some grid rows visible even when the window is short.
    c_.InputGrid->setMinimumHeight(200);
    requests->addWidget(c_.RequestHint);
    requests->addWidget(c_.InputGrid, 1);
    c_.GroupEdit = make::listBox(parent, "GroupEdit");
    c_.GroupEdit->setToolTip(QStringLiteral("Groups of the data folder"));
    c_.GroupEdit->setMaximumWidth(170);
    c_.GroupEdit->hide();
    row->addLayout(requests, 1);
    row->addWidget(c_.GroupEdit);
    return row;
}

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#include "ui/InsightPanel.h"

#include "saltout/TVASaltOutTemp.h"
#include "ui/WidgetFactory.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace mixtal::ui {

namespace {

// The bounds and values for the design temperature box, which is shown in degrees F through the
// suffix set in buildFluidBox.
constexpr make::SpinRange kDesignTemperatureRange{-20, 120, 32, 1};
// Narrow enough that the window keeps its smallest size with the panel shown.
constexpr int kMinimumWidth = 180;

// A grid for showing only: no edit triggers, no row headers, and the last column takes the
// remaining width. Its minimum width of 156 pixels leaves 24 of the panel's 180 for the frames and
// margins around it.
QTableView* readOnlyGrid(QWidget* parent, const char* name) {
    QTableView* view = make::grid(parent, name);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setMinimumSize(kMinimumWidth - 24, 80);
    return view;
}

}  // namespace

// Stretches 1 and 2 give the cost box twice the diagnosis box's share of extra height, while the
// fluid box keeps its natural height. The 4-pixel left margin separates the panel from what stands
// to its left.
InsightPanel::InsightPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("InsightPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->addWidget(buildDiagnosisBox(), 1);
    layout->addWidget(buildCostBox(), 2);
    layout->addWidget(buildFluidBox());
    setMinimumWidth(kMinimumWidth);
}

// Each build method fills its part of c_ and returns a hidden box. InsightBinder::refresh later
// shows the boxes the view asks for.
QGroupBox* InsightPanel::buildDiagnosisBox() {
    c_.DiagnosisBox = new QGroupBox(QStringLiteral("Why the blend failed"), this);
    c_.DiagnosisBox->setObjectName(QStringLiteral("DiagnosisBox"));
    auto* layout = new QVBoxLayout(c_.DiagnosisBox);
    c_.DiagnosisMemo = new QPlainTextEdit(c_.DiagnosisBox);
    c_.DiagnosisMemo->setObjectName(QStringLiteral("DiagnosisMemo"));
    c_.DiagnosisMemo->setReadOnly(true);
    // Lines wrap at the memo's width, because the panel can be as narrow as 180 pixels.
    c_.DiagnosisMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(c_.DiagnosisMemo);
    c_.DiagnosisBox->hide();
    return c_.DiagnosisBox;
}

QGroupBox* InsightPanel::buildCostBox() {
    c_.CostBox = new QGroupBox(QStringLiteral("What the blend costs"), this);
    c_.CostBox->setObjectName(QStringLiteral("CostBox"));
    auto* layout = new QVBoxLayout(c_.CostBox);
    // The label starts empty; its text comes from the binder's refresh.
    c_.CostSummary = make::label(c_.CostBox, "CostSummary", {});
    c_.CostSummary->setWordWrap(true);
    c_.NutrientCostGrid = readOnlyGrid(c_.CostBox, "NutrientCostGrid");
    c_.MaterialRangeGrid = readOnlyGrid(c_.CostBox, "MaterialRangeGrid");
    layout->addWidget(c_.CostSummary);
    layout->addWidget(c_.NutrientCostGrid, 1);
    // The material grid gets twice the nutrient grid's share of the box's extra height.
    layout->addWidget(c_.MaterialRangeGrid, 2);
    c_.CostBox->hide();
    return c_.CostBox;
}

QGroupBox* InsightPanel::buildFluidBox() {
    c_.FluidBox = new QGroupBox(QStringLiteral("Fluid: design temperature"), this);
    c_.FluidBox->setObjectName(QStringLiteral("FluidBox"));
    auto* layout = new QVBoxLayout(c_.FluidBox);
    auto* row = new QHBoxLayout;
    c_.DesignTemperature = make::spinBox(c_.FluidBox, "DesignTemperature", kDesignTemperatureRange);
    c_.DesignTemperature->setSuffix(QStringLiteral(" F"));
    c_.DesignTemperature->setToolTip(QStringLiteral("The coldest the blend will be stored at"));
    QStringList systems;
    // The names run from kNoPolyUAN through k55PolyUrea inclusive, so combo index i is system
    // kNoPolyUAN + i. This is the offset InsightBinder relies on.
    for (int system = saltout::kNoPolyUAN; system <= saltout::k55PolyUrea; ++system) {
        const std::string_view name = saltout::kMaterialSystemNames[system];
        // A string_view need not end in a null character, so the length is passed explicitly.
        systems << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    c_.MaterialSystem = make::comboBox(c_.FluidBox, "DesignMaterialSystem", systems);
    c_.MaterialSystem->setMinimumContentsLength(8);
    // The combo is sized to 8 characters rather than its longest name, which keeps the row inside
    // the narrow panel.
    c_.MaterialSystem->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The selection starts at k55PolyUAN, converted to an index with the same offset. The binder's
    // refresh then sets whatever system the view holds.
    c_.MaterialSystem->setCurrentIndex(saltout::k55PolyUAN - saltout::kNoPolyUAN);
    c_.CapBtn = make::button(c_.FluidBox, "CapBtn", QStringLiteral("Max in solution"));
    c_.CapBtn->setToolTip(QStringLiteral(
        "Cap the grade at the strongest grade of its ratio that stays in solution, and solve"));
    row->addWidget(c_.DesignTemperature);
    row->addWidget(c_.MaterialSystem, 1);
    c_.FluidCheck = make::label(c_.FluidBox, "FluidCheck", {});
    c_.FluidCheck->setWordWrap(true);
    layout->addLayout(row);
    layout->addWidget(c_.FluidCheck);
    // Left alignment keeps the button at its natural width instead of stretching it across the
    // box.
    layout->addWidget(c_.CapBtn, 0, Qt::AlignLeft);
    c_.FluidBox->hide();
    return c_.FluidBox;
}

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#include "ui/InsightBinder.h"

#include "ui/FormBinder.h"
#include "ui/InsightPanel.h"
#include "workspace/InsightPart.h"
#include "ui/WorkspaceGridModel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>

#include <algorithm>
#include <numeric>

namespace mixtal::ui {

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

void Show(QWidget* widget, bool visible) {
    if (widget->isHidden() == visible) {
        widget->setVisible(visible);
    }
}

QString JoinLines(const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) {
        text.push_back(Text(line));
    }
    return text.join(QLatin1Char('\n'));
}

// The combo box lists the systems that have a model, from "No Poly UAN" on.
constexpr int kFirstListedSystem = saltout::kNoPolyUAN;

// When the panel comes into view it takes this width from the two sides of the page, the
// request side keeping at most kRequestSideWidth.
constexpr int kPanelWidth = 380;
constexpr int kRequestSideWidth = 470;

void MakeRoomFor(QWidget& panel) {
    auto* splitter = qobject_cast<QSplitter*>(panel.parentWidget());
    if (splitter == nullptr || splitter->count() != 3 || splitter->indexOf(&panel) != 2) {
        return;
    }
    QList<int> sizes = splitter->sizes();
    const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
    const int width = std::min(kPanelWidth, total / 3);
    const int request = std::min(sizes[0], kRequestSideWidth);
    splitter->setSizes({request, std::max(0, total - width - request), width});
}

}  // namespace

InsightBinder::InsightBinder(InsightPanel& panel, workspace::InsightPart& part, FormBinder& form)
    : QObject(&panel), panel_(panel), part_(part), form_(form) {
    const InsightPanel::Controls& c = panel_.controls();
    nutrients_ = new WorkspaceGridModel(part_.NutrientGrid(), this);
    materials_ = new WorkspaceGridModel(part_.MaterialGrid(), this);
    c.NutrientCostGrid->setModel(nutrients_);
    c.MaterialRangeGrid->setModel(materials_);

    connect(c.DesignTemperature, &QSpinBox::valueChanged, this, [this](int value) {
        form_.run([this, value] {
            part_.View().DesignTemperature.value = value;
            part_.DesignTemperatureChange();
        });
    });
    connect(c.MaterialSystem, &QComboBox::currentIndexChanged, this, [this](int index) {
        form_.run([this, index] {
            part_.View().MaterialSystem = kFirstListedSystem + index;
            part_.MaterialSystemChange();
        });
    });
    connect(c.CapBtn, &QPushButton::clicked, this,
            [this] { form_.run([this] { part_.CapBtnClick(); }); });
    connect(&form_, &FormBinder::refreshed, this, &InsightBinder::refresh);
    refresh();
}

void InsightBinder::refresh() {
    part_.FollowDrySwitch();
    const workspace::InsightView& view = part_.View();
    const InsightPanel::Controls& c = panel_.controls();

    Show(c.DiagnosisBox, view.DiagnosisBox.visible);
    if (appliedDiagnosis_ != view.Diagnosis.Revision()) {
        c.DiagnosisMemo->setPlainText(JoinLines(view.Diagnosis.Lines()));
        appliedDiagnosis_ = view.Diagnosis.Revision();
    }

    Show(c.CostBox, view.CostBox.visible);
    if (c.CostSummary->text() != Text(view.CostSummary.text)) {
        c.CostSummary->setText(Text(view.CostSummary.text));
    }
    nutrients_->sync();
    materials_->sync();
    c.NutrientCostGrid->resizeColumnsToContents();
    c.MaterialRangeGrid->resizeColumnsToContents();

    Show(c.FluidBox, view.FluidBox.visible);
    if (c.DesignTemperature->value() != view.DesignTemperature.value) {
        const QSignalBlocker quiet(c.DesignTemperature);
        c.DesignTemperature->setValue(view.DesignTemperature.value);
    }
    if (c.MaterialSystem->currentIndex() != view.MaterialSystem - kFirstListedSystem) {
        const QSignalBlocker quiet(c.MaterialSystem);
        c.MaterialSystem->setCurrentIndex(view.MaterialSystem - kFirstListedSystem);
    }
    if (c.FluidCheck->text() != Text(view.FluidCheck.text)) {
        c.FluidCheck->setText(Text(view.FluidCheck.text));
    }
    // A grade that salts out above the design temperature stands out.
    c.FluidCheck->setStyleSheet(view.FluidFlagged ? QStringLiteral("color: #b00020;") : QString());
    c.CapBtn->setEnabled(view.CapBtn.enabled);
    c.CapBtn->setText(Text(view.CapBtn.caption));

    if (panel_.isHidden() && view.Panel.visible) {
        panel_.show();
        MakeRoomFor(panel_);
    } else {
        Show(&panel_, view.Panel.visible);
    }
}

}  // namespace mixtal::ui

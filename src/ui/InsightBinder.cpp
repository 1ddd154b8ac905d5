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
#include <QTableView>

namespace mixtal::ui {

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// setVisible is called only when the widget's own hidden flag differs from the wanted state
// (hidden but wanted visible, or shown but wanted hidden). Repeated refreshes therefore leave an
// unchanged widget alone.
void Show(QWidget* widget, bool visible) {
    if (widget->isHidden() == visible) {
        widget->setVisible(visible);
    }
}

// An empty list gives an empty string; otherwise the lines are joined with single newlines.
QString JoinLines(const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) {
        text.push_back(Text(line));
    }
    return text.join(QLatin1Char('\n'));
}

// The combo box lists the systems that have a model, from "No Poly UAN" on.
constexpr int kFirstListedSystem = saltout::kNoPolyUAN;

}  // namespace

// The grid models are set before the signals are connected, and the closing refresh fills the
// panel from the part's view straight away.
InsightBinder::InsightBinder(InsightPanel& panel, workspace::InsightPart& part, FormBinder& form)
    : QObject(&panel), panel_(panel), part_(part), form_(form) {
    const InsightPanel::Controls& c = panel_.controls();
    nutrients_ = new WorkspaceGridModel(part_.NutrientGrid(), this);
    materials_ = new WorkspaceGridModel(part_.MaterialGrid(), this);
    c.NutrientCostGrid->setModel(nutrients_);
    c.MaterialRangeGrid->setModel(materials_);

    // Each control handler writes the new value into the part's view before calling the part's
    // change handler, all inside form_.run.
    connect(c.DesignTemperature, &QSpinBox::valueChanged, this, [this](int value) {
        form_.run([this, value] {
            part_.View().DesignTemperature.value = value;
            part_.DesignTemperatureChange();
        });
    });
    connect(c.MaterialSystem, &QComboBox::currentIndexChanged, this, [this](int index) {
        form_.run([this, index] {
            // Combo index 0 stands for kFirstListedSystem, so the system number is the index plus
            // that offset; index 2, for example, is kNoPolyUAN + 2.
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
    // FollowDrySwitch runs before the view is read, so everything below reflects it.
    part_.FollowDrySwitch();
    const workspace::InsightView& view = part_.View();
    const InsightPanel::Controls& c = panel_.controls();

    Show(c.DiagnosisBox, view.DiagnosisBox.visible);
    // The memo is rewritten only when the diagnosis revision changes. appliedDiagnosis_ starts at
    // the largest 64-bit value, so the first refresh writes it unless the revision is exactly that
    // value.
    if (appliedDiagnosis_ != view.Diagnosis.Revision()) {
        c.DiagnosisMemo->setPlainText(JoinLines(view.Diagnosis.Lines()));
        appliedDiagnosis_ = view.Diagnosis.Revision();
    }

    Show(c.CostBox, view.CostBox.visible);
    if (c.CostSummary->text() != Text(view.CostSummary.text)) {
        c.CostSummary->setText(Text(view.CostSummary.text));
    }
    // The models are synced to their tables first, so the column sizing that follows measures the
    // new contents.
    nutrients_->sync();
    materials_->sync();
    c.NutrientCostGrid->resizeColumnsToContents();
    c.MaterialRangeGrid->resizeColumnsToContents();

    Show(c.FluidBox, view.FluidBox.visible);
    if (c.DesignTemperature->value() != view.DesignTemperature.value) {
        // The blocker stops setValue from emitting valueChanged. Without it, the handler above
        // would write the value back into the part and start another run through the form.
        const QSignalBlocker quiet(c.DesignTemperature);
        c.DesignTemperature->setValue(view.DesignTemperature.value);
    }
    // This uses the same offset as the combo handler, in reverse: system number minus
    // kFirstListedSystem gives the index.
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

    // Why a blend failed is shown whether the panel is open or not: the documents have nothing
    // to show then. Costs and the fluid check only while the user keeps the panel open. The
    // splitter keeps the width the user gave the panel.
    Show(&panel_, view.Panel.visible && (wanted_ || view.DiagnosisBox.visible));
}

// The wish is stored first so the refresh that follows sees it.
void InsightBinder::setPanelWanted(bool wanted) {
    wanted_ = wanted;
    refresh();
}

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
// The panel beside the output area through the real window, offscreen: a request typed into the
// grid that cannot be met is explained beside the "Solve Failed!" memos, a solved blend shows
// its costs, a fluid group shows the design temperature and "Max in solution" solves at the
// capped grade; the panel keeps the window within its smallest size. With MIXTAL_UI_SHOT_DIR
// set, the solved and the failed panel are saved there as pictures.

#include "ui/DesktopProgram.h"
#include "ui/FormBinder.h"
#include "ui/FormulatePage.h"
#include "ui/InsightBinder.h"
#include "ui/InsightPanel.h"
#include "workspace/InsightPart.h"
#include "ui/MainWindow.h"
#include "ui/OutputArea.h"
#include "lp/Sensitivity.h"
#include "TestHome.h"
#include "ui/WorkspaceGridModel.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QCoreApplication>
#include <QAction>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace mixtal::ui {
namespace {

using mixtal::testing::FakeDialogs;
using mixtal::testing::TestHome;
using ::testing::HasSubstr;

// Each test copies its example group into the home first and only then calls Launch, so the
// program starts with the group already in its folder.
class InsightPanelTest : public ::testing::Test {
  protected:
    void Launch() {
        program = std::make_unique<DesktopProgram>(&dialogs);
        // The window is shown at its default size, so the isVisible checks below reflect what the
        // user would see.
        program->window().resize(MainWindow::kDefaultSize);
        program->window().show();
    }
    // The program goes first, while the home folder and the fake dialogs it was given still exist.
    void TearDown() override { program.reset(); }

    const FormulatePage::Controls& formulate() const {
        return program->window().formulate().controls();
    }
    const InsightPanel::Controls& panel() const {
        // The panel is looked up by type under the window on each call, not kept in a member.
        return program->window().findChild<InsightPanel*>()->controls();
    }
    QString mixMemo() const { return program->window().output().controls().MixMemo->toPlainText(); }

    // Load fills the list; emitting itemClicked then does what a click on the item does. The name
    // must match exactly one item, and a failed ASSERT leaves only this helper, not the test.
    void openGroup(const QString& name) {
        QTest::mouseClick(formulate().BtnLoad, Qt::LeftButton);
        QListWidget* list = formulate().GroupEdit;
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        emit list->itemClicked(found.front());
    }

    // The row is the last one whose column 0 shows the name, and the amount goes into column 2
    // through the view's own editor, the same path a user's typing takes.
    void typeRequest(const QString& name, const QString& text) {
        QTableView* grid = formulate().InputGrid;
        QAbstractItemModel* model = grid->model();
        int row = -1;
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->index(r, 0).data().toString() == name) {
                row = r;
            }
        }
        ASSERT_GE(row, 0) << name.toStdString();
        const QModelIndex index = model->index(row, 2);
        grid->setCurrentIndex(index);
        grid->edit(index);
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the editor's text from its event queue and then lets the editor go.
        QCoreApplication::processEvents();
        // processEvents does not run deleteLater's deletions, so the posted DeferredDelete events
        // are sent here; the closed editor is gone and the next call's findChild finds only the
        // new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Nothing is saved unless MIXTAL_UI_SHOT_DIR is set; events are processed first so pending
    // layout and painting are in the grab.
    void saveShot(const char* name) {
        const QString folder = qEnvironmentVariable("MIXTAL_UI_SHOT_DIR");
        if (folder.isEmpty()) {
            return;
        }
        QDir().mkpath(folder);
        QCoreApplication::processEvents();
        const QString file = QDir(folder).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(program->window().grab().save(file)) << file.toStdString();
    }

    TestHome home;
    FakeDialogs dialogs;
    std::unique_ptr<DesktopProgram> program;
};

TEST_F(InsightPanelTest, AnImpossibleRequestIsExplainedAndASolvedOnePriced) {
    home.CopyExampleGroup("BLEND");
    Launch();
    QTest::mouseClick(formulate().Start, Qt::LeftButton);
    auto* insight = program->window().findChild<InsightPanel*>();
    ASSERT_NE(insight, nullptr);
    EXPECT_FALSE(insight->isVisible()) << "nothing to show before a solve";

    // Nitrogen at 50 cannot be met: the memo reads "Solve Failed!" and the panel appears with its
    // diagnosis, not its costs.
    typeRequest("Nitrogen", "50");
    EXPECT_EQ(mixMemo(), "Solve Failed!");
    EXPECT_TRUE(insight->isVisible());
    EXPECT_TRUE(panel().DiagnosisBox->isVisible());
    EXPECT_FALSE(panel().CostBox->isVisible());
    EXPECT_THAT(panel().DiagnosisMemo->toPlainText().toStdString(),
                HasSubstr("N 50 percent is out of reach of the group's materials: the most N "
                          "possible is 46 percent"));
    saveShot("diagnosis-panel.png");

    // Solved, the panel goes until the user opens it: the documents need the room more.
    typeRequest("Nitrogen", "10");
    // A solved request hides the panel; the cost panel action brings it back, showing costs and no
    // diagnosis.
    EXPECT_FALSE(insight->isVisible());
    program->window().actions().costPanel->trigger();
    ASSERT_TRUE(insight->isVisible());
    EXPECT_FALSE(panel().DiagnosisBox->isVisible());
    ASSERT_TRUE(panel().CostBox->isVisible());
    QAbstractItemModel* nutrients = panel().NutrientCostGrid->model();
    QAbstractItemModel* materials = panel().MaterialRangeGrid->model();
    QAbstractItemModelTester nutrientTester(nutrients,
                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester materialTester(materials,
                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    // One row per request of the grid, one per material; the figures of the cost analysis.
    const lp::TMPS& solver = program->program().Solver();
    // The expected figures come from pricing the program's own solver, not from fixed numbers; the
    // first nutrient's cost is shown with two decimals, as 1.5 shows "1.50".
    const lp::SolutionCosts costs = lp::PriceSolution(solver);
    EXPECT_EQ(nutrients->rowCount(), formulate().InputGrid->model()->rowCount());
    EXPECT_EQ(nutrients->headerData(3, Qt::Horizontal).toString(), "One more");
    EXPECT_EQ(nutrients->index(0, 0).data().toString(), "Nitrogen");
    EXPECT_EQ(nutrients->index(0, 3).data().toString(),
              QString::number(*costs.nutrients[0].costPerUnit, 'f', 2));
    // The material grid has one row fewer than the solver's ActC entries, and its first row is
    // named after the ActRes entry keyed by ActC[0].
    EXPECT_EQ(materials->rowCount(), static_cast<int>(solver.ActC.size()) - 1);
    EXPECT_EQ(materials->index(0, 0).data().toString(),
              QString::fromStdString(solver.ActRes.at(solver.ActC[0]).Name));
    EXPECT_THAT(panel().CostSummary->text().toStdString(), HasSubstr("Blend cost "));
    EXPECT_FALSE(panel().FluidBox->isVisible()) << "a dry group";
    const QSize smallest = MainWindow::kSmallestSize;
    // Even with the panel open, the window's smallest layout fits within kSmallestSize.
    EXPECT_LE(program->window().minimumSizeHint().width(), smallest.width());
    EXPECT_LE(program->window().minimumSizeHint().height(), smallest.height());
    saveShot("cost-panel.png");
    // No message box came up anywhere in the test.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(InsightPanelTest, AFluidGradeIsCappedToStayInSolution) {
    home.CopyExampleGroup("FLUID");
    Launch();
    // The panel is switched on before the group opens, so it is already showing when the fluid
    // figures arrive.
    program->window().actions().costPanel->setChecked(true);
    openGroup("FLUID");
    ASSERT_TRUE(panel().FluidBox->isVisible());
    EXPECT_EQ(panel().DesignTemperature->value(), 32);
    EXPECT_EQ(panel().MaterialSystem->currentText(), "55% Poly UAN");
    EXPECT_THAT(panel().FluidCheck->text().toStdString(),
                HasSubstr("9-18-9 salts out at 55 F, above the design temperature of 32 F"));
    EXPECT_TRUE(panel().CapBtn->isEnabled());

    // Changing the temperature rewrites the check at once, without a solve.
    panel().DesignTemperature->setValue(45);
    EXPECT_THAT(panel().FluidCheck->text().toStdString(),
                HasSubstr("above the design temperature of 45 F"));
    // Cap solves at the capped grade; afterwards the grade stays in solution, so the button is
    // disabled and the cost box shows.
    QTest::mouseClick(panel().CapBtn, Qt::LeftButton);
    EXPECT_NE(mixMemo(), "Solve Failed!");
    EXPECT_THAT(panel().FluidCheck->text().toStdString(),
                HasSubstr("it stays in solution at the design temperature of 45 F"));
    EXPECT_FALSE(panel().CapBtn->isEnabled());
    EXPECT_TRUE(panel().CostBox->isVisible());

    EXPECT_LE(program->window().minimumSizeHint().width(), MainWindow::kSmallestSize.width());
    saveShot("fluid-panel.png");

    // Another system rates the same request anew.
    panel().MaterialSystem->setCurrentText("No Poly Urea");
    // Choosing the system in the combo writes through to the insight part's view.
    EXPECT_EQ(program->insight().View().MaterialSystem, saltout::kNoPolyUrea);
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace mixtal::ui

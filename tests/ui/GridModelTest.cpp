// SPDX-License-Identifier: Apache-2.0
// Every grid of the formulation side under QAbstractItemModelTester while models are opened,
// solved, edited and replaced by models of other shapes.

#include "ui/DesktopProgram.h"
#include "ui/EditLpDataPage.h"
#include "ui/FormBinder.h"
#include "workspace/FormulateForm.h"
#include "ui/FormulatePage.h"
#include "workspace/GroupFilesPart.h"
#include "ui/MainWindow.h"
#include "workspace/RequestPart.h"
#include "TestHome.h"
#include "ui/WorkspaceGridModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTableView>

#include <gtest/gtest.h>

namespace mixtal::ui {
namespace {

using mixtal::testing::FakeDialogs;
using mixtal::testing::TestHome;

// The four grid models of the binder go through a whole session with a tester on each, so a row,
// column or signal inconsistency at any step of open, solve, edit or replace stops the test.
TEST(GridModelTest, EveryGridModelStaysConsistentThroughOpenSolveEditAndReplace) {
    TestHome home;
    home.CopyExampleGroup("BLEND");
    home.CopyExampleGroup("MICROS");
    FakeDialogs dialogs;
    DesktopProgram program(&dialogs);
    FormBinder& binder = program.binder();
    WorkspaceGridModel* models[] = {&binder.inputGridModel(), &binder.activityGridModel(),
                                    &binder.restrictionGridModel(), &binder.dataGridModel()};
    // Each tester lives as long as the test and checks its model after every change the model
    // reports, not only at creation; Fatal makes a broken rule abort the run instead of only
    // logging it.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (WorkspaceGridModel* model : models) {
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Fatal));
        EXPECT_EQ(model->rowCount(), 0);
    }
    workspace::TFormulateForm& form = program.form();

    // Actions on the form change only the form; refresh() is what carries them into the models, so
    // every form action below is followed by a refresh before a model is read.
    form.Groups().GroupEditItemClick("BLEND");
    binder.refresh();
    EXPECT_EQ(binder.inputGridModel().rowCount(), 6);
    EXPECT_EQ(binder.inputGridModel().columnCount(), 4);
    EXPECT_EQ(binder.activityGridModel().rowCount(), 12);
    EXPECT_EQ(binder.restrictionGridModel().columnCount(), 10);
    EXPECT_EQ(binder.dataGridModel().columnCount(), 8);
    EXPECT_EQ(binder.dataGridModel().headerData(1, Qt::Horizontal).toString(), "N");

    // The spy is made before the solve, so it counts only what the solve and the refresh send; at
    // least one dataChanged shows the solved values reach the activity grid as changes to existing
    // cells.
    QSignalSpy changed(&binder.activityGridModel(), &QAbstractItemModel::dataChanged);
    form.Request().BtnSolveClick();
    binder.refresh();
    EXPECT_GE(changed.count(), 1);

    // Edits through the models: a request, a bound, a flag, a coefficient.
    WorkspaceGridModel& input = binder.inputGridModel();
    // Column 2 takes a number and refuses text that is not one, returning false, while column 0 is
    // read-only.
    EXPECT_TRUE(input.setData(input.index(0, 2), QStringLiteral("11")));
    EXPECT_FALSE(input.setData(input.index(0, 2), QStringLiteral("eleven")));
    EXPECT_FALSE(input.flags(input.index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(input.flags(input.index(0, 2)).testFlag(Qt::ItemIsEditable));
    WorkspaceGridModel& activities = binder.activityGridModel();
    // Column 7 of the activity grid carries a tick and column 9 none; a tick set through
    // CheckStateRole reads back through the same role.
    EXPECT_TRUE(activities.flags(activities.index(0, 7)).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_FALSE(activities.flags(activities.index(0, 9)).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_TRUE(activities.setData(activities.index(0, 5), QStringLiteral("++")));
    EXPECT_TRUE(activities.setData(activities.index(0, 7), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(activities.index(0, 7).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    WorkspaceGridModel& data = binder.dataGridModel();
    // The result is not checked: this edit only has to leave the data grid consistent through the
    // next refresh.
    data.setData(data.index(0, 1), QStringLiteral("40"));
    binder.refresh();

    // A model of another shape replaces it.
    form.Groups().GroupEditItemClick("MICROS");
    // MICROS has more rows and columns than BLEND, so the models must announce the new shape; the
    // testers fail on a count that changes without the matching signals.
    binder.refresh();
    EXPECT_EQ(binder.inputGridModel().rowCount(), 11);
    EXPECT_EQ(binder.activityGridModel().rowCount(), 17);
    EXPECT_EQ(binder.dataGridModel().columnCount(), 13);
    EXPECT_EQ(binder.dataGridModel().headerData(0, Qt::Horizontal).toString(), "");
    // The views' column widths are checked after the replacement as well.
    EXPECT_EQ(program.window().editLpData().controls().BGrid->columnWidth(0), 100);
    EXPECT_EQ(program.window().editLpData().controls().BGrid->columnWidth(1), 50);
    form.Request().BtnSolveClick();
    binder.refresh();
    // Reading every cell after the second solve makes data() answer for every index the models
    // report, with the testers still watching.
    for (WorkspaceGridModel* model : models) {
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                model->index(row, column).data();
            }
        }
    }
}

}  // namespace
}  // namespace mixtal::ui

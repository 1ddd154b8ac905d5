// SPDX-License-Identifier: Apache-2.0
// The firm side in the desktop program, offscreen: the Customer page on the Retail view at
// start, and the "Example:" switch moving the firm list, the Auto switch and the group list
// between the two data sets.

#include "ui/BottomPanel.h"
#include "ui/CustomerPage.h"
#include "ui/DesktopProgram.h"
#include "ui/FormulatePage.h"
#include "ui/MainWindow.h"
#include "ui/OutputArea.h"
#include "ui/SwitchBox.h"
#include "TestHome.h"
#include "workspace/GroupFiles.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace mixtal::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FirmsWindowTest : public ::testing::Test {
  protected:
    void Launch() {
        program = std::make_unique<DesktopProgram>(&dialogs);
        program->window().show();
    }
    void TearDown() override { program.reset(); }

    const CustomerPage::Controls& customer() const {
        return program->window().customer().controls();
    }
    SwitchBox& exampleSwitch() const {
        return *program->window().formulate().controls().ExampleSwitch;
    }
    QListWidget& groupList() const { return *program->window().formulate().controls().GroupEdit; }
    QStringList groupNames() const {
        QStringList names;
        for (int row = 0; row < groupList().count(); ++row)
            names << groupList().item(row)->text();
        return names;
    }

    mixtal::testing::TestHome home;
    mixtal::testing::FakeDialogs dialogs;
    std::unique_ptr<DesktopProgram> program;
};

TEST_F(FirmsWindowTest, TheExampleSwitchMovesFirmsAutoSwitchAndGroups) {
    home.InstallExampleData();
    Launch();
    const OutputArea::Controls& output = program->window().output().controls();
    output.OutPutTabControl->setCurrentIndex(static_cast<int>(OutputArea::Page::Customer));
    EXPECT_TRUE(customer().C2->isChecked());
    EXPECT_TRUE(output.FirmLayout->isVisible());
    EXPECT_EQ(customer().FirmGrid->model()->rowCount(), 0);

    exampleSwitch().click();
    ASSERT_TRUE(exampleSwitch().isChecked());
    EXPECT_THAT(dialogs.messages, IsEmpty());
    EXPECT_TRUE(program->window().bottomPanel().controls().AutoSwitch->isChecked());
    EXPECT_TRUE(groupList().isVisible());
    EXPECT_TRUE(groupNames().contains("BLEND"));
    EXPECT_TRUE(customer().C2->isChecked());
    EXPECT_EQ(customer().FirmGrid->model()->rowCount(), 15);

    // Picking a customer in the grid makes it the current firm.
    customer().FirmGrid->setCurrentIndex(customer().FirmGrid->model()->index(2, 0));
    EXPECT_EQ(customer().FirmID->text(), "R1003");
    EXPECT_EQ(customer().FirmName->text(), "GA Retail 1003 Name");

    exampleSwitch().click();
    EXPECT_FALSE(exampleSwitch().isChecked());
    EXPECT_FALSE(program->window().bottomPanel().controls().AutoSwitch->isChecked());
    EXPECT_TRUE(customer().C5->isChecked());
    EXPECT_EQ(customer().FirmGrid->model()->rowCount(), 0);
    // The company folder holds no group.
    EXPECT_THAT(dialogs.messages, ElementsAre(workspace::kNoGroupsMessage));
    EXPECT_FALSE(groupList().isVisible());
}

}  // namespace
}  // namespace mixtal::ui

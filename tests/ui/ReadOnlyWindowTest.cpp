// SPDX-License-Identifier: Apache-2.0
// Two programs on one data folder tree, in the window: a window opened beside another program
// that holds the data asks whether to open them read-only or to quit, and read-only it says so
// and offers nothing that writes; a save over an item another program changed meanwhile is
// refused and the user is told.

#include "TestHome.h"
#include "TestSupport.h"
#include "WindowDriver.h"
#include "data/DataFolders.h"
#include "data/DataLock.h"
#include "data/DataModule1.h"
#include "ui/BottomPanel.h"
#include "ui/BuildGroupPage.h"
#include "ui/CommunityPage.h"
#include "ui/CustomerPage.h"
#include "ui/DesktopProgram.h"
#include "ui/EditItemsPage.h"
#include "ui/EditLpDataPage.h"
#include "ui/FormulatePage.h"
#include "ui/MainWindow.h"
#include "ui/RecordNavigator.h"
#include "ui/SwitchBox.h"
#include "workspace/Startup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace mixtal::ui {
namespace {

using mixtal::testing::ChildProcess;
using mixtal::testing::ClickPage;
using mixtal::testing::FakeDialogs;
using mixtal::testing::TestHome;
using mixtal::testing::TypeInto;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class TwoWindowsTest : public ::testing::Test {
  protected:
    TwoWindowsTest() {
        // The company's tables with one item, as an earlier run left them.
        workspace::Startup first;
        mixtal::testing::AppendRow(first.DataModule1().ItemClientDataSet, {{"Loc", "001"},
                                                                           {"Item", "UREA"},
                                                                           {"FUSName", "Urea"},
                                                                           {"FUSCost", 400.0},
                                                                           {"FUSUOM", 0},
                                                                           {"FUSLBS", 2000.0}});
    }
    std::filesystem::path ItemFile() const { return home.Company() / "Item.cds"; }
    // Reads every file under the test home, keyed by path. Two equal snapshots mean nothing was
    // written, created or removed in between.
    std::map<std::string, std::string> FileBytes() const {
        std::map<std::string, std::string> bytes;
        for (const std::filesystem::path& file : home.Files())
            bytes[file.string()] = mixtal::testing::ReadTextFile(file);
        return bytes;
    }

    TestHome home;
    FakeDialogs dialogs;
};

TEST_F(TwoWindowsTest, ASecondWindowOffersReadOnlyOrQuitAndReadOnlyWritesNothing) {
    const std::filesystem::path shared = data::DataFolders::SharedDocumentsPath();
    // The child process takes the data lock on the shared documents folder and reports whether it
    // got it. It then waits on the parent, so the lock stays held while the programs below start.
    ChildProcess holder([&](ChildProcess& child) {
        const data::DataLockAttempt held =
            data::TakeDataLock(shared, data::CurrentProcess(data::kWindowRole));
        child.Tell(held.Taken() ? "holding" : "refused");
        child.AwaitParent();
    });
    ASSERT_EQ(holder.Heard(), "holding");
    // The child's process id is expected in both the question and the status bar text.
    const std::string named = "(process " + std::to_string(holder.Pid()) + " on ";
    const auto before = FileBytes();

    // false answers the read-only question with Quit. That program is built and destroyed inside
    // its own block, before the read-only one is made.
    dialogs.readOnlyAnswer = false;
    {
        DesktopProgram quitting(&dialogs);
        EXPECT_TRUE(quitting.quitChosen());
    }
    // Exactly one question is expected, from the quitting program.
    ASSERT_THAT(dialogs.dataInUse, SizeIs(1));
    EXPECT_THAT(dialogs.dataInUse[0], AllOf(HasSubstr("are in use by"), HasSubstr(named),
                                            HasSubstr("Open them read-only")));

    dialogs.readOnlyAnswer = true;
    auto program = std::make_unique<DesktopProgram>(&dialogs);
    ASSERT_FALSE(program->quitChosen());
    MainWindow& window = program->window();
    window.show();
    EXPECT_THAT(dialogs.messages, IsEmpty());
    // The read-only notice is found by its object name in the status bar.
    auto* status = window.statusBar()->findChild<QLabel*>(QStringLiteral("ReadOnlyStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_THAT(status->text().toStdString(),
                AllOf(HasSubstr("Read-only: the data are in use by"), HasSubstr(named)));

    const EditLpDataPage::Controls& lp = window.editLpData().controls();
    const EditItemsPage::Controls& items = window.editItems().controls();
    // Each of these controls would write data, and every one must be disabled; the failure names
    // the control. Start stays enabled, so formulating is still offered.
    for (QWidget* writer : std::initializer_list<QWidget*>{
             window.formulate().controls().SaveBtn, window.formulate().controls().ExampleSwitch,
             window.bottomPanel().controls().AutoSwitch, lp.SaveMPSBtn, lp.DeleteMPSBtn,
             lp.UpdateItemsBtn, window.community().controls().DoMyBtn, items.MarginAllButton,
             window.customer().controls().CreateExampleBtn,
             items.BindNavigatorItem->button(RecordNavigator::Button::Insert),
             items.BindNavigatorItem->button(RecordNavigator::Button::Delete)}) {
        EXPECT_FALSE(writer->isEnabled()) << writer->objectName().toStdString();
    }
    EXPECT_TRUE(window.formulate().controls().Start->isEnabled());
    EXPECT_FALSE(window.actions().save->isEnabled());

    // The item is shown, and typing into it is not taken.
    ClickPage(window, MainWindow::Page::EditItems);
    EXPECT_EQ(items.Item->text(), "UREA");
    EXPECT_TRUE(items.BlendCost->isReadOnly());
    QTableView* grid = window.buildGroup().controls().wwDataGridItem;
    ASSERT_GT(grid->model()->rowCount(), 0);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsEditable);

    // The window is closed and the program destroyed before the comparison, so writes made on
    // close or destruction are caught too. No Mixtal.ini may appear in the community folder.
    window.close();
    program.reset();
    EXPECT_EQ(FileBytes(), before);
    EXPECT_FALSE(std::filesystem::exists(home.Community() / "Mixtal.ini"));
}

TEST_F(TwoWindowsTest, ASaveOverAnItemAnotherProgramChangedIsRefusedAndTheUserIsTold) {
    // Only this one program runs, so it holds the data lock itself.
    DesktopProgram program(&dialogs);
    MainWindow& window = program.window();
    window.show();
    ClickPage(window, MainWindow::Page::EditItems);
    const EditItemsPage::Controls& items = window.editItems().controls();
    ASSERT_EQ(items.Item->text(), "UREA");

    // A program that does not honour the data lock (an older one, or a share without locks)
    // saves a new cost meanwhile.
    ChildProcess older([&](ChildProcess&) {
        data::Table item;
        item.SetFileName(ItemFile());
        item.Open();
        item.First();
        item.Edit();
        item.FieldByName("FUSCost").SetFloat(450);
        item.Post();
    });
    // Waits for the child's exit code, 0, so the change is on disk before the cost is typed here.
    ASSERT_EQ(older.Finish(), 0);

    // Typing the cost is expected to try a save. It is refused with one message that names the row
    // by its Loc and Item.
    TypeInto(items.BlendCost, QStringLiteral("420"));
    ASSERT_THAT(dialogs.messages, SizeIs(1));
    EXPECT_THAT(dialogs.messages[0],
                HasSubstr("cannot save the row: another program changed the row with Loc \"001\" "
                          "and Item \"UREA\" after it was read here"));
    // Reads the file back read-only. The cost is still the other program's 450, not the 420 typed
    // here.
    data::Table saved;
    saved.SetFileName(ItemFile());
    saved.SetReadOnly(true);
    saved.Open();
    saved.First();
    EXPECT_EQ(saved.FieldByName("FUSCost").AsFloat(), 450);
}

}  // namespace
}  // namespace mixtal::ui

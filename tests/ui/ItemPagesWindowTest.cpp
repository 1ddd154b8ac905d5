// SPDX-License-Identifier: Apache-2.0
// The item pages through the real widgets, offscreen: from an empty company folder, import a
// dozen catalogue materials, price them, build a group, solve a 10-10-10 grade and a per-acre
// request, save the group and load it again after a restart with the same answers; and what the
// pages say about bad input.

#include "ui/BottomPanel.h"
#include "ui/BuildGroupBinder.h"
#include "ui/BuildGroupPage.h"
#include "ui/CommunityBinder.h"
#include "ui/CommunityPage.h"
#include "data/DataModule1.h"
#include "ui/DesktopProgram.h"
#include "ui/EditItemsPage.h"
#include "ui/EditLpDataPage.h"
#include "ui/FormulatePage.h"
#include "ui/ItemsBinder.h"
#include "workspace/ItemsPart.h"
#include "ui/MainWindow.h"
#include "ui/OutputArea.h"
#include "workspace/Program.h"
#include "ui/RecordNavigator.h"
#include "ui/ShowItemDataBinder.h"
#include "ui/ShowItemDataPage.h"
#include "ui/TableModel.h"
#include "TestHome.h"
#include "WindowDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace mixtal::ui {
namespace {

using mixtal::testing::ClickPage;
using mixtal::testing::FakeDialogs;
using mixtal::testing::RowWith;
using mixtal::testing::TestHome;
using mixtal::testing::TypeInto;
using mixtal::testing::TypeIntoCell;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const QStringList kMaterials{"UREA", "AN",   "AS",   "DAP", "MAP",   "TSP",
                             "MOPG", "SOPG", "KNO3", "S90", "LIMEC", "GYPSUM"};

// The item pages write into the catalogue ("Include" and "Favorite" ticks, derived-from rows, the
// Tag table's flags); each test gets copies of the catalogue files instead of the links to the
// shared installed copy.
void MakeCatalogueOwn(const TestHome& home) {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(home.Community())) {
        if (!entry.is_symlink())
            continue;
        const fs::path target = fs::canonical(entry.path());
        fs::remove(entry.path());
        fs::copy_file(target, entry.path());
    }
}

class ItemPagesWindowTest : public ::testing::Test {
  protected:
    ItemPagesWindowTest() { MakeCatalogueOwn(home); }

    void Launch() {
        program = std::make_unique<DesktopProgram>(&dialogs);
        program->window().show();
    }
    void TearDown() override { program.reset(); }

    MainWindow& window() const { return program->window(); }
    const FormulatePage::Controls& formulate() const { return window().formulate().controls(); }
    const CommunityPage::Controls& community() const { return window().community().controls(); }
    const EditItemsPage::Controls& editItems() const { return window().editItems().controls(); }
    const BuildGroupPage::Controls& buildGroup() const { return window().buildGroup().controls(); }
    lp::TMPS& solver() const { return program->program().Solver(); }

    // Ticks the check column of the rows whose code column shows one of the codes, as a click
    // on the tick does.
    static void tick(QTableView* grid, int checkColumn, int codeColumn, const QStringList& codes) {
        QAbstractItemModel* model = grid->model();
        for (const QString& code : codes) {
            const int row = RowWith(model, codeColumn, code);
            ASSERT_GE(row, 0) << code.toStdString();
            ASSERT_TRUE(
                model->setData(model->index(row, checkColumn), Qt::Checked, Qt::CheckStateRole));
        }
    }

    void request(const QString& name, const QString& amount) {
        const int row = RowWith(formulate().InputGrid->model(), 0, name);
        ASSERT_GE(row, 0) << name.toStdString();
        TypeIntoCell(formulate().InputGrid, row, 2, amount);
    }

    struct Answer {
        double objective = 0;
        std::map<std::string, double> levels;
    };
    Answer answer() const {
        Answer a{solver().GetObjValue(), {}};
        for (const auto& [key, entry] : solver().ActRes)
            a.levels[key] = entry.Level;
        return a;
    }
    static void expectSame(const Answer& a, const Answer& b) {
        EXPECT_NEAR(a.objective, b.objective, 1e-9 * std::max(1.0, std::abs(a.objective)));
        for (const auto& [key, level] : a.levels) {
            ASSERT_TRUE(b.levels.count(key)) << key;
            EXPECT_NEAR(level, b.levels.at(key), 1e-9) << key;
        }
    }

    TestHome home;
    FakeDialogs dialogs;
    std::unique_ptr<DesktopProgram> program;
};

TEST_F(ItemPagesWindowTest, ImportPriceBuildSolveSaveAndLoadAgainByClicks) {
    Launch();
    EXPECT_EQ(buildGroup().wwDataGridItem->model()->rowCount(), 0);

    // Community: the filter narrows the list and says so when it hides everything.
    ClickPage(window(), MainWindow::Page::Community);
    QAbstractItemModel* catalogue = community().FertDataGrid->model();
    EXPECT_EQ(catalogue->rowCount(), 153);
    EXPECT_EQ(catalogue->headerData(11, Qt::Horizontal).toString(), "Relative Value $/ton");
    QTest::mouseClick(community().FilterCheckBox, Qt::LeftButton);
    EXPECT_EQ(catalogue->rowCount(), 0);
    EXPECT_THAT(window().statusBar()->currentMessage().toStdString(),
                HasSubstr("No material of the catalogue matches the filter"));
    QTest::mouseClick(community().GenericCheckbox, Qt::LeftButton);
    community().PFilter->click();
    EXPECT_EQ(catalogue->rowCount(), 44);
    EXPECT_EQ(catalogue->index(0, 6).data().toString(), "MAPTG");
    QTest::mouseClick(community().FilterCheckBox, Qt::LeftButton);
    community().ALLFilter->click();
    EXPECT_EQ(catalogue->rowCount(), 153);
    EXPECT_EQ(window().statusBar()->currentMessage(), "153 materials shown");

    // "DoMy" with a dozen materials ticked.
    tick(community().FertDataGrid, 0, 6, kMaterials);
    QTest::mouseClick(community().DoMyBtn, Qt::LeftButton);
    EXPECT_THAT(dialogs.messages, IsEmpty());
    QAbstractItemModel* items = buildGroup().wwDataGridItem->model();
    ASSERT_EQ(items->rowCount(), 12);

    // Edit Items: DAP gets a cost of its own and a 25 % margin; then Margin All.
    ClickPage(window(), MainWindow::Page::EditItems);
    EXPECT_EQ(editItems().UOMComboBox->itemText(0), "Short Ton");
    buildGroup().wwDataGridItem->setCurrentIndex(items->index(RowWith(items, 1, "DAP"), 1));
    EXPECT_EQ(editItems().Item->text(), "DAP");
    EXPECT_EQ(editItems().N->text(), "18");
    TypeInto(editItems().BlendCost, "720");
    editItems().MarginSpinBox->setValue(25);
    EXPECT_EQ(editItems().Price1->text(), "960.00");
    EXPECT_EQ(items->index(RowWith(items, 1, "DAP"), 4).data().toString(), "960.00");
    QTest::mouseClick(editItems().MarginAllButton, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "12 Item Prices Updated");
    dialogs.messages.clear();

    // Build Group: every imported material.
    tick(buildGroup().wwDataGridItem, 0, 1, kMaterials);
    QTest::mouseClick(buildGroup().BuildBtn, Qt::LeftButton);
    EXPECT_THAT(dialogs.messages, IsEmpty());
    EXPECT_TRUE(formulate().BtnSolve->isEnabled());
    ASSERT_EQ(solver().ActC.size(), 13u);
    EXPECT_DOUBLE_EQ(solver().ActRes.at("DAP").Cost * 2000, 720);

    // Formulate: a 10-10-10 grade, then 120-60-90 lb per acre.
    ClickPage(window(), MainWindow::Page::Formulate);
    QTest::mouseClick(formulate().Grade, Qt::LeftButton);
    EXPECT_EQ(formulate().InputGrid->model()->headerData(2, Qt::Horizontal).toString(), "Percent");
    request("Nitrogen", "10");
    request("Phosphate", "10");
    request("Potash", "10");
    ASSERT_TRUE(solver().IsSolved());
    EXPECT_THAT(window().output().controls().LabelMemo->toPlainText().toStdString(),
                HasSubstr("10-10-10"));
    const Answer grade = answer();

    QTest::mouseClick(formulate().Grade, Qt::LeftButton);
    request("Nitrogen", "120");
    request("Phosphate", "60");
    request("Potash", "90");
    ASSERT_TRUE(solver().IsSolved());
    EXPECT_NE(window().output().controls().MixMemo->toPlainText(), "Solve Failed!");
    const Answer perAcre = answer();

    // Save under a name of its own.
    QLineEdit* group = window().bottomPanel().controls().GroupEdt;
    group->clear();
    QTest::keyClicks(group, "ROAD");
    QTest::mouseClick(formulate().SaveBtn, Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::exists(home.Company() / "ROAD.MPS"));
    EXPECT_THAT(dialogs.messages, IsEmpty());

    // A restart; the group is picked from the list and solved again.
    program.reset();
    Launch();
    QTest::mouseClick(formulate().BtnLoad, Qt::LeftButton);
    QListWidget* groups = formulate().GroupEdit;
    const auto found = groups->findItems("ROAD", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    emit groups->itemClicked(found[0]);
    EXPECT_THAT(dialogs.messages, IsEmpty());
    QTest::mouseClick(formulate().BtnSolve, Qt::LeftButton);
    ASSERT_TRUE(solver().IsSolved());
    expectSame(perAcre, answer());
    // Loading ticked the group's materials in the item grid.
    QAbstractItemModel* reloaded = buildGroup().wwDataGridItem->model();
    for (int row = 0; row < reloaded->rowCount(); ++row) {
        EXPECT_EQ(reloaded->index(row, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked) << row;
    }

    QTest::mouseClick(formulate().Grade, Qt::LeftButton);
    request("Nitrogen", "10");
    request("Phosphate", "10");
    request("Potash", "10");
    ASSERT_TRUE(solver().IsSolved());
    expectSame(grade, answer());
}

TEST_F(ItemPagesWindowTest, AFilterMessageLeavesThePagesTheirSize) {
    Launch();
    QCoreApplication::processEvents();
    const QRect pages = window().pages()->geometry();
    ClickPage(window(), MainWindow::Page::Community);
    QTest::mouseClick(community().FilterCheckBox, Qt::LeftButton);
    ASSERT_FALSE(window().statusBar()->currentMessage().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(window().pages()->geometry(), pages);
}

TEST_F(ItemPagesWindowTest, BadInputIsRefusedWithAMessageAndNothingIsLost) {
    Launch();
    ClickPage(window(), MainWindow::Page::Community);
    tick(community().FertDataGrid, 0, 6, {"UAN28", "DAP"});
    QTest::mouseClick(community().DoMyBtn, Qt::LeftButton);
    ASSERT_THAT(dialogs.messages, IsEmpty());

    // A code in lower case, too long, or another item's.
    ClickPage(window(), MainWindow::Page::EditItems);
    QLineEdit* code = editItems().Item;
    ASSERT_EQ(code->text(), "UAN28");
    // Each is kept in the box, marked with the reason, which the status bar says too; no box
    // stands between the user and the text to mend.
    auto expectRefused = [&](const char* text, const char* reason) {
        SCOPED_TRACE(text);
        TypeInto(code, QString::fromLatin1(text));
        EXPECT_EQ(code->text(), text);
        EXPECT_THAT(code->toolTip().toStdString(), HasSubstr(reason));
        EXPECT_THAT(window().statusBar()->currentMessage().toStdString(), HasSubstr(reason));
    };
    expectRefused("uan", "'uan' has lower-case letters");
    expectRefused("UAN28XXXX", "'UAN28XXXX' is longer than 8 characters");
    expectRefused("DAP", "exists already");
    EXPECT_THAT(dialogs.messages, IsEmpty());
    QTest::mouseClick(editItems().BindNavigatorItem->button(RecordNavigator::Button::Cancel),
                      Qt::LeftButton);
    EXPECT_EQ(code->text(), "UAN28");

    // A new item without a mix name is kept in the boxes until it has one.
    dialogs.messages.clear();
    QTest::mouseClick(editItems().BindNavigatorItem->button(RecordNavigator::Button::Insert),
                      Qt::LeftButton);
    TypeInto(code, "LIME");
    QTest::mouseClick(editItems().BindNavigatorItem->button(RecordNavigator::Button::Post),
                      Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "Item LIME has no mix name");
    TypeInto(editItems().MixNameEdit, "Lime");
    QTest::mouseClick(editItems().BindNavigatorItem->button(RecordNavigator::Button::Post),
                      Qt::LeftButton);
    EXPECT_EQ(buildGroup().wwDataGridItem->model()->rowCount(), 3);

    // A typed analysis that is not a number; a negative cost.
    dialogs.messages.clear();
    TypeInto(editItems().N, "lots");
    EXPECT_THAT(editItems().N->toolTip().toStdString(), HasSubstr("\"lots\" is not a number"));
    TypeInto(editItems().BlendCost, "-5");
    EXPECT_THAT(editItems().BlendCost->toolTip().toStdString(),
                HasSubstr("A cost cannot be negative"));
    EXPECT_EQ(editItems().BlendCost->text(), "-5");
    EXPECT_THAT(dialogs.messages, IsEmpty());
    QTest::mouseClick(editItems().BindNavigatorItem->button(RecordNavigator::Button::First),
                      Qt::LeftButton);

    // Backspace in the derived-from grid asks first; No keeps the row.
    ClickPage(window(), MainWindow::Page::Community);
    QAbstractItemModel* catalogue = community().FertDataGrid->model();
    community().FertDataGrid->setCurrentIndex(catalogue->index(RowWith(catalogue, 6, "UAN28"), 6));
    ASSERT_EQ(community().wwAIDataGrid->model()->rowCount(), 2);
    dialogs.confirmAnswer = false;
    community().wwAIDataGrid->setFocus();
    QTest::keyClick(community().wwAIDataGrid, Qt::Key_Backspace);
    ASSERT_EQ(dialogs.confirmations.size(), 1u);
    EXPECT_EQ(dialogs.confirmations[0], "Do you really want to delete Urea?");
    EXPECT_EQ(community().wwAIDataGrid->model()->rowCount(), 2);
    QTest::keyClick(community().wwAIDataGrid, Qt::Key_Delete);
    EXPECT_EQ(dialogs.confirmations.size(), 1u);

    // Nothing ticked that the list shows: "DoMy" says so.
    dialogs.messages.clear();
    QTest::mouseClick(community().ClearBtn2, Qt::LeftButton);
    QTest::mouseClick(community().DoMyBtn, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_THAT(dialogs.messages[0], HasSubstr("Nothing to import"));

    // Show Item Data points its grid at the chosen table.
    window().showItemData().controls().RadioButton7->click();
    QAbstractItemModel* raw = window().showItemData().controls().StringGrid1->model();
    EXPECT_EQ(raw->columnCount(), 57);
    EXPECT_EQ(raw->rowCount(), 3);

    // Load XML lists the documents folder's XML files and names the group after the last.
    const std::filesystem::path documents = program->program().DataModule1().DocumentsPath();
    std::filesystem::create_directories(documents);
    std::ofstream(documents / "SPRING.XML") << "<x/>";
    QTest::mouseClick(window().editLpData().controls().LoadXMLBtn, Qt::LeftButton);
    QListWidget* xml = window().editLpData().controls().XMLListBox;
    ASSERT_EQ(xml->count(), 1);
    EXPECT_EQ(xml->item(0)->text(), "SPRING");
    EXPECT_EQ(program->form().State().CurrentGroup, "SPRING");
}

}  // namespace
}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
// The output area and the Edit Info page through the real widgets, offscreen: a solved example
// blend, its tag in French, Print into the documents folder, the itemized list and the invoice
// panel, what the user typed into a memo, and the salt-out model's page.

#include "data/DataFolders.h"
#include "data/DataModule1.h"
#include "ui/DesktopProgram.h"
#include "ui/EditLpDataPage.h"
#include "ui/FormBinder.h"
#include "workspace/FormulateForm.h"
#include "ui/FormulatePage.h"
#include "workspace/GroupFilesPart.h"
#include "ui/MainWindow.h"
#include "ui/OutputArea.h"
#include "ui/OutputBinder.h"
#include "TestHome.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace mixtal::ui {
namespace {

namespace fs = std::filesystem;

using mixtal::testing::FakeDialogs;
using mixtal::testing::ReadLines;
using mixtal::testing::TestHome;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class OutputAreaWindowTest : public ::testing::Test {
  protected:
    // The program on the example data, with the group "BLEND" picked from the group list.
    void LaunchOnExampleBlend() {
        home.InstallExampleData();
        program = std::make_unique<DesktopProgram>(&dialogs);
        program->window().show();
        workspace::TFormulateForm& form = program->form();
        form.DataModule1().SetExample(true);
        form.State().GroupFolder = form.DataModule1().GroupPath();
        form.Groups().ListGroups();
        program->binder().refresh();
        // Loads the listed groups into the Formulate page. The lookup below needs exactly one item
        // whose text is "BLEND".
        QTest::mouseClick(formulate().BtnLoad, Qt::LeftButton);
        const QList<QListWidgetItem*> blend =
            formulate().GroupEdit->findItems(QStringLiteral("BLEND"), Qt::MatchExactly);
        ASSERT_EQ(blend.size(), 1);
        // Emits itemClicked directly rather than clicking with the mouse. GroupEdit is among the
        // widgets the layout test lists as created hidden, and a mouse click needs a visible
        // target.
        emit formulate().GroupEdit->itemClicked(blend.front());
        // Solve becomes usable only once a group has been picked, so this shows that the pick took
        // effect.
        ASSERT_TRUE(formulate().BtnSolve->isEnabled());
    }
    // Destroys the program, and with it the window, while home and dialogs still exist. The
    // declaration order below gives the same order in the implicit destructor.
    void TearDown() override { program.reset(); }

    // These accessors read the control sets of the live window. They are valid only between
    // LaunchOnExampleBlend (or a test's own make_unique) and TearDown.
    const FormulatePage::Controls& formulate() const {
        return program->window().formulate().controls();
    }
    const OutputArea::Controls& output() const { return program->window().output().controls(); }
    const EditLpDataPage::Controls& editLp() const {
        return program->window().editLpData().controls();
    }
    lp::TMPS& solver() const { return program->program().Solver(); }

    TestHome home;
    FakeDialogs dialogs;
    std::unique_ptr<DesktopProgram> program;
};

TEST_F(OutputAreaWindowTest, TheTagInFrenchIsReadBackAndPrintWritesTheFourFiles) {
    LaunchOnExampleBlend();
    QTest::mouseClick(formulate().BtnSolve, Qt::LeftButton);
    ASSERT_TRUE(solver().IsSolved());

    // Tab 2 brings up the tag layout, as the next check confirms. The tag button on the Formulate
    // page is expected to read "Mix" at that point.
    output().OutPutTabControl->setCurrentIndex(2);
    EXPECT_TRUE(output().TagLayout->isVisible());
    EXPECT_EQ(formulate().TagBtn->text(), "Mix");

    // The language is picked from the drop-down with the keyboard: English, then French.
    QComboBox* language = output().ComboEdit1;
    // Five languages are offered. The combo starts on English, so one Key_Down picks the next
    // entry, which is French. The keyboard path is used so that the combo's own change signals
    // fire, as they would for a user.
    ASSERT_EQ(language->count(), 5);
    language->setFocus();
    QTest::keyClick(language, Qt::Key_Down);
    EXPECT_EQ(language->currentText(), "French");
    // The memo is expected to have been rewritten by the language change alone, with no further
    // click.
    const std::string tag = output().LabelMemo->toPlainText().toStdString();
    EXPECT_THAT(tag, HasSubstr("Azote total (N)"));
    EXPECT_THAT(tag, HasSubstr("10-10-10"));
    // The solver's language code follows the combo, as "FR".
    EXPECT_EQ(solver().GetLanguage(), "FR");

    const fs::path documents = data::DataFolders::DocumentsPath();
    // rfind(prefix, 0) == 0 is a starts-with test. The documents folder must lie under the test
    // home's root before Print writes anything, and ASSERT stops the test otherwise.
    ASSERT_EQ(documents.string().rfind(home.Root().string(), 0), 0u);
    QTest::mouseClick(formulate().BtnPrint, Qt::LeftButton);
    // Print writes four files, and the file name is streamed into any failure. Only the tag is
    // expected in French: the mix sheet header is checked in English.
    for (const char* name : {"Label.txt", "Mix.txt", "Invoice.txt", "File.txt"}) {
        EXPECT_TRUE(fs::is_regular_file(documents / name)) << name;
    }
    EXPECT_THAT(ReadLines(documents / "Label.txt"), Contains(HasSubstr("Azote total (N)")));
    EXPECT_THAT(ReadLines(documents / "Mix.txt"), Contains(HasSubstr("Material          Per Batch")));
    // FakeDialogs records every message box; an empty list means nothing went wrong along the way.
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(OutputAreaWindowTest, InvoicePanelItemizedListAndTheDocumentCommands) {
    LaunchOnExampleBlend();
    const MainWindow::Actions& actions = program->window().actions();
    QTest::mouseClick(formulate().BtnSolve, Qt::LeftButton);
    ASSERT_TRUE(solver().IsSolved());
    // Right after Solve the mix sheet is the layout on top, so the print command is enabled.
    EXPECT_TRUE(actions.printDocument->isEnabled());  // the mix sheet is on top

    output().OutPutTabControl->setCurrentIndex(3);
    EXPECT_TRUE(output().InvoiceLayout->isVisible());
    // Tab 3 is the invoice: its layout shows, with "1.00" in the tons label and an item list in
    // the memo.
    EXPECT_EQ(output().iTonsLabel->text(), "1.00");
    EXPECT_TRUE(output().InvoiceMemo->toPlainText().contains("Item"));

    // Itemize swaps the invoice layout for the itemized layout. Print and PDF export are both
    // disabled while that list shows.
    QTest::mouseClick(formulate().BtnItemize, Qt::LeftButton);
    EXPECT_TRUE(output().ItemizeLayout->isVisible());
    EXPECT_FALSE(output().InvoiceLayout->isVisible());
    EXPECT_FALSE(actions.printDocument->isEnabled());
    EXPECT_FALSE(actions.exportPdf->isEnabled());
    QAbstractItemModel* grid = output().ItemizeGrid->model();
    // The grid has twelve rows. Column 0 holds the material name, column 1 "Quantity" and column 2
    // "Unit", given by name, for example "Short Ton" for Urea.
    ASSERT_EQ(grid->rowCount(), 12);
    EXPECT_EQ(grid->headerData(1, Qt::Horizontal).toString(), "Quantity");
    EXPECT_EQ(grid->index(0, 0).data().toString(), "Urea");
    // Quantities to the pound's hundredth, in the unit's name rather than its number.
    EXPECT_EQ(grid->headerData(2, Qt::Horizontal).toString(), "Unit");
    EXPECT_EQ(grid->index(0, 2).data().toString(), "Short Ton");

    // A quantity typed into the list is forced and solved at once.
    const QModelIndex sulfate = grid->index(2, 1);
    ASSERT_EQ(grid->index(2, 0).data().toString(), "Amm Sulfate");
    // setData succeeds. The display role then shows the typed 200 with two decimals as "200.00",
    // while the edit role keeps "200" as typed.
    EXPECT_TRUE(grid->setData(sulfate, QStringLiteral("200")));
    EXPECT_EQ(sulfate.data().toString(), "200.00");
    EXPECT_EQ(sulfate.data(Qt::EditRole).toString(), "200");
    // The edit alone forces and re-solves: the solver is solved again, and activity "AS" now has a
    // lower bound of 0.1.
    EXPECT_TRUE(solver().IsSolved());
    EXPECT_DOUBLE_EQ(solver().ActRes.at("AS").LowerBound, 0.1);

    // Tab 4 is the file copy. Leaving the itemized list re-enables PDF export.
    output().OutPutTabControl->setCurrentIndex(4);
    EXPECT_TRUE(output().FileMemo->toPlainText().startsWith("          File Copy"));
    EXPECT_TRUE(actions.exportPdf->isEnabled());
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(OutputAreaWindowTest, PrintWritesTheTagAsTheUserEditedIt) {
    LaunchOnExampleBlend();
    QTest::mouseClick(formulate().BtnSolve, Qt::LeftButton);
    output().OutPutTabControl->setCurrentIndex(2);
    QString tag = output().LabelMemo->toPlainText();
    ASSERT_TRUE(tag.contains("Brand Name"));
    // QString::replace changes tag in place, and the result is put back into the memo as a user's
    // edit would be.
    output().LabelMemo->setPlainText(tag.replace("Brand Name", "Green Acres 10-10-10"));
    // Print is expected to write the memo as edited rather than regenerate the tag. The old "Brand
    // Name" text must be absent from Label.txt.
    QTest::mouseClick(formulate().BtnPrint, Qt::LeftButton);
    const auto label = ReadLines(fs::path(data::DataFolders::DocumentsPath()) / "Label.txt");
    EXPECT_THAT(label, Contains(HasSubstr("Green Acres 10-10-10")));
    EXPECT_THAT(label, Not(Contains(HasSubstr("Brand Name"))));
    // The typed text stays in the memo.
    EXPECT_TRUE(output().LabelMemo->toPlainText().contains("Green Acres"));
}

TEST_F(OutputAreaWindowTest, EditInfoPageFollowsTheMaterialSystemRatioAndTemperature) {
    // No example data and no group are loaded here, so the page opens on whatever the fresh test
    // home provides.
    program = std::make_unique<DesktopProgram>(&dialogs);
    program->window().show();
    program->window().pages()->setCurrentIndex(static_cast<int>(MainWindow::Page::EditLPData));
    editLp().Tabs->setCurrentIndex(static_cast<int>(EditLpDataPage::Page::EditInfo));
    // The Edit Info page starts on material system row 3, with the nitrogen grade "7.60" and the
    // temperature control shown.
    EXPECT_EQ(editLp().MatSys->currentRow(), 3);
    EXPECT_EQ(editLp().gN->text(), "7.60");
    EXPECT_TRUE(editLp().SaltOutTemperature->isVisible());

    // The design temperature: 1:1:1 in "55% Poly UAN" at 65 F, 9.9986 of each, shown rounded
    // down.
    editLp().SaltOutTemperature->setValue(65);
    EXPECT_EQ(editLp().gN->text(), "9.90");
    EXPECT_EQ(editLp().gK->text(), "9.90");

    // "Dry" has no model: the temperature goes, the grade stays, the note says why.
    QListWidgetItem* dry = editLp().MatSys->item(0);
    // Clicks the centre of the item's rectangle on the list's viewport, the widget that receives
    // mouse events, as a real click would.
    QTest::mouseClick(editLp().MatSys->viewport(), Qt::LeftButton, {},
                      editLp().MatSys->visualItemRect(dry).center());
    // The form's view state follows the clicked row.
    EXPECT_EQ(program->form().View().MatSys, 0);
    EXPECT_FALSE(editLp().SaltOutTemperature->isVisible());
    EXPECT_FALSE(editLp().SaltOutLabel->isVisible());
    // Choosing a system without a model leaves the last grade as it was. It only hides the
    // temperature controls and fills the note.
    EXPECT_EQ(editLp().gN->text(), "9.90");
    EXPECT_THAT(editLp().SaltOutNote->text().toStdString(), HasSubstr("no salt-out model"));

    // Back to "No Poly UAN" with nitrogen only, at the Formulate page's 32 F.
    QListWidgetItem* noPoly = editLp().MatSys->item(2);
    QTest::mouseClick(editLp().MatSys->viewport(), Qt::LeftButton, {},
                      editLp().MatSys->visualItemRect(noPoly).center());
    // Setting the P and K ratios to 0 leaves nitrogen alone. The grade becomes "32.00" and "0.00",
    // the temperature control shows again and the note is cleared.
    editLp().rP->setValue(0);
    editLp().rK->setValue(0);
    EXPECT_TRUE(editLp().SaltOutTemperature->isVisible());
    EXPECT_EQ(editLp().gN->text(), "32.00");
    EXPECT_EQ(editLp().gP->text(), "0.00");
    EXPECT_TRUE(editLp().SaltOutNote->text().isEmpty());
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

}  // namespace
}  // namespace mixtal::ui

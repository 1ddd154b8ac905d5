// SPDX-License-Identifier: Apache-2.0
// The formulation side through the real widgets, offscreen: the road of one formulation by
// clicks and typing, values the program sets that must not act as the user's, typed values
// that are not numbers or names, the switches' labels, and the settings written at close.

#include "ui/BottomPanel.h"
#include "ui/DesktopProgram.h"
#include "ui/EditLpDataPage.h"
#include "ui/FormBinder.h"
#include "workspace/FormulateForm.h"
#include "ui/FormulatePage.h"
#include "ui/MainWindow.h"
#include "ui/OutputArea.h"
#include "ui/SwitchBox.h"
#include "TestHome.h"
#include "WindowDriver.h"
#include "ui/WorkspaceGridModel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace mixtal::ui {
namespace {

using mixtal::testing::FakeDialogs;
using mixtal::testing::TestHome;
using mixtal::testing::TypeInto;
using mixtal::testing::TypeIntoCell;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Tests copy example groups into the TestHome before Launch, so the program finds them at start.
// FakeDialogs records message boxes, save questions and input answers instead of showing them, so
// the tests can read them and set the answers.
class FormulateWindowTest : public ::testing::Test {
  protected:
    void Launch() {
        program = std::make_unique<DesktopProgram>(&dialogs);
        program->window().show();
    }
    // The program is reset in TearDown, while home and dialogs still exist, so the window closes
    // with its folders and dialogs in place.
    void TearDown() override { program.reset(); }

    const FormulatePage::Controls& formulate() const {
        return program->window().formulate().controls();
    }
    const OutputArea::Controls& output() const { return program->window().output().controls(); }
    lp::TMPS& solver() const { return program->program().Solver(); }

    // The row is the one whose column 0 holds the name. It is negative when no row matches, which
    // the ASSERT_GE checks below rely on.
    int rowOf(const QString& name) const {
        return mixtal::testing::RowWith(formulate().InputGrid->model(), 0, name);
    }

    TestHome home;
    FakeDialogs dialogs;
    std::unique_ptr<DesktopProgram> program;
};

TEST_F(FormulateWindowTest, StartTypeARequestAndReadTheGridAndTheMixSheetBack) {
    home.CopyExampleGroup("BLEND");
    Launch();
    // Solve stays disabled until Start opens the group.
    EXPECT_FALSE(formulate().BtnSolve->isEnabled());

    QTest::mouseClick(formulate().Start, Qt::LeftButton);
    EXPECT_TRUE(formulate().BtnSolve->isEnabled());
    EXPECT_TRUE(program->window().actions().calc->isEnabled());
    QAbstractItemModel* grid = formulate().InputGrid->model();
    // The BLEND group gives six request rows, and column 2 holds the percent.
    ASSERT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(grid->headerData(2, Qt::Horizontal).toString(), "Percent");
    EXPECT_EQ(formulate().AcresLabel->text(), "Ton");
    EXPECT_FALSE(formulate().RateSpinBox->isVisible());
    EXPECT_TRUE(formulate().NSpinBox->isVisible());
    EXPECT_THAT(program->window().editLpData().controls().Memo1->toPlainText().toStdString(),
                HasSubstr("NAME          BLEND"));

    const int nitrogen = rowOf("Nitrogen");
    ASSERT_GE(nitrogen, 0);
    // Typing 12 into column 2 of the Nitrogen row solves at once. Column 3 then shows 12.00 and
    // column 1 shows ">", while the N box shows 12 and the P box keeps 10.
    TypeIntoCell(formulate().InputGrid, nitrogen, 2, "12");

    EXPECT_EQ(grid->index(nitrogen, 2).data().toString(), "12");
    EXPECT_EQ(grid->index(nitrogen, 3).data().toString(), "12.00");
    EXPECT_EQ(grid->index(nitrogen, 1).data().toString(), ">");
    EXPECT_EQ(formulate().NSpinBox->value(), 12);
    EXPECT_EQ(formulate().PSpinBox->value(), 10);
    const QString mix = output().MixMemo->toPlainText();
    EXPECT_TRUE(mix.startsWith("Material          Per Batch     Scale  Unit")) << mix.toStdString();
    EXPECT_THAT(mix.toStdString(), HasSubstr("Order"));
    EXPECT_THAT(mix.toStdString(), HasSubstr("Lbs"));
    EXPECT_TRUE(output().MixLayout->isVisible());
    EXPECT_FALSE(output().InvoiceLayout->isVisible());
    // After a solve the output area turns to page 1, the mix sheet, and hides the invoice layout.
    EXPECT_EQ(output().OutPutTabControl->currentIndex(), 1);
    EXPECT_THAT(output().LabelMemo->toPlainText().toStdString(), HasSubstr("12-10-10"));
    EXPECT_THAT(dialogs.messages, IsEmpty());

    // The legal tag page rebuilds its document when it is chosen.
    output().OutPutTabControl->setCurrentIndex(2);
    EXPECT_TRUE(output().TagLayout->isVisible());
    EXPECT_THAT(output().LabelMemo->toPlainText().toStdString(), HasSubstr("12-10-10"));

    // "Calc" from the menu solves the same request again.
    program->window().actions().calc->trigger();
    EXPECT_TRUE(output().MixLayout->isVisible());
    EXPECT_TRUE(solver().IsSolved());
}

TEST_F(FormulateWindowTest, GradeValuesSetByTheProgramDoNotStartARatioSolve) {
    home.CopyExampleGroup("BLEND");
    Launch();
    QTest::mouseClick(formulate().Start, Qt::LeftButton);
    QTest::mouseClick(formulate().BtnSolve, Qt::LeftButton);
    ASSERT_TRUE(solver().IsSolved());
    // The solve put 10-10-10 into the boxes; no ratio solve followed.
    EXPECT_EQ(formulate().NSpinBox->value(), 10);
    // A held lower bound of 0 on _N shows that no ratio solve fixed nitrogen after the boxes were
    // set.
    EXPECT_DOUBLE_EQ(solver().ActRes.at("_N").HoldLower, 0);
    const int iterations = solver().Iteration;
    // The "Formulate" tab shows the grids again and keeps the blend's boxes and documents.
    const QString mixSheet = output().MixMemo->toPlainText();
    ASSERT_FALSE(mixSheet.isEmpty());
    // The tab bar's clicked signal is emitted directly; returning to tab 0 must leave the boxes,
    // the mix sheet and the iteration count as they were.
    program->window().pages()->tabBar()->tabBarClicked(0);
    EXPECT_EQ(formulate().NSpinBox->value(), 10);
    EXPECT_EQ(output().MixMemo->toPlainText(), mixSheet);
    EXPECT_EQ(solver().Iteration, iterations);
    // Opening the group again sets the boxes to 0, again without a solve.
    QTest::mouseClick(formulate().Start, Qt::LeftButton);
    // Opening the group again with Start resets the boxes to 0 and the iteration count to 0.
    EXPECT_EQ(formulate().NSpinBox->value(), 0);
    EXPECT_EQ(solver().Iteration, 0);

    // A value the user gives does solve, with the ratio kept.
    QTest::mouseClick(formulate().BtnSolve, Qt::LeftButton);
    // setValue here acts as the user's value: _K's lower bound becomes 15 / 100 = 0.15. N and P
    // follow to 15, because the 10-10-10 ratio of 1:1:1 is kept.
    formulate().KSpinBox->setValue(15);
    EXPECT_DOUBLE_EQ(solver().ActRes.at("_K").LowerBound, 0.15);
    EXPECT_EQ(formulate().NSpinBox->value(), 15);
    EXPECT_EQ(formulate().PSpinBox->value(), 15);
    EXPECT_THAT(dialogs.messages, IsEmpty());
}

TEST_F(FormulateWindowTest, TextsThatAreNotNumbersOrNamesAreRefusedOrReported) {
    home.CopyExampleGroup("BLEND");
    Launch();
    QTest::mouseClick(formulate().Start, Qt::LeftButton);
    const int nitrogen = rowOf("Nitrogen");
    // A text the cell does not take keeps its editor open after Enter, marked with the reason,
    // until the user mends it or leaves with Escape; no message box.
    for (const QString& text : {QStringLiteral("abc"), QString(), QStringLiteral("-5"),
                                QString(400, QLatin1Char('9')) + "e9"}) {
        SCOPED_TRACE(text.toStdString());
        // The four texts are letters, an empty cell, a negative number, and 400 nines followed by
        // e9, a number beyond what a double holds. Each must leave the editor open with its text
        // and a reason in the tooltip.
        TypeIntoCell(formulate().InputGrid, nitrogen, 2, text);
        auto* editor = formulate().InputGrid->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->text(), text);
        EXPECT_FALSE(editor->toolTip().isEmpty());
        // A negative number gets its own reason, which the status bar shows too.
        if (text == "-5") {
            EXPECT_THAT(editor->toolTip().toStdString(), HasSubstr("cannot be negative"));
            EXPECT_EQ(program->window().statusBar()->currentMessage(), editor->toolTip());
        }
        // Escape drops the edit, so the next text starts from the stored value.
        QTest::keyClick(editor, Qt::Key_Escape);
    }
    // After all four refusals, the request is unchanged: 10 percent is a 0.1 lower bound, and no
    // solve has run.
    EXPECT_DOUBLE_EQ(solver().ActRes.at("_N").LowerBound, 0.1);
    EXPECT_EQ(formulate().InputGrid->model()->index(nitrogen, 2).data().toString(), "10");
    EXPECT_EQ(solver().Iteration, 0);

    // Spin boxes take whole numbers within their range only.
    formulate().RateSpinBox->setFocus();
    formulate().RateSpinBox->selectAll();
    // The spin box refuses keys that would pass its maximum, so typing 99999 cannot leave it above
    // 5000.
    QTest::keyClicks(formulate().RateSpinBox, "99999");
    EXPECT_LE(formulate().RateSpinBox->value(), 5000);
    EXPECT_EQ(formulate().RateSpinBox->maximum(), 5000);

    // A non-numeric order size is marked as it is typed and stays marked after Enter, with the
    // reason as tooltip and in the status bar; no message box.
    QLineEdit* acres = formulate().AcresEdit;
    acres->clear();
    QTest::keyClicks(acres, "lots");
    EXPECT_THAT(acres->toolTip().toStdString(),
                HasSubstr("'lots' is not a valid floating point value"));
    // Return does not clear a wrong order size: the text stays, the tooltip stays, and the status
    // bar shows the same reason.
    QTest::keyClick(acres, Qt::Key_Return);
    EXPECT_THAT(dialogs.messages, IsEmpty());
    EXPECT_EQ(acres->text(), "lots");
    EXPECT_THAT(acres->toolTip().toStdString(),
                HasSubstr("'lots' is not a valid floating point value"));
    EXPECT_EQ(program->window().statusBar()->currentMessage(), acres->toolTip());
    // A valid number clears the tooltip.
    TypeInto(acres, QStringLiteral("3"));
    EXPECT_TRUE(acres->toolTip().isEmpty());

    // A group name that would leave the group folder.
    dialogs.messages.clear();
    QLineEdit* group = program->window().bottomPanel().controls().GroupEdt;
    group->clear();
    // The name "../elsewhere" contains a path separator. Saving must give exactly one message and
    // write no file outside the group folder.
    QTest::keyClicks(group, "../elsewhere");
    QTest::mouseClick(formulate().SaveBtn, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_THAT(dialogs.messages[0], HasSubstr("path separator"));
    EXPECT_FALSE(std::filesystem::exists(home.Shared() / "elsewhere.MPS"));
}

TEST_F(FormulateWindowTest, TheSwitchesSetTheLabelsOfTheWidgets) {
    Launch();
    SwitchBox* metric = formulate().MetricSwitch;
    // The metric switch changes the rate, size, density and maximum labels to metric units, and
    // the form state's DisplayUnit becomes 11.
    QTest::mouseClick(metric, Qt::LeftButton);
    EXPECT_TRUE(metric->isChecked());
    EXPECT_EQ(formulate().RateLabel->text(), "Kgs/Hectare");
    EXPECT_EQ(formulate().AcresLabel->text(), "Hectares");
    EXPECT_EQ(output().DensityLabel->text(), "Kg./CM.");
    EXPECT_EQ(output().MaxLbsLabel->text(), "Max Kgs.");
    EXPECT_EQ(program->form().State().DisplayUnit, 11);
    QTest::mouseClick(metric, Qt::LeftButton);
    // The metric switch goes back off before the dry switch is clicked. The dry switch changes the
    // output labels to gallons and shows SaltOutTemp with 32.
    QTest::mouseClick(formulate().DrySwitch, Qt::LeftButton);
    EXPECT_EQ(output().DensityLabel->text(), "Lbs/Gal.");
    EXPECT_EQ(output().MaxCFLabel->text(), "Max Gal");
    EXPECT_TRUE(formulate().SaltOutTemp->isVisible());
    EXPECT_EQ(formulate().SaltOutTemp->text(), "32");
    // The equal switch shows "<>" in its label.
    QTest::mouseClick(output().EqualSwitch, Qt::LeftButton);
    EXPECT_EQ(output().EqualLabel->text(), "<>");
}

TEST_F(FormulateWindowTest, ClosingTheWindowWritesTheSettings) {
    Launch();
    // One click on DrySwitch, so its setting is written as 0. The group name typed next is written
    // as GroupEdt, in Mixtal.ini in the community folder.
    QTest::mouseClick(formulate().DrySwitch, Qt::LeftButton);
    QLineEdit* group = program->window().bottomPanel().controls().GroupEdt;
    group->clear();
    QTest::keyClicks(group, "CORN");
    program->window().close();
    const auto lines = mixtal::testing::ReadLines(home.Community() / "Mixtal.ini");
    EXPECT_THAT(lines, ::testing::Contains("DrySwitch=0"));
    EXPECT_THAT(lines, ::testing::Contains("GroupEdt=CORN"));
}

TEST_F(FormulateWindowTest, EditMpsCommandsWorkOnTheMemoAndTheFolder) {
    home.CopyExampleGroup("BLEND");
    home.CopyExampleGroup("CORN");
    Launch();
    const EditLpDataPage::Controls& lp = program->window().editLpData().controls();
    // Button1 fills the memo with a text starting with "Documents" followed by spaces.
    QTest::mouseClick(lp.Button1, Qt::LeftButton);
    EXPECT_TRUE(lp.Memo1->toPlainText().startsWith("Documents        "));

    // DeleteMPSBtn shows the list of both groups. Clicking CORN deletes CORN.MPS from the company
    // folder and hides the list again.
    QTest::mouseClick(lp.DeleteMPSBtn, Qt::LeftButton);
    ASSERT_EQ(lp.GroupListBox->count(), 2);
    EXPECT_FALSE(lp.GroupListBox->isHidden());
    QListWidgetItem* corn = lp.GroupListBox->item(1);
    ASSERT_EQ(corn->text(), "CORN");
    emit lp.GroupListBox->itemClicked(corn);
    EXPECT_FALSE(std::filesystem::exists(home.Company() / "CORN.MPS"));
    EXPECT_TRUE(lp.GroupListBox->isHidden());

    // "Save MPS" writes what the user typed into the memo.
    const std::vector<std::string> blend = mixtal::testing::ReadLines(home.Company() / "BLEND.MPS");
    std::vector<std::string> typed = blend;
    // Only the first line is changed, to a NAME line for TYPED; the rest is BLEND's file as read.
    typed[0] = "NAME          TYPED";
    QString text;
    for (const std::string& line : typed) {
        text += QString::fromStdString(line) + "\n";
    }
    lp.Memo1->setPlainText(text);
    // The queued input answer gives the save its name, TYPED, so the file is TYPED.MPS.
    dialogs.inputAnswers.push_back(std::string("TYPED"));
    QTest::mouseClick(lp.SaveMPSBtn, Qt::LeftButton);
    // The saved file reads back with one more, empty, line at the end than the lines typed.
    typed.push_back("");
    EXPECT_EQ(mixtal::testing::ReadLines(home.Company() / "TYPED.MPS"), typed);
    EXPECT_THAT(program->window().statusBar()->currentMessage().toStdString(),
                HasSubstr("TYPED saved"));
}

TEST_F(FormulateWindowTest, FocusStaysInTheOutputAreaWhenItsPageTurns) {
    home.CopyExampleGroup("BLEND");
    Launch();
    // The window must really be active, or focus changes would not happen offscreen.
    program->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program->window()));
    QTest::mouseClick(formulate().Start, Qt::LeftButton);
    QTest::mouseClick(formulate().BtnSolve, Qt::LeftButton);
    QLineEdit* group = program->window().bottomPanel().controls().GroupEdt;
    // The page turns in two ways: by a click on the Customer tab, or by F5 in the memo, which runs
    // Calc and shows the mix page.
    for (const bool byClick : {true, false}) {
        SCOPED_TRACE(byClick ? "a click on the Customer tab" : "Calc from the keyboard");
        mixtal::testing::ClickTab(output().OutPutTabControl,
                                  static_cast<int>(OutputArea::Page::LegalTag));
        // The click gives the legal tag memo focus before the page turns away from it.
        QTest::mouseClick(output().LabelMemo->viewport(), Qt::LeftButton);
        ASSERT_TRUE(output().LabelMemo->hasFocus());
        if (byClick) {
            mixtal::testing::ClickTab(output().OutPutTabControl,
                                      static_cast<int>(OutputArea::Page::Customer));
        } else {
            QTest::keyClick(output().LabelMemo, Qt::Key_F5);
            EXPECT_TRUE(output().MixLayout->isVisible());
        }
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        // Not the group name, whose selected text the next key would replace.
        EXPECT_NE(focused, group);
        EXPECT_FALSE(group->hasSelectedText());
        // Focus must end somewhere inside the output area, whose name is streamed on failure.
        EXPECT_TRUE(program->window().output().isAncestorOf(focused))
            << focused->objectName().toStdString();
    }
}

TEST_F(FormulateWindowTest, QuittingWithUnsavedRequestsAsksAndCancelKeepsTheWindow) {
    home.CopyExampleGroup("BLEND");
    Launch();
    QTest::mouseClick(formulate().Start, Qt::LeftButton);
    // Typing 12 makes the request differ from the saved group, so quitting has to ask.
    TypeIntoCell(formulate().InputGrid, rowOf("Nitrogen"), 2, "12");
    dialogs.saveAnswer = workspace::UnsavedChoice::Cancel;
    program->window().actions().quit->trigger();
    // Cancel asks one question, naming the group in quotes. The window stays open and no settings
    // are written.
    ASSERT_EQ(dialogs.saveQuestions.size(), 1u);
    EXPECT_THAT(dialogs.saveQuestions[0], HasSubstr("\"BLEND\""));
    EXPECT_TRUE(program->window().isVisible());
    EXPECT_FALSE(std::filesystem::exists(home.Community() / "Mixtal.ini"));
    // The request stays in the solver: 12 percent is a 0.12 lower bound.
    EXPECT_DOUBLE_EQ(solver().ActRes.at("_N").LowerBound, 0.12);

    // Saved on the way out, the request is in the group's file at the next start.
    dialogs.saveAnswer = workspace::UnsavedChoice::Save;
    // The Save answer closes the window and writes both the group file and the settings file.
    program->window().actions().quit->trigger();
    EXPECT_FALSE(program->window().isVisible());
    lp::TMPS saved;
    saved.ReadMPSFile(home.Company() / "BLEND.MPS");
    // A fresh TMPS read from BLEND.MPS has the typed 0.12 bound, so the next start would load it.
    EXPECT_DOUBLE_EQ(saved.ActRes.at("_N").LowerBound, 0.12);
    EXPECT_TRUE(std::filesystem::exists(home.Community() / "Mixtal.ini"));
}

}  // namespace
}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
// The little behaviour the view has of its own: switches, key relays, the clickable input
// area, panels that follow their check boxes, and menu actions that follow their buttons.

#include "ui/ActionLink.h"
#include "ui/BottomPanel.h"
#include "ui/ClickableFrame.h"
#include "ui/CommunityPage.h"
#include "ui/EditItemsPage.h"
#include "ui/FormulatePage.h"
#include "ui/KeyRelay.h"
#include "ui/MainWindow.h"
#include "ui/QtUserDialogs.h"
#include "ui/SwitchBox.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace mixtal::ui {
namespace {

// The click is taken both on the switch near the right edge and on the caption at the left; each
// click toggles the box once.
TEST(SwitchBoxTest, AClickAnywhereOnItTogglesIt) {
    SwitchBox box(QStringLiteral("Ratios"));
    box.resize(box.sizeHint());
    QSignalSpy toggled(&box, &QCheckBox::toggled);

    // The point lies four pixels in from the right edge, at half the height.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 4, box.height() / 2));
    EXPECT_TRUE(box.isChecked());
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(2, box.height() / 2));  // on the caption
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(toggled.count(), 2);
}

// A bare switch still has a positive width. A caption adds at least its own text width to it; the
// minus 1 allows for exact equality.
TEST(SwitchBoxTest, ItsSizeMakesRoomForTheCaption) {
    const SwitchBox bare;
    const SwitchBox captioned(QStringLiteral("Setup State Information"));
    EXPECT_GT(bare.sizeHint().width(), 0);
    EXPECT_GT(captioned.sizeHint().width(), bare.sizeHint().width() +
                                                captioned.fontMetrics().horizontalAdvance(
                                                    QStringLiteral("Setup State Information")) -
                                                1);
}

TEST(KeyRelayTest, ReportsEachKeyDownAndUpWithItsCode) {
    MainWindow window;
    QLineEdit* acres = window.formulate().controls().AcresEdit;
    QSpinBox* rate = window.formulate().controls().RateSpinBox;
    // KeyRelay::of returns the same relay on every call for a widget, so spies made at different
    // times hear the same object.
    KeyRelay* acresKeys = KeyRelay::of(acres);
    EXPECT_EQ(KeyRelay::of(acres), acresKeys);  // one relay per widget
    QSignalSpy down(acresKeys, &KeyRelay::keyDown);
    QSignalSpy up(acresKeys, &KeyRelay::keyUp);
    QSignalSpy rateUp(KeyRelay::of(rate), &KeyRelay::keyUp);

    // Three keys go to two widgets, and each spy hears only the keys of its own widget.
    QTest::keyClick(acres, Qt::Key_Return);
    QTest::keyClick(acres, Qt::Key_5);
    QTest::keyClick(rate, Qt::Key_Enter);

    ASSERT_EQ(down.count(), 2);
    EXPECT_EQ(down.at(0).first().toInt(), Qt::Key_Return);
    EXPECT_EQ(down.at(1).first().toInt(), Qt::Key_5);
    ASSERT_EQ(up.count(), 2);
    EXPECT_EQ(up.at(0).first().toInt(), Qt::Key_Return);
    ASSERT_EQ(rateUp.count(), 1);
    EXPECT_EQ(rateUp.first().first().toInt(), Qt::Key_Enter);
    // The relay lets the key through: the box held "1", Return adds nothing, and "5" makes it
    // "15".
    EXPECT_EQ(acres->text(), "15");  // the key still reaches the box
}

TEST(ClickableFrameTest, OnlyClicksOnTheEmptyAreaCount) {
    MainWindow window;
    // The window is shown so that the frame and its buttons have real geometry to click.
    window.show();
    const FormulatePage::Controls& c = window.formulate().controls();
    QSignalSpy clicked(c.InputLayout, &ClickableFrame::clicked);

    QTest::mouseClick(c.Start, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 0);
    // The point lies two pixels in from the frame's right edge, at the height of the Start
    // button's centre, so it falls beside the button rather than on it.
    QTest::mouseClick(c.InputLayout, Qt::LeftButton, {},
                      QPoint(c.InputLayout->width() - 2, c.Start->geometry().center().y()));
    EXPECT_EQ(clicked.count(), 1);
}

// isHidden is checked rather than isVisible, because the window is never shown and isVisible would
// be false for every panel.
TEST(PanelToggleTest, DetailPanelsFollowTheirCheckBoxes) {
    MainWindow window;
    const EditItemsPage::Controls& i = window.editItems().controls();
    const CommunityPage::Controls& m = window.community().controls();
    const std::pair<QCheckBox*, QWidget*> pairs[] = {{i.CheckBox1, i.PanelDetail},
                                                     {i.CheckBox2, i.PanelSecondary},
                                                     {i.CheckBox3, i.PanelMinor},
                                                     {i.CheckBox4, i.PanelNonNutrient},
                                                     {m.FilterCheckBox, m.FilterPanel}};
    // SCOPED_TRACE names the check box in any failure inside the loop.
    for (const auto& [check, panel] : pairs) {
        SCOPED_TRACE(check->objectName().toStdString());
        check->setChecked(true);
        EXPECT_FALSE(panel->isHidden());
        check->setChecked(false);
        EXPECT_TRUE(panel->isHidden());
    }
}

TEST(MainActionsTest, ShortcutsAreTheUsualDesktopOnes) {
    MainWindow window;
    const MainWindow::Actions& a = window.actions();
    // Save, Print and Quit use the platform's standard key sequences, so the expected keys follow
    // the desktop the test runs on.
    EXPECT_EQ(a.save->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_EQ(a.print->shortcut(), QKeySequence(QKeySequence::Print));
    EXPECT_EQ(a.quit->shortcut(), QKeySequence(QKeySequence::Quit));
    EXPECT_EQ(a.calc->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(a.start->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(a.load->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
}

TEST(MainActionsTest, ActionsClickTheirButtonsAndFollowTheirEnabledState) {
    MainWindow window;
    const MainWindow::Actions& a = window.actions();
    const FormulatePage::Controls& c = window.formulate().controls();
    const std::pair<QAction*, QPushButton*> links[] = {{a.start, c.Start},
                                                       {a.load, c.BtnLoad},
                                                       {a.calc, c.BtnSolve},
                                                       {a.save, c.SaveBtn},
                                                       {a.print, c.BtnPrint}};
    // Each action mirrors its button's enabled state. Triggering a disabled action clicks nothing,
    // and triggering an enabled one clicks once.
    for (const auto& [action, button] : links) {
        SCOPED_TRACE(action->objectName().toStdString());
        QSignalSpy clicked(button, &QPushButton::clicked);
        EXPECT_EQ(action->isEnabled(), button->isEnabled());

        button->setEnabled(false);
        EXPECT_FALSE(action->isEnabled());
        action->trigger();
        EXPECT_EQ(clicked.count(), 0);

        button->setEnabled(true);
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_EQ(clicked.count(), 1);
    }
}

TEST(MainActionsTest, CalcStartsDisabledLikeItsButton) {
    MainWindow window;
    EXPECT_FALSE(window.actions().calc->isEnabled());
    EXPECT_TRUE(window.actions().start->isEnabled());
}

TEST(MainActionsTest, QuitClosesTheWindowAndSaysSoFirst) {
    MainWindow window;
    window.show();
    QSignalSpy closing(&window, &MainWindow::closing);
    window.actions().quit->trigger();
    // The closing signal comes once, before the window hides.
    EXPECT_EQ(closing.count(), 1);
    EXPECT_FALSE(window.isVisible());
}

// What a message box looked like while it was open: its size and the scrolling text, if any.
struct OpenBox {
    // The outer frame size of the box, including its title bar.
    QSize size;
    // Empty when the box has no scrolling text area.
    QString scrollingText;
};

// The zero-delay timer fires only once ShowMessage's modal loop runs, so the lambda finds the open
// box. It records the box and then accepts it so that ShowMessage returns.
OpenBox ShowAndClose(QtUserDialogs& dialogs, const std::string& text) {
    OpenBox seen;
    QTimer::singleShot(0, [&seen] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        seen.size = box->frameGeometry().size();
        // Only a long message gets a QPlainTextEdit, which holds the lines that scroll.
        if (auto* details = box->findChild<QPlainTextEdit*>()) {
            seen.scrollingText = details->toPlainText();
        }
        // Accepting closes the modal box and ends ShowMessage's loop.
        static_cast<QDialog*>(box)->accept();
    });
    dialogs.ShowMessage(text);
    return seen;
}

TEST(QtUserDialogsTest, AMessageOfManyLinesScrollsInsideTheScreen) {
    QWidget parent;
    parent.show();
    QtUserDialogs dialogs(&parent);
    // An import that refused forty-one items names each on a line of its own.
    std::string text = "41 items were not imported:";
    for (int item = 1; item <= 41; ++item) {
        text += "\nITEM" + std::to_string(item) + ": its analysis is not a number";
    }
    const OpenBox box = ShowAndClose(dialogs, text);
    // The available geometry leaves out task bars, so the box must fit within the space a window
    // can actually use.
    const QSize screen = parent.screen()->availableGeometry().size();
    EXPECT_LE(box.size.height(), screen.height());
    EXPECT_LE(box.size.width(), screen.width());
    // The scrolling area holds the item lines only: it starts at ITEM1, after the heading line.
    EXPECT_TRUE(box.scrollingText.startsWith(QStringLiteral("ITEM1:")));
    EXPECT_TRUE(box.scrollingText.endsWith(QStringLiteral("ITEM41: its analysis is not a number")));

    // A short message keeps the plain box.
    EXPECT_TRUE(ShowAndClose(dialogs, "7 items imported").scrollingText.isEmpty());
}

}  // namespace
}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#include "ui/RecordNavigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace mixtal::ui {
namespace {

using Button = RecordNavigator::Button;

// Records how many times the delete question was asked and the text it last carried.
struct Asked {
    int times = 0;
    QString question;
};

// A navigator whose delete question is answered by the test instead of a modal box.
class RecordNavigatorTest : public ::testing::Test {
  protected:
    // Replaces the modal box with a lambda that counts the call, keeps the question, checks that
    // the navigator is the parent, and returns the given answer.
    void answerDelete(bool yes) {
        navigator.setConfirmer([this, yes](QWidget* parent, const QString& question) {
            ++asked.times;
            asked.question = question;
            EXPECT_EQ(parent, &navigator);
            return yes;
        });
    }

    RecordNavigator navigator;
    Asked asked;
};

// A declined delete emits neither deleteClicked nor the general clicked signal.
TEST_F(RecordNavigatorTest, DeleteAsksFirstAndSaysNothingWhenDeclined) {
    answerDelete(false);
    QSignalSpy deleted(&navigator, &RecordNavigator::deleteClicked);
    QSignalSpy clicked(&navigator, &RecordNavigator::clicked);

    navigator.button(Button::Delete)->click();

    EXPECT_EQ(asked.times, 1);
    EXPECT_EQ(asked.question, "Delete record?");
    EXPECT_EQ(deleted.count(), 0);
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(RecordNavigatorTest, DeleteGoesAheadWhenConfirmed) {
    answerDelete(true);
    QSignalSpy deleted(&navigator, &RecordNavigator::deleteClicked);
    QSignalSpy clicked(&navigator, &RecordNavigator::clicked);

    navigator.button(Button::Delete)->click();

    EXPECT_EQ(asked.times, 1);
    EXPECT_EQ(deleted.count(), 1);
    ASSERT_EQ(clicked.count(), 1);
    // The general clicked signal carries the pressed button as its one argument, here Delete.
    EXPECT_EQ(clicked.first().first().value<Button>(), Button::Delete);
}

TEST_F(RecordNavigatorTest, EveryOtherButtonActsAtOnceWithItsOwnSignal) {
    // A confirmer that says no is installed, so a wrongly asked question is counted rather than
    // shown. asked.times must still be 0 at the end.
    answerDelete(false);
    // Pairs each button with the member pointer of its own signal, which QSignalSpy accepts
    // directly.
    struct Case {
        Button button;
        void (RecordNavigator::*signal)();
    };
    const Case cases[] = {
        {Button::First, &RecordNavigator::firstClicked},
        {Button::Prior, &RecordNavigator::priorClicked},
        {Button::Next, &RecordNavigator::nextClicked},
        {Button::Last, &RecordNavigator::lastClicked},
        {Button::Insert, &RecordNavigator::insertClicked},
        {Button::Edit, &RecordNavigator::editClicked},
        {Button::Post, &RecordNavigator::postClicked},
        {Button::Cancel, &RecordNavigator::cancelClicked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        // New spies for each case make every count cover a single click.
        QSignalSpy own(&navigator, c.signal);
        QSignalSpy any(&navigator, &RecordNavigator::clicked);
        QSignalSpy deleted(&navigator, &RecordNavigator::deleteClicked);

        navigator.button(c.button)->click();

        EXPECT_EQ(own.count(), 1);
        ASSERT_EQ(any.count(), 1);
        EXPECT_EQ(any.first().first().value<Button>(), c.button);
        EXPECT_EQ(deleted.count(), 0);
    }
    EXPECT_EQ(asked.times, 0);
}

// Without a confirmer of its own the navigator asks with a real Yes/No box; a timer answers it
// the way the user would, so that nothing waits for a person.
TEST(RecordNavigatorDialogTest, TheDefaultQuestionIsAYesNoBoxThatDefaultsToNo) {
    // With no confirmer set, the navigator shows a real QMessageBox.
    RecordNavigator navigator;
    navigator.show();
    QSignalSpy deleted(&navigator, &RecordNavigator::deleteClicked);
    QString shownText;
    QMessageBox::StandardButton defaultAnswer = QMessageBox::NoButton;
    // The click below blocks inside the box's event loop. So the answer is queued first as a
    // zero-delay timer: once that loop runs it, it finds the active modal box, records the text
    // and default button, and clicks the reply.
    auto answer = [&](QMessageBox::StandardButton reply) {
        QTimer::singleShot(0, [&, reply] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shownText = box->text();
            defaultAnswer = box->standardButton(box->defaultButton());
            box->button(reply)->click();
        });
    };

    answer(QMessageBox::No);
    navigator.button(RecordNavigator::Button::Delete)->click();
    EXPECT_EQ(shownText, "Delete record?");
    // The default button is No, so pressing Enter would not delete.
    EXPECT_EQ(defaultAnswer, QMessageBox::No);
    EXPECT_EQ(deleted.count(), 0);

    // A second timer is queued for the second box; answering Yes lets exactly one delete through.
    answer(QMessageBox::Yes);
    navigator.button(RecordNavigator::Button::Delete)->click();
    EXPECT_EQ(deleted.count(), 1);
}

}  // namespace
}  // namespace mixtal::ui

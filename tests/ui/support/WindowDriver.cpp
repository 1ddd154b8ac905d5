// SPDX-License-Identifier: Apache-2.0
#include "WindowDriver.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace mixtal::testing {

namespace {

// The old text selected and deleted, the new text typed, Enter.
void TypeOver(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Clicks go where the user sees a thing: layouts waiting in the event queue settle first.
void Settle() {
    QCoreApplication::processEvents();
}

}  // namespace

int RowWith(const QAbstractItemModel* model, int column, const QString& text) {
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, column).data().toString() == text) {
            return row;
        }
    }
    return -1;
}

void ClickTab(QTabBar* tabs, int index) {
    Settle();
    // A user clicks the tab they see: a tab scrolled out of the bar cannot be clicked.
    EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(index)))
        << "the tab \"" << tabs->tabText(index).toStdString() << "\" is not shown whole";
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    if (tabs->isTabEnabled(index)) {
        EXPECT_EQ(tabs->currentIndex(), index)
            << "the click on \"" << tabs->tabText(index).toStdString() << "\" chose another tab";
    }
}

void ClickPage(ui::MainWindow& window, ui::MainWindow::Page page) {
    ClickTab(window.pages()->tabBar(), static_cast<int>(page));
}

bool ClickItem(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty()) {
        return false;
    }
    Settle();
    list->scrollToItem(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.front()).center());
    return true;
}

void ClickCell(QTableView* grid, int row, int column) {
    Settle();
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

void TypeIntoCell(QTableView* grid, int row, int column, const QString& text) {
    // Editors of earlier edits are deleted from the event queue first, so that the editor found
    // is the one this double click opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settle();
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    // A double click arrives as press, release, double click, release.
    const QPoint centre = grid->visualRect(index).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "no editor opened on row " << row << ", column " << column;
    TypeOver(editor, text);
    // The view commits the editor's text from its event queue.
    QCoreApplication::processEvents();
}

void TypeInto(QLineEdit* box, const QString& text) {
    TypeOver(box, text);
}

void TypeInto(QAbstractSpinBox* box, const QString& text) {
    TypeOver(box, text);
}

bool PickFromDropDown(QComboBox* box, const QString& text) {
    const int entry = box->findText(text);
    if (entry < 0) {
        return false;
    }
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    QWidget* popup = list->window();
    if (!QTest::qWaitForWindowExposed(popup)) {
        return false;
    }
    auto centreOf = [list, box](int row) {
        const QRect cell = list->visualRect(list->model()->index(row, box->modelColumn()));
        return list->viewport()->mapTo(list->window(), cell.center());
    };
    // The pointer wanders over the list, top and bottom, before it comes to rest on the entry:
    // the drop-down takes a click only once the pointer has moved away from the click that
    // opened it.
    for (const int row : {0, box->count() - 1, entry}) {
        QTest::mouseMove(popup->windowHandle(), centreOf(row));
    }
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, centreOf(entry));
    return !popup->isVisible() && box->currentIndex() == entry;
}

}  // namespace mixtal::testing

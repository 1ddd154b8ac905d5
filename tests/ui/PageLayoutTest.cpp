// SPDX-License-Identifier: Apache-2.0
// Every page, inner page and output layout, shown at the window's default and smallest size:
// nothing is
// squeezed below its minimum, cut off at the window's edge, or left too small to use. With
// MIXTAL_UI_SHOT_DIR set, each view is also saved there as a PNG for a look by eye.

#include "ui/CommunityPage.h"
#include "ui/CustomerPage.h"
#include "ui/EditItemsPage.h"
#include "ui/EditLpDataPage.h"
#include "ui/FormulatePage.h"
#include "ui/MainWindow.h"
#include "ui/OutputArea.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace mixtal::ui {
namespace {

// Each view has a name, used in the failure trace and as the PNG file name, and a function that
// brings a fresh window to that view.
struct View {
    const char* name;
    std::function<void(MainWindow&)> open;
};

// The page enum is cast straight to a stack index, so the enum values must follow the order of the
// pages in the stack.
void showPage(MainWindow& window, MainWindow::Page page) {
    window.pages()->setCurrentIndex(static_cast<int>(page));
}

// Shows one output layout alone, as the handlers will; the tab need not be the layout's own
// (the itemized list has none).
void showOutput(MainWindow& window, OutputArea::Page tab, QWidget* layout) {
    // The tab changes first and showOnly runs after it. That way the layout passed in is the one
    // left showing, whatever the tab change brought up.
    showPage(window, MainWindow::Page::Formulate);
    window.output().controls().OutPutTabControl->setCurrentIndex(static_cast<int>(tab));
    window.output().showOnly(layout);
}

const OutputArea::Controls& out(const MainWindow& window) {
    return window.output().controls();
}

// Like showPage, this relies on the inner page enum matching the tab order of the Edit LP Data
// tabs.
void showLpData(MainWindow& window, EditLpDataPage::Page page) {
    showPage(window, MainWindow::Page::EditLPData);
    window.editLpData().controls().Tabs->setCurrentIndex(static_cast<int>(page));
}

void showItems(MainWindow& window, EditItemsPage::Page page) {
    showPage(window, MainWindow::Page::EditItems);
    window.editItems().controls().Tabs->setCurrentIndex(static_cast<int>(page));
}

// Each entry is opened in its own new window at both the smallest and the default size.
const View kViews[] = {
    {"formulate", [](MainWindow& w) { showPage(w, MainWindow::Page::Formulate); }},
    {"formulate-fluid-and-groups",
     [](MainWindow& w) {
         showPage(w, MainWindow::Page::Formulate);
         const FormulatePage::Controls& c = w.formulate().controls();
         // These widgets start hidden and show only in some states. Showing all of them at once
         // checks the most crowded form of the page.
         const QList<QWidget*> createdHidden{c.MaxGradeBtn, c.RefreshBtn, c.ConvertBtn,
                                             c.SaltOutTemp, c.SaltOutTF,  c.GroupEdit};
         for (QWidget* widget : createdHidden) {
             widget->show();
         }
     }},
    {"output-customer",
     [](MainWindow& w) {
         // The customer page's license layout is shown too, so the firm layout is checked with it
         // present.
         showOutput(w, OutputArea::Page::Customer, out(w).FirmLayout);
         w.customer().controls().LicenseLayout->show();
     }},
    {"output-mix",
     [](MainWindow& w) { showOutput(w, OutputArea::Page::MixSheet, out(w).MixLayout); }},
    {"output-tag",
     [](MainWindow& w) { showOutput(w, OutputArea::Page::LegalTag, out(w).TagLayout); }},
    {"output-invoice",
     [](MainWindow& w) { showOutput(w, OutputArea::Page::Invoice, out(w).InvoiceLayout); }},
    {"output-file",
     [](MainWindow& w) { showOutput(w, OutputArea::Page::FileCopy, out(w).FileLayout); }},
    {"output-itemize",
     [](MainWindow& w) { showOutput(w, OutputArea::Page::MixSheet, out(w).ItemizeLayout); }},
    {"lp-activities", [](MainWindow& w) { showLpData(w, EditLpDataPage::Page::Activities); }},
    {"lp-restrictions", [](MainWindow& w) { showLpData(w, EditLpDataPage::Page::Restrictions); }},
    {"lp-data", [](MainWindow& w) { showLpData(w, EditLpDataPage::Page::Data); }},
    {"lp-edit-mps",
     [](MainWindow& w) {
         showLpData(w, EditLpDataPage::Page::EditMPS);
         // Both list boxes are forced visible, so the MPS page is checked with every panel
         // present.
         w.editLpData().controls().GroupListBox->show();
         w.editLpData().controls().XMLListBox->show();
     }},
    {"lp-edit-info", [](MainWindow& w) { showLpData(w, EditLpDataPage::Page::EditInfo); }},
    {"items-information", [](MainWindow& w) { showItems(w, EditItemsPage::Page::Information); }},
    {"items-grade-all-panels",
     [](MainWindow& w) {
         showItems(w, EditItemsPage::Page::Grade);
         const EditItemsPage::Controls& c = w.editItems().controls();
         // Checking all four boxes shows every panel they control, the page's fullest form.
         for (QCheckBox* check : {c.CheckBox1, c.CheckBox2, c.CheckBox3, c.CheckBox4}) {
             check->setChecked(true);
         }
     }},
    {"items-technical", [](MainWindow& w) { showItems(w, EditItemsPage::Page::Technical); }},
    {"items-sources", [](MainWindow& w) { showItems(w, EditItemsPage::Page::Sources); }},
    {"build-group", [](MainWindow& w) { showPage(w, MainWindow::Page::BuildGroup); }},
    {"community-filtered-with-editors",
     [](MainWindow& w) {
         showPage(w, MainWindow::Page::Community);
         const CommunityPage::Controls& c = w.community().controls();
         // Filtering is turned on and the two editors are shown, so the page is checked in its
         // busiest state.
         c.FilterCheckBox->setChecked(true);
         c.wwAIDataGrid->show();
         c.ActiveIngreidentPanel->show();
     }},
    {"state-tonnage", [](MainWindow& w) { showPage(w, MainWindow::Page::StateTonnage); }},
    {"state-report", [](MainWindow& w) { showPage(w, MainWindow::Page::StateReport); }},
    {"show-item-data", [](MainWindow& w) { showPage(w, MainWindow::Page::ShowItemData); }},
};

// Processes events three times. Events posted while handling earlier ones, such as layout requests
// after a resize or show, are then handled too before sizes are read.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

// Widgets inside a scroll area may extend past the window; they are reached by scrolling.
bool insideScrollArea(const QWidget* widget) {
    // Walks every ancestor, not only the direct parent, since a widget can sit several levels
    // inside a scroll area's contents.
    for (const QWidget* parent = widget->parentWidget(); parent != nullptr;
         parent = parent->parentWidget()) {
        if (qobject_cast<const QScrollArea*>(parent) != nullptr) {
            return true;
        }
    }
    return false;
}

// Named widgets of this program; Qt's own inner widgets (names starting "qt_", the tab bars'
// scroll buttons) come and go as Qt sees fit.
bool isOwnControl(const QWidget* widget) {
    // Unnamed widgets are skipped as well as Qt's own. Only widgets with an object name set by the
    // program are held to the layout rules.
    return !widget->objectName().isEmpty() &&
           !widget->objectName().startsWith(QStringLiteral("qt_")) &&
           qobject_cast<const QTabBar*>(widget->parentWidget()) == nullptr;
}

void expectUsableLayout(const MainWindow& window) {
    // rect() is in the window's own coordinates, with its origin at 0,0. That matches
    // mapTo(&window, ...) below.
    const QRect windowRect = window.rect();
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // isVisible is true only when the widget and all its ancestors are shown, so controls on
        // pages not on top are skipped.
        if (!widget->isVisible() || !isOwnControl(widget)) {
            continue;
        }
        SCOPED_TRACE(widget->objectName().toStdString());
        const QSize size = widget->size();
        const QSize minimum = widget->minimumSizeHint();
        // Each size is capped by the widget's maximum, because a widget cannot be made larger than
        // that. For example, a hint width of 120 with a maximum of 100 needs a width of only 100.
        // An invalid hint skips the check.
        if (minimum.isValid()) {
            EXPECT_GE(size.width(), std::min(minimum.width(), widget->maximumWidth()));
            EXPECT_GE(size.height(), std::min(minimum.height(), widget->maximumHeight()));
        }
        // A zero width or height would pass the minimum check for widgets with no hint, so it is
        // tested separately.
        EXPECT_GT(size.width(), 0);
        EXPECT_GT(size.height(), 0);
        if (!insideScrollArea(widget)) {
            // The widget's rectangle, mapped into window coordinates, must lie wholly inside the
            // window.
            const QRect placed(widget->mapTo(&window, QPoint(0, 0)), size);
            EXPECT_TRUE(windowRect.contains(placed))
                << "placed at " << placed.x() << "," << placed.y() << " size " << size.width()
                << "x" << size.height();
        }
        // Tables and text memos must also be at least 150 by 80, big enough to read some content.
        if (qobject_cast<const QTableView*>(widget) != nullptr ||
            qobject_cast<const QPlainTextEdit*>(widget) != nullptr) {
            EXPECT_GE(size.width(), 150);
            EXPECT_GE(size.height(), 80);
        }
    }
}

// Shows the window at the given size with one view open.
void openAt(MainWindow& window, const View& view, QSize size) {
    // The window is shown and exposed before the resize, then the view is opened at the final
    // size. If the window's minimum forbids the size, the resize is clamped, and the size assert
    // reports it.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(size);
    view.open(window);
    settle();
    ASSERT_EQ(window.size(), size);
}

void expectFits(const MainWindow& window, QSize size) {
    // The window's own minimum size hint must fit within the size tested.
    EXPECT_LE(window.minimumSizeHint().width(), size.width());
    EXPECT_LE(window.minimumSizeHint().height(), size.height());
    expectUsableLayout(window);
}

TEST(PageLayoutTest, EveryViewFitsTheSmallestWindow) {
    for (const View& view : kViews) {
        SCOPED_TRACE(view.name);
        // A new window per view keeps widgets shown or boxes checked for one view from carrying
        // over into the next.
        MainWindow window;
        openAt(window, view, MainWindow::kSmallestSize);
        expectFits(window, MainWindow::kSmallestSize);
    }
}

TEST(PageLayoutTest, EveryViewFitsTheDefaultWindow) {
    // Screenshots are taken only when the variable is set. mkpath creates every missing folder on
    // the path.
    const QString shotDir = qEnvironmentVariable("MIXTAL_UI_SHOT_DIR");
    if (!shotDir.isEmpty()) {
        QDir().mkpath(shotDir);
    }
    for (const View& view : kViews) {
        SCOPED_TRACE(view.name);
        MainWindow window;
        openAt(window, view, MainWindow::kDefaultSize);
        expectFits(window, MainWindow::kDefaultSize);
        if (!shotDir.isEmpty()) {
            // The view's name becomes the file name, for example "lp-data.png". grab renders the
            // window into a pixmap, and a failed save fails the check.
            const QString file = QDir(shotDir).filePath(QString::fromLatin1(view.name) + ".png");
            EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
        }
    }
}

}  // namespace
}  // namespace mixtal::ui

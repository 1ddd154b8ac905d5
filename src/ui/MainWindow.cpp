// SPDX-License-Identifier: Apache-2.0
#include "ui/MainWindow.h"

#include "ui/ActionLink.h"
#include "ui/BottomPanel.h"
#include "ui/BuildGroupPage.h"
#include "ui/CommunityPage.h"
#include "ui/EditItemsPage.h"
#include "ui/EditLpDataPage.h"
#include "ui/FormulatePage.h"
#include "ui/OutputArea.h"
#include "ui/ShowItemDataPage.h"
#include "ui/TonnagePages.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace mixtal::ui {

// The pages are built before the menus, because buildMenus uses output() and the Formulate page's
// controls, which exist only once the pages do.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FormulateForm"));
    setWindowTitle(QStringLiteral("Mixtal"));
    buildPages();
    buildMenus();
    // The status line is there from the start: a message shown later must not shrink the pages.
    statusBar();
    // A smaller screen gets a window that still fits on it; the layouts allow for that.
    QSize size = kDefaultSize;
    // screen() can be null, and then the default size stands. Example: a screen with 1366x728
    // available turns 1280x800 into 1280x728.
    if (const QScreen* shownOn = screen()) {
        size = size.boundedTo(shownOn->availableGeometry().size());
    }
    resize(size);
}

void MainWindow::buildPages() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("CentralWidget"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    // Tabs are added in the order of the Page enum, because page() uses the enum value directly as
    // the tab index. Adding or moving a tab means changing the enum to match.
    pages_ = new QTabWidget(central);
    pages_->setObjectName(QStringLiteral("MainTabControl"));
    formulate_ = new FormulatePage(pages_);
    editLpData_ = new EditLpDataPage(pages_);
    editItems_ = new EditItemsPage(pages_);
    buildGroup_ = new BuildGroupPage(pages_);
    community_ = new CommunityPage(pages_);
    stateTonnage_ = new StateTonnagePage(pages_);
    stateReport_ = new StateReportPage(pages_);
    showItemData_ = new ShowItemDataPage(pages_);
    tickets_ = new TicketHistoryPage(pages_);
    pages_->addTab(formulate_, QStringLiteral("Formulate"));
    pages_->addTab(editLpData_, QStringLiteral("Edit LP Data"));
    pages_->addTab(editItems_, QStringLiteral("Edit Items"));
    pages_->addTab(buildGroup_, QStringLiteral("Build Group"));
    pages_->addTab(community_, QStringLiteral("Community"));
    pages_->addTab(stateTonnage_, QStringLiteral("State Tonnage"));
    pages_->addTab(stateReport_, QStringLiteral("State Report"));
    pages_->addTab(showItemData_, QStringLiteral("Show Item Data"));
    pages_->addTab(tickets_, QStringLiteral("Tickets"));
    layout->addWidget(pages_, 1);

    // The bottom panel is added with no stretch, so it keeps its own height and the tabs take the
    // rest.
    bottomPanel_ = new BottomPanel(central);
    layout->addWidget(bottomPanel_);
    setCentralWidget(central);
}

// Each action is owned by the window and carries an object name, so it can be looked up by that
// name. A default-constructed key sequence means no shortcut.
QAction* MainWindow::addAction(QMenu* menu, const char* name, const QString& text,
                               const QKeySequence& shortcut) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    menu->addAction(action);
    return action;
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    actions_.start = addAction(file, "StartAction", QStringLiteral("&Start"),
                               QKeySequence(Qt::CTRL | Qt::Key_O));
    actions_.load = addAction(file, "LoadAction", QStringLiteral("&Load Group..."),
                              QKeySequence(Qt::CTRL | Qt::Key_L));
    actions_.save = addAction(file, "SaveAction", QStringLiteral("S&ave"), QKeySequence::Save);
    actions_.print = addAction(file, "PrintAction", QStringLiteral("&Print"), QKeySequence::Print);
    actions_.printDocument =
        addAction(file, "PrintDocumentAction", QStringLiteral("Print &Document..."),
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    actions_.exportPdf = addAction(file, "ExportPdfAction", QStringLiteral("&Export PDF..."),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    file->addSeparator();
    actions_.quit = addAction(file, "QuitAction", QStringLiteral("&Quit"), QKeySequence::Quit);
    actions_.quit->setMenuRole(QAction::QuitRole);

    QMenu* blend = menuBar()->addMenu(QStringLiteral("&Blend"));
    actions_.calc =
        addAction(blend, "CalcAction", QStringLiteral("&Calc"), QKeySequence(Qt::Key_F5));

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    // The checked state stands for the panel being open or closed.
    actions_.costPanel = addAction(view, "CostPanelAction", QStringLiteral("&Cost and Fluid Panel"),
                                   QKeySequence(Qt::Key_F9));
    actions_.costPanel->setCheckable(true);
    actions_.costPanel->setIconText(QStringLiteral("Costs"));
    actions_.costPanel->setToolTip(QStringLiteral(
        "What the blend costs, and the fluid check, beside the documents (F9)"));
    // Also at hand where the panel opens: the right end of the documents' tab row.
    auto* panelButton = new QToolButton(this);
    panelButton->setObjectName(QStringLiteral("CostPanelButton"));
    panelButton->setDefaultAction(actions_.costPanel);
    panelButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    output().addToHeader(panelButton);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    actions_.userGuide = addAction(help, "UserGuideAction", QStringLiteral("&User Guide"),
                                   QKeySequence::HelpContents);
    help->addSeparator();
    actions_.about = addAction(help, "AboutAction", QStringLiteral("&About Mixtal"), {});
    actions_.about->setMenuRole(QAction::AboutRole);

    // Only Start, Load, Calc, Save and Print are tied to page buttons here, and Quit to close. The
    // other actions' triggered signals are left for code outside the window.
    const FormulatePage::Controls& c = formulate_->controls();
    linkActionToButton(actions_.start, c.Start);
    linkActionToButton(actions_.load, c.BtnLoad);
    linkActionToButton(actions_.calc, c.BtnSolve);
    linkActionToButton(actions_.save, c.SaveBtn);
    linkActionToButton(actions_.print, c.BtnPrint);
    connect(actions_.quit, &QAction::triggered, this, &QWidget::close);
}

// The enum value is the tab index. QTabWidget returns null for an index that has no tab.
QWidget* MainWindow::page(Page which) const {
    return pages_->widget(static_cast<int>(which));
}

OutputArea& MainWindow::output() const {
    return formulate_->output();
}

CustomerPage& MainWindow::customer() const {
    return output().customer();
}

// With no query set, the window closes. A query returning false ignores the event, which keeps the
// window open and skips the closing signal.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (closeQuery_ && !closeQuery_()) {
        event->ignore();
        return;
    }
    // closing is emitted before the base handler, while every page still exists.
    emit closing();
    QMainWindow::closeEvent(event);
}

}  // namespace mixtal::ui

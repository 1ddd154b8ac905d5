// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QMainWindow>
#include <QSize>

#include <functional>

class QAction;
class QTabWidget;

namespace mixtal::ui {

class BottomPanel;
class BuildGroupPage;
class CommunityPage;
class CustomerPage;
class EditItemsPage;
class EditLpDataPage;
class FormulatePage;
class OutputArea;
class ShowItemDataPage;
class StateReportPage;
class StateTonnagePage;
class TicketHistoryPage;

// The main window: one tab control with every page, the bottom panel under it, and a menu bar
// whose actions are the keyboard face of the Formulate page's buttons. It holds widgets only;
// the handlers are connected from outside through the pages' Controls.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    enum class Page {
        Formulate,
        EditLPData,
        EditItems,
        BuildGroup,
        Community,
        StateTonnage,
        StateReport,
        ShowItemData,
        Tickets
    };

    // Start, Load, Calc, Save and Print click the page buttons of the same names (and follow
    // their enabled state); Print Document and Export PDF act on the document the output area
    // shows; Quit closes the window.
    struct Actions {
        QAction* start = nullptr;
        QAction* load = nullptr;
        QAction* calc = nullptr;
        QAction* save = nullptr;
        QAction* print = nullptr;
        QAction* printDocument = nullptr;
        QAction* exportPdf = nullptr;
        QAction* quit = nullptr;
        // View: the panel of costs and the fluid check beside the documents, open or closed.
        QAction* costPanel = nullptr;
        // Help: the user guide in a window of its own, and the program's version and licences.
        QAction* userGuide = nullptr;
        QAction* about = nullptr;
    };

    // The window's size at a first start, made smaller only where the screen is smaller; later
    // starts take the size and place the user left it at.
    static constexpr QSize kDefaultSize{1280, 800};
    // The smallest window every page is laid out for (a small laptop screen).
    static constexpr QSize kSmallestSize{1024, 640};

    explicit MainWindow(QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }
    QWidget* page(Page which) const;

    FormulatePage& formulate() const { return *formulate_; }
    OutputArea& output() const;
    CustomerPage& customer() const;
    EditLpDataPage& editLpData() const { return *editLpData_; }
    EditItemsPage& editItems() const { return *editItems_; }
    BuildGroupPage& buildGroup() const { return *buildGroup_; }
    CommunityPage& community() const { return *community_; }
    StateTonnagePage& stateTonnage() const { return *stateTonnage_; }
    StateReportPage& stateReport() const { return *stateReport_; }
    ShowItemDataPage& showItemData() const { return *showItemData_; }
    TicketHistoryPage& tickets() const { return *tickets_; }
    BottomPanel& bottomPanel() const { return *bottomPanel_; }
    const Actions& actions() const { return actions_; }

    // Asked before the window closes; false keeps it open.
    void setCloseQuery(std::function<bool()> query) { closeQuery_ = std::move(query); }

  signals:
    // The window is about to close: the moment to write the settings.
    void closing();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildPages();
    void buildMenus();
    QAction* addAction(QMenu* menu, const char* name, const QString& text,
                       const QKeySequence& shortcut);

    QTabWidget* pages_ = nullptr;
    FormulatePage* formulate_ = nullptr;
    EditLpDataPage* editLpData_ = nullptr;
    EditItemsPage* editItems_ = nullptr;
    BuildGroupPage* buildGroup_ = nullptr;
    CommunityPage* community_ = nullptr;
    StateTonnagePage* stateTonnage_ = nullptr;
    StateReportPage* stateReport_ = nullptr;
    ShowItemDataPage* showItemData_ = nullptr;
    TicketHistoryPage* tickets_ = nullptr;
    BottomPanel* bottomPanel_ = nullptr;
    Actions actions_;
    std::function<bool()> closeQuery_;
};

}  // namespace mixtal::ui

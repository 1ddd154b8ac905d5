// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

#include "ui/FormulatePage.h"

namespace mixtal::workspace {
class TFormulateForm;
}

class QAbstractButton;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;

namespace mixtal::ui {

class MainWindow;
class SwitchBox;
class WorkspaceGridModel;

// Binds the window's controls to the formulation side: every user action calls one handler of
// the workspace, typed values and switch states are written into its view first, and after the
// handler the whole view is put back into the widgets (signals blocked, so that a value set by
// the program never acts as a user's change). Grids are views over the workspace's virtual grids.
// An error a handler does not handle itself reaches the user as a message box.
class FormBinder : public QObject {
    Q_OBJECT

  public:
    FormBinder(MainWindow& window, workspace::TFormulateForm& form);

    // Puts the workspace's view into the widgets.
    void refresh();
    // The window's size, place, splitter widths and cost panel as the user left them at the
    // last close (once, at start); the defaults where nothing was kept.
    void applyWindowLayout();
    // Runs a handler (the typed values pulled first), shows what it did not handle, and
    // refreshes the window.
    void run(const std::function<void()>& handler);

    WorkspaceGridModel& inputGridModel() const { return *inputGrid_; }
    WorkspaceGridModel& activityGridModel() const { return *aGrid_; }
    WorkspaceGridModel& restrictionGridModel() const { return *rGrid_; }
    WorkspaceGridModel& dataGridModel() const { return *bGrid_; }

  signals:
    // The view was put into the widgets; controls bound elsewhere take their part of it now.
    void refreshed();

  private:
    // Writes the texts and values the user typed into the workspace's view.
    void pull();
    // The window's arrangement into the workspace's view, for the settings file.
    void pullWindowLayout();
    void onClick(QAbstractButton* button, std::function<void()> handler);
    void onKeys(QWidget* widget, bool keyDown, std::function<void(int)> handler);

    void bindFormulatePage();
    void bindOutputArea();
    void bindOrderBoxes();
    void bindBottomPanel();
    void bindEditLpData();
    void bindGrids();
    void bindWindow();

    void refreshFormulatePage();
    void applyBlendCurrency(const FormulatePage::Controls& c);
    void refreshOutputArea();
    void refreshBottomPanel();
    void refreshEditLpData();

    MainWindow& window_;
    workspace::TFormulateForm& form_;
    WorkspaceGridModel* inputGrid_ = nullptr;
    WorkspaceGridModel* aGrid_ = nullptr;
    WorkspaceGridModel* rGrid_ = nullptr;
    WorkspaceGridModel* bGrid_ = nullptr;

    struct AppliedRevisions {
        std::uint64_t mix = ~0ull;
        std::uint64_t label = ~0ull;
        std::uint64_t invoice = ~0ull;
        std::uint64_t file = ~0ull;
        std::uint64_t memo1 = ~0ull;
        std::uint64_t groupEdit = ~0ull;
        std::uint64_t groupListBox = ~0ull;
        std::uint64_t status = ~0ull;
    } applied_;
    bool refreshing_ = false;
};

}  // namespace mixtal::ui

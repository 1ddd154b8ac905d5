// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <memory>

#include "documents/RegionalSettings.h"

class QLocale;

namespace mixtal::workspace {
class FirmsPart;
class ItemsPart;
class EditInfoPart;
class OutputPart;
class InsightPart;
class SalesPart;
class Program;
class TFormulateForm;
class UserDialogs;
}  // namespace mixtal::workspace

namespace mixtal::ui {

class FirmPagesBinding;
class EditInfoBinder;
class FormBinder;
class ItemsBinder;
class InsightBinder;
class SalesBinder;
class MainWindow;
class OutputBinder;
class QtUserDialogs;
class UserGuideWindow;

// The regional settings the program writes and reads numbers with, from a locale.
documents::RegionalSettings RegionalSettingsOf(const QLocale& locale);

// The desktop program up to its window: the solver and both data modules (first start installs
// the shipped data), their messages shown, the main window built and bound to the formulation
// side, and the window's own start run with the settings restored. Closing the window writes the
// settings and closes the tables. When another program holds the data, the user chooses between
// opening them read-only (the window then says so and offers no action that would write) and
// quitting.
class DesktopProgram {
  public:
    // With no dialogs given, questions and messages are the window's own message boxes.
    explicit DesktopProgram(workspace::UserDialogs* dialogs = nullptr);
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    // The data were in use by another program and the user chose to quit: nothing else was
    // made (no window); the program ends.
    bool quitChosen() const { return !window_; }

    workspace::Program& program() const { return *program_; }
    MainWindow& window() const { return *window_; }
    workspace::TFormulateForm& form() const { return *form_; }
    FormBinder& binder() const { return *binder_; }
    workspace::ItemsPart& items() const { return *items_; }
    ItemsBinder& itemsBinder() const { return *itemsBinder_; }
    workspace::FirmsPart& firms() const { return *firms_; }
    FirmPagesBinding& firmsBinding() const { return *firmsBinding_; }
    workspace::OutputPart& output() const { return *output_; }
    workspace::EditInfoPart& editInfo() const { return *editInfo_; }
    OutputBinder& outputBinder() const { return *outputBinder_; }
    workspace::InsightPart& insight() const { return *insight_; }
    InsightBinder& insightBinder() const { return *insightBinder_; }
    workspace::SalesPart& sales() const { return *sales_; }
    SalesBinder& salesBinder() const { return *salesBinder_; }
    // The user guide's window once the Help menu opened it; null before.
    UserGuideWindow* userGuide() const { return guide_; }

  private:
    // The View menu's cost panel switch, the user guide and the About box.
    void bindHelpAndView(InsightBinder& insight);

    std::unique_ptr<workspace::Program> program_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<QtUserDialogs> ownDialogs_;
    std::unique_ptr<workspace::TFormulateForm> form_;
    FormBinder* binder_ = nullptr;  // owned by the window
    std::unique_ptr<workspace::ItemsPart> items_;
    ItemsBinder* itemsBinder_ = nullptr;  // owned by the window
    std::unique_ptr<workspace::FirmsPart> firms_;
    FirmPagesBinding* firmsBinding_ = nullptr;  // owned by the window
    std::unique_ptr<workspace::OutputPart> output_;
    std::unique_ptr<workspace::EditInfoPart> editInfo_;
    OutputBinder* outputBinder_ = nullptr;  // owned by the window
    EditInfoBinder* editInfoBinder_ = nullptr;  // owned by the window
    std::unique_ptr<workspace::InsightPart> insight_;
    InsightBinder* insightBinder_ = nullptr;  // owned by the window
    std::unique_ptr<workspace::SalesPart> sales_;
    SalesBinder* salesBinder_ = nullptr;  // owned by the window
    UserGuideWindow* guide_ = nullptr;        // owned by the window
};

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>

#include "workspace/ViewState.h"

class QPlainTextEdit;

namespace mixtal::workspace {
class OutputPart;
class TFormulateForm;
}  // namespace mixtal::workspace

namespace mixtal::ui {

class FormBinder;
class MainWindow;
class WorkspaceGridModel;

// Binds the rest of the output area to its part of the workspace: the Tag/Mix toggle, the
// Itemize and Print buttons, the tag's language and "Element" switch, the invoice's summary
// labels, the itemized list, and printing or exporting a document as PDF (from a memo's context
// menu, or from the menu for the document on top). Handlers run through the form's binder, so
// typed values are read first and the whole window is shown again after each.
class OutputBinder : public QObject {
    Q_OBJECT

  public:
    OutputBinder(MainWindow& window, FormBinder& binder, workspace::TFormulateForm& form,
                 workspace::OutputPart& output);

    WorkspaceGridModel& itemizeGridModel() const { return *itemizeGrid_; }

    // The document on a layout through the print dialog, or into a PDF file the user names.
    // Lines the user typed into its memo are printed as shown.
    void printDocument(workspace::OutputLayout layout);
    void exportPdf(workspace::OutputLayout layout);

  private:
    void bindButtons();
    void bindTagPanel();
    void bindItemizeGrid();
    void bindDocumentCommands();
    void refresh();

    // The memos' texts as the user left them, into the view: Print writes what is shown.
    void pullMemos();

    MainWindow& window_;
    FormBinder& binder_;
    workspace::TFormulateForm& form_;
    workspace::OutputPart& output_;
    WorkspaceGridModel* itemizeGrid_ = nullptr;
};

}  // namespace mixtal::ui

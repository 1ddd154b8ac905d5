// SPDX-License-Identifier: Apache-2.0
#include "ui/OutputBinder.h"

#include "ui/DocumentPrinter.h"
#include "ui/FormBinder.h"
#include "workspace/FormulateForm.h"
#include "ui/FormulatePage.h"
#include "ui/MainWindow.h"
#include "ui/OutputArea.h"
#include "workspace/OutputPart.h"
#include "ui/SwitchBox.h"
#include "ui/ViewApply.h"
#include "ui/WorkspaceGridModel.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

#include <memory>

namespace mixtal::ui {

using workspace::FormView;
using workspace::OutputLayout;

namespace {

// The itemized list: material name, quantity, unit number.
constexpr int kItemizeColumnWidths[] = {160, 100, 50};

// The memos of the output area with the layout each lies on.
struct MemoLayout {
    // The memo widget on screen; the workspace's matching MemoState is found through `layout`.
    QPlainTextEdit* memo;
    OutputLayout layout;
};

// Four entries: the customer page and the itemize grid have no memo, so pullMemos and the context
// menus leave them out.
std::vector<MemoLayout> DocumentMemos(const OutputArea::Controls& c) {
    return {{c.MixMemo, OutputLayout::Mix},
            {c.LabelMemo, OutputLayout::Tag},
            {c.InvoiceMemo, OutputLayout::Invoice},
            {c.FileMemo, OutputLayout::File}};
}

}  // namespace

OutputBinder::OutputBinder(MainWindow& window, FormBinder& binder, workspace::TFormulateForm& form,
                           workspace::OutputPart& output)
    : QObject(&window), window_(window), binder_(binder), form_(form), output_(output) {
    bindButtons();
    bindTagPanel();
    // bindItemizeGrid must run before the first refresh(), which calls itemizeGrid_->sync().
    bindItemizeGrid();
    bindDocumentCommands();
    connect(&binder_, &FormBinder::refreshed, this, &OutputBinder::refresh);
    // One refresh at once shows the workspace's state before any refreshed signal arrives.
    refresh();
}

void OutputBinder::bindButtons() {
    const FormulatePage::Controls& c = window_.formulate().controls();
    connect(c.TagBtn, &QAbstractButton::clicked, this,
            [this] { binder_.run([this] { output_.TagBtnClick(); }); });
    connect(c.BtnItemize, &QAbstractButton::clicked, this,
            [this] { binder_.run([this] { output_.BtnItemizeClick(); }); });
    connect(c.BtnPrint, &QAbstractButton::clicked, this, [this] {
        binder_.run([this] {
            // Memos are pulled first so the print step sees the lines as the user edited them.
            pullMemos();
            output_.BtnPrintClick();
        });
    });
}

void OutputBinder::bindTagPanel() {
    const OutputArea::Controls& c = window_.output().controls();
    // A choice from the list, also of the language already shown: the tag is built again.
    connect(c.ComboEdit1, &QComboBox::activated, this, [this](int item) {
        binder_.run([this, item] { output_.ComboEdit1ClosePopup(item); });
    });
    FormView& view = form_.View();
    connect(c.Switch2, &QCheckBox::toggled, this,
            [this, &view](bool on) { binder_.run([&view, on] { view.Switch2.on = on; }); });
}

void OutputBinder::bindItemizeGrid() {
    QTableView* grid = window_.output().controls().ItemizeGrid;
    itemizeGrid_ = new WorkspaceGridModel(output_.Itemize(), this);
    grid->setModel(itemizeGrid_);
    // An edit in the grid causes a full window refresh.
    connect(itemizeGrid_, &WorkspaceGridModel::edited, &binder_, &FormBinder::refresh);
    connect(itemizeGrid_, &WorkspaceGridModel::failed, this, [this](const QString& message) {
        binder_.run([this, &message] { form_.Dialogs().ShowMessage(message.toStdString()); });
    });
    // The widths are applied again after each model reset. The bound of 3 keeps the index inside
    // kItemizeColumnWidths: with 2 columns only sections 0 and 1 are resized.
    connect(itemizeGrid_, &QAbstractItemModel::modelReset, this, [grid] {
        QHeaderView* header = grid->horizontalHeader();
        for (int column = 0; column < header->count() && column < 3; ++column) {
            header->resizeSection(column, kItemizeColumnWidths[column]);
        }
    });
}

void OutputBinder::bindDocumentCommands() {
    for (const MemoLayout& each : DocumentMemos(window_.output().controls())) {
        QPlainTextEdit* memo = each.memo;
        // Copied by value so each lambda keeps its own layout after the loop moves on.
        const OutputLayout layout = each.layout;
        memo->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(memo, &QWidget::customContextMenuRequested, this,
                [this, memo, layout](const QPoint& position) {
                    // The unique_ptr deletes the menu after exec returns; a new menu is built for
                    // each request.
                    std::unique_ptr<QMenu> menu(memo->createStandardContextMenu(position));
                    menu->addSeparator();
                    connect(menu->addAction(QStringLiteral("Print...")), &QAction::triggered, this,
                            [this, layout] { printDocument(layout); });
                    connect(menu->addAction(QStringLiteral("Export PDF...")), &QAction::triggered,
                            this, [this, layout] { exportPdf(layout); });
                    menu->exec(memo->viewport()->mapToGlobal(position));
                });
    }
    const MainWindow::Actions& actions = window_.actions();
    connect(actions.printDocument, &QAction::triggered, this,
            [this] { printDocument(form_.View().ShownLayout); });
    connect(actions.exportPdf, &QAction::triggered, this,
            [this] { exportPdf(form_.View().ShownLayout); });
}

void OutputBinder::pullMemos() {
    for (const MemoLayout& each : DocumentMemos(window_.output().controls())) {
        workspace::MemoState* memo = output_.MemoOn(each.layout);
        // Only a memo the user changed is taken back; the others keep their revision.
        const QString shown = each.memo->toPlainText();
        // A layout with no MemoState is skipped; otherwise text equal to the joined stored lines
        // is left alone.
        if (memo != nullptr && shown != JoinLines(memo->Lines())) {
            memo->SetLines(SplitLines(shown));
        }
    }
}

void OutputBinder::printDocument(OutputLayout layout) {
    pullMemos();
    // When the layout holds no document, nothing is printed or shown, but the window is still
    // refreshed.
    if (const auto document = output_.DocumentOn(layout)) {
        const bool printed = PrintLines(&window_, Text(document->Title), document->Memo->Lines());
        // For a document titled T the status reads "T sent to the printer." or "T not printed.",
        // depending on what PrintLines returns.
        form_.View().Status.Show(document->Title + (printed ? " sent to the printer." : " not printed."));
    }
    binder_.refresh();
}

void OutputBinder::exportPdf(OutputLayout layout) {
    pullMemos();
    if (const auto document = output_.DocumentOn(layout)) {
        // The file name offered in the save dialog is the document's PDF file name inside the
        // workspace's documents folder.
        const std::filesystem::path suggested = output_.DocumentsFolder() / document->PdfFileName();
        const bool written = ExportPdfAs(&window_, Text(document->Title), document->Memo->Lines(),
                                         QString::fromStdString(suggested.string()));
        form_.View().Status.Show(document->Title +
                                 (written ? " exported as PDF." : ": no PDF written."));
    }
    binder_.refresh();
}

void OutputBinder::refresh() {
    const OutputArea::Controls& c = window_.output().controls();
    const FormView& view = form_.View();
    // The index is set only when it differs; the blocker keeps the combo's signals quiet while it
    // is set.
    if (c.ComboEdit1->currentIndex() != view.ComboEdit1) {
        const QSignalBlocker quiet(c.ComboEdit1);
        c.ComboEdit1->setCurrentIndex(view.ComboEdit1);
    }
    Apply(c.Switch2, view.Switch2);
    ApplyText(c.iTonsLabel, view.InvoiceSummary.iTonsLabel);
    ApplyText(c.iPriceLabel, view.InvoiceSummary.iPriceLabel);
    ApplyText(c.iTotalLabel, view.InvoiceSummary.iTotalLabel);
    ApplyText(c.iCostLabel, view.InvoiceSummary.iCostLabel);
    ApplyText(c.iMarginLabel, view.InvoiceSummary.iMarginLabel);
    itemizeGrid_->sync();

    // Print and Export PDF are enabled only while the shown layout holds a document.
    const bool documentShown = output_.ShownDocument().has_value();
    window_.actions().printDocument->setEnabled(documentShown);
    window_.actions().exportPdf->setEnabled(documentShown);
}

}  // namespace mixtal::ui

// SPDX-License-Identifier: Apache-2.0
#include "workspace/OutputPart.h"

#include <system_error>

#include "data/DataModule1.h"
#include "documents/DocumentErrors.h"
#include "workspace/DocumentTables.h"
#include "workspace/DocumentsPart.h"
#include "documents/FileCopy.h"
#include "workspace/GridText.h"
#include "documents/Invoice.h"
#include "documents/SolvedModel.h"
#include "documents/NumberDisplay.h"
#include "lp/LpErrors.h"
#include "workspace/RequestPart.h"
#include "data/Table.h"

namespace mixtal::workspace {

namespace {

// This message is shown when the solve forced by an itemized quantity fails.
constexpr const char* kSolveFailedMessage = "Solve Failed";

// The files of "Print" in the order they are written.
constexpr std::string_view kPrintOrder[] = {documents::kLabelFileName, documents::kMixFileName,
                                            documents::kInvoiceFileName,
                                            documents::kFileCopyFileName};

// The layouts that hold a document, with the document's title, file and memo.
struct DocumentPage {
    OutputLayout layout;
    Document document;
    std::string_view title;
    std::string_view fileName;
    // The pointer to a member picks which memo of the form's view holds the document's lines.
    MemoState FormView::*memo;
};

// BringDocumentsUpToDate checks the pages in this order, so when several are stale the Mix Sheet
// is the one named first.
constexpr DocumentPage kDocumentPages[] = {
    {OutputLayout::Mix, Document::Mix, "Mix Sheet", documents::kMixFileName, &FormView::MixMemo},
    {OutputLayout::Tag, Document::Label, "Legal Tag", documents::kLabelFileName,
     &FormView::LabelMemo},
    {OutputLayout::Invoice, Document::Invoice, "Invoice", documents::kInvoiceFileName,
     &FormView::InvoiceMemo},
    {OutputLayout::File, Document::File, "File Copy", documents::kFileCopyFileName,
     &FormView::FileMemo},
};

constexpr const char* kNoCurrentBlendMessage =
    "Nothing was printed: there is no blend to print (no request solved since the group was "
    "opened, or the last one failed). The files printed before are kept.";

// The search is linear over the four pages. A layout without a document, such as Itemize, gives
// nullptr.
const DocumentPage* PageOf(OutputLayout layout) {
    for (const DocumentPage& page : kDocumentPages) {
        if (page.layout == layout) {
            return &page;
        }
    }
    return nullptr;
}

// What the user is told when a file of "Print" could not be written: the error, the files
// written before it, and the ones left as they were.
std::string PrintStoppedMessage(const lp::FileError& error) {
    // Only the failed path's file name is compared with the print order.
    const std::string failed = std::filesystem::path(error.Path()).filename().string();
    std::string written;
    std::string kept;
    bool reached = false;
    for (std::string_view name : kPrintOrder) {
        // Once the failed file is reached, it and every file after it go into the kept list. If
        // the invoice fails, the label and mix files are listed as written and the invoice and
        // file copy as left. A name not in the order leaves the kept list empty.
        reached = reached || name == failed;
        std::string& list = reached ? kept : written;
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    return "Printing stopped: " + std::string(error.what()) +
           "\nWritten: " + (written.empty() ? std::string("none") : written) +
           "\nLeft as they were: " + kept;
}

}  // namespace

// ---------------------------------------------------------------- itemized list

const GridState& ItemizeGrid::State() const {
    return form_.View().ItemizeGrid;
}

std::string ItemizeGrid::Header(int column) {
    // Any other column has an empty header.
    switch (column) {
        case documents::kItemizeMaterialColumn:
            return "Material";
        case documents::kItemizeQuantityColumn:
            return "Quantity";
        case documents::kItemizeUnitColumn:
            return "Unit";
        default:
            return {};
    }
}

std::optional<std::string> ItemizeGrid::TextProblem(int, int column, const std::string& text) {
    // Only the quantity column is checked; the other columns give no problem.
    if (column != documents::kItemizeQuantityColumn) {
        return std::nullopt;
    }
    return AmountProblem(text, "A quantity", form_.Regional());
}

GridCell ItemizeGrid::Cell(int row, int column) {
    GridCell cell;
    // Rows beyond the grid's count give an empty cell, and so does a row for which ItemizeRowAt
    // gives nothing.
    if (row >= State().Rows()) {
        return cell;
    }
    const std::optional<documents::ItemizeRow> shown = documents::ItemizeRowAt(form_.Solver(), row);
    if (!shown) {
        return cell;
    }
    switch (column) {
        case documents::kItemizeMaterialColumn:
            cell.text = shown->Name;
            break;
        case documents::kItemizeQuantityColumn:
            cell.kind = GridCell::Kind::Number;
            // Shown as a dealer weighs it; typed over with every digit there is.
            cell.text = documents::FormatFixed(shown->Quantity, documents::kMaxSignificantDigits,
                                               kItemizeDecimals, form_.Regional());
            // The shown quantity has a fixed kItemizeDecimals decimals, while the edit text keeps
            // every digit.
            cell.editText = GridNumber(shown->Quantity, form_.Regional());
            cell.editable = true;
            break;
        case documents::kItemizeUnitColumn: {
            const documents::UnitRow* unit =
                documents::FindUnit(form_.Tables().Data().Units, shown->UnitNum);
            // A unit with no row, or with an empty name, is shown by its number.
            cell.text = unit != nullptr && !unit->Name.empty() ? unit->Name
                                                               : std::to_string(shown->UnitNum);
            break;
        }
        default:
            break;
    }
    return cell;
}

bool ItemizeGrid::SetText(int row, int column, const std::string& text) {
    if (row >= State().Rows()) {
        return false;
    }
    // The grid only checks the row; solving and redrawing happen in OutputPart.
    return part_.ItemizeGridSetValue(row, column, text);
}

// ---------------------------------------------------------------- documents

std::string PrintableDocument::PdfFileName() const {
    // rfind takes the last dot, so "MIX.TXT" gives "MIX.pdf". With no dot, npos keeps the whole
    // name and ".pdf" is added to it.
    const std::string::size_type dot = FileName.rfind('.');
    return FileName.substr(0, dot) + ".pdf";
}

OutputPart::OutputPart(TFormulateForm& form) : form_(form), itemize_(*this, form) {
    // The part registers with the form here and the destructor unregisters it, so the two stay
    // paired over the part's life.
    form_.AddPart(*this);
}

OutputPart::~OutputPart() {
    form_.RemovePart(*this);
}

void OutputPart::ModelShown() {
    // The itemize grid is reshaped from the solver's row count each time a model is shown.
    form_.View().ItemizeGrid.SetShape(documents::ItemizeRowCount(form_.Solver()),
                                      ItemizeGrid::kColumns);
}

void OutputPart::OutputPageShown(OutputPage page) {
    // Only the Invoice and File Copy pages are rebuilt when shown; other pages keep what they
    // hold.
    if (page == OutputPage::Invoice) {
        BuildInvoice();
    } else if (page == OutputPage::FileCopy) {
        BuildFileCopy();
    }
}

void OutputPart::OrderChanged() {
    DocumentsPart& documents = form_.Documents();
    // Only documents that are still current are rebuilt here; stale ones stay stale until Print
    // brings them up to date.
    if (documents.IsCurrent(Document::Invoice)) {
        BuildInvoice();
    }
    if (documents.IsCurrent(Document::File)) {
        BuildFileCopy();
    }
}

OutputLayout OutputPart::ShownLayout() const {
    return form_.View().ShownLayout;
}

void OutputPart::TagBtnClick() {
    DocumentsPart& documents = form_.Documents();
    // The button toggles: from the Legal Tag layout it goes to the Mix Sheet, and from any other
    // layout to the Legal Tag.
    if (ShownLayout() == OutputLayout::Tag) {
        documents.BuildMixSheet();
        documents.TurnTo(OutputPage::MixSheet);
    } else {
        documents.BuildLegalTag();
        documents.TurnTo(OutputPage::LegalTag);
    }
}

void OutputPart::ComboEdit1ClosePopup(int item) {
    const std::optional<std::string> language = documents::TagLanguageOfItem(item);
    data::Table& tag = form_.DataModule1().TagClientDataSet;
    // Filtering is switched off while the filter changes and back on after it. An item with no
    // language keeps the old filter, and the language and ComboEdit1 stay as they were.
    tag.SetFiltered(false);
    if (language) {
        tag.SetFilter(documents::TagLanguageFilter(*language));
        form_.Documents().SetTagLanguage(*language);
        form_.Solver().SetLanguage(*language);
        form_.View().ComboEdit1 = item;
    }
    tag.SetFiltered(true);
    if (tag.Active()) {
        tag.First();
    }
    form_.View().LabelMemo.Clear();
    // The memo is cleared every time, but the tag is rebuilt only after the solver has iterated at
    // least once.
    if (form_.Solver().Iteration > 0) {
        form_.Documents().BuildLegalTag();
    }
}

void OutputPart::BtnItemizeClick() {
    form_.Documents().ShowOnly(OutputLayout::Itemize);
    form_.View().ItemizeGrid.Redraw();
}

bool OutputPart::ItemizeGridSetValue(int row, int column, const std::string& text) {
    lp::TMPS& solver = form_.Solver();
    const documents::ItemizeEdit edit =
        documents::ApplyItemizeQuantity(solver, row, column, text, form_.Regional());
    // The message for an invalid quantity is shown, and NeedsSolve then decides whether anything
    // else happens.
    if (edit.Status == documents::ItemizeEditStatus::InvalidQuantity) {
        form_.Dialogs().ShowMessage(edit.Message);
    }
    if (!edit.NeedsSolve()) {
        return false;
    }
    RequestPart& request = form_.Request();
    // A forced quantity makes a new blend like any other request: its figures and documents
    // follow, and the panel beside prices or diagnoses it.
    const bool solved = request.SolveModel() && solver.IsSolved();
    request.ShowSolveOutcome(solved, true);
    if (!solved) {
        form_.Dialogs().ShowMessage(kSolveFailedMessage);
    }
    // The input is rebuilt and the grids are redrawn even after a failed solve.
    request.RebuildInput();
    // Every level may have moved, not only the one typed.
    FormView& view = form_.View();
    view.ItemizeGrid.Redraw();
    view.AGrid.Redraw();
    view.RGrid.Redraw();
    view.BGrid.Redraw();
    return true;
}

bool OutputPart::BringDocumentsUpToDate() {
    DocumentsPart& documents = form_.Documents();
    // With no current blend or no solution, the user is told, nothing is built and the earlier
    // files stay.
    if (!documents.HasCurrentBlend() || !documents::HasSolution(form_.Solver())) {
        form_.Dialogs().ShowMessage(kNoCurrentBlendMessage);
        return false;
    }
    // An order that is not usable stops Print without a message from this method.
    if (!documents.OrderIsUsable()) {
        return false;
    }
    // Each stale document is rebuilt. A build that fails leaves its document stale, and the loop
    // below catches that.
    if (!documents.IsCurrent(Document::Mix)) {
        documents.BuildMixSheet();
    }
    if (!documents.IsCurrent(Document::Label)) {
        documents.BuildLegalTag();
    }
    if (!documents.IsCurrent(Document::Invoice)) {
        BuildInvoice();
    }
    if (!documents.IsCurrent(Document::File)) {
        BuildFileCopy();
    }
    for (const DocumentPage& page : kDocumentPages) {
        if (!documents.IsCurrent(page.document)) {
            form_.Dialogs().ShowMessage("Nothing was printed: the " + std::string(page.title) +
                                        " could not be built for the blend shown; the files "
                                        "printed before are kept.");
            return false;
        }
    }
    return true;
}

bool OutputPart::BtnPrintClick() {
    if (!BringDocumentsUpToDate()) {
        return false;
    }
    const FormView& view = form_.View();
    // The memos are gathered in the same label, mix, invoice and file order as kPrintOrder.
    const documents::DocumentMemos memos{view.LabelMemo.Lines(), view.MixMemo.Lines(),
                                         view.InvoiceMemo.Lines(), view.FileMemo.Lines()};
    const std::filesystem::path folder = DocumentsFolder();
    std::error_code ec;
    // An existing folder is not an error; only a failure to create it stops Print.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        form_.Dialogs().ShowMessage("The documents were not printed: the folder " +
                                    folder.string() + " can not be made: " + ec.message());
        return false;
    }
    try {
        // A file error names what was and was not written, while an unavailable document gives
        // only its own text.
        documents::PrintDocuments(memos, folder);
    } catch (const lp::FileError& error) {
        form_.Dialogs().ShowMessage(PrintStoppedMessage(error));
        return false;
    } catch (const documents::DocumentUnavailable& error) {
        form_.Dialogs().ShowMessage(error.what());
        return false;
    }
    form_.View().Status.Show("4 documents written to " + folder.string());
    return true;
}

std::filesystem::path OutputPart::DocumentsFolder() const {
    return form_.DataModule1().DocumentsPath();
}

void OutputPart::BuildInvoice() {
    std::optional<documents::InvoiceDocument> invoice;
    try {
        // A bad order size goes to RefuseOrderSize and leaves the memo as it was. An unavailable
        // invoice fills the memo with the reason instead.
        invoice = documents::BuildInvoice(form_.Solver(), form_.Tables().Data(),
                                          form_.View().AcresEdit.text,
                                          form_.View().RateSpinBox.value, form_.Regional());
    } catch (const documents::DocumentInputError& error) {
        form_.Documents().RefuseOrderSize(error.what());
        return;
    } catch (const documents::DocumentUnavailable& error) {
        ShowUnavailable(form_.View().InvoiceMemo, Document::Invoice, error.what());
        return;
    }
    // When no invoice is built, the memo, the summary and the current mark are all left unchanged.
    if (!invoice) {
        return;
    }
    FormView& view = form_.View();
    view.InvoiceMemo.SetLines(std::move(invoice->Lines));
    view.InvoiceSummary = invoice->Summary;
    // The invoice is marked current only after its lines and summary are in place.
    form_.Documents().MarkCurrent(Document::Invoice);
}

void OutputPart::BuildFileCopy() {
    std::optional<std::vector<std::string>> lines;
    try {
        lines = documents::BuildFileCopy(
            form_.Solver(), form_.Tables().Data(), form_.Documents().TagLanguage(),
            form_.View().AcresEdit.text, form_.View().RateSpinBox.value,
            form_.Documents().Plan(), form_.Regional());
    } catch (const documents::DocumentInputError& error) {
        form_.Documents().RefuseOrderSize(error.what());
        return;
    } catch (const documents::DocumentUnavailable& error) {
        ShowUnavailable(form_.View().FileMemo, Document::File, error.what());
        return;
    }
    // A file copy with no lines changes neither the memo nor the current mark.
    if (lines) {
        form_.View().FileMemo.SetLines(std::move(*lines));
        form_.Documents().MarkCurrent(Document::File);
    }
}

void OutputPart::ShowUnavailable(MemoState& memo, Document document, const std::string& why) {
    memo.SetLines({why});
    form_.Documents().MarkStale(document);
    // Only the invoice has a summary, so only its summary is reset.
    if (document == Document::Invoice) {
        form_.View().InvoiceSummary = documents::NoInvoiceSummary();
    }
}

MemoState* OutputPart::MemoOn(OutputLayout layout) {
    const DocumentPage* page = PageOf(layout);
    // A layout without a document gives nullptr; otherwise the result points at the memo inside
    // the form's view.
    return page == nullptr ? nullptr : &(form_.View().*page->memo);
}

std::optional<PrintableDocument> OutputPart::DocumentOn(OutputLayout layout) const {
    const DocumentPage* page = PageOf(layout);
    if (page == nullptr) {
        return std::nullopt;
    }
    // The document's memo field points into the form's view; the memo lines are not copied.
    return PrintableDocument{std::string(page->title), std::string(page->fileName),
                             &(form_.View().*page->memo)};
}

}  // namespace mixtal::workspace

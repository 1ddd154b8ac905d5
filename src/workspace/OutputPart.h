// SPDX-License-Identifier: Apache-2.0
#pragma once
// The rest of the output area of the Formulate page: the invoice with its summary panel and the
// file copy (rebuilt when their pages are shown), the Tag/Mix toggle, the tag's language, the
// itemized list with a quantity the user can force, and "Print" (the four documents as text
// files in the documents folder). Which page is on top and the mix sheet and legal tag
// themselves stay with DocumentsPart.

#include <filesystem>
#include <optional>
#include <string>

#include "workspace/DocumentsPart.h"
#include "workspace/FormulateForm.h"
#include "workspace/GridSource.h"

namespace mixtal::workspace {

class OutputPart;

// The itemized list: one row per activity slot of the model (the last row is PRODUCT), with the
// material's name, its amount per unit of product in its own unit (to kItemizeDecimals), and the
// name of that unit.
class ItemizeGrid : public GridSource {
  public:
    static constexpr int kColumns = 3;
    static constexpr int kItemizeDecimals = 2;

    ItemizeGrid(OutputPart& part, TFormulateForm& form) : part_(part), form_(form) {}

    const GridState& State() const override;
    std::string Header(int column) override;
    // ItemizeGridGetValue
    GridCell Cell(int row, int column) override;
    // ItemizeGridSetValue: a quantity becomes the activity's lower bound and the blend is solved
    // again; the documents are not rebuilt. A text that is not a quantity of 0 or more is
    // reported and not taken.
    bool SetText(int row, int column, const std::string& text) override;
    std::optional<std::string> TextProblem(int row, int column, const std::string& text) override;
    bool SetChecked(int, int, bool) override { return false; }

  private:
    OutputPart& part_;
    TFormulateForm& form_;
};

// A document of the output area as the print dialog and the PDF export take it.
struct PrintableDocument {
    std::string Title;     // the page's caption: "Legal Tag", "Mix Sheet", "Invoice", "File Copy"
    std::string FileName;  // the name "Print" writes it under: "Label.txt" ...
    const MemoState* Memo = nullptr;

    // FileName with ".pdf" in place of ".txt".
    std::string PdfFileName() const;
};

class OutputPart : public FormPart {
  public:
    // The part joins the form at once and leaves it when destroyed.
    explicit OutputPart(TFormulateForm& form);
    ~OutputPart() override;
    OutputPart(const OutputPart&) = delete;
    OutputPart& operator=(const OutputPart&) = delete;

    ItemizeGrid& Itemize() { return itemize_; }

    // ---- Hooks ----
    // The itemized list gets a row per activity slot.
    void ModelShown() override;
    // "Invoice" builds the invoice, "File Copy" the file copy.
    void OutputPageShown(OutputPage page) override;
    // The invoice and the file copy of the blend follow the order.
    void OrderChanged() override;

    // ---- Handlers ----
    // TagBtnClick: from the tag back to the mix sheet, or from anything else to the tag; each
    // rebuilt on the way.
    void TagBtnClick();
    // ComboEdit1ClosePopup: item 0 to 4 of the language drop-down (-1: no choice, the language
    // stays). The Tag table is filtered to the language, the solver takes it, and the tag is
    // emptied and, with a solution, rebuilt in it.
    void ComboEdit1ClosePopup(int item);
    // BtnItemizeClick: the itemized list alone on top, its cells read afresh.
    void BtnItemizeClick();
    // BtnPrintClick: Label.txt, Mix.txt, Invoice.txt and File.txt into the documents folder (made
    // when it does not exist yet), each written whole or not at all, and only when all four are
    // documents of the current blend: those not yet built for it (a page never opened) are built
    // first, and without a current blend (none solved, or the last solve failed) nothing is
    // written and the files printed before stay. A file that cannot be written is reported; the
    // ones after it are not written. True when all four were written.
    bool BtnPrintClick();

    // ---- Documents ----
    // The invoice and its summary labels; nothing without a solved model. An order size that is
    // not a number is reported and the invoice stays as it was.
    void BuildInvoice();
    // The file copy; the same rules.
    void BuildFileCopy();

    // The document on a layout; nothing for the customer page and the itemized list.
    std::optional<PrintableDocument> DocumentOn(OutputLayout layout) const;
    // The memo of the document on a layout (the window writes back what the user typed into
    // it); null where there is none.
    MemoState* MemoOn(OutputLayout layout);
    // The document on top of the output area, if any.
    std::optional<PrintableDocument> ShownDocument() const { return DocumentOn(ShownLayout()); }
    // The documents folder ("Print" writes there, a PDF is suggested there).
    std::filesystem::path DocumentsFolder() const;

    // The itemized list's edit: forces the quantity and solves again. False when nothing was
    // taken.
    bool ItemizeGridSetValue(int row, int column, const std::string& text);

  private:
    OutputLayout ShownLayout() const;
    // Every document built for the current blend, or the user told why not.
    bool BringDocumentsUpToDate();
    // A document that cannot be built whole: its memo says why and it counts as not built.
    void ShowUnavailable(MemoState& memo, Document document, const std::string& why);

    TFormulateForm& form_;
    ItemizeGrid itemize_;
};

}  // namespace mixtal::workspace

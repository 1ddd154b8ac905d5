// SPDX-License-Identifier: Apache-2.0
#pragma once
// The output area of the Formulate page as the formulation side drives it: which layout is
// shown, the mix sheet and legal tag rebuilt after a solve, "Solve Failed!", the documents
// emptied when a model is opened, and the batching panel under the mix sheet.
//
// Every document remembers the solution it was built from. A solve that succeeds makes a new
// current solution; one that fails leaves none, and every document then reads "Solve Failed!"
// until the next good solve. "Print" writes only documents of the current solution.

#include <cstdint>
#include <optional>
#include <string>

#include "documents/MixSheet.h"
#include "workspace/ViewState.h"

namespace mixtal::workspace {

class TFormulateForm;

// Caption of the Tag/Mix toggle while `shown` is on top: "Mix" over the tag, "Tag" otherwise.
std::string TagBtnCaption(OutputLayout shown);

// The four documents of the output area.
enum class Document { Mix, Label, Invoice, File };

class DocumentsPart {
  public:
    explicit DocumentsPart(TFormulateForm& form) : form_(form) {}

    // ClearDocuments: the mix sheet, invoice and legal tag memos are emptied.
    void ClearDocuments();
    // Rebuilds the mix sheet of the batch plan from the solution (nothing without one) and
    // redraws the activity, restriction and request grids.
    void BuildMixSheet();
    // Rebuilds the legal tag from the solution in the tag language (nothing without one). A tag
    // that cannot be built whole (no Tag table) is replaced by the message saying why.
    void BuildLegalTag();
    // A failed solve: every document holds "Solve Failed!" and the invoice panel no figure.
    void ShowSolveFailed();

    // A solve ended. A good one makes a new current solution (no document is of it yet); a
    // failed one leaves none and shows it (ShowSolveFailed).
    void SolveEnded(bool solved);
    // The model holds a solution that the documents may be built from.
    bool HasCurrentBlend() const { return current_ != 0; }
    // The document was just built from the current solution.
    void MarkCurrent(Document document);
    // The document's memo no longer holds a document of the blend (it says why it has none).
    void MarkStale(Document document);
    // The document's memo holds what the current solution gives (the user's edits included).
    bool IsCurrent(Document document) const;

    // The layout alone on top; the Tag/Mix toggle's caption follows it.
    void ShowOnly(OutputLayout layout);
    // The user turned the output area to a page: its layout alone, and its document rebuilt.
    void OutPutTabControlChange(OutputPage page);
    // The tab turned to a page by the program: the tab and its layout, no rebuild.
    void TurnTo(OutputPage page);

    // Language code of the legal tag ("EN" until the tag page changes it).
    const std::string& TagLanguage() const { return tagLanguage_; }
    void SetTagLanguage(std::string code) { tagLanguage_ = std::move(code); }

    // ---- Batching panel ----
    // Splits the order (acres or tons, rate, maximum batch, blender volume and density) into
    // batches and writes the order size back; a box that holds no usable value is marked on the
    // acres box, with the reason, and changes nothing. False then. The documents of the order
    // follow.
    bool ComputeBatches();
    // Whether the boxes of the order hold usable values; the user is told what is wrong when
    // they do not. Nothing is recomputed or rebuilt.
    bool OrderIsUsable();
    // A box of the order or the batching panel changed (a digit typed, an arrow, the switch):
    // the batches and the documents of the order follow at once. A value still being typed
    // that is not usable yet changes nothing but the mark on the box.
    void OrderChanged();
    // The acres box holds no usable order size: marked there, with the reason as its tooltip
    // and in the status bar.
    void RefuseOrderSize(const std::string& why);
    // Why a text is not an order size (not a number, negative); nothing when it is one.
    std::optional<std::string> OrderSizeProblem(const std::string& text) const;
    void EqualSwitchClick();
    void MaxBatchSpinBoxChange();
    // A key in a box of the order size or the batching panel: Enter recomputes the batches.
    void OrderBoxKey(int key);
    // The split the mix sheet prints (the last one computed).
    const documents::BatchPlan& Plan() const { return plan_; }
    // The density box shows the blend's bulk density where the items give every material's.
    void ShowBlendDensity();

    // The order size and the batching panel's boxes as the batching reads them.
    documents::BatchRequest CurrentBatchRequest() const;

  private:
    void ApplyBatches(const documents::BatchResult& result, bool writeOrderBack);
    void RebuildOrderDocuments();

    TFormulateForm& form_;
    std::string tagLanguage_ = "EN";
    documents::BatchPlan plan_;
    std::uint64_t solutions_ = 0;  // solutions so far
    std::uint64_t current_ = 0;    // the current one; 0: none
    std::uint64_t builtFrom_[4] = {0, 0, 0, 0};
};

}  // namespace mixtal::workspace

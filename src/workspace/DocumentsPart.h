// SPDX-License-Identifier: Apache-2.0
#pragma once
// The output area of the Formulate page as the formulation side drives it: which layout is
// shown, the mix sheet and legal tag rebuilt after a solve, "Solve Failed!", the documents
// emptied when a model is opened, and the batching panel under the mix sheet.

#include <optional>
#include <string>

#include "workspace/ViewState.h"

namespace mixtal::workspace {

class TFormulateForm;

// Caption of the Tag/Mix toggle while `shown` is on top: "Mix" over the tag, "Tag" otherwise.
std::string TagBtnCaption(OutputLayout shown);

class DocumentsPart {
  public:
    explicit DocumentsPart(TFormulateForm& form) : form_(form) {}

    // ClearDocuments: the mix sheet, invoice and legal tag memos are emptied.
    void ClearDocuments();
    // Rebuilds the mix sheet from the solution (nothing without one) and redraws the activity,
    // restriction and request grids.
    void BuildMixSheet();
    // Rebuilds the legal tag from the solution in the tag language (nothing without one).
    void BuildLegalTag();
    // A failed solve: the mix sheet and legal tag memos hold "Solve Failed!".
    void ShowSolveFailed();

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
    // Splits the order (acres or tons, rate, maximum batch) into batches; a text in the acres
    // box that is not an order size is marked on the box and changes nothing. False then.
    bool ComputeBatches();
    // The acres box holds no usable order size: marked there, with the reason as its tooltip
    // and in the status bar.
    void RefuseOrderSize(const std::string& why);
    // Why a text is not an order size (not a number, negative); nothing when it is one.
    std::optional<std::string> OrderSizeProblem(const std::string& text) const;
    void EqualSwitchClick();
    void MaxBatchSpinBoxChange();
    // A key in a box of the order size or the batching panel: Enter recomputes the batches.
    void OrderBoxKey(int key);

  private:
    TFormulateForm& form_;
    std::string tagLanguage_ = "EN";
};

}  // namespace mixtal::workspace

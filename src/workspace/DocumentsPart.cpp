// SPDX-License-Identifier: Apache-2.0
#include "workspace/DocumentsPart.h"

#include "documents/DocumentErrors.h"
#include "workspace/DocumentTables.h"
#include "workspace/FormulateForm.h"
#include "documents/LegalTag.h"
#include "documents/MixSheet.h"
#include "documents/OrderSize.h"
#include "workspace/UnitsPart.h"

namespace mixtal::workspace {

namespace {

OutputLayout LayoutOf(OutputPage page) {
    switch (page) {
        case OutputPage::Customer:
            return OutputLayout::Firm;
        case OutputPage::MixSheet:
            return OutputLayout::Mix;
        case OutputPage::LegalTag:
            return OutputLayout::Tag;
        case OutputPage::Invoice:
            return OutputLayout::Invoice;
        case OutputPage::FileCopy:
            return OutputLayout::File;
    }
    return OutputLayout::Invoice;
}

}  // namespace

std::string TagBtnCaption(OutputLayout shown) {
    return shown == OutputLayout::Tag ? "Mix" : "Tag";
}

void DocumentsPart::ClearDocuments() {
    FormView& view = form_.View();
    view.MixMemo.Clear();
    view.InvoiceMemo.Clear();
    view.LabelMemo.Clear();
    form_.ForEachPart([](FormPart& part) { part.DocumentsCleared(); });
}

void DocumentsPart::BuildMixSheet() {
    auto lines = documents::BuildMixSheet(form_.Solver(), form_.Regional());
    if (!lines) {
        return;
    }
    FormView& view = form_.View();
    view.MixMemo.SetLines(std::move(*lines));
    view.AGrid.Redraw();
    view.RGrid.Redraw();
    view.InputGrid.Redraw();
}

void DocumentsPart::BuildLegalTag() {
    auto lines = documents::BuildLegalTag(form_.Solver(), form_.Tables().Data(), tagLanguage_,
                                          form_.Regional());
    if (lines) {
        form_.View().LabelMemo.SetLines(std::move(*lines));
    }
}

void DocumentsPart::ShowSolveFailed() {
    FormView& view = form_.View();
    view.MixMemo.SetLines(documents::SolveFailedDocument());
    view.LabelMemo.SetLines(documents::SolveFailedDocument());
}

void DocumentsPart::ShowOnly(OutputLayout layout) {
    FormView& view = form_.View();
    view.ShownLayout = layout;
    // The Tag/Mix toggle names what it turns to, whichever way the tag came on top.
    view.TagBtn.caption = TagBtnCaption(layout);
}

void DocumentsPart::TurnTo(OutputPage page) {
    form_.View().OutPutTab = page;
    ShowOnly(LayoutOf(page));
}

void DocumentsPart::OutPutTabControlChange(OutputPage page) {
    TurnTo(page);
    if (page == OutputPage::MixSheet) {
        BuildMixSheet();
    } else if (page == OutputPage::LegalTag) {
        form_.View().LabelMemo.Clear();
        BuildLegalTag();
    }
    form_.ForEachPart([page](FormPart& part) { part.OutputPageShown(page); });
}

bool DocumentsPart::ComputeBatches() {
    FormView& view = form_.View();
    documents::BatchRequest request;
    request.AcresText = view.AcresEdit.text;
    request.Rate = view.RateSpinBox.value;
    request.MaxBatch = view.MaxBatchSpinBox.value;
    request.GradeUsed = form_.Solver().GetGradeUsed();
    request.Equal = view.EqualSwitch.on;
    documents::BatchResult result;
    try {
        result = documents::ComputeBatches(request, form_.Regional());
    } catch (const documents::DocumentInputError& error) {
        RefuseOrderSize(error.what());
        return false;
    }
    view.AcresEdit.problem.clear();
    FormState& state = form_.State();
    state.BatchCount = result.BatchCount;
    state.BatchSize = result.BatchSize;
    state.ExtraSize = result.ExtraSize;
    view.NumBatchesSpinBox.Set(result.NumBatchesShown);
    view.AcresEdit.text = result.AcresText;
    view.RateSpinBox.Set(result.Rate);
    view.MaxBatchSpinBox.Set(result.MaxBatch);
    return true;
}

void DocumentsPart::RefuseOrderSize(const std::string& why) {
    FormView& view = form_.View();
    // Marked on the box and said once in the status bar; a message box at every key would
    // stand between the user and the box to mend.
    view.AcresEdit.problem = why;
    view.Status.Show(why);
}

std::optional<std::string> DocumentsPart::OrderSizeProblem(const std::string& text) const {
    try {
        documents::ReadOrderSize(text, form_.Regional());
    } catch (const documents::DocumentInputError& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

void DocumentsPart::EqualSwitchClick() {
    form_.View().EqualLabel.text = documents::EqualLabelText(form_.View().EqualSwitch.on);
}

void DocumentsPart::MaxBatchSpinBoxChange() {
    form_.Units().ShowTotalWeight();
}

void DocumentsPart::OrderBoxKey(int key) {
    if (key == kEnterKey) {
        ComputeBatches();
    }
}

}  // namespace mixtal::workspace

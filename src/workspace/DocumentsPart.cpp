// SPDX-License-Identifier: Apache-2.0
#include "workspace/DocumentsPart.h"

#include "documents/DocumentErrors.h"
#include "documents/Invoice.h"
#include "documents/LegalTag.h"
#include "documents/Measures.h"
#include "documents/NumberDisplay.h"
#include "workspace/DocumentTables.h"
#include "workspace/FormulateForm.h"
#include "documents/MixSheet.h"
#include "documents/OrderSize.h"
#include "workspace/UnitsPart.h"

namespace mixtal::workspace {

namespace {

// Each output tab page puts exactly one layout on top: Customer shows the firm layout, MixSheet
// the mix layout, LegalTag the tag, Invoice the invoice and FileCopy the file layout. The return
// after the switch gives the invoice layout for a page value outside these five.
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

// The enum order Mix, Label, Invoice, File gives the indexes 0 to 3, which are the four entries of
// builtFrom_.
std::size_t Slot(Document document) {
    return static_cast<std::size_t>(document);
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
    // The file copy keeps its lines, but no longer counts as a document of the blend.
    for (std::uint64_t& built : builtFrom_) {
        built = 0;
    }
    // Every part is told only after the memos are emptied and every build mark is reset, so a part
    // that asks IsCurrent at this point finds no document current.
    form_.ForEachPart([](FormPart& part) { part.DocumentsCleared(); });
}

// documents::BuildMixSheet gives nothing when there is no solution; the memo, its mark and the
// grids are then left as they were. The sheet is built from plan_, the split of the last batching.
void DocumentsPart::BuildMixSheet() {
    auto lines = documents::BuildMixSheet(form_.Solver(), plan_, form_.Regional());
    if (!lines) {
        return;
    }
    FormView& view = form_.View();
    view.MixMemo.SetLines(std::move(*lines));
    MarkCurrent(Document::Mix);
    view.AGrid.Redraw();
    view.RGrid.Redraw();
    view.InputGrid.Redraw();
}

void DocumentsPart::BuildLegalTag() {
    try {
        // Data() reads the tables again first if they were invalidated since the last use.
        auto lines = documents::BuildLegalTag(form_.Solver(), form_.Tables().Data(), tagLanguage_,
                                              form_.Regional());
        // No lines (no solution): the memo keeps its text and the mark stays as it was.
        if (lines) {
            form_.View().LabelMemo.SetLines(std::move(*lines));
            MarkCurrent(Document::Label);
        }
    } catch (const documents::DocumentUnavailable& error) {
        form_.View().LabelMemo.SetLines({error.what()});
        // The message now fills the memo, so the tag no longer counts as current and IsCurrent is
        // false for it.
        MarkStale(Document::Label);
    }
}

void DocumentsPart::ShowSolveFailed() {
    FormView& view = form_.View();
    // The file copy is included here, unlike ClearDocuments. current_ is not touched; SolveEnded
    // sets it to 0 before calling this.
    for (MemoState* memo : {&view.MixMemo, &view.LabelMemo, &view.InvoiceMemo, &view.FileMemo}) {
        memo->SetLines(documents::SolveFailedDocument());
    }
    view.InvoiceSummary = documents::NoInvoiceSummary();
    for (std::uint64_t& built : builtFrom_) {
        built = 0;
    }
}

void DocumentsPart::SolveEnded(bool solved) {
    if (solved) {
        // The solutions are numbered from 1 up, and 0 is kept for "none". For example, a sheet
        // built after the second good solve holds 2 in builtFrom_, and after a third solve it no
        // longer matches current_ 3.
        current_ = ++solutions_;
        return;
    }
    current_ = 0;
    ShowSolveFailed();
}

void DocumentsPart::MarkCurrent(Document document) {
    builtFrom_[Slot(document)] = current_;
}

void DocumentsPart::MarkStale(Document document) {
    builtFrom_[Slot(document)] = 0;
}

bool DocumentsPart::IsCurrent(Document document) const {
    // The current_ != 0 test is needed because after a failed solve both values are 0 and would
    // otherwise match.
    return current_ != 0 && builtFrom_[Slot(document)] == current_;
}

void DocumentsPart::ShowOnly(OutputLayout layout) {
    FormView& view = form_.View();
    view.ShownLayout = layout;
    // The Tag/Mix toggle names what it turns to, whichever way the tag came on top.
    view.TagBtn.caption = TagBtnCaption(layout);
}

void DocumentsPart::TurnTo(OutputPage page) {
    // The tab and the layout change here, but no document is built; OutPutTabControlChange adds
    // the rebuild.
    form_.View().OutPutTab = page;
    ShowOnly(LayoutOf(page));
}

void DocumentsPart::OutPutTabControlChange(OutputPage page) {
    TurnTo(page);
    // Only the mix sheet and the legal tag are rebuilt. The Customer, Invoice and FileCopy pages
    // show what their memos already hold.
    if (page == OutputPage::MixSheet) {
        BuildMixSheet();
    } else if (page == OutputPage::LegalTag) {
        // The tag memo is emptied only while a blend exists. Without one, BuildLegalTag writes
        // nothing, so the memo keeps its last text, such as "Solve Failed!".
        if (HasCurrentBlend()) {
            form_.View().LabelMemo.Clear();
        }
        BuildLegalTag();
    }
    form_.ForEachPart([page](FormPart& part) { part.OutputPageShown(page); });
}

documents::BatchRequest DocumentsPart::CurrentBatchRequest() const {
    TFormulateForm& form = form_;
    const FormView& view = form.View();
    documents::BatchRequest request;
    // The acres and density boxes go in as raw text; ComputeBatches parses them with the regional
    // settings and throws DocumentInputError on a bad value.
    request.AcresText = view.AcresEdit.text;
    request.Rate = view.RateSpinBox.value;
    request.MaxBatch = view.MaxBatchSpinBox.value;
    request.GradeUsed = form.Solver().GetGradeUsed();
    request.Equal = view.EqualSwitch.on;
    request.Metric = form.Solver().GetMetric();
    request.MaxVolume = view.MaxCFSpinBox.value;
    request.DensityText = view.DensityEdit.text;
    return request;
}

void DocumentsPart::ApplyBatches(const documents::BatchResult& result, bool writeOrderBack) {
    FormView& view = form_.View();
    // The result is usable, so the mark on the acres box is cleared before anything else.
    view.AcresEdit.problem.clear();
    FormState& state = form_.State();
    state.BatchCount = result.BatchCount;
    state.BatchSize = result.BatchSize;
    state.ExtraSize = result.ExtraSize;
    plan_ = result.Plan;
    view.NumBatchesSpinBox.Set(result.NumBatchesShown);
    // Only ComputeBatches passes true. OrderChanged passes false, so the boxes keep the text the
    // user is typing.
    if (writeOrderBack) {
        view.AcresEdit.text = result.AcresText;
        view.RateSpinBox.Set(result.Rate);
        view.MaxBatchSpinBox.Set(result.MaxBatch);
    }
    RebuildOrderDocuments();
}

void DocumentsPart::RebuildOrderDocuments() {
    // A mix memo that is stale, or that shows "Solve Failed!", is left as it is; the parts are
    // told of the new order either way.
    if (HasCurrentBlend() && IsCurrent(Document::Mix)) {
        BuildMixSheet();
    }
    form_.ForEachPart([](FormPart& part) { part.OrderChanged(); });
}

bool DocumentsPart::ComputeBatches() {
    documents::BatchResult result;
    try {
        result = documents::ComputeBatches(CurrentBatchRequest(), form_.Regional());
    } catch (const documents::DocumentInputError& error) {
        // Nothing is applied: the state, the plan and the documents stay as they were.
        RefuseOrderSize(error.what());
        return false;
    }
    ApplyBatches(result, true);
    return true;
}

bool DocumentsPart::OrderIsUsable() {
    try {
        // The batches are computed only to validate the boxes, and the result is discarded.
        documents::ComputeBatches(CurrentBatchRequest(), form_.Regional());
    } catch (const documents::DocumentInputError& error) {
        form_.Dialogs().ShowMessage(error.what());
        return false;
    }
    return true;
}

void DocumentsPart::OrderChanged() {
    try {
        ApplyBatches(documents::ComputeBatches(CurrentBatchRequest(), form_.Regional()), false);
    } catch (const documents::DocumentInputError& error) {
        // Still being typed perhaps: marked on its box, nothing else changes.
        form_.View().AcresEdit.problem = error.what();
    }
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
        // The text is parsed only to see whether it throws; the value is not kept.
        documents::ReadOrderSize(text, form_.Regional());
    } catch (const documents::DocumentInputError& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

void DocumentsPart::EqualSwitchClick() {
    // Only the label text changes here; the batches are recomputed through OrderChanged.
    form_.View().EqualLabel.text = documents::EqualLabelText(form_.View().EqualSwitch.on);
}

void DocumentsPart::MaxBatchSpinBoxChange() {
    // Only the total-weight display follows here; the batches are not recomputed.
    form_.Units().ShowTotalWeight();
}

void DocumentsPart::OrderBoxKey(int key) {
    if (key == kEnterKey) {
        // Any key other than Enter is ignored. A refusal has already been shown, so the result is
        // not needed.
        ComputeBatches();
    }
}

void DocumentsPart::ShowBlendDensity() {
    const std::optional<double> density =
        documents::BlendBulkDensity(form_.Solver(), form_.Tables().Data().Sources);
    // There is no density when some material's density is not given; the box then keeps its text.
    if (!density) {
        return;
    }
    const documents::Measures measures(form_.Solver().GetMetric());
    // The unit follows the metric choice of the solver and the dry switch, and the density is
    // converted into it.
    const documents::VolumeUnit unit = measures.BlenderVolumeUnit(form_.View().DrySwitch.on);
    form_.View().DensityEdit.text =
        documents::DensityText(measures.DensityShown(*density, unit), form_.Regional());
}

}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
#include "documents/FileCopy.h"

#include "documents/DocumentErrors.h"
#include "documents/LegalTag.h"
#include "lp/LpErrors.h"
#include "documents/MixSheet.h"
#include "documents/SolvedModel.h"
#include "lp/TextFile.h"

namespace mixtal::documents {

std::optional<std::vector<std::string>> BuildFileCopy(lp::TFUS& solver, const DocumentData& data,
                                                      std::string_view language,
                                                      std::string_view acresText, int rate,
                                                      const BatchPlan& plan,
                                                      const RegionalSettings& settings) {
    // Checked before anything is appended, so a model without a solution yields nothing rather
    // than a lone title.
    if (!HasSolution(solver)) {
        return std::nullopt;
    }
    std::vector<std::string> memo{std::string(kFileCopyTitle)};
    // The sections go into one memo with an empty line after the tag and after the invoice. The
    // invoice figures are computed again from the acres text here, so a bad order size throws just
    // as it does in BuildInvoice.
    BuildFileTag(solver, data, language, settings, memo);
    memo.emplace_back();
    BuildFileInvoice(solver, data, acresText, rate, settings, memo);
    memo.emplace_back();
    AppendMixLines(solver, plan, settings, memo);
    return memo;
}

DocumentFiles DocumentFileTexts(const DocumentMemos& memos) {
    // The brace order must follow DocumentFiles' field order: Label, Mix, Invoice, File.
    return {lp::JoinTextLines(memos.Label), lp::JoinTextLines(memos.Mix),
            lp::JoinTextLines(memos.Invoice), lp::JoinTextLines(memos.File)};
}

void WriteDocumentFiles(const DocumentFiles& files, const std::filesystem::path& documentsPath) {
    if (documentsPath.empty()) {
        // The error names Label.txt, the first file that would have been written.
        throw lp::FileError(std::string(kLabelFileName), "no documents folder is set");
    }
    const std::pair<std::string_view, const std::string*> documents[] = {
        {kLabelFileName, &files.Label},
        {kMixFileName, &files.Mix},
        {kInvoiceFileName, &files.Invoice},
        {kFileCopyFileName, &files.File}};
    // Every text is checked before the first write, so one empty document leaves all four files as
    // they were.
    for (const auto& [name, text] : documents) {
        if (text->empty()) {
            throw DocumentUnavailable("Nothing was printed: " + std::string(name) +
                                      " would be empty; the files printed before are kept");
        }
    }
    // Files are written in the array's order. A failing write throws, and the files after it are
    // not written.
    for (const auto& [name, text] : documents) {
        lp::WriteTextFile(documentsPath / name, *text);
    }
}

void PrintDocuments(const DocumentMemos& memos, const std::filesystem::path& documentsPath) {
    WriteDocumentFiles(DocumentFileTexts(memos), documentsPath);
}

std::optional<DocumentSet> BuildDocuments(lp::TFUS& solver, const DocumentData& data,
                                          const DocumentRequest& request,
                                          const RegionalSettings& settings) {
    if (!HasSolution(solver)) {
        return std::nullopt;
    }
    // The set is filled locally and returned only at the end, so a throw from any builder returns
    // nothing. The unchecked dereferences below rest on the solution tested just above.
    DocumentSet set;
    set.Memos.Mix = *BuildMixSheet(solver, request.Plan, settings);
    set.Memos.Label = *BuildLegalTag(solver, data, request.Language, settings);
    InvoiceDocument invoice =
        *BuildInvoice(solver, data, request.AcresText, request.Rate, settings);
    // Only the lines are moved; the summary is copied from the same built invoice.
    set.Memos.Invoice = std::move(invoice.Lines);
    set.Summary = invoice.Summary;
    set.Memos.File = *BuildFileCopy(solver, data, request.Language, request.AcresText,
                                    request.Rate, request.Plan, settings);
    return set;
}

}  // namespace mixtal::documents

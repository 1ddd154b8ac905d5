// SPDX-License-Identifier: Apache-2.0
#include "documents/FileCopy.h"

#include "documents/LegalTag.h"
#include "lp/LpErrors.h"
#include "documents/MixSheet.h"
#include "documents/SolvedModel.h"
#include "lp/TextFile.h"

namespace mixtal::documents {

std::optional<std::vector<std::string>> BuildFileCopy(lp::TFUS& solver, const DocumentData& data,
                                                      std::string_view language,
                                                      std::string_view acresText, int rate,
                                                      const RegionalSettings& settings) {
    if (!HasSolution(solver)) {
        return std::nullopt;
    }
    std::vector<std::string> memo{std::string(kFileCopyTitle)};
    BuildFileTag(solver, data, language, settings, memo);
    memo.emplace_back();
    BuildFileInvoice(solver, data, acresText, rate, settings, memo);
    memo.emplace_back();
    AppendMixLines(solver, settings, memo);
    return memo;
}

DocumentFiles DocumentFileTexts(const DocumentMemos& memos) {
    return {lp::JoinTextLines(memos.Label), lp::JoinTextLines(memos.Mix),
            lp::JoinTextLines(memos.Invoice), lp::JoinTextLines(memos.File)};
}

void WriteDocumentFiles(const DocumentFiles& files, const std::filesystem::path& documentsPath) {
    if (documentsPath.empty()) {
        throw lp::FileError(std::string(kLabelFileName), "no documents folder is set");
    }
    lp::WriteTextFile(documentsPath / kLabelFileName, files.Label);
    lp::WriteTextFile(documentsPath / kMixFileName, files.Mix);
    lp::WriteTextFile(documentsPath / kInvoiceFileName, files.Invoice);
    lp::WriteTextFile(documentsPath / kFileCopyFileName, files.File);
}

void PrintDocuments(const DocumentMemos& memos, const std::filesystem::path& documentsPath) {
    WriteDocumentFiles(DocumentFileTexts(memos), documentsPath);
}

DocumentSet BuildDocuments(lp::TFUS& solver, const DocumentData& data,
                           const DocumentRequest& request, const RegionalSettings& settings) {
    DocumentSet set;
    if (!solver.IsSolved()) {
        set.Memos.Label = SolveFailedDocument();
        set.Memos.Mix = SolveFailedDocument();
        return set;
    }
    set.Memos.Mix = BuildMixSheet(solver, settings).value_or(std::vector<std::string>{});
    set.Memos.Label = BuildLegalTag(solver, data, request.Language, settings)
                          .value_or(std::vector<std::string>{});
    if (std::optional<InvoiceDocument> invoice =
            BuildInvoice(solver, data, request.AcresText, request.Rate, settings)) {
        set.Memos.Invoice = std::move(invoice->Lines);
        set.Summary = invoice->Summary;
    }
    set.Memos.File = BuildFileCopy(solver, data, request.Language, request.AcresText,
                                       request.Rate, settings)
                         .value_or(std::vector<std::string>{});
    return set;
}

}  // namespace mixtal::documents

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The file copy (tag, invoice and mix lines in one text for the dealer's records) and "Print":
// the four documents written as text files into the documents folder.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/DocumentData.h"
#include "documents/Invoice.h"
#include "documents/MixSheet.h"
#include "documents/RegionalSettings.h"
#include "lp/TFUS.h"

namespace mixtal::documents {

inline constexpr std::string_view kFileCopyTitle = "          File Copy";

// The file copy: the title, the tag without the store block, an empty line, the three-column
// invoice, an empty line and the mix lines of the plan. Nothing when there is no solution. The
// order is read as the invoice reads it (acres at `rate` pounds per acre unless in grade mode).
// Throws as the tag and the invoice do.
std::optional<std::vector<std::string>> BuildFileCopy(lp::TFUS& solver, const DocumentData& data,
                                                      std::string_view language,
                                                      std::string_view acresText, int rate,
                                                      const BatchPlan& plan,
                                                      const RegionalSettings& settings);

// The four document memos of the output area.
struct DocumentMemos {
    std::vector<std::string> Label;    // legal tag
    std::vector<std::string> Mix;      // mix sheet
    std::vector<std::string> Invoice;  // invoice
    std::vector<std::string> File;     // file copy
};

inline constexpr std::string_view kLabelFileName = "Label.txt";
inline constexpr std::string_view kMixFileName = "Mix.txt";
inline constexpr std::string_view kInvoiceFileName = "Invoice.txt";
inline constexpr std::string_view kFileCopyFileName = "File.txt";

// The four documents as the bytes Print writes into their files: a ticket keeps these, so that
// a reprint writes the very same files.
struct DocumentFiles {
    std::string Label;
    std::string Mix;
    std::string Invoice;
    std::string File;
    friend bool operator==(const DocumentFiles&, const DocumentFiles&) = default;
};

DocumentFiles DocumentFileTexts(const DocumentMemos& memos);

// Writes the four files as PrintDocuments does (same order, names, atomic writes and errors).
void WriteDocumentFiles(const DocumentFiles& files, const std::filesystem::path& documentsPath);

// Writes Label.txt, Mix.txt, Invoice.txt and File.txt, in this order, into the documents folder,
// each whole and atomically (a temporary file in the folder renamed over the old one) with CR LF
// after every line, in UTF-8. An empty memo is never written over a document file: it throws
// DocumentUnavailable naming the document before any file is touched. A file that cannot be
// written throws mixtal::lp::FileError naming it: that file keeps its old contents, the files
// before it are written and those after it are not. The folder is not created.
void PrintDocuments(const DocumentMemos& memos, const std::filesystem::path& documentsPath);

// What the caller asks of a headless run of the documents.
struct DocumentRequest {
    std::string AcresText = "1";  // order size: tons in grade mode, acres otherwise
    std::string Language = "EN";  // tag language
    int Rate = 516;               // pounds per acre, read only per acre (the rate box)
    BatchPlan Plan;               // the batches of the mix sheet
};

struct DocumentSet {
    DocumentMemos Memos;
    std::optional<InvoiceSummary> Summary;  // nothing when no invoice was built
};

// All four documents of a solved blend, as the window shows them once each page has been opened;
// nothing when the model holds no solution (a failed solve builds no document). Throws
// DocumentInputError or DocumentUnavailable when one of them cannot be built whole: then none
// is.
std::optional<DocumentSet> BuildDocuments(lp::TFUS& solver, const DocumentData& data,
                                          const DocumentRequest& request,
                                          const RegionalSettings& settings);

}  // namespace mixtal::documents

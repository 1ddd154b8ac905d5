// SPDX-License-Identifier: Apache-2.0
#include "cli/BlendCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <system_error>

#include "cli/CliError.h"
#include "cli/CommandData.h"
#include "cli/CommandLine.h"
#include "cli/InsightJson.h"
#include "data/DataFolders.h"
#include "data/DataModule1.h"
#include "data/FileNames.h"
#include "data/StoreError.h"
#include "data/UFTRSData.h"
#include "documents/DocumentErrors.h"
#include "documents/FileCopy.h"
#include "documents/LegalTag.h"
#include "documents/Measures.h"
#include "documents/MixSheet.h"
#include "documents/NumberDisplay.h"
#include "documents/OrderSize.h"
#include "lp/LpErrors.h"
#include "lp/NumberText.h"
#include "lp/TMPS.h"
#include "cli/Json.h"
#include "workspace/DocumentTables.h"
#include "workspace/FirmList.h"
#include "workspace/Selling.h"
#include "workspace/Startup.h"

namespace mixtal::cli {

namespace {

// A group name names a file inside the group folder: no path separator, no "..", no control
// character, not blank. Blanks around it are dropped, as the group edit of the window does.
std::string CheckedGroupName(const std::string& given) {
    // The trimmed name is what gets checked and returned, but error messages quote the text
    // exactly as typed, blanks included, so the user sees their own input.
    const std::string name = lp::Trim(given);
    const std::string quoted = "'" + given + "'";
    if (name.empty()) {
        throw CliError("--group needs a group name; a blank name names no group");
    }
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
        throw CliError("the group name " + quoted +
                       " holds a path separator; a group is a file "
                       "of the group folder, named without a path");
    }
    // Any "..", even inside a longer name such as "a..b", is refused, not just a whole ".."
    // component.
    if (name.find("..") != std::string::npos) {
        throw CliError("the group name " + quoted +
                       " holds \"..\"; a group is a file of the "
                       "group folder, named without a path");
    }
    // Bytes below 0x20 and DEL (0x7f) count as control characters. The cast to unsigned char keeps
    // bytes above 0x7f, such as UTF-8 letters, from reading as negative and being refused.
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        throw CliError("the group name holds a control character");
    }
    return name;
}

// Blanks are dropped and the code is upper-cased before it is compared with each code of the tag
// languages, so " fr " is accepted and returned as "FR". Anything else is refused with the
// original text quoted.
std::string CheckedLanguage(const std::string& given) {
    const std::string code = lp::UpperCase(lp::Trim(given));
    for (const auto& language : documents::kTagLanguages) {
        if (code == language.Code) {
            return code;
        }
    }
    throw CliError("--language '" + given + "': expected EN, FR, ES, DE or RU");
}

// "N=120,P=40": per-acre requests, each the lower bound of its row in user units.
std::vector<BoundEdit> ParseAcreRequests(const std::string& text) {
    std::vector<BoundEdit> requests;
    std::size_t start = 0;
    // The loop runs while start <= size, so a trailing comma or an empty text still yields one
    // final empty item, which is refused. Tracing "N=120,P=40": the comma at 5 gives "N=120" and
    // start 6. The next find gives npos, which is clamped to 10, so the item is "P=40" and start
    // becomes 11, ending the loop.
    while (start <= text.size()) {
        // std::min turns npos (no further comma) into the end of the text, so the last item runs
        // to the end.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = lp::Trim(text.substr(start, comma - start));
        start = comma + 1;
        if (item.empty()) {
            throw CliError("--acre '" + text + "': expected CODE=V,... with no empty item");
        }
        BoundEdit edit = ParseBoundEdit(item, "--acre");
        // Only CODE=V is accepted here. The equality is then turned into a lower bound below,
        // because a per-acre amount asked for is a minimum.
        if (edit.kind != BoundEdit::Kind::Equal) {
            throw CliError("--acre '" + item + "': expected CODE=V (the amount asked for)");
        }
        edit.kind = BoundEdit::Kind::AtLeast;
        requests.push_back(std::move(edit));
    }
    return requests;
}

// A number of the command line (written with ".") as the boxes of the window hold it: with the
// regional decimal separator.
std::string RegionalText(const std::string& text, const documents::RegionalSettings& settings) {
    // Each '.' is swapped for the whole separator string. With a "," separator, " 2.5 " becomes
    // "2,5" once trimmed. Other characters pass through unchanged.
    std::string regional;
    for (const char c : lp::Trim(text)) {
        regional += c == '.' ? settings.decimalSeparator : std::string(1, c);
    }
    return regional;
}

// The order size is checked before anything is started, so that a typing error costs nothing.
// It is read with "." like every number of the command line, and handed to the documents as the
// order size box holds it: with the regional decimal separator.
std::string CheckedOrderSize(const std::string& text, const documents::RegionalSettings& settings) {
    // The text is read with the en-US settings because command-line numbers always use "."; the
    // value read is only checked, and then discarded.
    try {
        documents::ReadOrderSize(text, documents::EnUsRegionalSettings());
    } catch (const documents::DocumentInputError& error) {
        // The document layer's input error is rethrown as a CLI error prefixed with "--acres: ",
        // so it ends as one line of bad input.
        throw CliError(std::string("--acres: ") + error.what());
    }
    return RegionalText(text, settings);
}

// The bulk density for --max-volume, as the density box holds it.
std::string CheckedDensity(const std::string& text, const documents::RegionalSettings& settings) {
    const std::optional<double> value = CommandLineNumber(text);
    // The test !(value > 0) also refuses NaN, since any comparison with NaN is false. Zero,
    // negative and infinite densities are refused too.
    if (!value || !std::isfinite(*value) || !(*value > 0)) {
        throw CliError("--density '" + text + "': expected a bulk density above 0");
    }
    return RegionalText(text, settings);
}

// A whole number of a batch limit, within the range the batching panel's box takes.
int CheckedLimit(const std::string& option, const std::string& text, int least, int most) {
    // Both bounds are inclusive. Text that is not a whole number, such as "2.5", is refused along
    // with values outside least..most.
    const std::optional<int> value = lp::ParseInteger(lp::Trim(text));
    if (!value || *value < least || *value > most) {
        throw CliError(option + " '" + text + "': expected a whole number from " +
                       std::to_string(least) + " to " + std::to_string(most));
    }
    return *value;
}

// Each of N, P and K becomes a lower bound on the group's row named "_" plus the code. A
// percentage of 0 is skipped when the group lacks that row or has no LP row for it. Tracing
// 10-20-0 on a group without "_K": N >= 10 and P >= 20 are set, and K is passed over without
// error.
void ApplyGradeRequest(lp::TFUS& solver, const std::array<double, 3>& grade,
                       const std::string& group) {
    const std::array<const char*, 3> codes{"N", "P", "K"};
    for (std::size_t k = 0; k < codes.size(); ++k) {
        const std::string code = codes[k];
        const auto row = solver.ActRes.find("_" + code);
        // A restriction that exists in ActRes but has no LP row is treated the same as a missing
        // one.
        if (row == solver.ActRes.end() || !row->second.LPRow) {
            if (grade[k] == 0) {
                continue;  // nothing asked of a nutrient the group does not hold
            }
            throw CliError("the group " + group + " has no restriction " + code +
                           ", which the grade asks for");
        }
        // The bound edit names the code twice, as the row to change and as the text shown. The
        // grade value is applied as an at-least bound in user units.
        ApplyBoundEdit(solver, {code, BoundEdit::Kind::AtLeast, grade[k], code});
    }
}

// What the window's rate box (whole pounds per acre, or kilograms per hectare, 0 to 5000) shows
// after a per-acre solve: PRODUCT counts hundreds of pounds per acre.
int RateAfterSolve(const lp::TFUS& solver) {
    constexpr double kRateBoxMax = 5000;
    // PRODUCT is in hundreds of pounds per acre, so it is multiplied by 100. For example, 1.5
    // gives 150 lb/acre before RateShown converts it for metric.
    const double rate =
        documents::Measures(solver.GetMetric()).RateShown(solver.GetProduct() * 100);
    // The rate is clamped to the box's range 0 to 5000 before rounding, so an extreme solve still
    // yields a value the batching panel accepts.
    return static_cast<int>(std::lround(std::clamp(rate, 0.0, kRateBoxMax)));
}

// The window starts with the retail customers listed, the first of them current: the invoice's
// ship-to address.
void ShowRetailFirms(data::TuData& tonnage) {
    // When the firm table is not open there is nothing to filter, and the firm list keeps whatever
    // state it had.
    if (!tonnage.Firm.Active()) {
        return;
    }
    // The filter string keeps only firms of type 1. First() then makes the first of them the
    // current record.
    tonnage.Firm.SetFilter("[FirmType] = 1");
    tonnage.Firm.SetFiltered(true);
    tonnage.Firm.First();
}

std::filesystem::path GroupFile(data::TDataModule1& module, const std::string& group) {
    // The path is built by plain concatenation of the group folder text, the name and ".MPS".
    // FindFileNoCase then matches it regardless of letter case.
    const std::filesystem::path wanted = module.GroupPath() + group + ".MPS";
    const std::optional<std::filesystem::path> found = data::FindFileNoCase(wanted);
    if (!found) {
        throw CliError("there is no group " + group + ": no file " + group + ".MPS in " +
                       module.GroupPath());
    }
    return *found;
}

void OpenDataFolder(workspace::Startup& start, bool example, std::vector<std::string>& notes) {
    // The data set (example or company) is opened before anything else reads it. The example
    // stores are made only when the data can be written.
    UseDataSet(start, example);
    // Data open for reading only cannot be given the example stores, which put the plant's
    // address on the tag.
    if (example && start.ReadOnly() && !workspace::ReadStoreFirm(start.uData().Firm)) {
        notes.push_back("the example stores are not made: " + start.ReadOnlyReason());
    }
    // The retail filter is applied last, so the firm list matches the window's starting state
    // whichever data set was opened.
    ShowRetailFirms(start.uData());
}

void ReadGroupModel(lp::TMPS& solver, const std::filesystem::path& file, const std::string& group) {
    try {
        // An MPS read error is reported with the file path in front, so the user can tell which
        // group file was malformed.
        solver.ReadMPSFile(file);
    } catch (const lp::MpsReadError& error) {
        throw CliError(file.string() + ": " + error.what());
    }
    // The problem is named after the group only after a successful read. A failed read throws
    // before the solver is renamed.
    solver.SetProblem(group);
}

void PrintDocument(std::ostream& out, const char* title, const std::vector<std::string>& lines) {
    // Each document is framed by a "---- title ----" line and followed by a blank line.
    out << "---- " << title << " ----\n";
    for (const std::string& line : lines) {
        out << line << '\n';
    }
    out << '\n';
}

void PrintSummary(std::ostream& out, const documents::InvoiceSummary& summary, bool metric) {
    // The label of the first figure is "Tonnes" or "Tons" by the metric flag. The figures
    // themselves are labels already formatted by the document code.
    out << (metric ? "Tonnes " : "Tons ") << summary.iTonsLabel << "  Price " << summary.iPriceLabel << "  Total "
        << summary.iTotalLabel << "  Cost " << summary.iCostLabel << "  Margin "
        << summary.iMarginLabel << "\n\n";
}

// The documents are printed in a fixed order: mix sheet, legal tag, invoice, then the invoice
// summary when there is one, then the file copy.
void ShowDocuments(std::ostream& out, const documents::DocumentSet& documents, bool metric) {
    PrintDocument(out, "Mix Sheet", documents.Memos.Mix);
    PrintDocument(out, "Legal Tag", documents.Memos.Label);
    PrintDocument(out, "Invoice", documents.Memos.Invoice);
    if (documents.Summary) {
        PrintSummary(out, *documents.Summary, metric);
    }
    PrintDocument(out, "File Copy", documents.Memos.File);
}

// Documents printed into the data folder tree change what is there: the command then writes the
// data and needs them to itself. Anywhere else it only reads them.
workspace::DataUse DataUseOf(const BlendRequest& request) {
    // Selling always records a ticket, so it writes data whatever the print folder.
    if (request.sellTo)
        return workspace::DataUse::WritingCommand;
    if (!request.printFolder)
        return workspace::DataUse::ReadingCommand;
    // Both paths are made canonical as far as they exist, so "..", symbolic links or relative
    // forms do not hide a folder inside the shared documents tree.
    std::error_code ec;
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(*request.printFolder, ec);
    const std::filesystem::path data =
        std::filesystem::weakly_canonical(data::DataFolders::SharedDocumentsPath(), ec);
    // The mismatch walks both paths element by element. The folder is inside when every element of
    // the data path matched, as with data /x/Docs and folder /x/Docs/out.
    const auto [dataEnd, folderAt] =
        std::mismatch(data.begin(), data.end(), folder.begin(), folder.end());
    // The second test covers a data path ending in a separator, whose last element is empty. With
    // data /x/Docs/ and folder /x/Docs, only that empty element is unmatched, and the folder still
    // counts as inside.
    const bool inside =
        dataEnd == data.end() || (std::next(dataEnd) == data.end() && dataEnd->empty());
    return inside ? workspace::DataUse::WritingCommand : workspace::DataUse::ReadingCommand;
}

// The order split as the batching panel splits it, with the blender's volume as a second limit
// when it is given: at the density asked for, else at the blend's own.
documents::BatchResult BatchesOf(lp::TFUS& solver, const BlendRequest& request,
                                 const documents::DocumentData& rows, int rate,
                                 const documents::RegionalSettings& settings) {
    documents::BatchRequest batch;
    batch.AcresText = request.acresText;
    batch.Rate = rate;
    // The order text, rate and batch limit are passed as the batching panel would receive them.
    // The split itself is left to ComputeBatches.
    batch.MaxBatch = request.maxBatch;
    batch.GradeUsed = solver.GetGradeUsed();
    batch.Metric = request.metric;
    // Without --max-volume no density is set at all, and batches are limited by weight only.
    if (request.maxVolume) {
        batch.MaxVolume = *request.maxVolume;
        if (request.density) {
            batch.DensityText = *request.density;
        } else {
            // The density is derived from the solved amounts and the source rows. It is empty when
            // any item of the blend has no Density, and in that case --density is required.
            const std::optional<double> density = documents::BlendBulkDensity(solver, rows.Sources);
            if (!density) {
                throw CliError("--max-volume: the blend's bulk density is not known (an item of "
                               "the blend has no Density); give it with --density");
            }
            const documents::Measures measures(request.metric);
            // The derived density is written as the density box would hold it: converted to the
            // blender's volume unit and formatted with width 15 and 6 decimals in the regional
            // settings. ComputeBatches therefore reads it the same way as a typed --density.
            batch.DensityText = documents::FormatFixed(
                measures.DensityShown(*density, measures.BlenderVolumeUnit(true)), 15, 6,
                settings);
        }
    }
    return documents::ComputeBatches(batch, settings);
}

// What the JSON of a solved blend reports beside the solution.
struct BlendFigures {
    const documents::DocumentData& rows;
    const BlendRequest& request;
    const documents::DocumentRequest& documents;
    const documents::BatchResult& batches;
    const std::vector<std::filesystem::path>& files;
};

void WriteTagFigures(JsonWriter& json, const documents::TagFigures& tag) {
    json.BeginObject();
    json.Key("grade");
    json.BeginObject();
    // The names follow the grade's order N, P, K. The loop runs over tag.grade.size() entries, so
    // it relies on the grade having at most these three.
    const char* names[] = {"N", "P", "K"};
    for (std::size_t k = 0; k < tag.grade.size(); ++k) {
        json.Key(names[k]);
        json.Number(tag.grade[k]);
    }
    json.EndObject();
    json.Key("guaranteed_analysis");
    json.BeginArray();
    // Each guarantee reports its row's code and tag name with the percentage, in the order
    // LegalTagFigures produced them.
    for (const documents::Guarantee& guarantee : tag.analysis) {
        json.BeginObject();
        json.Key("code");
        json.String(guarantee.row->Code);
        json.Key("name");
        json.String(guarantee.row->TagName);
        json.Key("percent");
        json.Number(guarantee.percent);
        json.EndObject();
    }
    json.EndArray();
    json.Key("derived_from");
    json.BeginArray();
    for (const std::string& name : tag.derivedFrom) {
        json.String(name);
    }
    json.EndArray();
    json.EndObject();
}

void WriteMixFigures(JsonWriter& json, lp::TFUS& solver, const documents::BatchResult& batches) {
    const documents::BatchPlan& plan = batches.Plan;
    json.BeginObject();
    json.Key("unit");
    json.String(documents::Measures(plan.Metric).WeightUnitText());
    json.Key("order");
    json.Number(plan.OrderWeight);
    json.Key("batches");
    json.Integer(plan.Count);
    json.Key("batch_size");
    json.Number(plan.BatchSize);
    json.Key("last_batch_size");
    json.Number(plan.LastSize);
    json.Key("largest_batch");
    json.Number(batches.LargestBatch);
    json.Key("limited_by");
    // "volume" is reported when the blender volume, not the batch weight, set the batch size.
    json.String(batches.VolumeLimits ? "volume" : "weight");
    json.Key("blocks");
    json.BeginArray();
    // MixBlocks groups the batches into blocks given by first and last batch numbers. Each block
    // lists its materials with their amount and scale reading.
    for (const documents::BatchBlock& block : documents::MixBlocks(solver, plan)) {
        json.BeginObject();
        json.Key("first_batch");
        json.Integer(block.firstBatch);
        json.Key("last_batch");
        json.Integer(block.lastBatch);
        json.Key("weight");
        json.Number(block.weight);
        json.Key("materials");
        json.BeginArray();
        for (const documents::MixAmount& line : block.lines) {
            json.BeginObject();
            json.Key("code");
            json.String(line.key);
            json.Key("name");
            json.String(line.name);
            json.Key("amount");
            json.Number(line.amount);
            json.Key("scale");
            json.Number(line.scale);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

// An absent value is written as JSON null rather than being left out, so the key is always
// present.
void OptionalNumber(JsonWriter& json, const std::optional<double>& value) {
    if (value) {
        json.Number(*value);
    } else {
        json.Null();
    }
}

void WriteInvoiceFigures(JsonWriter& json, const documents::InvoiceDocument& invoice,
                         bool metric) {
    json.BeginObject();
    json.Key("quantity_unit");
    json.String(documents::Measures(metric).TonWord());
    json.Key("lines");
    json.BeginArray();
    for (const documents::InvoiceCharge& charge : invoice.Charges) {
        json.BeginObject();
        json.Key("name");
        json.String(charge.name);
        json.Key("quantity");
        json.Number(charge.quantity);
        json.Key("unit_price");
        json.Number(charge.unitPrice);
        json.Key("unit");
        // A charge without a unit gets an explicit null for "unit".
        if (charge.unit) {
            json.String(*charge.unit);
        } else {
            json.Null();
        }
        json.Key("total");
        json.Number(charge.lineTotal);
        json.EndObject();
    }
    json.EndArray();
    json.Key("quantity");
    json.Number(invoice.TotalQuantity);
    json.Key("average_price");
    // The average price is optional in the invoice and is written as null when the invoice has
    // none.
    OptionalNumber(json, invoice.AveragePrice);
    json.Key("total");
    json.Number(invoice.TotalPrice);
    json.Key("cost_per_ton");
    json.Number(invoice.CostPerTon);
    json.EndObject();
}

void WriteDocumentFigures(JsonWriter& json, lp::TFUS& solver, const BlendFigures& figures,
                          const documents::RegionalSettings& settings) {
    json.BeginObject();
    json.Key("language");
    json.String(figures.documents.Language);
    json.Key("tag");
    // The tag, mix and invoice figures are computed again from the solver and rows here, in the
    // tag language that was used for the printed documents.
    WriteTagFigures(json,
                    documents::LegalTagFigures(solver, figures.rows, figures.documents.Language));
    json.Key("mix");
    WriteMixFigures(json, solver, figures.batches);
    json.Key("invoice");
    // The invoice is rebuilt from the same order text and rate as the documents, and the result is
    // dereferenced without a check.
    WriteInvoiceFigures(json,
                        *documents::BuildInvoice(solver, figures.rows, figures.documents.AcresText,
                                                 figures.documents.Rate, settings),
                        figures.request.metric);
    json.Key("files");
    json.BeginArray();
    // The files list is empty without --print, which gives "files": [].
    for (const std::filesystem::path& file : figures.files) {
        json.String(file.string());
    }
    json.EndArray();
    json.EndObject();
}

// The ticket of a sale: null when nothing was sold.
void WriteTicketField(JsonWriter& json, const data::Sale* sale, const data::TicketKey* key) {
    json.Key("ticket");
    // Both the sale and its key are needed. If either is missing, "ticket" is null.
    if (sale == nullptr || key == nullptr) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("ticket");
    json.String(key->Text());
    json.Key("store");
    json.String(key->StoreID);
    json.Key("number");
    json.Integer(key->Number);
    json.Key("sold_at");
    json.String(data::FormatDateTime(sale->SoldAt));
    // The text fields are written through pointers into the sale, which avoids copying the
    // strings. The numeric fields follow in a second table.
    const std::pair<const char*, const std::string*> texts[] = {
        {"customer", &sale->Customer.FirmID}, {"state", &sale->Customer.State}, {"grade", &sale->Grade}};
    for (const auto& [name, text] : texts) {
        json.Key(name);
        json.String(*text);
    }
    const std::pair<const char*, double> figures[] = {
        {"tons", sale->Tons}, {"cost", sale->Cost}, {"total", sale->Total}};
    for (const auto& [name, value] : figures) {
        json.Key(name);
        json.Number(value);
    }
    json.Key("code");
    json.Integer(sale->FertCode);
    json.EndObject();
}

// The solve's JSON with "documents": the figures of the four documents, or null when the blend
// failed; and, with --sell, "ticket".
std::string BlendJson(lp::TFUS& solver, long pivots, const lp::DiagnosisOptions& diagnosis,
                      const std::optional<FluidResult>& fluid, const BlendFigures* figures,
                      const documents::RegionalSettings& settings, bool selling = false,
                      const data::Sale* sale = nullptr, const data::TicketKey* key = nullptr) {
    JsonWriter json;
    json.BeginObject();
    // A non-null figures pointer is what tells the solution fields that the blend solved. The
    // callback adds the salt-out field only when fluid options were given.
    WriteSolutionFields(json, solver, figures != nullptr, pivots, diagnosis, true,
                        [&fluid](JsonWriter& more) {
                            if (fluid) {
                                WriteSaltOutField(more, *fluid);
                            }
                        });
    json.Key("documents");
    if (figures != nullptr) {
        WriteDocumentFigures(json, solver, *figures, settings);
    } else {
        json.Null();
    }
    // "ticket" appears only when --sell was used, null after a failed solve. Without --sell the
    // key is absent altogether.
    if (selling) {
        WriteTicketField(json, sale, key);
    }
    json.EndObject();
    return json.Text();
}
}  // namespace

std::array<double, 3> ParseGrade(const std::string& text) {
    std::array<double, 3> grade{};
    std::size_t start = 0;
    for (std::size_t k = 0; k < grade.size(); ++k) {
        // The first two parts end at a '-'. The third runs to the end of the text. Tracing
        // "10-20-10": parts "10" (start 3), "20" (start 6) and "10" to the end.
        const std::size_t dash = k + 1 < grade.size() ? text.find('-', start) : text.size();
        // Fewer than three parts, as in "10-20", leave no dash for the second part and are
        // refused.
        if (dash == std::string::npos) {
            throw CliError("--grade '" + text +
                           "': expected N-P-K, three numbers such as 10-20-10");
        }
        const std::string part = text.substr(start, dash - start);
        const std::optional<double> value = CommandLineNumber(part);
        // Blank parts are refused explicitly, so "-20-10" or "10--10" fail. Negative and
        // non-finite percentages are refused too.
        if (!value || !std::isfinite(*value) || *value < 0 || lp::Trim(part).empty()) {
            throw CliError("--grade '" + text + "': '" + part +
                           "' is not a percentage; expected N-P-K such as 10-20-10");
        }
        grade[k] = *value;
        start = dash + 1;
    }
    return grade;
}

namespace {

std::unique_ptr<CLI::App> BlendParser(BlendRequest& request,
                                      const documents::RegionalSettings& settings) {
    // The parser stores each value into request as it is parsed. The each callbacks run during
    // parsing, so a CliError thrown from one ends parsing with the bad-input message.
    auto parser = CommandParser(
        "blend",
        "Solves a group of the company data (or, with --example, of the example data) for a "
        "grade or per-acre request and prints the mix sheet, legal tag, invoice and file copy, "
        "or writes them as Mix.txt, Label.txt, Invoice.txt and File.txt into a folder. Exit "
        "status: 0 solved, 1 the solve failed, 2 bad input (one line on standard error).");
    parser->add_flag("--example", request.example,
                     "Use the example data (stores, customers, groups) instead of the company's.");
    LastCounts(
        parser
            ->add_option("--group",
                         "The group: its model file NAME.MPS in the group folder "
                         "(letter case does not matter). Required.")
            ->each([&request](const std::string& name) { request.group = CheckedGroupName(name); })
            ->type_name("NAME"));
    LastCounts(
        parser
            ->add_option("--grade",
                         "A grade request: N, P and K in percent, such as 10-20-10 (decimals "
                         "with \".\").")
            ->each([&request](const std::string& text) { request.grade = ParseGrade(text); })
            ->type_name("N-P-K"));
    Repeatable(parser
                   ->add_option("--acre",
                                "A per-acre request: the pounds per acre asked of each nutrient, "
                                "such as N=150,P=60,K=90. Repeatable; give either --grade or "
                                "--acre.")
                   ->each([&request](const std::string& text) {
                       // The items of each --acre are appended, so "--acre N=150 --acre P=60"
                       // builds the same list as "--acre N=150,P=60".
                       const std::vector<BoundEdit> more = ParseAcreRequests(text);
                       request.acre.insert(request.acre.end(), more.begin(), more.end());
                   })
                   ->type_name("CODE=V,..."));
    LastCounts(parser
                   ->add_option("--acres",
                                "The order size: tons of product with --grade, acres with "
                                "--acre (default 1).")
                   ->each([&request, &settings](const std::string& text) {
                       // The settings are captured by reference, so they must outlive the parser.
                       // In RunBlendCommand both live for the whole run.
                       request.acresText = CheckedOrderSize(text, settings);
                   })
                   ->type_name("A"));
    LastCounts(parser
                   ->add_option("--language",
                                "The language of the legal tag: EN, FR, ES, DE or RU (default "
                                "EN).")
                   ->each([&request](const std::string& code) {
                       request.language = CheckedLanguage(code);
                   })
                   ->type_name("LANG"));
    LastCounts(parser
                   ->add_option("--print",
                                "Write the four documents into DIR (made when missing) instead "
                                "of printing them, and print the four file names.")
                   ->each([&request](const std::string& folder) {
                       // A blank folder is refused here. Creating the folder waits until the
                       // request has been checked.
                       if (lp::Trim(folder).empty()) {
                           throw CliError("--print needs a folder");
                       }
                       request.printFolder = folder;
                   })
                   ->type_name("DIR"));
    LastCounts(parser
                   ->add_option("--max-batch",
                                "The largest batch the blender takes: pounds (kilograms with "
                                "--metric), 1 to 40000 (default 2000). Mix.txt lists each batch.")
                   ->each([&request](const std::string& text) {
                       // The limits are the batching panel's own constants, so the command line
                       // accepts exactly the range the window does.
                       request.maxBatch =
                           CheckedLimit("--max-batch", text, documents::kMinBatchWeight,
                                        documents::kMaxBatchWeight);
                   })
                   ->type_name("LBS"));
    LastCounts(parser
                   ->add_option("--max-volume",
                                "The blender's volume as a second batch limit: cubic feet (cubic "
                                "metres with --metric), 1 to 40000, at the blend's bulk density.")
                   ->each([&request](const std::string& text) {
                       request.maxVolume =
                           CheckedLimit("--max-volume", text, documents::kMinBatchVolume,
                                        documents::kMaxBatchVolume);
                   })
                   ->type_name("CF"));
    LastCounts(parser
                   ->add_option("--density",
                                "The blend's bulk density for --max-volume: lb per cubic foot "
                                "(kg per cubic metre with --metric). Default: from the items' "
                                "densities.")
                   ->each([&request, &settings](const std::string& text) {
                       request.density = CheckedDensity(text, settings);
                   })
                   ->type_name("D"));
    LastCounts(parser
                   ->add_option("--sell",
                                "Sell the solved blend to this retail or wholesale customer (its "
                                "firm ID, such as R1001) and record it as a ticket; the invoice "
                                "is made out to that customer. With --json, \"ticket\" holds it.")
                   ->each([&request](const std::string& id) {
                       if (lp::Trim(id).empty()) {
                           throw CliError("--sell needs a customer's firm ID");
                       }
                       // The firm ID is stored trimmed, and that trimmed text is what is looked
                       // up.
                       request.sellTo = lp::Trim(id);
                   })
                   ->type_name("FIRM_ID"));
    LastCounts(parser
                   ->add_option("--store",
                                "With --sell: the store whose customer is meant, when customers "
                                "of several stores carry the ID.")
                   ->each([&request](const std::string& id) { request.store = lp::Trim(id); })
                   ->type_name("ID"));
    LastCounts(parser
                   ->add_option("--date",
                                "With --sell: the day of the sale (default today), at the "
                                "time of the clock.")
                   ->each([&request](const std::string& day) {
                       // The day is checked now, so a bad date fails while parsing. The text is
                       // kept and read again when the sale time is formed.
                       CommandLineDate(day, "--date");
                       request.date = day;
                   })
                   ->type_name("YYYY-MM-DD"));
    parser->add_flag("--metric", request.metric,
                     "Metric units: order in tonnes or hectares, requests in kg per hectare, "
                     "batches in kilograms, prices per tonne.");
    parser->add_flag("--json", request.json,
                     "Print one JSON object: the solve's fields and the documents' figures "
                     "(\"documents\": null when the solve failed).");
    AddFluidOptions(*parser, request.fluid);
    return parser;
}

void CheckBlendRequest(const BlendRequest& request) {
    // The checks run after parsing and before any data is opened, so combination errors end as bad
    // input without starting anything.
    if (request.group.empty()) {
        throw CliError("no group given; see mixtal-cli blend --help");
    }
    // This is true both when grade and acre requests are given and when neither is given, so
    // exactly one kind is required.
    if (request.grade.has_value() == !request.acre.empty()) {
        throw CliError("give either --grade or --acre; see mixtal-cli blend --help");
    }
    // --date and --store only mean something for a sale, so they are refused without --sell.
    if (!request.sellTo && (request.date || !request.store.empty())) {
        throw CliError("--date and --store go with --sell");
    }
    // --density is refused without --max-volume because only a volume limit uses it.
    if (request.density && !request.maxVolume) {
        throw CliError("--density is the bulk density for --max-volume, which is not given");
    }
    CheckFluidOptions(request.fluid);
}

// The day given, at the time of the clock; today without --date.
data::DateTime SaleTime(const BlendRequest& request) {
    const data::DateTime now = workspace::Now();
    if (!request.date) {
        return now;
    }
    // Flooring to whole days gives midnight, so now - today is the time of day. That time is added
    // to the given day: with the clock at 14:30, the sale is dated the --date day at 14:30.
    const data::DateTime today = std::chrono::floor<std::chrono::days>(now);
    return CommandLineDate(*request.date, "--date") + (now - today);
}

// The fields are copied one by one from the workspace's firm entry into the document's firm record
// layout.
documents::FirmRecord RecordOfFirm(const workspace::FirmEntry& firm) {
    documents::FirmRecord record;
    record.FirmID = firm.FirmID;
    record.FirmName = firm.Name;
    record.FirmAddress = firm.Address;
    record.FirmCity = firm.City;
    record.FirmState = firm.State;
    record.FirmZipCode = firm.Zip;
    record.FirmType = firm.FirmType;
    return record;
}

// The customer sold to, checked before anything is solved.
workspace::FirmEntry SaleCustomer(data::TuData& uData, const BlendRequest& request) {
    // The lookup uses the store given with --store, which may be empty, to decide between
    // customers of several stores with the same ID.
    const workspace::FirmEntry customer =
        workspace::FindCustomer(uData, *request.sellTo, request.store);
    workspace::CheckSaleCustomer(customer);
    // The customer and the ticket store are both checked before the solve, so a bad ID or disabled
    // selling exits as bad input without solving.
    if (!uData.Tickets.CanSell()) {
        throw CliError("selling is off: " + uData.Tickets.Problem());
    }
    return customer;
}

// The invoice is made out to the customer sold to, and the tag carries its store.
void MadeOutTo(const workspace::FirmEntry& customer, data::TuData& uData,
               documents::DocumentData& rows) {
    rows.Customer = RecordOfFirm(customer);
    // The store whose FirmID equals the customer's StoreID becomes the tag's store. If several
    // firms match, the last one listed wins.
    for (const workspace::FirmEntry& firm : workspace::ListFirms(uData)) {
        if (firm.FirmType == documents::kStoreFirmType && firm.FirmID == customer.StoreID) {
            rows.Store = RecordOfFirm(firm);
        }
    }
}

// Records the sale of the solved blend with the documents as they are printed.
std::pair<data::Sale, data::TicketKey> Sell(lp::TMPS& solver, workspace::Startup& start,
                                            const BlendRequest& request,
                                            const workspace::FirmEntry& customer, int rate,
                                            const documents::DocumentMemos& memos,
                                            const documents::RegionalSettings& settings) {
    const workspace::SaleOrder order{SaleTime(request), customer,          request.group,
                                     request.language,  request.acresText, rate};
    // The sale gets its own cursor cloned from the MyFert data set, so reading it moves no shared
    // cursor.
    data::Table myFert{"MyFertSale"};
    myFert.CloneCursor(start.DataModule1().MyFertClientDataSet);
    data::Sale sale;
    try {
        // BuildSale's own error is rethrown as a CLI error, which ends the run as bad input with
        // nothing recorded.
        sale = workspace::BuildSale(solver, myFert, order, memos, settings);
    } catch (const workspace::SaleError& error) {
        throw CliError(error.what());
    }
    // Tickets.Sell records the sale and returns its ticket key. The sale is then moved into the
    // pair that is returned.
    const data::TicketKey key = start.uData().Tickets.Sell(sale);
    return {std::move(sale), key};
}

}  // namespace

int RunBlendCommand(const std::vector<std::string>& arguments,
                    const documents::RegionalSettings& settings, std::ostream& out,
                    std::ostream& err) {
    BlendRequest request;
    const std::unique_ptr<CLI::App> parser = BlendParser(request, settings);
    // A status here means parsing itself finished the run, for help or a parse error, and it is
    // returned as is.
    if (const std::optional<int> status = ParseCommand(*parser, arguments, out, err)) {
        return *status;
    }
    try {
        CheckBlendRequest(request);
        if (request.printFolder) {
            // The print folder is prepared before the data is opened, so a folder that cannot be
            // made fails early.
            PrepareOutputFolder(*request.printFolder, "--print");
        }
        lp::TMPS solver;
        workspace::StartupHooks hooks;
        // The hook resets the solver report when the startup starts the solver.
        hooks.StartSolver = [] { lp::TFUS::ResetReport(); };
        // The data use decides whether the data is opened for writing. It depends on --sell and on
        // where --print writes.
        workspace::Startup start(hooks, {}, DataUseOf(request));
        // Told after the documents, so that bad input still ends with its one line.
        std::vector<std::string> notes = start.Messages();
        // Opening the data may add notes. Like the startup messages, they go to standard error
        // only after a successful run.
        OpenDataFolder(start, request.example, notes);
        std::optional<workspace::FirmEntry> customer;
        if (request.sellTo) {
            customer = SaleCustomer(start.uData(), request);
        }

        // The model is read and named after the group before the unit mode and request bounds are
        // applied, because those edits act on the model's rows.
        ReadGroupModel(solver, GroupFile(start.DataModule1(), request.group), request.group);
        solver.SetMetric(request.metric);
        ShowRequestMode(solver, request.grade.has_value());
        if (request.grade) {
            ApplyGradeRequest(solver, *request.grade, request.group);
        }
        for (const BoundEdit& edit : request.acre) {
            ApplyBoundEdit(solver, edit);
        }
        const std::optional<FluidResult> fluid = ApplyFluidOptions(solver, request.fluid);
        // The pivots reported are the iterations of this solve alone, counted from the value
        // before it.
        const long before = solver.Iteration;
        const bool solved = solver.Solve();
        const long pivots = solver.Iteration - before;
        lp::DiagnosisOptions diagnosis;
        // The diagnosis is told about the per-acre bounds, so a failed solve can point at them as
        // well as at the group's own restrictions.
        diagnosis.alsoRequests = EditedRequests(solver, request.acre);

        // On failure the notes are never printed and no sale is made, even when --sell was given.
        if (!solved) {
            // A blend that cannot be made has no documents: nothing is printed or written.
            if (customer) {
                err << "mixtal-cli blend: the solve failed: nothing was sold\n";
            }
            if (request.json) {
                // A null figures pointer gives "documents": null. With --sell, "ticket" is null
                // too.
                out << BlendJson(solver, pivots, diagnosis, fluid, nullptr, settings,
                                 customer.has_value())
                    << '\n';
            } else {
                out << documents::kSolveFailedLine << "\n\n";
                if (fluid) {
                    out << "---- Salt-out ----\n";
                    PrintSaltOut(out, *fluid);
                }
                const lp::Diagnosis why = lp::DiagnoseFailedSolve(solver, diagnosis);
                PrintDiagnosis(out, why);
                // The text output also ends with the diagnosis as one JSON line.
                out << DiagnosisJson(why) << '\n';
            }
            return kExitFailed;
        }

        documents::DocumentData rows =
            workspace::ReadDocumentData(&start.DataModule1(), &start.uData());
        if (customer) {
            // With a sale, the customer and the store read from the data are replaced by the firm
            // sold to and its store.
            MadeOutTo(*customer, start.uData(), rows);
        }
        if (!rows.Store) {
            notes.push_back(
                "the firm list has no store (a firm of type 3): the legal tag's name and "
                "address lines are left empty");
        }
        // The rate, the batches and the document request are all derived from the solved blend in
        // this order. The batches need the rate, and the documents need the batch plan.
        const int rate = RateAfterSolve(solver);
        const documents::BatchResult batches = BatchesOf(solver, request, rows, rate, settings);
        const documents::DocumentRequest documentRequest{request.acresText, request.language, rate,
                                                         batches.Plan};
        const std::optional<documents::DocumentSet> documents =
            documents::BuildDocuments(solver, rows, documentRequest, settings);
        std::optional<std::pair<data::Sale, data::TicketKey>> sold;
        if (customer) {
            // The sale is recorded with the memos as built, before anything is written or printed.
            // The documents optional is dereferenced here without a check.
            sold = Sell(solver, start, request, *customer, rate, documents->Memos, settings);
        }
        std::vector<std::filesystem::path> files;
        if (request.printFolder) {
            // The file names returned are listed as output and reported in JSON.
            files = WriteDocumentsInto(documents::DocumentFileTexts(documents->Memos),
                                       *request.printFolder);
        }
        if (request.json) {
            const BlendFigures figures{rows, request, documentRequest, batches, files};
            out << BlendJson(solver, pivots, diagnosis, fluid, &figures, settings,
                             customer.has_value(), sold ? &sold->first : nullptr,
                             sold ? &sold->second : nullptr)
                << '\n';
        } else {
            // The ticket line comes first, then either the file names or the documents themselves,
            // then the salt-out.
            if (sold) {
                out << "Ticket " << sold->second.Text() << " sold to " << customer->FirmID << " "
                    << customer->Name << '\n';
            }
            if (request.printFolder) {
                for (const std::filesystem::path& file : files) {
                    out << file.string() << '\n';
                }
            } else {
                ShowDocuments(out, *documents, request.metric);
            }
            if (fluid) {
                out << "---- Salt-out ----\n";
                PrintSaltOut(out, *fluid);
            }
        }
        // The notes are written to standard error only after all normal output.
        for (const std::string& note : notes) {
            err << "mixtal-cli blend: " << note << "\n";
        }
        return kExitSolved;
    } catch (const CliError& error) {
        err << "mixtal-cli blend: " << error.what() << "\n";
    } catch (const lp::ItemNotFound& error) {
        err << "mixtal-cli blend: " << error.what() << ": '" << error.Key() << "'\n";
    } catch (const lp::FileError& error) {
        err << "mixtal-cli blend: " << error.what() << "\n";
    } catch (const data::StoreError& error) {
        err << "mixtal-cli blend: " << error.what() << "\n";
    } catch (const workspace::DataInUseError& error) {
        err << "mixtal-cli blend: " << error.what() << "\n";
    } catch (const documents::DocumentInputError& error) {
        err << "mixtal-cli blend: " << error.what() << "\n";
    } catch (const documents::DocumentUnavailable& error) {
        err << "mixtal-cli blend: " << error.what() << "\n";
    } catch (const workspace::CustomerChoiceError& error) {
        err << "mixtal-cli blend: " << error.what() << "\n";
    }
    // Every caught error ends with one line on standard error and the bad-input exit status.
    // Errors of other types pass out of this function uncaught.
    return kExitBadInput;
}

}  // namespace mixtal::cli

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
    if (name.find("..") != std::string::npos) {
        throw CliError("the group name " + quoted +
                       " holds \"..\"; a group is a file of the "
                       "group folder, named without a path");
    }
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        throw CliError("the group name holds a control character");
    }
    return name;
}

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
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = lp::Trim(text.substr(start, comma - start));
        start = comma + 1;
        if (item.empty()) {
            throw CliError("--acre '" + text + "': expected CODE=V,... with no empty item");
        }
        BoundEdit edit = ParseBoundEdit(item, "--acre");
        if (edit.kind != BoundEdit::Kind::Equal) {
            throw CliError("--acre '" + item + "': expected CODE=V (the amount asked for)");
        }
        edit.kind = BoundEdit::Kind::AtLeast;
        requests.push_back(std::move(edit));
    }
    return requests;
}

// The order size is checked before anything is started, so that a typing error costs nothing.
// It is read with "." like every number of the command line, and handed to the documents as the
// order size box holds it: with the regional decimal separator.
std::string CheckedOrderSize(const std::string& text, const documents::RegionalSettings& settings) {
    try {
        documents::ReadOrderSize(text, documents::EnUsRegionalSettings());
    } catch (const documents::DocumentInputError& error) {
        throw CliError(std::string("--acres: ") + error.what());
    }
    std::string regional;
    for (const char c : lp::Trim(text)) {
        regional += c == '.' ? settings.decimalSeparator : std::string(1, c);
    }
    return regional;
}

void ApplyGradeRequest(lp::TFUS& solver, const std::array<double, 3>& grade,
                       const std::string& group) {
    const std::array<const char*, 3> codes{"N", "P", "K"};
    for (std::size_t k = 0; k < codes.size(); ++k) {
        const std::string code = codes[k];
        const auto row = solver.ActRes.find("_" + code);
        if (row == solver.ActRes.end() || !row->second.LPRow) {
            if (grade[k] == 0) {
                continue;  // nothing asked of a nutrient the group does not hold
            }
            throw CliError("the group " + group + " has no restriction " + code +
                           ", which the grade asks for");
        }
        ApplyBoundEdit(solver, {code, BoundEdit::Kind::AtLeast, grade[k], code});
    }
}

// The window starts with the retail customers listed, the first of them current: the invoice's
// ship-to address.
// What the window's rate box (whole pounds per acre, 0 to 5000) shows after a per-acre solve:
// PRODUCT counts hundreds of pounds per acre.
int RateAfterSolve(const lp::TFUS& solver) {
    constexpr double kRateBoxMax = 5000;
    return static_cast<int>(std::lround(std::clamp(solver.GetProduct() * 100, 0.0, kRateBoxMax)));
}

void ShowRetailFirms(data::TuData& tonnage) {
    if (!tonnage.Firm.Active()) {
        return;
    }
    tonnage.Firm.SetFilter("[FirmType] = 1");
    tonnage.Firm.SetFiltered(true);
    tonnage.Firm.First();
}

std::filesystem::path GroupFile(data::TDataModule1& module, const std::string& group) {
    const std::filesystem::path wanted = module.GroupPath() + group + ".MPS";
    const std::optional<std::filesystem::path> found = data::FindFileNoCase(wanted);
    if (!found) {
        throw CliError("there is no group " + group + ": no file " + group + ".MPS in " +
                       module.GroupPath());
    }
    return *found;
}

// The data set with the retail customers listed. A sale needs the example customers, so they
// are made when missing; the documents alone are made from the firms as they are.
void OpenDataFolder(workspace::Startup& start, bool example, bool selling) {
    UseDataSet(start, example, selling);
    ShowRetailFirms(start.uData());
}

void ReadGroupModel(lp::TMPS& solver, const std::filesystem::path& file, const std::string& group) {
    try {
        solver.ReadMPSFile(file);
    } catch (const lp::MpsReadError& error) {
        throw CliError(file.string() + ": " + error.what());
    }
    solver.SetProblem(group);
}

void PrintDocument(std::ostream& out, const char* title, const std::vector<std::string>& lines) {
    out << "---- " << title << " ----\n";
    for (const std::string& line : lines) {
        out << line << '\n';
    }
    out << '\n';
}

void PrintSummary(std::ostream& out, const documents::InvoiceSummary& summary) {
    out << "Tons " << summary.iTonsLabel << "  Price " << summary.iPriceLabel << "  Total "
        << summary.iTotalLabel << "  Cost " << summary.iCostLabel << "  Margin "
        << summary.iMarginLabel << "\n\n";
}

void ShowDocuments(std::ostream& out, const documents::DocumentSet& documents) {
    PrintDocument(out, "Mix Sheet", documents.Memos.Mix);
    PrintDocument(out, "Legal Tag", documents.Memos.Label);
    PrintDocument(out, "Invoice", documents.Memos.Invoice);
    if (documents.Summary) {
        PrintSummary(out, *documents.Summary);
    }
    PrintDocument(out, "File Copy", documents.Memos.File);
}

// Documents printed into the data folder tree change what is there: the command then writes the
// data and needs them to itself. Anywhere else it only reads them.
workspace::DataUse DataUseOf(const BlendRequest& request) {
    if (request.sellTo)
        return workspace::DataUse::WritingCommand;
    if (!request.printFolder)
        return workspace::DataUse::ReadingCommand;
    std::error_code ec;
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(*request.printFolder, ec);
    const std::filesystem::path data =
        std::filesystem::weakly_canonical(data::DataFolders::SharedDocumentsPath(), ec);
    const auto [dataEnd, folderAt] =
        std::mismatch(data.begin(), data.end(), folder.begin(), folder.end());
    const bool inside =
        dataEnd == data.end() || (std::next(dataEnd) == data.end() && dataEnd->empty());
    return inside ? workspace::DataUse::WritingCommand : workspace::DataUse::ReadingCommand;
}

void WriteDocuments(std::ostream& out, const documents::DocumentMemos& memos,
                    const std::filesystem::path& folder) {
    documents::PrintDocuments(memos, folder);
    for (std::string_view name : {documents::kLabelFileName, documents::kMixFileName,
                                  documents::kInvoiceFileName, documents::kFileCopyFileName}) {
        out << (folder / name).string() << '\n';
    }
}

}  // namespace

std::array<double, 3> ParseGrade(const std::string& text) {
    std::array<double, 3> grade{};
    std::size_t start = 0;
    for (std::size_t k = 0; k < grade.size(); ++k) {
        const std::size_t dash = k + 1 < grade.size() ? text.find('-', start) : text.size();
        if (dash == std::string::npos) {
            throw CliError("--grade '" + text +
                           "': expected N-P-K, three numbers such as 10-20-10");
        }
        const std::string part = text.substr(start, dash - start);
        const std::optional<double> value = CommandLineNumber(part);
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
                       const std::vector<BoundEdit> more = ParseAcreRequests(text);
                       request.acre.insert(request.acre.end(), more.begin(), more.end());
                   })
                   ->type_name("CODE=V,..."));
    LastCounts(parser
                   ->add_option("--acres",
                                "The order size: tons of product with --grade, acres with "
                                "--acre (default 1).")
                   ->each([&request, &settings](const std::string& text) {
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
                       if (lp::Trim(folder).empty()) {
                           throw CliError("--print needs a folder");
                       }
                       request.printFolder = folder;
                   })
                   ->type_name("DIR"));
    LastCounts(parser
                   ->add_option("--sell",
                                "Sell the solved blend to this retail or wholesale customer (its "
                                "firm ID, such as R1001) and record it as a ticket; the invoice "
                                "is made out to that customer.")
                   ->each([&request](const std::string& id) {
                       if (lp::Trim(id).empty()) {
                           throw CliError("--sell needs a customer's firm ID");
                       }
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
                       CommandLineDate(day, "--date");
                       request.date = day;
                   })
                   ->type_name("YYYY-MM-DD"));
    parser->add_flag("--json", request.json,
                     "Print one JSON object instead of the documents: {\"status\", \"grade\", "
                     "\"tons\", \"cost\", \"total\", \"ticket\" (null, or {\"ticket\", "
                     "\"store\", \"number\", \"sold_at\", \"customer\", \"state\"})}.");
    AddFluidOptions(*parser, request.fluid);
    return parser;
}

void CheckBlendRequest(const BlendRequest& request) {
    if (request.group.empty()) {
        throw CliError("no group given; see mixtal-cli blend --help");
    }
    if (request.grade.has_value() == !request.acre.empty()) {
        throw CliError("give either --grade or --acre; see mixtal-cli blend --help");
    }
    if (!request.sellTo && (request.date || !request.store.empty())) {
        throw CliError("--date and --store go with --sell");
    }
    CheckFluidOptions(request.fluid);
}

// The day given, at the time of the clock; today without --date.
data::DateTime SaleTime(const BlendRequest& request) {
    const data::DateTime now = workspace::Now();
    if (!request.date) {
        return now;
    }
    const data::DateTime today = std::chrono::floor<std::chrono::days>(now);
    return CommandLineDate(*request.date, "--date") + (now - today);
}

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

// The customer sold to, checked before anything is solved; the invoice is made out to it and the
// tag carries the store it belongs to.
workspace::FirmEntry SaleCustomer(data::TuData& uData, const BlendRequest& request,
                                  documents::DocumentData& rows) {
    const workspace::FirmEntry customer =
        workspace::FindCustomer(uData, *request.sellTo, request.store);
    workspace::CheckSaleCustomer(customer);
    if (!uData.Tickets.CanSell()) {
        throw CliError("selling is off: " + uData.Tickets.Problem());
    }
    rows.Customer = RecordOfFirm(customer);
    for (const workspace::FirmEntry& firm : workspace::ListFirms(uData)) {
        if (firm.FirmType == documents::kStoreFirmType && firm.FirmID == customer.StoreID) {
            rows.Store = RecordOfFirm(firm);
        }
    }
    return customer;
}

void WriteBlendJson(std::ostream& out, bool solved, const std::optional<data::Sale>& sale,
                    const std::optional<data::TicketKey>& key) {
    JsonWriter json;
    json.BeginObject();
    json.Key("status");
    json.String(solved ? "optimal" : "failed");
    json.Key("ticket");
    if (!sale || !key) {
        json.Null();
    } else {
        json.BeginObject();
        json.Key("ticket");
        json.String(key->Text());
        json.Key("store");
        json.String(key->StoreID);
        json.Key("number");
        json.Integer(key->Number);
        json.Key("sold_at");
        json.String(data::FormatDateTime(sale->SoldAt));
        json.Key("customer");
        json.String(sale->Customer.FirmID);
        json.Key("state");
        json.String(sale->Customer.State);
        json.Key("grade");
        json.String(sale->Grade);
        json.Key("tons");
        json.Number(sale->Tons);
        json.Key("cost");
        json.Number(sale->Cost);
        json.Key("total");
        json.Number(sale->Total);
        json.Key("code");
        json.Integer(sale->FertCode);
        json.EndObject();
    }
    json.EndObject();
    out << json.Text() << '\n';
}

}  // namespace

int RunBlendCommand(const std::vector<std::string>& arguments,
                    const documents::RegionalSettings& settings, std::ostream& out,
                    std::ostream& err) {
    BlendRequest request;
    const std::unique_ptr<CLI::App> parser = BlendParser(request, settings);
    if (const std::optional<int> status = ParseCommand(*parser, arguments, out, err)) {
        return *status;
    }
    try {
        CheckBlendRequest(request);
        if (request.printFolder) {
            PrepareOutputFolder(*request.printFolder, "--print");
        }
        lp::TMPS solver;
        workspace::StartupHooks hooks;
        hooks.StartSolver = [] { lp::TFUS::ResetReport(); };
        workspace::Startup start(hooks, {}, DataUseOf(request));
        OpenDataFolder(start, request.example, request.sellTo.has_value());
        // Told after the documents, so that bad input still ends with its one line.
        std::vector<std::string> notes = start.Messages();

        ReadGroupModel(solver, GroupFile(start.DataModule1(), request.group), request.group);
        ShowRequestMode(solver, request.grade.has_value());
        if (request.grade) {
            ApplyGradeRequest(solver, *request.grade, request.group);
        }
        for (const BoundEdit& edit : request.acre) {
            ApplyBoundEdit(solver, edit);
        }
        const std::optional<FluidResult> fluid = ApplyFluidOptions(solver, request.fluid);
        const bool solved = solver.Solve();

        documents::DocumentData rows =
            workspace::ReadDocumentData(&start.DataModule1(), &start.uData());
        std::optional<workspace::FirmEntry> customer;
        if (request.sellTo) {
            customer = SaleCustomer(start.uData(), request, rows);
        }
        if (!rows.Store) {
            notes.push_back(
                "the firm list has no store (a firm of type 3): the legal tag's name and "
                "address lines are left empty");
        }
        const int rate = RateAfterSolve(solver);
        const documents::DocumentSet documents = documents::BuildDocuments(
            solver, rows, {request.acresText, request.language, rate}, settings);
        std::optional<data::Sale> sale;
        std::optional<data::TicketKey> ticket;
        if (customer && solved) {
            workspace::SaleOrder order{SaleTime(request), *customer, request.group,
                                       request.language, request.acresText, rate};
            data::Table myFert{"MyFertSale"};
            myFert.CloneCursor(start.DataModule1().MyFertClientDataSet);
            try {
                sale = workspace::BuildSale(solver, myFert, order, documents.Memos, settings);
            } catch (const workspace::SaleError& error) {
                throw CliError(error.what());
            }
            ticket = start.uData().Tickets.Sell(*sale);
        }
        if (request.printFolder) {
            WriteDocuments(out, documents.Memos, *request.printFolder);
        } else if (!request.json) {
            ShowDocuments(out, documents);
        }
        if (request.json) {
            WriteBlendJson(out, solved, sale, ticket);
        } else if (ticket) {
            out << "Ticket " << ticket->Text() << " sold to " << customer->FirmID << " "
                << customer->Name << '\n';
        }
        if (customer && !solved) {
            notes.push_back("the solve failed: nothing was sold");
        }
        if (fluid && !request.json) {
            out << "---- Salt-out ----\n";
            PrintSaltOut(out, *fluid);
        }
        if (!solved && !request.json) {
            lp::DiagnosisOptions options;
            options.alsoRequests = EditedRequests(solver, request.acre);
            const lp::Diagnosis diagnosis = lp::DiagnoseFailedSolve(solver, options);
            PrintDiagnosis(out, diagnosis);
            out << DiagnosisJson(diagnosis) << '\n';
        }
        for (const std::string& note : notes) {
            err << "mixtal-cli blend: " << note << "\n";
        }
        return solved ? kExitSolved : kExitFailed;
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
    } catch (const workspace::CustomerChoiceError& error) {
        err << "mixtal-cli blend: " << error.what() << "\n";
    }
    return kExitBadInput;
}

}  // namespace mixtal::cli

// SPDX-License-Identifier: Apache-2.0
#include "workspace/SalesPart.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <tuple>

#include "csv/CsvReader.h"
#include "data/DataModule1.h"
#include "data/StoreError.h"
#include "data/UFTRSData.h"
#include "documents/DocumentErrors.h"
#include "lp/LpErrors.h"
#include "lp/NumberText.h"
#include "lp/TextFile.h"
#include "workspace/DocumentTables.h"
#include "workspace/DocumentsPart.h"
#include "workspace/FirmList.h"
#include "workspace/FormulateForm.h"
#include "workspace/GroupFiles.h"
#include "workspace/GroupFilesPart.h"
#include "workspace/OutputPart.h"
#include "workspace/PriceList.h"
#include "workspace/RequestPart.h"
#include "workspace/Selling.h"

namespace mixtal::workspace {

namespace {

// "2025-03-31" as the first millisecond of that day; nothing for another text.
std::optional<data::DateTime> DayOf(const std::string& text) {
    // The text is trimmed first. "2025-3-31" is refused for its length and "2025/03/31" for its
    // separators; any other text is left to ParseDateTime.
    const std::string day = lp::Trim(text);
    if (day.size() != 10 || day[4] != '-' || day[7] != '-') {
        return std::nullopt;
    }
    return data::ParseDateTime(day);
}

std::string Fixed(double value, int decimals) {
    char text[64];
    // Fixed-point text with exactly `decimals` digits after the point, as written into the CSV
    // files and the status line.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// An order size as the box shows it, with the regional decimal separator.
std::string RegionalNumber(double value, const documents::RegionalSettings& settings) {
    char text[32];
    // Up to 10 significant digits with no trailing zeros; every '.' then becomes the regional
    // separator, so 12.5 with "," shows as "12,5".
    std::snprintf(text, sizeof text, "%.10g", value);
    std::string shown;
    for (const char c : std::string(text)) {
        shown += c == '.' ? settings.decimalSeparator : std::string(1, c);
    }
    return shown;
}

// The lines of a document as it was printed (CR LF after each line).
std::vector<std::string> PrintedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // Lines end at CR LF, and text after the last CR LF becomes the final line: "a\r\n\r\nb"
        // gives "a", "" and "b". A trailing CR LF adds no empty line, and empty text gives no
        // lines.
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace

SalesPart::SalesPart(TFormulateForm& form, OutputPart& output) : form_(form), output_(output) {}

void SalesPart::Tell(const std::string& message) {
    form_.Dialogs().ShowMessage(message);
}

bool SalesPart::CanSell() const {
    // The form is held by reference, so the const method reaches the ticket data through a
    // const_cast.
    return const_cast<TFormulateForm&>(form_).uData().Tickets.CanSell();
}

std::string SalesPart::SellProblem() const {
    const data::TicketData& tickets = const_cast<TFormulateForm&>(form_).uData().Tickets;
    // Empty while selling is allowed; otherwise the ticket store's own reason follows the prefix.
    return tickets.CanSell() ? std::string() : "Selling is off: " + tickets.Problem();
}

std::optional<data::TicketKey> SalesPart::BtnSellClick() {
    data::TuData& uData = form_.uData();
    if (!uData.Tickets.CanSell()) {
        Tell(SellProblem());
        return std::nullopt;
    }
    FirmEntry customer;
    try {
        // A firm list that is not open or is empty is treated like a bad customer choice, so both
        // give the same message.
        if (!uData.Firm.Active() || uData.Firm.IsEmpty()) {
            throw CustomerChoiceError("there is no customer in the firm list");
        }
        customer = CurrentFirm(uData.Firm);
        CheckSaleCustomer(customer);
    } catch (const CustomerChoiceError& error) {
        Tell(std::string("The blend was not sold: ") + error.what() +
             ". Choose the customer on the Customer page.");
        return std::nullopt;
    }
    // The invoice and file copy are made out to the customer sold to.
    form_.Tables().Invalidate();
    output_.BuildInvoice();
    output_.BuildFileCopy();
    const FormView& view = form_.View();
    const documents::DocumentMemos memos{view.LabelMemo.Lines(), view.MixMemo.Lines(),
                                         view.InvoiceMemo.Lines(), view.FileMemo.Lines()};
    // clock_, when set, gives the sale time in place of Now.
    const SaleOrder order{clock_ ? clock_() : Now(),
                          customer,
                          form_.State().CurrentGroup,
                          form_.Documents().TagLanguage(),
                          view.AcresEdit.text,
                          view.RateSpinBox.value};
    data::TicketKey key;
    try {
        data::Table myFert;
        // BuildSale reads through a clone of the MyFert dataset's cursor.
        myFert.CloneCursor(form_.DataModule1().MyFertClientDataSet);
        const data::Sale sale =
            BuildSale(form_.Solver(), myFert, order, memos, form_.Regional());
        key = uData.Tickets.Sell(sale);
    } catch (const SaleError& error) {
        Tell(error.what());
        return std::nullopt;
    } catch (const documents::DocumentInputError& error) {
        Tell(std::string("The blend was not sold: ") + error.what());
        return std::nullopt;
    } catch (const data::StoreError& error) {
        Tell(std::string("The blend was not sold: ") + error.what());
        return std::nullopt;
    }
    // Printing comes only after the sale is stored; an unprinted sale keeps its ticket and only
    // the status line differs.
    const bool printed = output_.BtnPrintClick();
    form_.View().Status.Show("Ticket " + key.Text() + " sold to " + customer.FirmID + " " +
                             customer.Name +
                             (printed ? "; its 4 documents are printed." : "."));
    return key;
}

data::Table& SalesPart::History() {
    return form_.uData().Tickets.History;
}

bool SalesPart::ShowHistory(const HistoryQuery& query) {
    data::TicketFilter filter;
    // From and To are handled alike: a blank field sets no bound, From is the start of its day and
    // To runs to EndOfDay, so a one-day range includes the whole day.
    for (const auto& [text, bound, end] :
         {std::tuple{&query.From, &filter.From, false}, std::tuple{&query.To, &filter.To, true}}) {
        if (lp::Trim(*text).empty()) {
            continue;
        }
        const std::optional<data::DateTime> day = DayOf(*text);
        if (!day) {
            Tell("'" + *text + "' is not a date: type it as YYYY-MM-DD, such as 2025-03-31.");
            return false;
        }
        *bound = end ? EndOfDay(*day) : *day;
    }
    filter.CustomerID = lp::Trim(query.Customer);
    filter.Grade = lp::Trim(query.Grade);
    // At most kHistoryRows tickets are listed; matching_ keeps how many match the filter in all.
    filter.Limit = kHistoryRows;
    try {
        matching_ = form_.uData().Tickets.ShowTickets(filter);
        data::Table& history = History();
        const std::vector<data::IndexDef>& indexes = history.IndexDefs();
        // The "HistoryNewest" index is defined once, the first time history is shown, and selected
        // every time after that.
        if (std::none_of(indexes.begin(), indexes.end(),
                         [](const data::IndexDef& index) { return index.name == "HistoryNewest"; })) {
            history.AddIndexDef({"HistoryNewest", {"SoldAt", "TicketNo"}, false, true});
        }
        history.SetIndexName("HistoryNewest");
        history.First();
    } catch (const data::StoreError& error) {
        Tell(std::string("The tickets can not be listed: ") + error.what());
        return false;
    }
    const std::int64_t shown = History().RecordCount();
    // With 500 rows shown out of 1200 matches the status reads "The newest 500 of 1200 tickets.".
    form_.View().Status.Show(shown == matching_ ? std::to_string(matching_) + " tickets."
                                                : "The newest " + std::to_string(shown) +
                                                      " of " + std::to_string(matching_) +
                                                      " tickets.");
    return true;
}

// The key of the ticket at the history cursor; nothing when the history is closed or empty.
std::optional<data::TicketKey> SalesPart::CurrentTicket() {
    data::Table& history = History();
    if (!history.Active() || history.IsEmpty()) {
        return std::nullopt;
    }
    return data::TicketKey{history.FieldByName("StoreID").AsString(),
                           history.FieldByName("TicketNo").AsInteger()};
}

// A store error and a missing ticket are both told to the user, and either way callers get nothing
// back.
std::optional<data::Ticket> SalesPart::ReadTicket(const data::TicketKey& key) {
    std::optional<data::Ticket> ticket;
    try {
        ticket = form_.uData().Tickets.Read(key);
    } catch (const data::StoreError& error) {
        Tell(std::string("The ticket can not be read: ") + error.what());
        return std::nullopt;
    }
    if (!ticket) {
        Tell("There is no ticket " + key.Text() + ".");
    }
    return ticket;
}

bool SalesPart::Reprint(const data::TicketKey& key) {
    const std::optional<data::Ticket> ticket = ReadTicket(key);
    if (!ticket) {
        return false;
    }
    // The documents are written as they were stored with the sale, not built again from the
    // current model.
    const std::filesystem::path folder = output_.DocumentsFolder();
    try {
        std::filesystem::create_directories(folder);
        documents::WriteDocumentFiles(PrintedDocuments(ticket->Sold), folder);
    } catch (const std::exception& error) {
        Tell("Ticket " + key.Text() + " was not printed again: " + error.what());
        return false;
    }
    FormView& view = form_.View();
    view.LabelMemo.SetLines(PrintedLines(ticket->Sold.Label));
    view.MixMemo.SetLines(PrintedLines(ticket->Sold.Mix));
    view.InvoiceMemo.SetLines(PrintedLines(ticket->Sold.Invoice));
    view.FileMemo.SetLines(PrintedLines(ticket->Sold.File));
    view.Status.Show("Ticket " + key.Text() + " printed again to " + folder.string() +
                     ", as it was sold.");
    return true;
}

bool SalesPart::VoidTicket(const data::TicketKey& key) {
    // Cancelling the dialog gives nothing and ends without a message; a reason of only spaces is
    // refused.
    const std::optional<std::string> reason = form_.Dialogs().InputQuery(
        "Void ticket " + key.Text(), "Why is the ticket void?", "");
    if (!reason) {
        return false;
    }
    if (lp::Trim(*reason).empty()) {
        Tell("Ticket " + key.Text() + " stays: a void needs a reason.");
        return false;
    }
    try {
        // The trimmed reason is stored with the current time.
        form_.uData().Tickets.Void(key, lp::Trim(*reason), Now());
    } catch (const data::StoreError& error) {
        Tell("Ticket " + key.Text() + " was not voided: " + error.what());
        return false;
    }
    form_.View().Status.Show("Ticket " + key.Text() + " is void: " + lp::Trim(*reason));
    return true;
}

bool SalesPart::BlendAgain(const data::TicketKey& key) {
    const std::optional<data::Ticket> ticket = ReadTicket(key);
    if (!ticket) {
        return false;
    }
    const data::Sale& sale = ticket->Sold;
    // Asked before the model is read, so refusing leaves the model in use untouched.
    if (!form_.Groups().MayReplaceModel("blending ticket " + key.Text() + " again")) {
        return false;
    }
    RequestPart& request = form_.Request();
    // The model text stored with the sale is split into lines and read like a group file, with the
    // ticket named in messages.
    const std::vector<std::string_view> views = lp::SplitLineViews(sale.Model);
    if (!request.ReadModel({views.begin(), views.end()}, "", "ticket " + key.Text())) {
        return false;
    }
    FormState& state = form_.State();
    // The group and its file name come from the sale, whether or not that group file is still
    // there.
    state.CurrentGroup = sale.Group;
    state.CurrentGroupFile = GroupFileText(state.GroupFolder, sale.Group);
    FormView& view = form_.View();
    view.GroupEdt.text = sale.Group;
    request.EnableModelButtons();
    request.ShowModel();
    view.AcresEdit.text = RegionalNumber(sale.OrderSize, form_.Regional());
    // The rate box is set only for a sale not made in grade mode; the mode itself follows the
    // model's "PRODUCT" bound when ShowModel runs.
    if (sale.Mode != "Grade") {
        view.RateSpinBox.value = sale.Rate;
    }
    request.SolveAndShow();
    view.Status.Show("Ticket " + key.Text() + " blended again: group " + sale.Group + ", " +
                     (sale.Request.empty() ? std::string("no request") : sale.Request) + ".");
    return true;
}

// The header line is always written; a closed history gives only the header. Every line ends in CR
// LF.
std::string SalesPart::HistoryCsv() {
    std::string text = csv::CsvLine({"Ticket", "Store", "Number", "Sold", "Customer", "Name",
                                     "State", "County", "Grade", "Tons", "Cost", "Total", "Void"}) +
                       "\r\n";
    data::Table& history = History();
    if (!history.Active()) {
        return text;
    }
    // The cursor's record number is saved and restored, so writing the CSV leaves the grid on the
    // row it had.
    const int row = history.RecNo();
    for (history.First(); !history.Eof(); history.Next()) {
        auto field = [&](const char* name) { return history.FieldByName(name).AsString(); };
        const data::TicketKey key{field("StoreID"), history.FieldByName("TicketNo").AsInteger()};
        // A void ticket's reason fills the last column, and the column is empty otherwise.
        const std::optional<data::TicketVoid> voided = form_.uData().Tickets.VoidOf(key);
        text += csv::CsvLine({key.Text(), key.StoreID, std::to_string(key.Number),
                              data::FormatDateTime(history.FieldByName("SoldAt").AsDateTime()),
                              field("CustomerID"), field("CustomerName"), field("CustomerState"),
                              field("CustomerCounty"), field("Grade"),
                              Fixed(history.FieldByName("Tons").AsFloat(), 3),
                              Fixed(history.FieldByName("Cost").AsFloat(), 2),
                              Fixed(history.FieldByName("Total").AsFloat(), 2),
                              voided ? voided->Reason : std::string()}) +
                "\r\n";
    }
    history.SetRecNo(row);
    return text;
}

std::optional<data::TonnageBuild> SalesPart::BuildTonnage(const TonnageScope& scope) {
    data::TuData& uData = form_.uData();
    data::TonnageBuild build;
    try {
        // The tonnage records of the period are built first, then filtered to the scope and the
        // cursor moved to the first one; a store error at any step stops it with a message.
        build = uData.PavexToUFTRS(scope.Period);
        uData.UFTRS.SetFilter(TonnageFilter(scope));
        uData.UFTRS.SetFiltered(true);
        uData.UFTRS.First();
    } catch (const data::StoreError& error) {
        Tell(std::string("The tonnage records were not built: ") + error.what());
        return std::nullopt;
    }
    form_.View().Status.Show(std::to_string(build.Records) + " tonnage records of " +
                             std::to_string(scope.Period.Year) + " " + scope.Period.Code +
                             " from " + std::to_string(build.Tickets) + " tickets, " +
                             Fixed(build.Tons, 3) + " tons.");
    return build;
}

std::optional<TonnageReport> SalesPart::CreateAllTables(const data::TonnagePeriod& period) {
    // The report covers the whole period, with the scope's other two filters left empty.
    const TonnageScope scope{period, {}, {}};
    TonnageReport report;
    try {
        form_.uData().PavexToUFTRS(period);
        report = ReadTonnageReport(form_.uData(), scope);
    } catch (const data::StoreError& error) {
        Tell(std::string("The report was not made: ") + error.what());
        return std::nullopt;
    }
    // The scope is kept so that ReportCsv writes the records of this same report.
    reportScope_ = scope;
    reportLines_ = TonnageReportLines(report);
    form_.View().Status.Show("Tonnage report " + std::to_string(period.Year) + " " + period.Code +
                             ": " + std::to_string(report.States.size()) + " states, " +
                             Fixed(report.Total.Tons, 3) + " tons.");
    return report;
}

std::string SalesPart::ReportCsv() {
    // Empty until CreateAllTables has made a report.
    return reportScope_ ? TonnageRecordsCsv(form_.uData(), *reportScope_) : std::string();
}

bool SalesPart::ImportCosts(const std::filesystem::path& file) {
    data::TDataModule1& module = form_.DataModule1();
    PriceListPreview preview;
    try {
        // The file is only read and compared here; nothing changes before the user confirms.
        preview = PreviewPriceListFile(module.ItemClientDataSet, module.UnitsClientDataSet, file);
    } catch (const lp::FileError& error) {
        Tell(std::string("The price list was not read: ") + error.what());
        return false;
    }
    std::string report;
    for (const std::string& line : PriceListReport(preview)) {
        report += line + "\n";
    }
    // With no changes the report is still shown, and false is returned.
    if (preview.Changes.empty()) {
        Tell(report + "\nNo cost changes.");
        return false;
    }
    if (!form_.Dialogs().Confirm(report + "\nChange these " +
                                 std::to_string(preview.Changes.size()) + " costs?")) {
        form_.View().Status.Show("The price list was not applied: no cost changed.");
        return false;
    }
    std::size_t changed = 0;
    try {
        // Only the previewed changes are applied, and the count comes from ApplyPriceList.
        changed = ApplyPriceList(module.ItemClientDataSet, preview);
    } catch (const data::StoreError& error) {
        Tell(std::string("No cost changed: ") + error.what());
        return false;
    }
    form_.View().Status.Show(std::to_string(changed) +
                             " costs changed. Run Margin All for the prices to follow.");
    return true;
}

bool SalesPart::ExportItems(const std::filesystem::path& file) {
    data::TDataModule1& module = form_.DataModule1();
    try {
        // The item and units datasets are turned into text first, and then the text is written to
        // the file.
        lp::WriteTextFile(file, ItemExportText(module.ItemClientDataSet, module.UnitsClientDataSet));
    } catch (const lp::FileError& error) {
        Tell(std::string("The items were not exported: ") + error.what());
        return false;
    }
    form_.View().Status.Show("Items written to " + file.string());
    return true;
}

}  // namespace mixtal::workspace

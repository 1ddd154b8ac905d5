// SPDX-License-Identifier: Apache-2.0
#pragma once
// The sales side of the window: "Sell" beside "Print" (the blend on the Formulate page sold to
// the customer chosen on the Customer page, its four documents printed and kept with the
// ticket), the ticket history (filtered, reprinted, voided, blended again), the "State Tonnage"
// page (the tonnage records of a period built from the tickets and shown) and the "State Report"
// page ("Create All Tables": the report of a period for every state sold into).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/TicketData.h"
#include "data/TonnageRecords.h"
#include "workspace/TonnageReport.h"

namespace mixtal::workspace {

class OutputPart;
class TFormulateForm;

// What the history page's boxes hold; an empty box does not narrow the list.
struct HistoryQuery {
    std::string From;  // YYYY-MM-DD
    std::string To;    // YYYY-MM-DD
    std::string Customer;
    std::string Grade;
};

class SalesPart {
  public:
    // The newest tickets the history lists at most; the count says how many match in all.
    static constexpr std::size_t kHistoryRows = 1000;

    SalesPart(TFormulateForm& form, OutputPart& output);

    // The clock a sale is dated by: the wall clock unless set (a test sells on given days).
    void SetClock(std::function<data::DateTime()> clock) { clock_ = std::move(clock); }

    // ---- Sell ----
    // Whether "Sell" can be used, and why not.
    bool CanSell() const;
    std::string SellProblem() const;
    // Sells the solved blend to the current firm of the Customer page: the invoice and file copy
    // are made out to it, the ticket is recorded, then the four documents are printed. Anything
    // that stops the sale is shown to the user and nothing is recorded.
    std::optional<data::TicketKey> BtnSellClick();

    // ---- Ticket history ----
    // Lists the tickets the query asks for in History() (newest first); a date that is not
    // YYYY-MM-DD is shown to the user and the list stays. Returns whether it listed.
    bool ShowHistory(const HistoryQuery& query);
    // The history's rows: the ticket headers with the display field "Void".
    data::Table& History();
    // How many tickets the last query matched in all (the list shows the newest of them).
    std::int64_t Matching() const { return matching_; }
    // The ticket on the history's current row.
    std::optional<data::TicketKey> CurrentTicket();
    // The ticket's four documents written again into the documents folder, byte for byte as
    // printed, and shown in the output area.
    bool Reprint(const data::TicketKey& key);
    // Asks for the reason and marks the ticket void; the list is read again.
    bool VoidTicket(const data::TicketKey& key);
    // The group, request, order size and rate of the ticket loaded again and solved: the model
    // as it was solved then, under the ticket's group name.
    bool BlendAgain(const data::TicketKey& key);
    // The listed tickets as CSV (a header, one row a ticket, CR LF, UTF-8).
    std::string HistoryCsv();

    // ---- Tonnage ----
    // Builds the period's tonnage records from its tickets (replacing what the period had) and
    // shows the scope's records in the UFTRS grid. A scope that is not one is shown to the user.
    std::optional<data::TonnageBuild> BuildTonnage(const TonnageScope& scope);
    // "Create All Tables": the records of the period built again and its report for every state
    // sold into. Nothing when it could not be made (the user was told why).
    std::optional<TonnageReport> CreateAllTables(const data::TonnagePeriod& period);
    // The lines of the last report made.
    const std::vector<std::string>& ReportLines() const { return reportLines_; }
    std::string ReportCsv();

    // ---- Price lists ----
    // A supplier's price list read into the items' blend costs: the preview is shown and the
    // costs change, in one transaction, only when the user confirms it.
    bool ImportCosts(const std::filesystem::path& file);
    // The items with their costs and prices written to a CSV file.
    bool ExportItems(const std::filesystem::path& file);

    // Shows a problem of the window's own (a file it could not write) as the part's are shown.
    void ReportProblem(const std::string& message) { Tell(message); }

  private:
    void Tell(const std::string& message);
    // The whole ticket; nothing, with the user told why, when it cannot be read.
    std::optional<data::Ticket> ReadTicket(const data::TicketKey& key);

    TFormulateForm& form_;
    OutputPart& output_;
    std::int64_t matching_ = 0;
    std::optional<TonnageScope> reportScope_;
    std::vector<std::string> reportLines_;
    std::function<data::DateTime()> clock_;
};

}  // namespace mixtal::workspace

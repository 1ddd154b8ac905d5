// SPDX-License-Identifier: Apache-2.0
#pragma once
// TicketData: the blends sold from the stores of a data folder. A sale becomes a ticket with a
// number of its store's own sequence; a ticket is never changed once written, and a void is a
// record of its own beside the ticket it voids.
//
// The ticket tables (Schemas.h) are tables of the table store in the data folder: Tickets (what
// the history lists and the tonnage report reads), TicketLines (the materials), TicketDocs (the
// four documents as printed and the group's model as solved), TicketVoids and TicketNumbers.
// Tickets, lines and documents grow without end, so they are never held whole: each is read by
// ranges (ReadRange).
//
// A sale writes, each step committed before the next: the store's new last number, the
// documents, the lines (one transaction), and last the ticket itself. A ticket is there once its
// own row is; whatever instant a crash hits, there is either the whole ticket or none, and a
// number once handed out is never handed out again (the next number is one more than the
// highest of the numbering, the tickets and the documents of the store). Rows of a sale cut short
// stay behind under their number, unseen.
//
// Selling needs all five tables. A table that does not open, or one that is missing while the
// others hold tickets, turns selling off with the reason: nothing is created in its place, since
// a new numbering would hand out numbers that were used before.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Table.h"
#include "data/Value.h"

namespace mixtal::data {

struct TicketKey {
    std::string StoreID;
    int Number = 0;

    // "0S1001-17"
    std::string Text() const;
    friend bool operator==(const TicketKey&, const TicketKey&) = default;
};

// A firm of the firm list; a ticket keeps its customer as the list held it at the sale.
struct TicketCustomer {
    std::string StoreID;  // the firm's store: for a customer, the store sold from
    std::string FirmID;
    int FirmType = 0;
    std::string Name;
    std::string Address;
    std::string City;
    std::string State;
    std::string Zip;
    std::string County;
    int Use = 0;  // the firm's use: 0 farm, 1 to 5 the non-farm uses
};

// One material of the blend.
struct TicketLine {
    std::string Item;
    std::string Name;
    int Unit = 0;          // the item's blend unit (Units index)
    double PerTon = 0;     // amount in one ton of blend, in that unit
    double Quantity = 0;   // amount in the order, in that unit
    double Cost = 0;       // cost per unit
    double Price = 0;      // price per unit
    double Total = 0;      // Quantity x Price
    friend bool operator==(const TicketLine&, const TicketLine&) = default;
};

// The nutrients a ticket keeps, in the order of TicketAnalysisFields: percent of the blend.
inline constexpr std::array<const char*, 13> kTicketNutrients{
    "N", "P", "K", "CA", "MG", "S", "CL", "B", "CU", "FE", "MN", "MO", "ZN"};
using TicketAnalysis = std::array<double, kTicketNutrients.size()>;

// What a sale records.
struct Sale {
    DateTime SoldAt{};
    TicketCustomer Customer;
    std::string Group;
    std::string Mode;     // "Grade" or "Acre"
    std::string Request;  // the requests as typed, "N>=10; P>=10; K>=10"
    std::string Grade;    // as the legal tag states it, "10-10-10"
    std::string Language;
    double OrderSize = 0;  // tons in grade mode, acres per acre
    int Rate = 0;          // pounds per acre (per acre only)
    double Tons = 0;       // short tons of blend sold
    double Cost = 0;
    double Total = 0;
    TicketAnalysis Analysis{};
    int FertCode = 0;   // fertilizer product code (FertDef)
    int Container = 0;  // 1 bag, 2 bulk, 3 liquid
    std::vector<TicketLine> Lines;
    // The four documents exactly as their files were printed, and the model file text.
    std::string Label;
    std::string Mix;
    std::string Invoice;
    std::string File;
    std::string Model;
};

struct TicketVoid {
    DateTime VoidedAt{};
    std::string Reason;
    int ReplacedBy = 0;  // the ticket that corrects it, 0 for none
};

struct Ticket {
    TicketKey Key;
    Sale Sold;  // read by Headers: all but the lines, documents and model
    int Materials = 0;
    std::optional<TicketVoid> Void;
};

// Which tickets to list: all when nothing is set.
struct TicketFilter {
    std::optional<DateTime> From;  // sold at or after
    std::optional<DateTime> To;    // sold at or before
    std::string StoreID;
    std::string CustomerID;  // with StoreID: that store's customer
    std::string Grade;
    std::size_t Limit = 0;  // the newest so many, 0 for every one
};

class TicketData {
  public:
    // Called after each committed step of a sale ("numbered", "documents", "lines", "ticket").
    using SaleStep = std::function<void(std::string_view step)>;

    TicketData();
    ~TicketData();
    TicketData(const TicketData&) = delete;
    TicketData& operator=(const TicketData&) = delete;

    // Opens the ticket tables of the data folder (ending with its separator), creating all five
    // on first use. Never throws: what keeps selling off is in Problem(). Read only (another
    // program holds the data), nothing is made and selling is off; missing tables show no
    // tickets.
    void Open(const std::string& folder, bool readOnly = false);
    void Close();
    bool CanSell() const { return open_ && problem_.empty(); }
    // Why selling is off, in a sentence for the user; empty when it is on.
    const std::string& Problem() const { return problem_; }

    // Records the sale as the next ticket of its store. Throws StoreError (selling off, or a
    // table that refused a write: the ticket is then not there).
    TicketKey Sell(const Sale& sale, const SaleStep& step = {});
    // Marks a ticket void. Throws StoreError when there is no such ticket or it is void already.
    void Void(const TicketKey& key, const std::string& reason, DateTime at, int replacedBy = 0);

    // The whole ticket, or nothing when its store has no ticket of that number.
    std::optional<Ticket> Read(const TicketKey& key);
    // The stores that have a ticket of that number.
    std::vector<std::string> StoresWithNumber(int number);

    // Opens History with the tickets the filter asks for (the newest `Limit` of them), and
    // answers how many the filter matches in all.
    std::int64_t ShowTickets(const TicketFilter& filter);
    // The tickets the filter asks for, newest first, without lines, documents and model.
    std::vector<Ticket> Headers(const TicketFilter& filter);
    // The void of a ticket, when it has one.
    std::optional<TicketVoid> VoidOf(const TicketKey& key) const;

    // The ticket headers as ShowTickets opened them, with the display field "Void" ("Void" or
    // empty); the history lists these rows.
    Table History{"Tickets"};

  private:
    void RequireOpen() const;
    void RequireSellable() const;
    void OpenOrCreate();
    // The tables held open for the run: voids, numbering and the history's cursor.
    void OpenStandingTables();
    int NextNumber(const std::string& storeID);
    void WriteNumber(const std::string& storeID, int number);

    void IndexVoids();

    std::string folder_;
    bool readOnly_ = false;
    bool open_ = false;
    std::string problem_;
    Table voids_{"TicketVoids"};
    Table numbers_{"TicketNumbers"};
    // Every void by store and number, for the history's column and the tonnage build.
    std::map<std::pair<std::string, int>, TicketVoid> voidIndex_;
};

}  // namespace mixtal::data

// SPDX-License-Identifier: Apache-2.0
#include "cli/TicketsCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iomanip>
#include <ostream>

#include "cli/CliError.h"
#include "cli/CommandData.h"
#include "cli/CommandLine.h"
#include "cli/Json.h"
#include "data/UFTRSData.h"
#include "documents/FileCopy.h"
#include "lp/NumberText.h"
#include "workspace/Startup.h"
#include "workspace/Selling.h"

namespace mixtal::cli {

namespace {

// The options as parsed. A zero in reprint or voidNumber means that action was not asked for.
// RunTicketsCommand runs at most one of the two, and with neither it lists the tickets that from,
// to, store and customer select.
struct TicketsRequest {
    bool example = false;
    bool json = false;
    std::string from;
    std::string to;
    std::string customer;
    std::string store;
    int reprint = 0;
    std::string printFolder;
    int voidNumber = 0;
    std::string reason;
};

// Keeps the first 16 characters of the formatted time and sets the one at index 10 to a space, for
// the table's 18-wide Sold column. The formatted text must be at least 11 characters long for that
// write.
std::string Minutes(data::DateTime time) {
    std::string text = data::FormatDateTime(time).substr(0, 16);
    text[10] = ' ';
    return text;
}

// The precision comes from `decimals` through "%.*f", so Fixed(12.3456, 3) gives "12.346". Text
// that would pass 63 characters is cut to fit the buffer.
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Writes the "void" key into the ticket object already open: null for a ticket that is not void,
// otherwise an object with the reason, the time and the replacing ticket.
void WriteVoid(JsonWriter& json, const std::optional<data::TicketVoid>& voided) {
    json.Key("void");
    if (!voided) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("reason");
    json.String(voided->Reason);
    json.Key("voided_at");
    json.String(data::FormatDateTime(voided->VoidedAt));
    json.Key("replaced_by");
    // Only a positive ReplacedBy is written as a number; zero or below becomes null.
    if (voided->ReplacedBy > 0) {
        json.Integer(voided->ReplacedBy);
    } else {
        json.Null();
    }
    json.EndObject();
}

// One array with one object per ticket, in the order Headers returns them. The keys follow the
// order the --json help text lists, so that text and this writer change together.
void WriteJson(std::ostream& out, const std::vector<data::Ticket>& tickets) {
    JsonWriter json;
    json.BeginArray();
    for (const data::Ticket& ticket : tickets) {
        const data::Sale& sale = ticket.Sold;
        json.BeginObject();
        json.Key("ticket");
        json.String(ticket.Key.Text());
        json.Key("store");
        json.String(ticket.Key.StoreID);
        json.Key("number");
        json.Integer(ticket.Key.Number);
        json.Key("sold_at");
        json.String(data::FormatDateTime(sale.SoldAt));
        // Pointers into the sale avoid copying each string; the keys are written in the order of
        // this table.
        const std::pair<const char*, const std::string*> texts[] = {
            {"customer", &sale.Customer.FirmID}, {"customer_name", &sale.Customer.Name},
            {"state", &sale.Customer.State},     {"county", &sale.Customer.County},
            {"zip", &sale.Customer.Zip},         {"group", &sale.Group},
            {"mode", &sale.Mode},                {"request", &sale.Request},
            {"grade", &sale.Grade},
        };
        for (const auto& [key, value] : texts) {
            json.Key(key);
            json.String(*value);
        }
        // The figures go out as JSON numbers, unrounded, unlike the table's fixed decimals.
        const std::pair<const char*, double> figures[] = {
            {"tons", sale.Tons}, {"cost", sale.Cost}, {"total", sale.Total}};
        for (const auto& [key, value] : figures) {
            json.Key(key);
            json.Number(value);
        }
        json.Key("code");
        json.Integer(sale.FertCode);
        WriteVoid(json, ticket.Void);
        json.EndObject();
    }
    json.EndArray();
    out << json.Text() << '\n';
}

// The header's widths equal the row widths below, so the columns line up. Text columns are
// left-aligned and figures right-aligned. setw only pads, so a longer value pushes the rest of its
// row to the right.
void WriteTable(std::ostream& out, const std::vector<data::Ticket>& tickets) {
    out << std::left << std::setw(14) << "Ticket" << std::setw(18) << "Sold" << std::setw(11)
        << "Customer" << std::setw(31) << "Name" << std::setw(6) << "State" << std::setw(12)
        << "Grade" << std::right << std::setw(10) << "Tons" << std::setw(14) << "Total"
        << "  Void\n";
    for (const data::Ticket& ticket : tickets) {
        const data::Sale& sale = ticket.Sold;
        // Tons are shown with 3 decimals and the total with 2. The last column holds the void
        // reason, or nothing for a ticket that is not void.
        out << std::left << std::setw(14) << ticket.Key.Text() << std::setw(18)
            << Minutes(sale.SoldAt) << std::setw(11) << sale.Customer.FirmID << std::setw(31)
            << sale.Customer.Name << std::setw(6) << sale.Customer.State << std::setw(12)
            << sale.Grade << std::right << std::setw(10) << Fixed(sale.Tons, 3) << std::setw(14)
            << Fixed(sale.Total, 2) << "  " << (ticket.Void ? ticket.Void->Reason : "") << '\n';
    }
}

// Each option is bound by reference to a field of `request`, so `request` must outlive the parse.
// Which options may be combined is checked later, in RunTicketsCommand.
std::unique_ptr<CLI::App> TicketsParser(TicketsRequest& request) {
    auto parser = CommandParser(
        "tickets",
        "Lists the tickets of the blends sold (blend --sell, or Sell in the window), newest "
        "first; writes a ticket's four documents again, byte for byte as they were printed, "
        "whatever changed since in prices, items or groups; or voids a ticket (it stays, "
        "marked void with the reason). Ticket numbers run per store: name the store when "
        "several stores have a ticket of that number. Exit status: 0, or 2 for bad input.");
    parser->add_flag("--example", request.example, "Use the example data.");
    parser->add_flag("--json", request.json,
                     "Print one JSON array: [{\"ticket\", \"store\", \"number\", \"sold_at\", "
                     "\"customer\", \"customer_name\", \"state\", \"county\", \"zip\", \"group\", "
                     "\"mode\", \"request\", \"grade\", \"tons\", \"cost\", \"total\", \"code\", "
                     "\"void\" (null or {\"reason\", \"voided_at\", \"replaced_by\"})}].");
    parser->add_option("--from", request.from, "Tickets sold on or after this day.")
        ->type_name("YYYY-MM-DD");
    parser->add_option("--to", request.to, "Tickets sold on or before this day.")
        ->type_name("YYYY-MM-DD");
    parser->add_option("--customer", request.customer, "Tickets of this customer ID.")
        ->type_name("ID");
    parser->add_option("--store", request.store, "Tickets of this store, such as 0S1001.")
        ->type_name("ID");
    parser->add_option("--reprint", request.reprint,
                       "Write the documents of ticket N into the folder of --print.")
        ->type_name("N");
    parser->add_option("--print", request.printFolder,
                       "The folder the reprint writes Label.txt, Mix.txt, Invoice.txt and "
                       "File.txt into (made when missing).")
        ->type_name("DIR");
    parser->add_option("--void", request.voidNumber, "Void ticket N (give --reason).")
        ->type_name("N");
    parser->add_option("--reason", request.reason, "Why the ticket is void.")->type_name("TEXT");
    return parser;
}

// With --store the key is built directly, without checking that the ticket exists; callers find
// that out when they read or void it. Without --store the number must belong to exactly one store.
// For example, ticket 12 held by stores A and B gives "stores A, B each have a ticket 12: name the
// store with --store".
data::TicketKey ChosenTicket(data::TicketData& tickets, int number, const std::string& store) {
    if (number <= 0)
        throw CliError("a ticket number is a whole number from 1");
    if (!store.empty())
        return {store, number};
    const std::vector<std::string> stores = tickets.StoresWithNumber(number);
    if (stores.empty())
        throw CliError("there is no ticket " + std::to_string(number));
    if (stores.size() > 1) {
        std::string list;
        for (const std::string& id : stores)
            list += (list.empty() ? "" : ", ") + id;
        throw CliError("stores " + list + " each have a ticket " + std::to_string(number) +
                       ": name the store with --store");
    }
    return {stores.front(), number};
}

// Prints the path of each document written, in the order WriteDocumentsInto returns them. The
// documents are built from the stored sale, not from the current data.
void Reprint(data::TicketData& tickets, const TicketsRequest& request, std::ostream& out) {
    const data::TicketKey key = ChosenTicket(tickets, request.reprint, request.store);
    const std::optional<data::Ticket> ticket = tickets.Read(key);
    // Needed because a key taken from --store has not been checked for existence.
    if (!ticket)
        throw CliError("there is no ticket " + key.Text());
    for (const std::filesystem::path& file :
         WriteDocumentsInto(workspace::PrintedDocuments(ticket->Sold), request.printFolder)) {
        out << file.string() << '\n';
    }
}

// An empty --from or --to leaves that end of the filter open. The --to day is moved to its end by
// EndOfDay, so tickets sold during that day are kept.
data::TicketFilter FilterOf(const TicketsRequest& request) {
    data::TicketFilter filter;
    if (!request.from.empty())
        filter.From = CommandLineDate(request.from, "--from");
    if (!request.to.empty())
        filter.To = workspace::EndOfDay(CommandLineDate(request.to, "--to"));
    filter.StoreID = request.store;
    filter.CustomerID = request.customer;
    return filter;
}

}  // namespace

int RunTicketsCommand(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err) {
    TicketsRequest request;
    const std::unique_ptr<CLI::App> parser = TicketsParser(request);
    return RunDataCommand(*parser, arguments, out, err, [&] {
        // Any nonzero value counts as a request, so a negative N reaches ChosenTicket, which
        // rejects it.
        const bool reprint = request.reprint != 0;
        const bool voiding = request.voidNumber != 0;
        if (reprint && voiding)
            throw CliError("give --reprint or --void, not both");
        // --reprint and --print must be given together or not at all; --print alone is rejected as
        // well.
        if (reprint != !request.printFolder.empty())
            throw CliError("--reprint N goes with --print DIR");
        // The trimmed reason is checked for emptiness, but the reason is stored and printed as
        // typed.
        if (voiding && lp::Trim(request.reason).empty())
            throw CliError("--void N needs --reason TEXT: a void keeps why it was made");
        // These checks, the date parsing and the folder preparation all run before Startup opens
        // the data set.
        const data::TicketFilter filter = FilterOf(request);
        if (reprint)
            PrepareOutputFolder(request.printFolder, "--print");
        // The data set is opened for writing only when voiding; reprinting and listing only read
        // it.
        workspace::Startup start({}, {},
                                 voiding ? workspace::DataUse::WritingCommand
                                         : workspace::DataUse::ReadingCommand);
        UseDataSet(start, request.example);
        data::TicketData& tickets = start.uData().Tickets;
        if (reprint) {
            Reprint(tickets, request, out);
        } else if (voiding) {
            // Uses the same store rules as the reprint.
            const data::TicketKey key = ChosenTicket(tickets, request.voidNumber, request.store);
            tickets.Void(key, request.reason, workspace::Now());
            out << "Ticket " << key.Text() << " is void: " << request.reason << '\n';
        } else if (request.json) {
            // The filter is used only by the listing; --store also picks the ticket for --reprint
            // and --void.
            WriteJson(out, tickets.Headers(filter));
        } else {
            WriteTable(out, tickets.Headers(filter));
        }
    });
}

}  // namespace mixtal::cli

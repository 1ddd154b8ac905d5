// SPDX-License-Identifier: Apache-2.0
// Speed with 100 000 tickets sold in one year (every ticket with its lines and documents): the
// ticket history opened and filtered by customer, dates and grade, a quarter's tonnage records
// built from its 25 000 tickets, and one more sale.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "data/DataModule1.h"
#include "data/ReadRange.h"
#include "data/Schemas.h"
#include "data/ShippedData.h"
#include "data/UFTRSData.h"

namespace {

namespace fs = std::filesystem;
using namespace mixtal::data;

// 100000 tickets at 315 seconds apart span 31,500,000 seconds, about 364.6 days, so all fall in
// 2025.
constexpr int kTickets = 100000;
constexpr int kCustomers = 600;
constexpr const char* kStore = "0S1001";
constexpr const char* kGrades[] = {"10-10-10", "8-16-8",  "17-17-17", "6-24-24", "0-0-60",
                                   "13-13-13", "19-19-19", "5-10-15",  "20-10-10", "15-0-15"};

// Ticket n is sold n * 315 seconds after midnight, 1 January 2025. Ticket 1 is at 00:05:15, and a
// quarter holds about 25 000 tickets.
DateTime SaleTime(int ticket) {
    // Spread over 2025, a few seconds apart, in order of their numbers.
    using namespace std::chrono;
    const auto start = sys_days{year{2025} / January / day{1}};
    return time_point_cast<milliseconds>(start + seconds{static_cast<long>(ticket) * 315});
}

// Opens a ticket table for appending only: none of its rows are read (a cursor over every row
// would lay out its whole view again at each post, and the setup would take hours).
void Fill(Table& table, const TableSchema& schema, const std::string& folder) {
    // Closes first so each chunk reopens the table from its file. The read range asks for StoreID
    // "-", which no written row carries, since every row uses kStore.
    table.Close();
    table.SetFieldDefs(schema.fields);
    table.SetFileName(folder + schema.fileName);
    table.SetReadRange(
        ReadRange().Where("StoreID", ReadRange::Compare::Equal, Value(std::string("-"))));
    table.Open();
}

// The Company folder of a fresh data root with a store, its customers in the first zip codes of
// three states, and 100 000 tickets written in bulk.
class TicketHome {
  public:
    // mkdtemp creates a unique folder. MIXTAL_HOME points at it before any data module is made.
    TicketHome() {
        std::string pattern = (fs::temp_directory_path() / "mixtal-bench-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        ::setenv("MIXTAL_HOME", root_.c_str(), 1);
        const fs::path shared = root_ / "TarvSoftware" / "Mixtal";
        fs::create_directories(shared);
        InstallCommunity(MIXTAL_SOURCE_DATA_DIR, shared / "Community");
        TDataModule1 module;
        TuData tonnage(module);
        AddFirms(tonnage);
        WriteTickets(module.UsrPath());
    }
    // Uses the error_code overload, so a failed removal does not throw from the destructor.
    ~TicketHome() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

  private:
    // Adds the store itself as firm type 3, then 600 customers as firm type 1, all under kStore.
    void AddFirms(TuData& tonnage) {
        Table& firm = tonnage.Firm;
        auto add = [&](int type, const std::string& id, const std::string& state,
                       const std::string& zip) {
            firm.Append();
            firm.FieldByName("StoreID").SetString(kStore);
            firm.FieldByName("FirmType").SetInteger(type);
            firm.FieldByName("FirmID").SetString(id);
            firm.FieldByName("FirmName").SetString(id + " Name");
            firm.FieldByName("FirmState").SetString(state);
            firm.FieldByName("FirmZipCode").SetString(zip);
            firm.Post();
        };
        add(3, kStore, "GA", "30601");
        const std::vector<std::string> states{"GA", "AL", "FL"};
        std::vector<std::vector<std::string>> zips(states.size());
        Table& list = tonnage.ZipCodes;
        // Collects the zip codes of each of the three states, in table order.
        for (list.First(); !list.Eof(); list.Next()) {
            for (std::size_t s = 0; s < states.size(); ++s) {
                if (list.FieldByName("ST").AsString() == states[s])
                    zips[s].push_back(list.FieldByName("ZIP").AsString());
            }
        }
        // Customer c goes to state c % 3 and the (c / 1)-th zip cycled by c % count. For example,
        // c = 4 becomes R1005 in AL, taking zips[1][4 % n].
        for (int c = 0; c < kCustomers; ++c) {
            const std::size_t s = static_cast<std::size_t>(c) % states.size();
            const std::string& zip = zips[s][static_cast<std::size_t>(c) % zips[s].size()];
            customers_.push_back({"R" + std::to_string(1001 + c), states[s], zip});
            add(1, customers_.back().id, states[s], zip);
        }
    }

    void WriteTickets(const std::string& folder) {
        Table tickets;
        Table lines;
        Table documents;
        Table numbers;
        // In chunks, each cursor holding only the rows of its chunk.
        constexpr int kChunk = 1000;
        // Chunks start at 1, 1001, … 99001. Each opens fresh cursors and commits its three batches
        // before the next chunk.
        for (int first = 1; first <= kTickets; first += kChunk) {
            Fill(tickets, schemas::Tickets(), folder);
            Fill(lines, schemas::TicketLines(), folder);
            Fill(documents, schemas::TicketDocs(), folder);
            TableBatch ticketBatch(tickets);
            TableBatch lineBatch(lines);
            TableBatch documentBatch(documents);
            for (int n = first; n < first + kChunk && n <= kTickets; ++n)
                WriteTicket(tickets, lines, documents, n);
            ticketBatch.Commit();
            lineBatch.Commit();
            documentBatch.Commit();
        }
        // Stores LastNo = 100000 for the store after every ticket is written.
        Fill(numbers, schemas::TicketNumbers(), folder);
        numbers.Append();
        numbers.FieldByName("StoreID").SetString(kStore);
        numbers.FieldByName("LastNo").SetInteger(kTickets);
        numbers.Post();
    }

    void WriteTicket(Table& tickets, Table& lines, Table& documents, int n) {
        // 7919 is coprime to 600, so 600 consecutive tickets visit every customer once. Ticket 1
        // maps to 7919 % 600 = 119, which is R1120. n * 7919 stays below 2^31 for n up to 100000.
        const Customer& customer = customers_[static_cast<std::size_t>(n * 7919) % customers_.size()];
        tickets.Append();
        tickets.FieldByName("StoreID").SetString(kStore);
        tickets.FieldByName("TicketNo").SetInteger(n);
        tickets.FieldByName("SoldAt").SetDateTime(SaleTime(n));
        tickets.FieldByName("CustomerID").SetString(customer.id);
        tickets.FieldByName("CustomerType").SetInteger(1);
        tickets.FieldByName("CustomerName").SetString(customer.id + " Name");
        tickets.FieldByName("CustomerState").SetString(customer.state);
        tickets.FieldByName("CustomerZip").SetString(customer.zip);
        tickets.FieldByName("GroupName").SetString("BLEND");
        tickets.FieldByName("Mode").SetString("Grade");
        // The grade cycles through ten values by n % 10. Tons = 1 + (n % 37) * 0.5, ranging from 1
        // to 19, and the total is 300 per ton. For example, n = 40 gives 2.5 tons and a total of
        // 750.
        tickets.FieldByName("Grade").SetString(kGrades[n % 10]);
        tickets.FieldByName("Tons").SetFloat(1 + n % 37 * 0.5);
        tickets.FieldByName("Total").SetFloat(300 * (1 + n % 37 * 0.5));
        tickets.FieldByName("FertCode").SetInteger(410);
        tickets.FieldByName("Container").SetInteger(2);
        tickets.FieldByName("Materials").SetInteger(3);
        tickets.FieldByName("N").SetFloat(10);
        tickets.FieldByName("S").SetFloat(n % 4);
        tickets.Post();
        // Three lines per ticket, with quantities 0.25, 0.5 and 0.75.
        for (int line = 1; line <= 3; ++line) {
            lines.Append();
            lines.FieldByName("StoreID").SetString(kStore);
            lines.FieldByName("TicketNo").SetInteger(n);
            lines.FieldByName("Line").SetInteger(line);
            lines.FieldByName("Item").SetString("ITEM" + std::to_string(line));
            lines.FieldByName("Quantity").SetFloat(line * 0.25);
            lines.Post();
        }
        // One document row per ticket with fixed filler texts, 5500 characters in all.
        documents.Append();
        documents.FieldByName("StoreID").SetString(kStore);
        documents.FieldByName("TicketNo").SetInteger(n);
        documents.FieldByName("Label").SetString(std::string(600, 'L'));
        documents.FieldByName("Mix").SetString(std::string(400, 'M'));
        documents.FieldByName("Invoice").SetString(std::string(600, 'I'));
        documents.FieldByName("File").SetString(std::string(1400, 'F'));
        documents.FieldByName("Model").SetString(std::string(2500, 'X'));
        documents.Post();
    }

    struct Customer {
        std::string id;
        std::string state;
        std::string zip;
    };
    fs::path root_;
    std::vector<Customer> customers_;
};

// Statics are built on the first call, TicketHome first, so the data exists before the module
// opens it. They are destroyed in reverse order, so the folder is removed last.
TuData& Tonnage() {
    static TicketHome home;
    static TDataModule1 module;
    static TuData tonnage(module);
    return tonnage;
}

// The history page's first look: the newest thousand tickets of all, and how many there are.
void BM_TicketHistoryOpen(benchmark::State& state) {
    TicketData& tickets = Tonnage().Tickets;
    std::int64_t total = 0;
    for (auto _ : state) {
        TicketFilter filter;
        filter.Limit = 1000;
        total = tickets.ShowTickets(filter);
        benchmark::DoNotOptimize(tickets.History.RecordCount());
    }
    state.SetLabel(std::to_string(total) + " tickets");
}
BENCHMARK(BM_TicketHistoryOpen)->Unit(benchmark::kMillisecond);

void BM_TicketHistoryFilter(benchmark::State& state) {
    TicketData& tickets = Tonnage().Tickets;
    int round = 0;
    std::int64_t shown = 0;
    for (auto _ : state) {
        TicketFilter filter;
        filter.Limit = 1000;
        // round is incremented before the cases read it, so the first customer filter asks for
        // R1002. The date window covers 8000 tickets, about 29 days, moving one ticket per round.
        // The grade filter covers tickets from 50000 on.
        switch (round++ % 3) {
            case 0:
                filter.StoreID = kStore;
                filter.CustomerID = "R" + std::to_string(1001 + round % kCustomers);
                break;
            case 1:
                filter.From = SaleTime(30000 + round);
                filter.To = SaleTime(38000 + round);
                break;
            default:
                filter.Grade = kGrades[round % 10];
                filter.From = SaleTime(50000);
                break;
        }
        shown += tickets.ShowTickets(filter);
        benchmark::DoNotOptimize(tickets.History.RecordCount());
    }
    state.SetLabel("by customer, by dates, by grade in turn");
}
BENCHMARK(BM_TicketHistoryFilter)->Unit(benchmark::kMillisecond);

void BM_QuarterTonnageBuild(benchmark::State& state) {
    TuData& tonnage = Tonnage();
    // Rebuilds 2025 Q2 in each iteration; the label reports the last build.
    TonnageBuild build;
    for (auto _ : state)
        build = tonnage.PavexToUFTRS(*MakeTonnagePeriod(2025, "Q2"));
    state.SetLabel(std::to_string(build.Tickets) + " tickets, " + std::to_string(build.Records) +
                   " records");
}
BENCHMARK(BM_QuarterTonnageBuild)->Unit(benchmark::kMillisecond);

void BM_SaleBeside100000Tickets(benchmark::State& state) {
    TicketData& tickets = Tonnage().Tickets;
    Sale sale;
    // The sale time falls one ticket step after the last written ticket.
    sale.SoldAt = SaleTime(kTickets + 1);
    sale.Customer = {kStore, "R1001", 1, "R1001 Name", "", "", "GA", "30601", "059", 0};
    sale.Grade = "10-10-10";
    sale.Tons = 10;
    sale.Lines = {{"UREA", "Urea", 0, 217, 2170, 530, 662.5, 1437.6},
                  {"DAP", "DAP", 0, 435, 4350, 740, 925, 4023.75},
                  {"MOPG", "Potash", 0, 333, 3330, 435, 543.75, 1810.7}};
    sale.Label = std::string(600, 'L');
    sale.File = std::string(1400, 'F');
    sale.Model = std::string(2500, 'X');
    for (auto _ : state)
        benchmark::DoNotOptimize(tickets.Sell(sale));
}
BENCHMARK(BM_SaleBeside100000Tickets)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which runs every registered benchmark.
BENCHMARK_MAIN();

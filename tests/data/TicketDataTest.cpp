// SPDX-License-Identifier: Apache-2.0
// The ticket tables: numbers per store that never come again, tickets read back whole, voids
// beside the ticket, the history's ranges, selling turned off by a table that does not open,
// and sales killed at every step in real processes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "data/Schemas.h"
#include "data/StoreError.h"
#include "data/TicketData.h"

namespace mixtal::data {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Compare = ReadRange::Compare;

// Precondition: the text must parse, because the optional that ParseDateTime returns is
// dereferenced without a check; every caller here passes a literal timestamp.
DateTime At(const char* text) {
    return *ParseDateTime(text);
}

// Builds a complete sale in which the money fields and line amounts scale with tons, so two sales
// differ only by store, customer, grade, tons and time.
Sale MakeSale(const std::string& store, const std::string& customer, const std::string& grade,
              double tons, const char* when) {
    Sale sale;
    sale.SoldAt = At(when);
    sale.Customer = {store, customer, 1, customer + " Farms", "1 Mill Rd", "Athens", "GA",
                     "30601", "059", 0};
    sale.Group = "BLEND";
    sale.Mode = "Grade";
    sale.Request = "N>=10; P>=10; K>=10";
    sale.Grade = grade;
    sale.Language = "EN";
    sale.OrderSize = tons;
    sale.Tons = tons;
    // For example, 12.5 tons gives a Total of 250.5 × 12.5 = 3131.25, which the read-back test
    // compares exactly.
    sale.Cost = 220 * tons;
    sale.Total = 250.5 * tons;
    sale.Analysis = {10, 10, 10, 0, 0, 2.4, 0, 0, 0, 0, 0, 0, 0.05};
    sale.FertCode = 410;
    sale.Container = 2;
    // Each line's third, fifth and last amounts are per-ton figures multiplied by tons.
    // ExpectConsistentTickets relies on every sale having exactly these two lines.
    sale.Lines = {{"UREA", "Urea 46-0-0", 0, 217.39, 217.39 * tons, 545, 654, 654 * tons},
                  {"DAP", "DAP 18-46-0", 0, 434.78, 434.78 * tons, 700, 840, 840 * tons}};
    // CR LF line ends and accented letters let the read-back test check that the documents come
    // back byte for byte.
    sale.Label = "          10-10-10\r\n  Épandre à la volée\r\n";
    sale.Mix = "Material      Per Batch     Unit\r\nUrea 46-0-0       217     Lbs\r\n";
    // The invoice embeds the customer ID. ExpectConsistentTickets rebuilds this text from the
    // read-back customer, which shows whether a ticket carries its own documents or another
    // ticket's.
    sale.Invoice = "Ship to: " + customer + "\r\n";
    sale.File = "          File Copy\r\n\r\n";
    sale.Model = "NAME          BLEND\r\nROWS\r\n N  COST\r\nENDATA\r\n";
    return sale;
}

// Each test gets a fresh temporary folder that is removed when the test ends, so tables never
// carry over between tests.
class TicketDataTest : public ::testing::Test {
  protected:
    // Gives the folder with a trailing slash, the form every TicketData::Open call here uses.
    std::string Folder() const { return folder_.Path().string() + "/"; }
    std::filesystem::path FileOf(const TableSchema& schema) const {
        return folder_ / schema.fileName;
    }

    // Deletes the rows of a ticket table that meet the condition, behind the program's back.
    void DeleteRows(const TableSchema& schema, const std::string& store, int number) {
        Table table;
        table.SetFileName(FileOf(schema));
        // The read range narrows the open table to the rows of one store and ticket number, so the
        // delete loop touches no other row.
        ReadRange range;
        range.Where("StoreID", Compare::Equal, store).Where("TicketNo", Compare::Equal, number);
        table.SetReadRange(range);
        table.Open();
        while (!table.IsEmpty())
            table.Delete();
    }

    testing::TempFolder folder_;
};

// Checks that numbers run per store: 0S1001 gets 1 and then 2, while 0S1002 starts at its own 1.
TEST_F(TicketDataTest, SalesAreNumberedPerStoreAndReadBackWhole) {
    TicketData tickets;
    tickets.Open(Folder());
    ASSERT_TRUE(tickets.CanSell()) << tickets.Problem();
    // Opening an empty folder must create the file of every table that TicketTables lists.
    for (const TableSchema* schema : schemas::TicketTables())
        EXPECT_TRUE(std::filesystem::exists(FileOf(*schema))) << schema->fileName;

    const Sale first = MakeSale("0S1001", "R1001", "10-10-10", 12.5, "2025-02-03T10:15:00");
    EXPECT_EQ(tickets.Sell(first), (TicketKey{"0S1001", 1}));
    EXPECT_EQ(tickets.Sell(MakeSale("0S1002", "R1001", "8-16-8", 3, "2025-02-03T11:00:00")),
              (TicketKey{"0S1002", 1}));
    EXPECT_EQ(tickets.Sell(MakeSale("0S1001", "R1002", "8-16-8", 4, "2025-02-04T09:00:00")),
              (TicketKey{"0S1001", 2}));

    // Read back after the tables were closed and opened again: every field as sold.
    tickets.Close();
    // A separate TicketData opened after Close must get everything from the files, not from
    // anything the first object held.
    TicketData again;
    again.Open(Folder());
    const std::optional<Ticket> read = again.Read({"0S1001", 1});
    ASSERT_TRUE(read.has_value());
    const Sale& sold = read->Sold;
    EXPECT_EQ(sold.SoldAt, first.SoldAt);
    EXPECT_EQ(sold.Customer.FirmID, "R1001");
    EXPECT_EQ(sold.Customer.Zip, "30601");
    EXPECT_EQ(sold.Customer.County, "059");
    EXPECT_EQ(sold.Group, "BLEND");
    EXPECT_EQ(sold.Request, first.Request);
    EXPECT_EQ(sold.Grade, "10-10-10");
    EXPECT_DOUBLE_EQ(sold.Tons, 12.5);
    EXPECT_DOUBLE_EQ(sold.Total, 250.5 * 12.5);
    EXPECT_EQ(sold.Analysis, first.Analysis);
    EXPECT_EQ(sold.FertCode, 410);
    EXPECT_EQ(sold.Container, 2);
    EXPECT_EQ(sold.Lines, first.Lines);
    // The documents byte for byte, line ends and accents included.
    EXPECT_EQ(sold.Label, first.Label);
    EXPECT_EQ(sold.Mix, first.Mix);
    EXPECT_EQ(sold.Invoice, first.Invoice);
    EXPECT_EQ(sold.File, first.File);
    EXPECT_EQ(sold.Model, first.Model);
    EXPECT_FALSE(read->Void.has_value());

    // An unknown number in a known store and a known number in an unknown store both read back as
    // empty.
    EXPECT_FALSE(again.Read({"0S1001", 3}).has_value());
    EXPECT_FALSE(again.Read({"0S1003", 1}).has_value());
    // Number 1 exists in both stores and number 2 only in 0S1001, and the stores come back in the
    // order shown.
    EXPECT_THAT(again.StoresWithNumber(1), ElementsAre("0S1001", "0S1002"));
    EXPECT_THAT(again.StoresWithNumber(2), ElementsAre("0S1001"));
}

// Whatever is deleted behind the program's back, a number once handed out is not handed out
// again while anything of its ticket or of the numbering remains.
TEST_F(TicketDataTest, NumbersNeverComeAgainAfterDeletes) {
    // Each case names the tables from which the rows of ticket 3 are removed before the next sale.
    struct Case {
        const char* name;
        std::vector<const TableSchema*> deleted;  // rows of ticket 0S1001-3 deleted from these
    };
    const std::vector<Case> cases{
        {"the ticket", {&schemas::Tickets()}},
        {"the numbering", {&schemas::TicketNumbers()}},
        {"ticket and numbering", {&schemas::Tickets(), &schemas::TicketNumbers()}},
        {"ticket, lines and numbering",
         {&schemas::Tickets(), &schemas::TicketLines(), &schemas::TicketNumbers()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a new folder, so the deletions of one case never carry into the next.
        testing::TempFolder folder;
        const std::string path = folder.Path().string() + "/";
        {
            TicketData tickets;
            tickets.Open(path);
            // Three sales give 0S1001 the numbers 1, 2 and 3. The block then destroys the
            // TicketData before its files are edited.
            for (int i = 0; i < 3; ++i)
                tickets.Sell(MakeSale("0S1001", "R1001", "10-10-10", 1, "2025-01-02T08:00:00"));
        }
        for (const TableSchema* schema : c.deleted) {
            Table table;
            table.SetFileName(folder.Path() / schema->fileName);
            table.Open();
            // Works backward from the last row. Every numbering row is deleted, but other tables
            // lose only rows with TicketNo 3, and the loop stops at the first row of another
            // number. Calling Last after each Delete moves back to the new end.
            for (table.Last(); !table.IsEmpty();) {
                if (schema == &schemas::TicketNumbers() ||
                    table.FieldByName("TicketNo").AsInteger() == 3) {
                    table.Delete();
                    table.Last();
                } else {
                    break;
                }
            }
        }
        TicketData tickets;
        tickets.Open(path);
        ASSERT_TRUE(tickets.CanSell()) << tickets.Problem();
        // Four is expected in every case because something of ticket 3 always remains. With only
        // the ticket deleted, the numbering still holds 3; in the last case, the documents still
        // do.
        EXPECT_EQ(tickets.Sell(MakeSale("0S1001", "R1001", "10-10-10", 1, "2025-01-03T08:00:00"))
                      .Number,
                  4);
    }
}

// The ticket file's bytes are read before the void and compared after it, so voiding must leave
// the ticket rows untouched.
TEST_F(TicketDataTest, AVoidIsARecordBesideTheTicketWhichStaysAsItWas) {
    TicketData tickets;
    tickets.Open(Folder());
    const TicketKey key = tickets.Sell(MakeSale("0S1001", "R1001", "10-10-10", 2, "2025-03-01"));
    const TicketKey correction =
        tickets.Sell(MakeSale("0S1001", "R1001", "10-10-10", 3, "2025-03-01T10:00:00"));
    const std::string ticketBytes = testing::ReadTextFile(FileOf(schemas::Tickets()));

    // The last argument names the ticket that replaces this one; the call below leaves it out.
    tickets.Void(key, "wrong order size", At("2025-03-01T10:05:00"), correction.Number);
    const std::optional<Ticket> voided = tickets.Read(key);
    ASSERT_TRUE(voided && voided->Void);
    EXPECT_EQ(voided->Void->Reason, "wrong order size");
    EXPECT_EQ(voided->Void->ReplacedBy, correction.Number);
    EXPECT_EQ(voided->Void->VoidedAt, At("2025-03-01T10:05:00"));
    EXPECT_DOUBLE_EQ(voided->Sold.Tons, 2);
    EXPECT_FALSE(tickets.Read(correction)->Void.has_value());
    EXPECT_EQ(testing::ReadTextFile(FileOf(schemas::Tickets())), ticketBytes);

    // A second void of the same ticket must throw a StoreError that mentions "void already".
    try {
        tickets.Void(key, "again", At("2025-03-02"));
        FAIL() << "a ticket was voided twice";
    } catch (const StoreError& error) {
        EXPECT_THAT(error.what(), HasSubstr("void already"));
    }
    EXPECT_THROW(tickets.Void({"0S1001", 9}, "no such ticket", At("2025-03-02")), StoreError);
    // The correction has no void, so this throw can only come from a reason made of spaces.
    EXPECT_THROW(tickets.Void(correction, "  ", At("2025-03-02")), StoreError);

    // The void outlives the program.
    tickets.Close();
    TicketData again;
    again.Open(Folder());
    EXPECT_TRUE(again.VoidOf(key).has_value());
    // ShowTickets with an empty filter fills History. Sorted by TicketNo, ticket 1 shows "Void"
    // and ticket 2 shows an empty string.
    again.ShowTickets({});
    again.History.SetIndexFieldNames("TicketNo");
    again.History.First();
    EXPECT_EQ(again.History.FieldByName("Void").AsString(), "Void");
    again.History.Next();
    EXPECT_EQ(again.History.FieldByName("Void").AsString(), "");
}

TEST_F(TicketDataTest, TheHistoryOpensTheTicketsTheFilterAsksFor) {
    TicketData tickets;
    tickets.Open(Folder());
    tickets.Sell(MakeSale("0S1001", "R1001", "10-10-10", 1, "2025-01-15T08:00:00"));
    tickets.Sell(MakeSale("0S1001", "R1002", "8-16-8", 2, "2025-03-31T17:00:00"));
    tickets.Sell(MakeSale("0S1002", "R1001", "10-10-10", 3, "2025-04-01T07:00:00"));
    tickets.Sell(MakeSale("0S1001", "R1001", "10-10-10", 4, "2025-06-30T12:00:00"));

    // Returns the shown keys in sale-time order, followed by "of N", where N is the count
    // ShowTickets returns. That count can exceed the rows shown once a Limit applies.
    auto shown = [&](const TicketFilter& filter) {
        const std::int64_t total = tickets.ShowTickets(filter);
        std::vector<std::string> keys;
        tickets.History.SetIndexFieldNames("SoldAt");
        for (tickets.History.First(); !tickets.History.Eof(); tickets.History.Next()) {
            keys.push_back(tickets.History.FieldByName("StoreID").AsString() + "-" +
                           tickets.History.FieldByName("TicketNo").AsString());
        }
        keys.push_back("of " + std::to_string(total));
        return keys;
    };
    EXPECT_THAT(shown({}), ElementsAre("0S1001-1", "0S1001-2", "0S1002-1", "0S1001-3", "of 4"));
    TicketFilter firstQuarter;
    firstQuarter.From = At("2025-01-01");
    // The upper bound is the last millisecond of the quarter's final day, so the 17:00 sale on
    // that day is inside and the 07:00 sale on the next day is outside.
    firstQuarter.To = At("2025-03-31T23:59:59.999");
    EXPECT_THAT(shown(firstQuarter), ElementsAre("0S1001-1", "0S1001-2", "of 2"));
    TicketFilter customer;
    customer.StoreID = "0S1001";
    customer.CustomerID = "R1001";
    // Store and customer both apply, so R1001's sale at 0S1002 is left out.
    EXPECT_THAT(shown(customer), ElementsAre("0S1001-1", "0S1001-3", "of 2"));
    TicketFilter grade;
    grade.Grade = "10-10-10";
    grade.Limit = 2;
    // Three sales have this grade. Limit 2 keeps the two latest by sale time, while the count
    // still reports all 3.
    EXPECT_THAT(shown(grade), ElementsAre("0S1002-1", "0S1001-3", "of 3"));
}

// ---- Selling off ---------------------------------------------------------------------------

TEST_F(TicketDataTest, ATicketTableThatDoesNotOpenTurnsSellingOffAndIsNotReplaced) {
    {
        // One sale makes every table file exist with a numbered ticket in it, and the block closes
        // the tables before any file is damaged.
        TicketData tickets;
        tickets.Open(Folder());
        tickets.Sell(MakeSale("0S1001", "R1001", "10-10-10", 1, "2025-01-02"));
    }
    struct Case {
        const char* name;
        const TableSchema* table;
        bool remove;  // else the file is overwritten by a text
    };
    const std::vector<Case> cases{
        {"corrupt tickets", &schemas::Tickets(), false},
        {"corrupt numbering", &schemas::TicketNumbers(), false},
        {"corrupt documents", &schemas::TicketDocs(), false},
        {"missing tickets", &schemas::Tickets(), true},
        {"missing numbering", &schemas::TicketNumbers(), true},
        {"missing voids", &schemas::TicketVoids(), true},
    };
    // Each case saves a copy of the file, damages it, checks, and renames the copy back, so the
    // next case starts with intact files.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = FileOf(*c.table);
        const std::filesystem::path saved = folder_ / "saved";
        std::filesystem::copy_file(file, saved, std::filesystem::copy_options::overwrite_existing);
        if (c.remove) {
            std::filesystem::remove(file);
        } else {
            testing::WriteTextFile(file, "not a table");
        }
        TicketData tickets;
        tickets.Open(Folder());
        // The failed open must be reported rather than repaired: CanSell is false, the problem
        // names the file, and Sell throws.
        EXPECT_FALSE(tickets.CanSell());
        EXPECT_THAT(tickets.Problem(), HasSubstr("Selling is off"));
        EXPECT_THAT(tickets.Problem(), HasSubstr(c.table->fileName));
        EXPECT_THROW(tickets.Sell(MakeSale("0S1001", "R1001", "10-10-10", 1, "2025-01-03")),
                     StoreError);
        // Nothing made in its place.
        if (c.remove) {
            // Once a ticket exists, Open neither recreates a missing table nor rewrites a corrupt
            // one.
            EXPECT_FALSE(std::filesystem::exists(file));
        } else {
            EXPECT_EQ(testing::ReadTextFile(file), "not a table");
        }
        std::filesystem::rename(saved, file);
    }
    TicketData restored;
    restored.Open(Folder());
    ASSERT_TRUE(restored.CanSell()) << restored.Problem();
    // Number 2 follows the one earlier sale, so none of the failed Sell calls above used up a
    // number.
    EXPECT_EQ(restored.Sell(MakeSale("0S1001", "R1001", "10-10-10", 1, "2025-01-03")).Number, 2);
}

// Unlike the test above, no ticket was sold, so Open creates the missing Tickets and voids files
// again and numbering starts at 1.
TEST_F(TicketDataTest, AFirstUseCutShortIsFinishedWhileNoTicketWasSold) {
    {
        TicketData tickets;
        tickets.Open(Folder());
    }
    std::filesystem::remove(FileOf(schemas::Tickets()));
    std::filesystem::remove(FileOf(schemas::TicketVoids()));
    TicketData tickets;
    tickets.Open(Folder());
    ASSERT_TRUE(tickets.CanSell()) << tickets.Problem();
    EXPECT_TRUE(std::filesystem::exists(FileOf(schemas::Tickets())));
    EXPECT_EQ(tickets.Sell(MakeSale("0S1001", "R1001", "10-10-10", 1, "2025-01-03")).Number, 1);
}

// ---- Killed in the middle of a sale --------------------------------------------------------

// How a child process ended: the signal that killed it, or its exit status.
int Wait(pid_t child) {
    // Returns the signal number for a killed child and the exit status otherwise; callers compare
    // the result with SIGKILL.
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status);
}

// Every ticket there is whole (its own documents and lines), no number twice, and the next sale
// takes a number above every number any row of the tables holds.
void ExpectConsistentTickets(const std::string& folder) {
    // Every sale in the crash tests is for store 0S1001, so tickets are read back under that store
    // alone.
    TicketData tickets;
    tickets.Open(folder);
    ASSERT_TRUE(tickets.CanSell()) << tickets.Problem();
    tickets.ShowTickets({});
    std::vector<int> listed;
    for (tickets.History.First(); !tickets.History.Eof(); tickets.History.Next())
        listed.push_back(tickets.History.FieldByName("TicketNo").AsInteger());
    std::set<int> numbers;
    int highest = 0;
    // Each listed number must appear once and read back with both lines and an invoice naming its
    // own customer.
    for (int number : listed) {
        EXPECT_TRUE(numbers.insert(number).second) << "number " << number << " twice";
        const std::optional<Ticket> ticket = tickets.Read({"0S1001", number});
        ASSERT_TRUE(ticket.has_value());
        EXPECT_EQ(ticket->Sold.Lines.size(), 2u) << "ticket " << number;
        EXPECT_EQ(ticket->Sold.Invoice, "Ship to: " + ticket->Sold.Customer.FirmID + "\r\n");
        highest = std::max(highest, number);
    }
    // Documents and lines can hold rows of a sale killed before its ticket row was written. Their
    // numbers count as well, so the next sale must go above them.
    for (const TableSchema* schema : {&schemas::TicketDocs(), &schemas::TicketLines()}) {
        Table rows;
        rows.SetFileName(std::filesystem::path(folder) / schema->fileName);
        rows.Open();
        for (rows.First(); !rows.Eof(); rows.Next())
            highest = std::max(highest, rows.FieldByName("TicketNo").AsInteger());
    }
    const TicketKey next =
        tickets.Sell(MakeSale("0S1001", "R1000", "10-10-10", 1, "2025-05-05T05:05:05"));
    EXPECT_GT(next.Number, highest);
}

// The customer cycles through seven IDs and tons through 1 to 3. For example, i = 8 gives R1001
// and 3 tons.
Sale NumberedSale(int i) {
    return MakeSale("0S1001", "R" + std::to_string(1000 + i % 7), "10-10-10", 1 + i % 3,
                    "2025-02-02T02:02:02");
}

// The first part forks one child per named step, and the child kills itself right after that step.
// Tickets pile up in the same folder across steps and rounds.
TEST_F(TicketDataTest, ASaleKilledAtAnyStepLeavesWholeTicketsAndFreshNumbers) {
    const std::vector<std::string> steps{"numbered", "documents", "lines", "ticket"};
    int sale = 0;
    for (const std::string& step : steps) {
        SCOPED_TRACE("killed after " + step);
        const int killAt = ++sale;
        const pid_t child = ::fork();
        if (child == 0) {
            TicketData tickets;
            tickets.Open(Folder());
            // Sell calls this with the name of each step it finishes. Raising SIGKILL there stops
            // the process without destructors, just as a crash would. Reaching _exit(0) means the
            // step never fired, and the assert below then fails on status 0.
            tickets.Sell(NumberedSale(killAt), [&](std::string_view done) {
                if (done == step)
                    ::raise(SIGKILL);
            });
            ::_exit(0);
        }
        ASSERT_EQ(Wait(child), SIGKILL);
        ExpectConsistentTickets(Folder());
    }

    // And killed from outside at whatever instant the sale has reached.
    std::mt19937 random(20250217);
    // Delays run from 0 to 20000 microseconds.
    std::uniform_int_distribution<int> micros(0, 20000);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        if (child == 0) {
            TicketData tickets;
            tickets.Open(Folder());
            // The child sells forever, so only the parent's SIGKILL ends it.
            for (int i = 0;; ++i)
                tickets.Sell(NumberedSale(i));
        }
        // A short delay may kill the child before it opens the tables. The consistency check must
        // hold then as well.
        std::this_thread::sleep_for(std::chrono::microseconds(micros(random)));
        ::kill(child, SIGKILL);
        ASSERT_EQ(Wait(child), SIGKILL);
        // The check also makes a sale of its own, which stays in the folder among the tickets of
        // later rounds.
        ExpectConsistentTickets(Folder());
    }
}

}  // namespace
}  // namespace mixtal::data

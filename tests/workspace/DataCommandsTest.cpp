// SPDX-License-Identifier: Apache-2.0
// The commands of mixtal-cli over the data: firms, items (export and price lists), tickets
// (list, reprint, void) and tonnage, run as the program runs them, in a data root with the
// shipped data installed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "TestSupport.h"
#include "cli/CliError.h"
#include "cli/MixtalCli.h"
#include "data/DataModule1.h"
#include "data/UFTRSData.h"
#include "workspace/Startup.h"

namespace mixtal::cli {
namespace {

namespace fs = std::filesystem;
using mixtal::testing::ReadTextFile;
using mixtal::testing::ScopedEnv;
using mixtal::testing::ScopedHome;
using mixtal::testing::WriteTextFile;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// Result of one in-process run of the command line: the exit status and everything written to
// standard output and standard error.
struct CliRun {
    int status = 0;
    std::string out;
    std::string err;
};

// Splits on '\n' only, so a CSV line written with CRLF keeps its trailing '\r', which is why the
// CSV assertions end in "\r"; a final newline adds no empty line, and an empty text gives no
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// How often a text holds a part.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search restarts one character after each match, so overlapping matches count: "aaa"
    // holds "aa" twice.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class DataCommandsTest : public ::testing::Test {
  protected:
    // Runs the program's entry point with en-US regional settings and an empty standard input, so
    // any read of input meets end of input at once; the two output streams are returned as text.
    static CliRun Cli(const std::vector<std::string>& arguments) {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        const int status =
            RunMixtalCli(arguments, documents::EnUsRegionalSettings(), in, out, err);
        return {status, out.str(), err.str()};
    }

    // Tickets sold in the example data behind the command's back: store, customer, state, zip,
    // grade, tons, day.
    void SellExampleTickets(
        const std::vector<std::tuple<const char*, const char*, const char*, const char*,
                                     const char*, double, const char*>>& sales,
        const char* mix = "Mix\r\n") {
        // Opens the data root that the fixture's environment names and switches it to the example
        // data, the same set the "--example" commands read, so the sales below appear in their
        // listings.
        workspace::Startup start;
        start.DataModule1().SetExample(true);
        start.uData().RefreshUser();
        for (const auto& [store, customer, state, zip, grade, tons, day] : sales) {
            data::Sale sale;
            sale.SoldAt = *data::ParseDateTime(day);
            // Customer type 1 and the name "<id> Farms" are what the ticket list later shows, e.g.
            // "R1011 Farms".
            sale.Customer = {store, customer, 1, std::string(customer) + " Farms", "", "",
                             state, zip, "", 0};
            sale.Grade = grade;
            sale.Tons = tons;
            // Priced at 300 a ton, so 3 tons gives the total 900 and 12.5 tons gives 3750.00, as
            // the listings check.
            sale.Total = tons * 300;
            sale.FertCode = 410;
            sale.Container = 2;
            // Every document ends in CRLF and the invoice holds a non-ASCII character, so a
            // reprint that changes line ends or encoding fails the byte-for-byte comparisons.
            sale.Label = std::string("Tag of ") + customer + "\r\n";
            sale.Mix = mix;
            sale.Invoice = "Invoice \u00e9\r\n";
            sale.File = "          File Copy\r\n";
            start.uData().Tickets.Sell(sale);
        }
    }

    // Each test gets its own home folder, where exported and printed files go and where the
    // example group models are read from; the data directory variable points the program at the
    // shipped data in the source tree.
    ScopedHome home;
    ScopedEnv data{"MIXTAL_DATA_DIR", MIXTAL_SOURCE_DATA_DIR};
};

TEST_F(DataCommandsTest, FirmsAreListedWithTheirStoreTypeAndPlace) {
    const CliRun json = Cli({"firms", "--example", "--json"});
    ASSERT_EQ(json.status, kExitSolved) << json.err;
    // Two stores, each with three state offices, fifteen retail and three wholesale customers.
    EXPECT_EQ(Count(json.out, "\"type\": \"store\""), 2u);
    EXPECT_EQ(Count(json.out, "\"type\": \"state\""), 6u);
    EXPECT_EQ(Count(json.out, "\"type\": \"retail\""), 30u);
    EXPECT_EQ(Count(json.out, "\"type\": \"wholesale\""), 6u);
    // The JSON list begins with the state office AL under store 0S1001, which fixes the order of
    // firm types and stores.
    EXPECT_THAT(json.out, StartsWith("[{\"type\": \"state\", \"id\": \"AL\", \"store\": \"0S1001\""));
    EXPECT_THAT(json.out, HasSubstr("{\"type\": \"retail\", \"id\": \"R1011\", \"store\": "
                                    "\"0S1002\", \"name\": \"AL Retail 1011 Name\""));

    const CliRun table = Cli({"firms", "--example"});
    ASSERT_EQ(table.status, kExitSolved) << table.err;
    const std::vector<std::string> lines = Lines(table.out);
    // A header plus the 44 firms counted above: 2 stores, 6 state offices, 30 retail and 6
    // wholesale customers.
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_THAT(lines[0], StartsWith("Store   Type       ID         Name"));

    // The company data have no firms yet.
    EXPECT_THAT(Lines(Cli({"firms"}).out), ElementsAre(StartsWith("Store")));
    // A misspelt flag is rejected with the bad-input status rather than ignored.
    EXPECT_EQ(Cli({"firms", "--jsn"}).status, kExitBadInput);
}

TEST_F(DataCommandsTest, ItemsGoOutAndPriceListsComeIn) {
    const fs::path exported = home / "items.csv";
    const CliRun out = Cli({"items", "--example", "--export", exported.string()});
    ASSERT_EQ(out.status, kExitSolved) << out.err;
    const std::vector<std::string> lines = Lines(ReadTextFile(exported));
    // A header plus one CRLF-ended row for each of the 30 example items.
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[0], "Item,Cost,Unit,Description,Price1,Price2,Price3,Price4,Price5,Type\r");

    const fs::path prices = home / "supplier.csv";
    // UREA is quoted per hundredweight: 27.5 × 20 hundredweight to the 2000 lb ton gives the 550
    // per ton the report shows. DAP is already per ton, NOPE names no item, and "x" is not a
    // number.
    WriteTextFile(prices, "Item,Cost,Unit\nUREA,27.5,cwt\nDAP,750,ton\nNOPE,1,ton\nMAP,x,ton\n");
    const CliRun dry = Cli({"items", "--example", "--import-costs", prices.string(), "--dry-run"});
    ASSERT_EQ(dry.status, kExitSolved) << dry.err;
    EXPECT_THAT(dry.out, HasSubstr("2 costs change, 0 unchanged, 1 unknown item, 1 line not read"));
    EXPECT_THAT(dry.out, HasSubstr("line 2: UREA (Urea, Granular) 530 -> 550 per ton"));
    EXPECT_THAT(dry.out, HasSubstr("line 4: no item has the code or name \"NOPE\""));
    EXPECT_THAT(dry.out, HasSubstr("line 5: \"MAP,x,ton\": \"x\" is not a cost"));
    EXPECT_THAT(dry.out, HasSubstr("Dry run: nothing was changed."));
    EXPECT_THAT(ReadTextFile(exported), HasSubstr("UREA,530,ton"));
    // A fresh export after the dry run still shows the old UREA cost, which shows the dry run
    // wrote nothing back.
    const CliRun again = Cli({"items", "--example", "--export", exported.string()});
    EXPECT_THAT(ReadTextFile(exported), HasSubstr("UREA,530,ton"));

    const CliRun applied = Cli({"items", "--example", "--import-costs", prices.string()});
    ASSERT_EQ(applied.status, kExitSolved) << applied.err;
    EXPECT_THAT(applied.out, HasSubstr("2 costs changed."));
    Cli({"items", "--example", "--export", exported.string()});
    // Only after the run without --dry-run do both new costs reach the items.
    EXPECT_THAT(ReadTextFile(exported), AllOf(HasSubstr("UREA,550,ton"), HasSubstr("DAP,750,ton")));

    struct Bad {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Each wrong use exits with the bad-input status, and standard error names the problem or the
    // file.
    const std::vector<Bad> bad{
        {{"items"}, "give --export FILE or --import-costs FILE"},
        {{"items", "--export", "a", "--import-costs", "b"}, "excludes"},
        {{"items", "--export", "a", "--dry-run"}, "--dry-run goes with --import-costs"},
        {{"items", "--import-costs", (home / "missing.csv").string()}, "missing.csv"},
    };
    for (const Bad& run : bad) {
        const CliRun result = Cli(run.arguments);
        EXPECT_EQ(result.status, kExitBadInput) << run.message;
        EXPECT_THAT(result.err, HasSubstr(run.message));
    }
}

// A ticket whose stored mix sheet is empty is not reprinted over the files printed before: the
// command names the document and exits with 2.
TEST_F(DataCommandsTest, AnEmptyStoredDocumentIsNotReprinted) {
    ASSERT_EQ(Cli({"firms", "--example"}).status, kExitSolved);
    // The empty mix string makes the stored mix sheet empty while the other documents still have
    // text.
    SellExampleTickets({{"0S1001", "R1001", "GA", "30601", "10-10-10", 2, "2025-01-15T08:00"}},
                       "");
    const fs::path folder = home / "reprint";
    fs::create_directories(folder);
    WriteTextFile(folder / "Mix.txt", "the mix sheet printed before\r\n");
    const CliRun reprint = Cli({"tickets", "--example", "--reprint", "1", "--print",
                                folder.string()});
    EXPECT_EQ(reprint.status, kExitBadInput);
    EXPECT_THAT(reprint.err, HasSubstr("Mix.txt would be empty"));
    // The file printed before is left untouched, and no Label.txt appears, so the check happens
    // before any document is written.
    EXPECT_EQ(ReadTextFile(folder / "Mix.txt"), "the mix sheet printed before\r\n");
    EXPECT_FALSE(fs::exists(folder / "Label.txt"));
}

TEST_F(DataCommandsTest, TicketsAreListedReprintedByteForByteAndVoided) {
    ASSERT_EQ(Cli({"firms", "--example"}).status, kExitSolved);
    // Tickets are numbered per store: 0S1001 gets 1 and 2 in the order sold, and 0S1002 gets its
    // own 1.
    SellExampleTickets({{"0S1001", "R1001", "GA", "30601", "10-10-10", 12.5, "2025-01-15T08:00"},
                        {"0S1002", "R1011", "AL", "35801", "8-16-8", 3, "2025-02-10T09:30"},
                        {"0S1001", "R1006", "FL", "32301", "10-10-10", 4, "2025-04-02T16:45"}});

    const CliRun json = Cli({"tickets", "--example", "--json"});
    ASSERT_EQ(json.status, kExitSolved) << json.err;
    // Newest first.
    EXPECT_THAT(json.out, StartsWith("[{\"ticket\": \"0S1001-2\", \"store\": \"0S1001\", "
                                     "\"number\": 2, \"sold_at\": \"2025-04-02T16:45:00\", "
                                     "\"customer\": \"R1006\""));
    // Newest first: the February ticket 0S1002-1 comes before the January ticket 0S1001-1.
    EXPECT_LT(json.out.find("\"0S1002-1\""), json.out.find("\"0S1001-1\""));
    // The cost is 0 because the sale sets none, and the total is 3 tons × 300.
    EXPECT_THAT(json.out, HasSubstr("\"grade\": \"8-16-8\", \"tons\": 3, \"cost\": 0, "
                                    "\"total\": 900, \"code\": 410, \"void\": null"));

    const CliRun firstQuarter = Cli({"tickets", "--example", "--from", "2025-01-01", "--to",
                                     "2025-03-31"});
    ASSERT_EQ(firstQuarter.status, kExitSolved) << firstQuarter.err;
    std::vector<std::string> lines = Lines(firstQuarter.out);
    // A header plus the January and February tickets; the April ticket falls outside --to.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[1], StartsWith("0S1002-1      2025-02-10 09:30  R1011      R1011 Farms"));
    EXPECT_THAT(lines[2], HasSubstr("10-10-10        12.500       3750.00"));
    // A header plus R1011's single ticket.
    EXPECT_EQ(Lines(Cli({"tickets", "--example", "--customer", "R1011"}).out).size(), 2u);

    // Ticket 1 is in two stores: the reprint asks which.
    const fs::path folder = home / "reprint";
    const CliRun ambiguous = Cli({"tickets", "--example", "--reprint", "1", "--print",
                                  folder.string()});
    EXPECT_EQ(ambiguous.status, kExitBadInput);
    EXPECT_THAT(ambiguous.err, HasSubstr("stores 0S1001, 0S1002 each have a ticket 1"));
    const CliRun reprint = Cli({"tickets", "--example", "--reprint", "1", "--store", "0S1002",
                                "--print", folder.string()});
    ASSERT_EQ(reprint.status, kExitSolved) << reprint.err;
    EXPECT_EQ(Lines(reprint.out).size(), 4u);
    EXPECT_EQ(ReadTextFile(folder / "Label.txt"), "Tag of R1011\r\n");
    EXPECT_EQ(ReadTextFile(folder / "Invoice.txt"), "Invoice \u00e9\r\n");
    EXPECT_EQ(ReadTextFile(folder / "File.txt"), "          File Copy\r\n");
    // Ticket 2 exists only in store 0S1001, so no --store is needed; it overwrites Label.txt in
    // the same folder.
    EXPECT_EQ(Cli({"tickets", "--example", "--reprint", "2", "--print", folder.string()}).status,
              kExitSolved);
    EXPECT_EQ(ReadTextFile(folder / "Label.txt"), "Tag of R1006\r\n");

    const CliRun voided = Cli({"tickets", "--example", "--void", "2", "--reason",
                               "customer cancelled"});
    ASSERT_EQ(voided.status, kExitSolved) << voided.err;
    EXPECT_THAT(Cli({"tickets", "--example", "--json"}).out,
                HasSubstr("\"void\": {\"reason\": \"customer cancelled\""));
    EXPECT_THAT(Lines(Cli({"tickets", "--example", "--to", "2025-12-31"}).out)[1],
                HasSubstr("customer cancelled"));

    struct Bad {
        std::vector<std::string> arguments;
        const char* message;
    };
    // February 30 is refused as a date, ticket 9 does not exist, a reprint needs a folder, a void
    // needs a reason, and ticket 2 cannot be voided twice.
    const std::vector<Bad> bad{
        {{"tickets", "--example", "--from", "2025-02-30"}, "expected a date of the calendar"},
        {{"tickets", "--example", "--reprint", "9", "--print", folder.string()}, "no ticket 9"},
        {{"tickets", "--example", "--reprint", "1"}, "--reprint N goes with --print DIR"},
        {{"tickets", "--example", "--void", "1", "--store", "0S1001"}, "needs --reason"},
        {{"tickets", "--example", "--void", "2", "--reason", "again"}, "void already"},
    };
    for (const Bad& run : bad) {
        const CliRun result = Cli(run.arguments);
        EXPECT_EQ(result.status, kExitBadInput) << run.message;
        EXPECT_THAT(result.err, HasSubstr(run.message));
    }
}

TEST_F(DataCommandsTest, TonnageOfAPeriodByStateCountyAndGrade) {
    ASSERT_EQ(Cli({"firms", "--example"}).status, kExitSolved);
    // Q1 holds three tickets: 12.5 and 2.5 tons in GA and 3 tons in AL, 18 tons in all; the April
    // FL ticket belongs to Q2.
    SellExampleTickets({{"0S1001", "R1001", "GA", "30601", "10-10-10", 12.5, "2025-01-15T08:00"},
                        {"0S1001", "R1002", "GA", "30601", "10-10-10", 2.5, "2025-03-15T08:00"},
                        {"0S1002", "R1011", "AL", "35801", "8-16-8", 3, "2025-02-10T09:30"},
                        {"0S1001", "R1006", "FL", "32301", "10-10-10", 4, "2025-04-02T16:45"}});

    const CliRun report = Cli({"tonnage", "--example", "--year", "2025", "--period", "Q1"});
    ASSERT_EQ(report.status, kExitSolved) << report.err;
    EXPECT_THAT(report.out, HasSubstr("FertDef's own numbering"));
    EXPECT_THAT(report.out, HasSubstr("GA  Georgia"));
    // Both GA tickets share ZIP 30601 and add up to 12.5 + 2.5 = 15 tons in one county.
    EXPECT_THAT(report.out, HasSubstr("  059 Clarke                         15.000"));
    EXPECT_THAT(report.out, HasSubstr("  089 Madison                         3.000"));
    EXPECT_THAT(report.out, HasSubstr("  All states                         18.000"));
    // Florida's only ticket is in Q2, so the state does not appear in the Q1 report.
    EXPECT_THAT(report.out, Not(HasSubstr("FL  Florida")));

    // The period is accepted in lower case and echoed as "Q1".
    const CliRun json = Cli({"tonnage", "--example", "--year", "2025", "--period", "q1",
                             "--json"});
    ASSERT_EQ(json.status, kExitSolved) << json.err;
    EXPECT_THAT(json.out, StartsWith("{\"year\": 2025, \"period\": \"Q1\", \"tickets\": 3, "
                                     "\"tons\": 18,"));
    EXPECT_THAT(json.out, HasSubstr("{\"state\": \"AL\", \"name\": \"Alabama\", \"tons\": 3,"));
    EXPECT_THAT(json.out, HasSubstr("\"state\": \"GA\", \"fertyear\": \"2025\", \"period\": "
                                    "\"Q1\", \"code\": \"410\""));
    EXPECT_THAT(json.out, HasSubstr("\"county\": \"059\""));

    const fs::path csv = home / "q2.csv";
    const CliRun written = Cli({"tonnage", "--example", "--year", "2025", "--period", "Q2",
                                "--state", "fl", "--csv", csv.string()});
    ASSERT_EQ(written.status, kExitSolved) << written.err;
    const std::vector<std::string> rows = Lines(ReadTextFile(csv));
    // A header plus the one Q2 ticket in FL.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_THAT(rows[0], StartsWith("StoreID,ZIP,GRADE,REFNUM,SHIPPERID,STATE,FERTYEAR,PERIOD,"));
    EXPECT_THAT(rows[0], HasSubstr(",MO,Tons\r"));
    EXPECT_THAT(rows[1], StartsWith("0S1001,32301,10-10-10,,"));
    EXPECT_THAT(rows[1], HasSubstr(",FL,2025,Q2,410,1,10,10,10,4000,2,1,0,073,"));
    EXPECT_THAT(rows[1], HasSubstr(",4\r"));

    // Q5 is not a period, a period needs --year, and --json cannot be combined with --csv.
    EXPECT_EQ(Cli({"tonnage", "--example", "--year", "2025", "--period", "Q5"}).status,
              kExitBadInput);
    EXPECT_EQ(Cli({"tonnage", "--example", "--period", "Q1"}).status, kExitBadInput);
    EXPECT_EQ(Cli({"tonnage", "--year", "2025", "--period", "Q1", "--json", "--csv", "x"}).status,
              kExitBadInput);
}

// The counter's road on the command line: three blends sold to customers in two states, listed,
// reprinted byte for byte after the group's prices changed, and reported by quarter.
TEST_F(DataCommandsTest, BlendsSoldAreListedReprintedAsPrintedAndReportedByQuarter) {
    // Each sale prints into its own folder, named 1 to 3 in the order sold, which matches the
    // ticket numbers of store 0S1001.
    const fs::path out = home / "printed";
    struct Sold {
        const char* customer;
        const char* grade;
        const char* tons;
        const char* day;
    };
    // The amounts are passed as the text of --acres, e.g. "5.5".
    const Sold sales[] = {{"R1001", "10-10-10", "12", "2025-02-10"},
                          {"R1006", "15-15-15", "8", "2025-03-05"},
                          {"R1001", "20-10-10", "5.5", "2025-05-12"}};
    for (std::size_t i = 0; i < std::size(sales); ++i) {
        const CliRun run = Cli({"blend", "--example", "--group", "BLEND", "--grade",
                                sales[i].grade, "--acres", sales[i].tons, "--sell",
                                sales[i].customer, "--store", "0S1001", "--date", sales[i].day,
                                "--print", (out / std::to_string(i + 1)).string()});
        ASSERT_EQ(run.status, kExitSolved) << run.err;
        // Each successful sale reports its ticket, numbered in sale order within store 0S1001.
        EXPECT_THAT(run.out, HasSubstr("Ticket 0S1001-" + std::to_string(i + 1) + " sold to " +
                                       sales[i].customer));
    }
    // The invoice is made out to the customer sold to.
    EXPECT_THAT(ReadTextFile(out / "2" / "Invoice.txt"), HasSubstr("   R1006\r\n"));

    // A request that cannot be met sells nothing.
    const CliRun failed = Cli({"blend", "--example", "--group", "BLEND", "--grade", "60-60-60",
                               "--sell", "R1001", "--store", "0S1001", "--json"});
    // A grade that cannot be met gives the failed status, which is distinct from bad input, and
    // the JSON reports no ticket.
    EXPECT_EQ(failed.status, kExitFailed);
    EXPECT_THAT(failed.out, HasSubstr("\"ticket\": null"));
    // A customer ID two stores share needs the store.
    EXPECT_THAT(Cli({"blend", "--example", "--group", "BLEND", "--grade", "10-10-10", "--sell",
                     "R1001"})
                    .err,
                HasSubstr("0S1001, 0S1002"));

    const CliRun list = Cli({"tickets", "--example", "--json"});
    ASSERT_EQ(list.status, kExitSolved) << list.err;
    // Exactly three tickets: neither the failed blend nor the ambiguous request added one.
    EXPECT_EQ(Count(list.out, "\"ticket\": \"0S1001-"), 3u);
    EXPECT_THAT(list.out, AllOf(HasSubstr("\"state\": \"FL\""), HasSubstr("\"grade\": \"20-10-10\""),
                                HasSubstr("\"sold_at\": \"2025-05-12T")));

    // Prices of the group change: a new blend shows them, the tickets do not.
    const fs::path group = home / "TarvSoftware" / "Mixtal" / "Example" / "BLEND.MPS";
    std::string model = ReadTextFile(group);
    const std::string oldPrice = "PRICE       662.500000";
    // Asserted first so the replace below never runs with npos as its position.
    ASSERT_NE(model.find(oldPrice), std::string::npos);
    model.replace(model.find(oldPrice), oldPrice.size(), "PRICE       900.000000");
    WriteTextFile(group, model);
    ASSERT_EQ(Cli({"blend", "--example", "--group", "BLEND", "--grade", "20-10-10", "--acres",
                   "5.5", "--print", (home / "now").string()})
                  .status,
              kExitSolved);
    // A new blend with the same grade and amount as ticket 3 now prints a different invoice, so
    // the new price reaches new blends.
    EXPECT_NE(ReadTextFile(home / "now" / "Invoice.txt"), ReadTextFile(out / "3" / "Invoice.txt"));
    // Each of the four documents of tickets 1 to 3 must be reprinted exactly as first printed,
    // despite the price change; these numbers exist only in 0S1001, so no --store is needed.
    for (int number = 1; number <= 3; ++number) {
        const fs::path again = home / ("again" + std::to_string(number));
        const fs::path printed = out / std::to_string(number);
        ASSERT_EQ(Cli({"tickets", "--example", "--reprint", std::to_string(number), "--print",
                       again.string()})
                      .status,
                  kExitSolved);
        for (const char* name : {"Label.txt", "Mix.txt", "Invoice.txt", "File.txt"}) {
            EXPECT_EQ(ReadTextFile(again / name), ReadTextFile(printed / name))
                << "ticket " << number << " " << name;
        }
    }

    const CliRun q1 = Cli({"tonnage", "--example", "--year", "2025", "--period", "Q1", "--json"});
    ASSERT_EQ(q1.status, kExitSolved) << q1.err;
    // Q1 holds 12 tons in GA in February and 8 tons in FL in March: 2 tickets and 20 tons.
    EXPECT_THAT(q1.out, AllOf(HasSubstr("\"tickets\": 2, \"tons\": 20,"),
                              HasSubstr("{\"state\": \"FL\", \"name\": \"Florida\", \"tons\": 8,"),
                              HasSubstr("{\"state\": \"GA\", \"name\": \"Georgia\", \"tons\": 12,")));
    const CliRun q2 = Cli({"tonnage", "--example", "--year", "2025", "--period", "Q2", "--json"});
    ASSERT_EQ(q2.status, kExitSolved) << q2.err;
    // The May sale of 5.5 tons in GA is Q2's only ticket, so FL is absent.
    EXPECT_THAT(q2.out, AllOf(HasSubstr("\"tickets\": 1, \"tons\": 5.5,"),
                              HasSubstr("{\"state\": \"GA\", \"name\": \"Georgia\", \"tons\": 5.5,"),
                              Not(HasSubstr("\"FL\""))));
}

}  // namespace
}  // namespace mixtal::cli

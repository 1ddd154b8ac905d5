// SPDX-License-Identifier: Apache-2.0
// Tonnage records from tickets: one record per store, state, county, grade, container and use
// with the tons added up, void tickets and other periods left out, the period's old records
// replaced whole, and the texts a record's nutrient fields hold.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "data/DataModule1.h"
#include "data/ShippedData.h"
#include "data/StoreError.h"
#include "data/UFTRSData.h"

namespace mixtal::data {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Shipped data that SetUp copies into each test's shared folder; the path comes from the build.
constexpr const char* kFixtures = MIXTAL_TEST_SHIPPED_DIR;

// Both ends of a period are inclusive. From is midnight of its first day and To is the last
// millisecond of its last day, so a ticket stamped 23:59:59 on 31 March still falls in Q1.
TEST(TonnagePeriodTest, PeriodsAreCalendarQuartersHalvesAndYears) {
    struct Case {
        const char* code;
        const char* from;
        const char* to;
    };
    const std::vector<Case> cases{
        {"Q1", "2024-01-01T00:00:00", "2024-03-31T23:59:59.999"},
        {"q2", "2024-04-01T00:00:00", "2024-06-30T23:59:59.999"},
        {"Q4", "2024-10-01T00:00:00", "2024-12-31T23:59:59.999"},
        {"H1", "2024-01-01T00:00:00", "2024-06-30T23:59:59.999"},
        {"H2", "2024-07-01T00:00:00", "2024-12-31T23:59:59.999"},
        {"Y", "2024-01-01T00:00:00", "2024-12-31T23:59:59.999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Codes match without regard to case, as "q2" shows, and the period keeps its code in
        // upper case.
        const std::optional<TonnagePeriod> period = MakeTonnagePeriod(2024, c.code);
        ASSERT_TRUE(period.has_value());
        EXPECT_EQ(FormatDateTime(period->From()), c.from);
        EXPECT_EQ(FormatDateTime(period->To()), c.to);
    }
    EXPECT_EQ(MakeTonnagePeriod(2024, "q3")->Code, "Q3");
    // A code must be exactly one of the known forms. A trailing space, a quarter past 4, a half
    // past 2 and empty text are all refused.
    for (const char* bad : {"Q5", "Q0", "H3", "", "YR", "Q1 "})
        EXPECT_FALSE(MakeTonnagePeriod(2024, bad).has_value()) << bad;
    // A two-digit year such as 99 gives no period.
    EXPECT_FALSE(MakeTonnagePeriod(99, "Q1").has_value());
}

// Width is the most characters the text may take. Extra decimals are dropped rather than rounded
// up (2.45 gives 2.4 and 0.0599 gives 0.05), yet 9.9999999999 shows as 10. Negatives show as 0,
// and a value too wide for its width, such as 1234.5 in three characters, shows as the widest
// number that fits, 999.
TEST(GuaranteeTextTest, AsManyDecimalsAsFitAndNeverMoreThanTheBlendHolds) {
    struct Case {
        double percent;
        int width;
        const char* text;
    };
    const std::vector<Case> cases{
        {2.45, 3, "2.4"},   {2.0, 3, "2"},       {12.38, 3, "12"},   {9.9999999999, 3, "10"},
        {0.05, 4, "0.05"},  {0.0599, 4, "0.05"}, {0.004, 4, "0"},    {1.5, 4, "1.5"},
        {10.25, 4, "10.2"}, {0, 3, "0"},         {-1, 3, "0"},       {150, 3, "150"},
        {1234.5, 3, "999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuaranteeText(c.percent, c.width), c.text) << c.percent << " in " << c.width;
}

class TonnageRecordsTest : public ::testing::Test {
  protected:
    // tonnage_ wraps the module by reference, so module_ must be built first. The members are
    // declared in that order and so are destroyed in reverse, with tonnage_ going before module_.
    void SetUp() override {
        std::filesystem::create_directories(home_.Shared());
        InstallCommunity(kFixtures, home_.Shared() / "Community");
        module_ = std::make_unique<TDataModule1>();
        tonnage_ = std::make_unique<TuData>(*module_);
        // The shipper ID comes back in records as SHIPPERID, and the firm name, address, city,
        // state and zip are copied into every record of the store.
        AddStore("0S1001", "Athens Blending", "GA", "004711");
        AddStore("0S1002", "Florence Plant", "AL", "000042");
    }

    void AddStore(const char* id, const char* name, const char* state, const char* shipper) {
        testing::AppendRow(tonnage_->Firm, {{"StoreID", Value(id)},
                                            {"FirmType", Value(3)},
                                            {"FirmID", Value(id)},
                                            {"FirmName", Value(name)},
                                            {"FirmAddress", Value("1 Plant Rd")},
                                            {"FirmCity", Value("Athens")},
                                            {"FirmState", Value(state)},
                                            {"FirmZipCode", Value("30601")},
                                            {"FirmShipperID", Value(shipper)}});
    }

    // Each call makes one ticket. `when` must parse, since the optional is dereferenced unchecked.
    // In the expected records, use 0 shows as USE 1 and use 1 as USE 2. The ninth customer value,
    // "999", is the county a sale keeps when its zip code is not in the list.
    TicketKey Sell(const char* store, const char* customer, const char* state, const char* zip,
                   const char* grade, double tons, const char* when, int use = 0,
                   int container = 2) {
        Sale sale;
        sale.SoldAt = *ParseDateTime(when);
        sale.Customer = {store, customer, 1, std::string(customer) + " Farms", "", "",
                         state, zip, "999", use};
        sale.Grade = grade;
        sale.Tons = tons;
        // Every sale gets this analysis. Its fractional values 1.25, 2.45 and 0.0599 come back in
        // the record as the cut texts 1.2, 2.4 and 0.05, the same as the GuaranteeText cases.
        sale.Analysis = {10, 10, 10, 1.25, 0, 2.45, 0, 0.02, 0, 0, 0, 0, 0.0599};
        sale.FertCode = 410;
        sale.Container = container;
        sale.Lines = {{"UREA", "Urea", 0, 1, tons, 1, 1, 1}, {"DAP", "DAP", 0, 1, tons, 1, 1, 1}};
        return tonnage_->Tickets.Sell(sale);
    }

    // The records of a period as "STATE COUNTY GRADE CONTAINER USE QUANTITY".
    std::vector<std::string> Records(const char* period) {
        // Walks a clone of the table's cursor and keeps only the asked period, since builds of
        // several periods share one table.
        Table records;
        records.CloneCursor(tonnage_->UFTRS);
        std::vector<std::string> found;
        for (records.First(); !records.Eof(); records.Next()) {
            if (records.FieldByName("PERIOD").AsString() != period)
                continue;
            std::string line;
            for (const char* field : {"STATE", "COUNTY", "GRADE", "CONTAINER", "USE", "QUANTITY"})
                line += (line.empty() ? "" : " ") + records.FieldByName(field).AsString();
            found.push_back(line);
        }
        return found;
    }

    testing::ScopedHome home_;
    std::unique_ptr<TDataModule1> module_;
    std::unique_ptr<TuData> tonnage_;
};

TEST_F(TonnageRecordsTest, TicketsOfThePeriodBecomeOneRecordPerCountyGradeContainerAndUse) {
    Sell("0S1001", "R1001", "GA", "30680", "10-10-10", 12.5, "2025-01-15T08:00:00");
    Sell("0S1001", "R1002", "GA", "30680", "10-10-10", 2.25, "2025-03-31T23:59:59");
    Sell("0S1001", "R1003", "GA", "30680", "10-10-10", 1, "2025-02-01T08:00:00", 1);
    Sell("0S1001", "R1004", "AL", "35801", "8-16-8", 4, "2025-02-02T08:00:00", 0, 3);
    Sell("0S1002", "R1001", "AL", "35630", "8-16-8", 3, "2025-02-03T08:00:00");
    // Not in the first quarter: a void ticket, and tickets of the second quarter.
    const TicketKey voided = Sell("0S1001", "R1001", "GA", "30680", "10-10-10", 9, "2025-01-20");
    tonnage_->Tickets.Void(voided, "keyed twice", *ParseDateTime("2025-01-20T09:00:00"));
    Sell("0S1001", "R1001", "GA", "30680", "10-10-10", 5, "2025-04-01T00:00:00");
    // A zip code the list does not hold keeps the county it was sold with.
    Sell("0S1001", "R1005", "FL", "32999", "10-10-10", 7, "2025-05-05T08:00:00");

    // Five tickets count here; the voided one and the two from the second quarter do not. 22.75
    // tons = 12.5 + 2.25 + 1 + 4 + 3. R1001 and R1002 share state, county, grade, container and
    // use, so they fold into one record with QUANTITY 14750 (tons times 1000), which leaves four
    // records.
    const TonnageBuild first = tonnage_->PavexToUFTRS(*MakeTonnagePeriod(2025, "Q1"));
    EXPECT_EQ(first.Tickets, 5);
    EXPECT_EQ(first.Records, 4);
    EXPECT_DOUBLE_EQ(first.Tons, 22.75);
    EXPECT_THAT(Records("Q1"), UnorderedElementsAre("GA 013 10-10-10 2 1 14750",
                                                    "GA 013 10-10-10 2 2 1000",
                                                    "AL 089 8-16-8 3 1 4000",
                                                    "AL 077 8-16-8 2 1 3000"));
    // Building Q2 leaves the Q1 records in place, and the sale at 00:00 on 1 April falls in Q2.
    tonnage_->PavexToUFTRS(*MakeTonnagePeriod(2025, "Q2"));
    EXPECT_THAT(Records("Q2"), UnorderedElementsAre("GA 013 10-10-10 2 1 5000",
                                                    "FL 999 10-10-10 2 1 7000"));

    // Every field of one record.
    Table& records = tonnage_->UFTRS;
    // The only Q1 record in GA with USE 2 is R1003's single ton.
    ASSERT_TRUE(records.Locate("PERIOD;STATE;USE", {Value("Q1"), Value("GA"), Value("2")}));
    const std::map<std::string, std::string> expected{
        {"StoreID", "0S1001"}, {"ZIP", "30680"},      {"GRADE", "10-10-10"}, {"REFNUM", ""},
        {"SHIPPERID", "004711"}, {"STATE", "GA"},     {"FERTYEAR", "2025"},  {"PERIOD", "Q1"},
        {"FERTCODE", "410"},   {"UNITS", "1"},        {"N", "10"},           {"P", "10"},
        {"K", "10"},           {"QUANTITY", "1000"},  {"CONTAINER", "2"},    {"USE", "2"},
        {"PESTICIDE", "0"},    {"COUNTY", "013"},     {"TAXCODE", ""},
        {"FIRMNAME", "Athens Blending"},              {"FIRMADDRESS", "1 Plant Rd"},
        {"FIRMCITY", "Athens"}, {"FIRMSTATE", "GA"},  {"FIRMZIPCODE", "30601"},
        {"CUSTOMMIX", "1"},    {"SECONDARY", "1"},    {"CA", "1.2"},         {"MG", "0"},
        {"S", "2.4"},          {"CL", "0"},           {"B", "0.02"},         {"CU", "0"},
        {"FE", "0"},           {"MN", "0"},           {"ZN", "0.05"},        {"MO", "0"},
    };
    for (const auto& [field, value] : expected)
        EXPECT_EQ(records.FieldByName(field).AsString(), value) << field;
    // This use-2 record is marked non-farm.
    EXPECT_DOUBLE_EQ(records.FieldByName("Farm").AsFloat(), 0);
    EXPECT_DOUBLE_EQ(records.FieldByName("NonFarm").AsFloat(), 1);
}

TEST_F(TonnageRecordsTest, BuildingAgainReplacesThePeriodAndAFailedBuildKeepsIt) {
    Sell("0S1001", "R1001", "GA", "30680", "10-10-10", 12.5, "2025-01-15T08:00:00");
    const TonnagePeriod q1 = *MakeTonnagePeriod(2025, "Q1");
    tonnage_->PavexToUFTRS(q1);
    // Building the same period twice still leaves one record, because the period's old records are
    // replaced whole.
    tonnage_->PavexToUFTRS(q1);
    EXPECT_THAT(Records("Q1"), ElementsAre("GA 013 10-10-10 2 1 12500"));

    // A sale of the period made since: built again, the record holds it, once.
    Sell("0S1001", "R1002", "GA", "30680", "10-10-10", 0.5, "2025-03-01T08:00:00");
    // 12.5 + 0.5 tons gives 13000, counted once.
    tonnage_->PavexToUFTRS(q1);
    EXPECT_THAT(Records("Q1"), ElementsAre("GA 013 10-10-10 2 1 13000"));

    // More tons than a record holds: the build is refused and the records stay as they were.
    Sell("0S1001", "R1003", "GA", "30680", "10-10-10", 999999, "2025-03-02T08:00:00");
    // Adding 999999 tons is more than the record's quantity holds. The build throws StoreError and
    // the period keeps the records of the last good build.
    EXPECT_THROW(tonnage_->PavexToUFTRS(q1), StoreError);
    EXPECT_THAT(Records("Q1"), ElementsAre("GA 013 10-10-10 2 1 13000"));
}

}  // namespace
}  // namespace mixtal::data

// SPDX-License-Identifier: Apache-2.0
// The "Example:" switch: what it asks of the window, the folders it moves between, company files
// untouched by a round trip, and a process killed in the middle of generating the example firms.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "workspace/ExampleSwitch.h"
#include "data/FileNames.h"
#include "FirmFixture.h"
#include "documents/Invoice.h"
#include "lp/TMPS.h"

namespace mixtal::workspace {
namespace {

// The rate box at start: the order of one ton or acre the ship-to block is checked on.
constexpr int kStartRate = 516;

using testing::AddFirm;
using ::testing::AnyOf;
using testing::AppendRow;
using testing::Column;
using ::testing::ElementsAre;
using testing::FileColumn;
using testing::FolderBytes;
using ::testing::IsEmpty;

class ExampleSwitchTest : public testing::FirmFixture {
  protected:
    ExampleSwitchHooks RecordingHooks() {
        return {[this](bool on) { calls.push_back(on ? "auto on" : "auto off"); },
                [this] { calls.push_back("clear documents"); },
                [this](const std::string& folder) { calls.push_back("list groups " + folder); },
                [this](const std::string& step) { calls.push_back("step: " + step); }};
    }
    void Switch(bool on) {
        ExampleSwitch exampleSwitch(module(), uData(), *firms, RecordingHooks());
        exampleSwitch.ExampleSwitchSwitch(on);
    }
    // Company firms with tonnage, an own item, and an example folder whose firm and tonnage
    // tables were edited by the user.
    void FillBothFolders() {
        firms->SelectState("GA");
        firms->AddStore();
        firms->AddRetailFirm(0);
        AppendRow(uData().UFTRS, {{"StoreID", "0S1001"}, {"GRADE", "10-10-10"}});
        AppendRow(module().ItemClientDataSet, {{"Loc", "001"}, {"Item", "UREA"}});
        module().SetExample(true);
        uData().RefreshUser();
        AddFirm(Firm(), "", kRetailFirm, "EDIT", "An edit of the example data");
        AppendRow(uData().UFTRS, {{"GRADE", "6-6-6"}});
        module().SetExample(false);
        uData().RefreshUser();
    }

    std::vector<std::string> calls;
};

TEST_F(ExampleSwitchTest, ARoundTripLeavesEveryCompanyFileAsItWas) {
    FillBothFolders();
    const auto company = FolderBytes(Company());
    ASSERT_TRUE(company.contains("Firm.CDS"));
    ASSERT_TRUE(company.contains("UFTRS.CDS"));

    Switch(true);
    const std::string example = module().SharedDocumentsPath() + "Example/";
    // Each step is told before it runs, for the window to show and paint.
    EXPECT_THAT(calls, ElementsAre("step: Opening the example data...", "auto on",
                                   "step: Making the example stores and customers...",
                                   "step: Listing the groups of the example data...",
                                   "clear documents", "list groups " + example));
    EXPECT_TRUE(module().Example());
    EXPECT_EQ(module().GroupPath(), example);
    EXPECT_EQ(module().ItemClientDataSet.RecordCount(), 2);  // the shipped example items
    EXPECT_EQ(firms->CurrentStoreID(), "0S1001");
    EXPECT_EQ(Firm().RecordCount(), 15);
    firms->SetFirmFilter(kAllView);
    EXPECT_EQ(Firm().RecordCount(), 44);
    EXPECT_THAT(FileColumn(Example() / "FIRM2.CDS", "FirmID"), ElementsAre("EDIT"));
    EXPECT_THAT(FileColumn(Example() / "UFTRS2.CDS", "GRADE"), ElementsAre("6-6-6"));
    EXPECT_EQ(FolderBytes(Company()), company);

    calls.clear();
    Switch(false);
    const std::string companyFolder = module().SharedDocumentsPath() + "Company/";
    EXPECT_THAT(calls, ElementsAre("step: Opening your company's data...", "auto off",
                                   "step: Bringing back your firms...",
                                   "step: Listing the groups of your company's data...",
                                   "clear documents", "list groups " + companyFolder));
    EXPECT_FALSE(module().Example());
    EXPECT_EQ(firms->FirmFilterType(), kAllView);
    EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("0S1001", "R1001"));
    EXPECT_THAT(Column(uData().UFTRS, "GRADE"), ElementsAre("10-10-10"));
    EXPECT_THAT(Column(module().ItemClientDataSet, "Item"), ElementsAre("UREA"));
    EXPECT_EQ(FolderBytes(Company()), company);

    // Again, and across a restart.
    Switch(true);
    Switch(false);
    Restart();
    EXPECT_EQ(FolderBytes(Company()), company);
}

TEST_F(ExampleSwitchTest, SwitchingOffBringsBackSavedCopiesOfTheCompanyFolder) {
    FillBothFolders();
    Stop();
    std::filesystem::copy_file(Company() / "Firm.CDS", Company() / "FIRM2.CDS");
    Start();
    AddFirm(Firm(), "0S1001", kRetailFirm, "R1002");
    Switch(true);
    Switch(false);
    EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("0S1001", "R1001"));
    EXPECT_THAT(Column(uData().UFTRS, "GRADE"), ElementsAre("10-10-10"));
    EXPECT_FALSE(data::FileExistsNoCase(Company() / "FIRM2.CDS"));
}

TEST_F(ExampleSwitchTest, TheModelSideIsLeftToTheWindowAndFailuresStopTheSwitch) {
    // No hooks at all: the data side still switches.
    ExampleSwitch bare(module(), uData(), *firms, {});
    bare.ExampleSwitchSwitch(true);
    EXPECT_TRUE(module().Example());
    bare.ExampleSwitchSwitch(false);
    EXPECT_FALSE(module().Example());

    // A folder that cannot be created ends the switch with the error; nothing else ran.
    Stop();
    std::filesystem::remove_all(Example());
    mixtal::testing::WriteTextFile(Example(), "a file where the folder should be");
    Start();
    AddFirm(Firm(), "", kRetailFirm, "R1001");
    EXPECT_THROW(Switch(true), std::exception);
    EXPECT_THAT(calls, ElementsAre("step: Opening the example data..."));
    // Back on the company data, with its tables open.
    EXPECT_FALSE(module().Example());
    EXPECT_TRUE(module().ItemClientDataSet.Active());
    firms->SetFirmFilter(kAllView);
    EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("R1001"));
}

// ---- Killed in the middle -----------------------------------------------------------------------

// Runs `body` in a child process and answers how it ended: the signal that killed it, or 0.
int RunInChild(const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            body();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return WTERMSIG(status);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : -1;
}

struct KillPoint {
    int tableEvent = 0;    // the n-th notice of the firm table, 0 for none
    std::string fileStep;  // a file step of the publish, empty for none
};

class ExampleFirmsKilledTest : public ExampleSwitchTest {
  protected:
    // The example switch's data steps, in a fresh process, killed at the point.
    void GenerateUntilKilled(const KillPoint& point) {
        Startup child({}, testing::kShipped);
        FirmOperations childFirms(child.DataModule1(), child.uData());
        child.DataModule1().SetExample(true);
        RecoverFirmTables(child.DataModule1().UsrPath());
        child.uData().RefreshUser();
        int events = 0;
        child.uData().Firm.AddListener([&](data::TableEvent) {
            if (++events == point.tableEvent)
                ::raise(SIGKILL);
        });
        childFirms.CreateExampleFirms([&](std::string_view step) {
            if (step == point.fileStep)
                ::raise(SIGKILL);
        });
    }

    // The generated set: 44 firms beside an empty tonnage table, the example user's tables saved.
    // The old set: the example user's tables in place.
    void ExpectOneConsistentSet() {
        const auto firmIds = FileColumn(Example() / "Firm.CDS", "FirmID");
        const auto grades = FileColumn(Example() / "UFTRS.CDS", "GRADE");
        if (firmIds.size() == 44) {
            EXPECT_THAT(grades, IsEmpty());
            EXPECT_THAT(FileColumn(Example() / "FIRM2.CDS", "FirmID"), ElementsAre("EDIT"));
            EXPECT_THAT(FileColumn(Example() / "UFTRS2.CDS", "GRADE"), ElementsAre("6-6-6"));
        } else {
            EXPECT_THAT(firmIds, ElementsAre("EDIT"));
            EXPECT_THAT(grades, ElementsAre("6-6-6"));
            EXPECT_FALSE(data::FileExistsNoCase(Example() / "FIRM2.CDS"));
        }
        for (const char* leftover : {"Firm.CDS.new", "UFTRS.CDS.new", "FirmTables.publish"}) {
            EXPECT_FALSE(std::filesystem::exists(Example() / leftover)) << leftover;
        }
    }
};

TEST_F(ExampleFirmsKilledTest, NoCompanyDataIsLostAndTheNextStartWorksOnEitherDataSet) {
    FillBothFolders();
    Stop();
    const auto company = FolderBytes(Company());
    const auto example = FolderBytes(Example());

    std::vector<KillPoint> points;
    // The generation sends about 800 notices; the last ones come after the new tables are in place.
    for (int n : {1, 2, 3, 10, 40, 100, 200, 400, 700, 790, 100000})
        points.push_back({n, {}});
    for (const char* step : {"marked", "saved Firm.CDS", "published Firm.CDS", "saved UFTRS.CDS",
                             "published UFTRS.CDS"}) {
        points.push_back({0, step});
    }
    int killed = 0;
    for (const KillPoint& point : points) {
        SCOPED_TRACE("event " + std::to_string(point.tableEvent) + " step " + point.fileStep);
        const int end = RunInChild([&] { GenerateUntilKilled(point); });
        ASSERT_THAT(end, AnyOf(0, SIGKILL));
        killed += end == SIGKILL;
        EXPECT_EQ(FolderBytes(Company()), company);
        // Whatever instant the kill hit, the example folder holds a complete firm table.
        EXPECT_THAT(FileColumn(Example() / "Firm.CDS", "FirmID").size(), AnyOf(1u, 44u));

        Start();  // recovers the folders before the tables are opened
        EXPECT_THAT(Column(Firm(), "FirmID"), ElementsAre("0S1001", "R1001"));
        ExpectOneConsistentSet();
        Switch(true);
        firms->SetFirmFilter(kAllView);
        EXPECT_EQ(Firm().RecordCount(), 44);
        Switch(false);
        Stop();
        EXPECT_EQ(FolderBytes(Company()), company);

        std::filesystem::remove_all(Example());
        std::filesystem::create_directories(Example());
        for (const auto& [name, bytes] : example) {
            mixtal::testing::WriteTextFile(Example() / name, bytes);
        }
    }
    EXPECT_EQ(killed, static_cast<int>(points.size()) - 1);
    Start();
}

// ---- With the data that ship with the program -------------------------------------------------

// A new user on the shipped data: example data on, the generated stores and customers, a
// customer picked and invoiced with its ship-to block, company data back unchanged.
TEST(ExampleSwitchShippedDataTest, ANewUserInvoicesAnExampleCustomerAndGoesBack) {
    mixtal::testing::ScopedHome home;
    const std::filesystem::path shipped = MIXTAL_SOURCE_DATA_DIR;
    Startup start({}, shipped);
    ASSERT_TRUE(start.Installed());
    ASSERT_THAT(start.Messages(), IsEmpty());
    data::TDataModule1& module = start.DataModule1();
    data::TuData& uData = start.uData();
    const std::filesystem::path company = module.SharedDocumentsPath() + "Company";
    const auto before = FolderBytes(company);
    FirmOperations firms(module, uData);
    firms.SetFirmFilter(kRetailView);
    ExampleSwitch exampleSwitch(module, uData, firms, {});

    exampleSwitch.ExampleSwitchSwitch(true);
    firms.SetFirmFilter(kStoresView);
    EXPECT_THAT(Column(uData.Firm, "FirmID"), ElementsAre("0S1001", "0S1002"));
    EXPECT_THAT(Column(uData.Firm, "FirmZipCode"), ElementsAre("30002", "35004"));
    firms.SetFirmFilter(kRetailView);
    ASSERT_EQ(uData.Firm.RecordCount(), 15);
    ASSERT_TRUE(uData.Firm.Locate("FirmID", data::Value("R1003")));

    lp::TMPS solver;
    solver.ReadMPSFile(shipped / "models/BLEND.MPS");
    ASSERT_TRUE(solver.Solve());
    documents::DocumentData tables;
    documents::FirmRecord customer;
    for (auto [field, text] : {std::pair{"FirmID", &customer.FirmID},
                               {"FirmName", &customer.FirmName},
                               {"FirmAddress", &customer.FirmAddress},
                               {"FirmCity", &customer.FirmCity},
                               {"FirmState", &customer.FirmState},
                               {"FirmZipCode", &customer.FirmZipCode}}) {
        *text = uData.Firm.FieldByName(field).AsString();
    }
    tables.Customer = customer;
    const auto invoice =
        documents::BuildInvoice(solver, tables, "1", kStartRate, documents::EnUsRegionalSettings());
    ASSERT_TRUE(invoice);
    ASSERT_GE(invoice->Lines.size(), 8u);
    EXPECT_THAT(std::vector<std::string>(invoice->Lines.begin(), invoice->Lines.begin() + 8),
                ElementsAre("", "Ship to:", "", "   R1003", "   GA Retail 1003 Name",
                            "   GA Retail 1003 Address", "   Alpharetta GA,30005", ""));

    exampleSwitch.ExampleSwitchSwitch(false);
    EXPECT_EQ(uData.Firm.RecordCount(), 0);
    start.Close(FormSettings{});
    EXPECT_EQ(FolderBytes(company), before);
}

}  // namespace
}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
// Two programs on one data folder tree, each in a process of its own: the second one opens the
// data read-only (or quits, or, as a writing command, stops) and changes nothing on disk; an
// import running in the first is never undone by the second's start; first starts that run at
// the same instant, or are killed or cut short, end with complete company tables; temporary
// files of a killed save are removed by the next writer, those of a running one never; an
// example folder the program may not write in says so and leaves the company data chosen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "ItemsTestSupport.h"
#include "data/DataModule1.h"
#include "data/UFTRSData.h"
#include "lp/TextFile.h"
#include "workspace/CatalogueImport.h"
#include "workspace/ExampleSwitch.h"
#include "workspace/FirmOperations.h"
#include "workspace/LeftoverFiles.h"
#include "workspace/OwnRowsWriter.h"
#include "workspace/Startup.h"

namespace mixtal::workspace {
namespace {

namespace fs = std::filesystem;
using data::Table;
using data::Value;
using mixtal::testing::ChildProcess;
using mixtal::testing::ItemsHome;
using mixtal::testing::ProgramRun;
using mixtal::testing::ScopedHome;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

const fs::path kShipped = MIXTAL_TEST_SHIPPED_DIR;

// A desktop window's start in a child process, holding the data until it is killed.
std::unique_ptr<ChildProcess> WindowHoldingTheData() {
    auto window = std::make_unique<ChildProcess>([](ChildProcess& child) {
        Startup start({}, kShipped, DataUse::Window);
        child.Tell(start.ReadOnly() ? "read-only" : "writing");
        child.AwaitParent();
    });
    if (window->Heard() != "writing")
        ADD_FAILURE() << "the first program did not get the data";
    return window;
}

std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] =
                mixtal::testing::ReadTextFile(entry.path());
    }
    return files;
}

TEST(TwoProgramsTest, TheSecondProgramReadsOnlyQuitsOrStopsAndChangesNothing) {
    ScopedHome home;
    { Startup first({}, kShipped); }
    const auto window = WindowHoldingTheData();
    const std::string holder = "(process " + std::to_string(window->Pid()) + " on ";
    // The window's own start is done: what is on disk now must stay so.
    const auto before = FolderBytes(home.Shared() / "Company");
    const auto settingsBefore = FolderBytes(home.Shared() / "Community");
    const auto exampleBefore = FolderBytes(home.Shared() / "Example");

    {
        Startup reader({}, kShipped, DataUse::ReadingCommand);
        EXPECT_TRUE(reader.ReadOnly());
        EXPECT_THAT(reader.ReadOnlyReason(),
                    AllOf(HasSubstr("Read-only: the data are in use by "), HasSubstr(holder)));
        EXPECT_THAT(reader.Messages(), IsEmpty());
        data::Table& items = reader.DataModule1().ItemClientDataSet;
        EXPECT_TRUE(items.Active());
        EXPECT_TRUE(items.ReadOnly());
        EXPECT_THROW(items.Append(), data::StoreError);
        EXPECT_TRUE(reader.uData().Firm.ReadOnly());
        FirmOperations firms(reader.DataModule1(), reader.uData());
        ExampleSwitch exampleSwitch(reader.DataModule1(), reader.uData(), firms, {});
        EXPECT_THROW(exampleSwitch.ExampleSwitchSwitch(true), std::runtime_error);
        EXPECT_FALSE(reader.DataModule1().Example());
        FormSettings changed;
        changed.GroupEdt = "OTHER";
        EXPECT_FALSE(reader.Close(changed));
    }
    EXPECT_EQ(FolderBytes(home.Shared() / "Company"), before);
    EXPECT_EQ(FolderBytes(home.Shared() / "Community"), settingsBefore);
    EXPECT_EQ(FolderBytes(home.Shared() / "Example"), exampleBefore);

    try {
        Startup writer({}, kShipped, DataUse::WritingCommand);
        ADD_FAILURE() << "a writing command started beside the window";
    } catch (const DataInUseError& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr("are in use by"), HasSubstr(holder),
                                        HasSubstr("close it and run the command again")));
    }

    std::vector<std::string> asked;
    StartupHooks quitting;
    quitting.OpenReadOnly = [&](const std::string& text) {
        asked.push_back(text);
        return false;
    };
    Startup quit(quitting, kShipped, DataUse::Window);
    EXPECT_TRUE(quit.QuitChosen());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_THAT(asked[0], AllOf(HasSubstr("The data in " + home.Shared().string() + "/"),
                                HasSubstr(holder), HasSubstr("Open them read-only")));

    StartupHooks reading;
    reading.OpenReadOnly = [](const std::string&) { return true; };
    Startup second(reading, kShipped, DataUse::Window);
    EXPECT_FALSE(second.QuitChosen());
    EXPECT_TRUE(second.ReadOnly());
    EXPECT_TRUE(second.DataModule1().MyFertClientDataSet.ReadOnly());
}

TEST(TwoProgramsTest, AnImportRunningInOneProgramIsNeverUndoneByAnotherOnesStart) {
    ItemsHome home;
    const fs::path journal = home.Company() / OwnRowsWriter::kJournalName;
    const std::vector<std::string> materials{"UAN28", "DAP", "MOPG"};
    ChildProcess importing([&](ChildProcess& child) {
        ProgramRun run;
        mixtal::testing::TickMaterials(run.Module().FertClientDataSet, materials);
        bool told = false;
        const ImportReport report = ImportIncludedMaterials(
            run.Module(), ExistingItems::Keep, [&](const std::string& step) {
                if (step == "item written" && !told) {
                    told = true;
                    child.Tell("importing");
                    child.AwaitParent();
                }
            });
        child.Tell(report.failed.empty() ? "imported " + std::to_string(report.written.size())
                                         : "failed: " + report.failed[0].message);
    });
    ASSERT_EQ(importing.Heard(), "importing");
    ASSERT_TRUE(fs::exists(journal));

    {
        // Another program starts meanwhile: it reads only and leaves the journal alone.
        ProgramRun second;
        EXPECT_TRUE(second.start.ReadOnly());
        EXPECT_THAT(second.Items().Messages(), IsEmpty());
        EXPECT_TRUE(fs::exists(journal));
    }
    {
        // Even a program that does not honour the lock (an older one, a share without locks)
        // finds the journal's owner alive and does not put its items back.
        Table item("Item"), myFert("MyFert"), mySource("MySource");
        for (auto [table, file] : {std::pair{&item, "Item.cds"}, std::pair{&myFert, "MyFert.cds"},
                                   std::pair{&mySource, "MySource.cds"}}) {
            table->SetFileName(home.Company() / file);
            table->Open();
        }
        OwnRowsWriter stranger({item, myFert, mySource}, journal);
        try {
            stranger.Recover();
            ADD_FAILURE() << "the journal of a running import was put back";
        } catch (const JournalInUseError& error) {
            EXPECT_THAT(error.what(),
                        HasSubstr("(process " + std::to_string(importing.Pid()) + " on "));
        }
        EXPECT_TRUE(fs::exists(journal));
    }

    importing.Release();
    EXPECT_EQ(importing.Heard(), "imported 3");
    EXPECT_EQ(importing.Finish(), 0);
    EXPECT_FALSE(fs::exists(journal));

    // The next program finds the import whole, and its items can be edited.
    ProgramRun after;
    EXPECT_FALSE(after.start.ReadOnly());
    EXPECT_THAT(after.Items().Messages(), IsEmpty());
    EXPECT_THAT(mixtal::testing::Codes(after.Module().ItemClientDataSet, "Item"),
                AllOf(Contains("UAN28"), Contains("DAP"), Contains("MOPG")));
    mixtal::testing::SetField(after.Module().ItemClientDataSet, "Loc;Item",
                              {Value("001"), Value("DAP")}, "FUSCost", 612.0);
}

TEST(FirstStartTest, OwnTablesACutShortFirstStartLeftMissingAreMadeAtTheNextStart) {
    ScopedHome home;
    const fs::path company = home.Shared() / "Company";
    // The first start makes Item.cds, then the disk is full: a folder where each other own table
    // should go makes its creation fail as a full disk would.
    const std::vector<std::string> others{"MyFert.cds", "MyChem.cds", "MySource.cds"};
    for (const std::string& name : others)
        fs::create_directories(company / name / "full");
    {
        Startup first({}, kShipped);
        EXPECT_TRUE(fs::is_regular_file(company / "Item.cds"));
        EXPECT_THAT(first.Messages(), Not(IsEmpty()));
        EXPECT_FALSE(first.DataModule1().MyFertClientDataSet.Active());
    }
    for (const std::string& name : others)
        fs::remove_all(company / name);

    for (int start = 0; start < 2; ++start) {
        Startup next({}, kShipped);
        EXPECT_THAT(next.Messages(), IsEmpty());
        for (const char* name : {"Item.cds", "MyFert.cds", "MyChem.cds", "MySource.cds"})
            EXPECT_TRUE(fs::is_regular_file(company / name)) << name;
        data::TDataModule1& module = next.DataModule1();
        EXPECT_TRUE(module.ItemClientDataSet.Active());
        EXPECT_TRUE(module.MyFertClientDataSet.Active());
        EXPECT_TRUE(module.MySourceClientDataSet.Active());
        // A table made at this start is not made again at the next: its rows stay.
        Table materials;
        materials.CloneCursor(module.MyFertClientDataSet);
        if (start == 0)
            mixtal::testing::AppendRow(materials, {{"LOC", "001"}, {"ITEM", "KEPT"}});
        EXPECT_EQ(materials.RecordCount(), 1);
    }
}

// Whatever instant a first start is killed at, the next start ends with everything in place and
// nothing left behind.
TEST(FirstStartTest, AFirstStartKilledAtAnyInstantIsFinishedByTheNext) {
    for (const int delayMs : {0, 1, 3, 6, 10, 15, 25, 40, 70, 120}) {
        SCOPED_TRACE("killed after " + std::to_string(delayMs) + " ms");
        ScopedHome home;
        ChildProcess first([](ChildProcess&) { Startup start({}, kShipped); });
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        first.Kill();

        Startup next({}, kShipped);
        EXPECT_THAT(next.Messages(), IsEmpty());
        EXPECT_TRUE(next.DataModule1().CatalogueOpen());
        EXPECT_EQ(next.DataModule1().FertClientDataSet.RecordCount(), 6);
        for (const char* name : {"Item.cds", "MyFert.cds", "MyChem.cds", "MySource.cds",
                                 "UFTRS.CDS", "GRADES.CDS", "Firm.CDS"}) {
            EXPECT_TRUE(fs::is_regular_file(home.Company() / name)) << name;
        }
        next.DataModule1().SetExample(true);
        EXPECT_EQ(next.DataModule1().ItemClientDataSet.RecordCount(), 2);
        for (const fs::path& folder :
             {home.Shared(), home.Community(), home.Company(), home.Example()}) {
            for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
                EXPECT_FALSE(LeftoverWriter(entry.path().filename().string())) << entry.path();
            }
        }
    }
}

TEST(FirstStartTest, ProgramsStartingTogetherOnAnEmptyHomeAllFindTheCatalogueInstalled) {
    ScopedHome home;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<std::unique_ptr<ChildProcess>> programs;
    for (int n = 0; n < 6; ++n) {
        programs.push_back(std::make_unique<ChildProcess>([&](ChildProcess& child) {
            ::close(go[1]);
            char none = 0;
            (void)::read(go[0], &none, 1);  // all start when the parent closes the pipe
            Startup start({}, kShipped);
            for (const std::string& message : start.Messages())
                child.Tell(message);
            child.Tell(start.DataModule1().CatalogueOpen() ? "catalogue open" : "no catalogue");
        }));
    }
    ::close(go[0]);
    ::close(go[1]);
    for (const auto& program : programs) {
        EXPECT_EQ(program->Heard(), "catalogue open");
        EXPECT_EQ(program->Finish(), 0);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(home.Community()), fs::directory_iterator()),
              10);
}

TEST(LeftoverFilesTest, OnlyNamesOfTemporaryFilesAndInstallsCarryAWriter) {
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases{
        {"BLEND.MPS.tmp4242-0", 4242},         {"BLEND.MPS.tmp4242-17", 4242},
        {".Items.jnl.tmp77-a1B2c3", 77},       {".Item.cds.4242.tmp", 4242},
        {".Firm.CDS.new.31.tmp", 31},          {".Community.install-99", 99},
        {"BLEND.MPS", std::nullopt},           {"Item.cds", std::nullopt},
        {"BLEND.MPS.tmp-0", std::nullopt},     {"BLEND.MPS.tmpx1-0", std::nullopt},
        {".FIRM2.CDS.tmp", std::nullopt},      {"report.tmp", std::nullopt},
        {".Community.install-", std::nullopt}, {"Firm.CDS.new", std::nullopt},
    };
    for (const auto& [name, pid] : cases)
        EXPECT_EQ(LeftoverWriter(name), pid) << name;
}

TEST(LeftoverFilesTest, ASaveKilledHalfWayLeavesATemporaryFileTheNextWriterRemoves) {
    ScopedHome home;
    { Startup first({}, kShipped); }
    const fs::path company = home.Company();
    auto window = WindowHoldingTheData();
    // A save of a large group, killed as soon as its temporary file is there.
    ChildProcess saving([&](ChildProcess& child) {
        const std::vector<std::string> lines(400000, std::string(79, 'x'));
        child.Tell("saving");
        lp::WriteTextLines(company / "BLEND.MPS", lines);
    });
    ASSERT_EQ(saving.Heard(), "saving");
    const std::string prefix = "BLEND.MPS.tmp" + std::to_string(saving.Pid()) + "-";
    fs::path left;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (left.empty() && std::chrono::steady_clock::now() < until) {
        for (const fs::directory_entry& entry : fs::directory_iterator(company)) {
            if (entry.path().filename().string().starts_with(prefix))
                left = entry.path();
        }
    }
    saving.Kill();
    ASSERT_FALSE(left.empty()) << "the save never began";
    ASSERT_TRUE(fs::exists(left));
    // A file this running process is writing, in the same folder.
    const fs::path running = company / ("CORN.MPS.tmp" + std::to_string(::getpid()) + "-0");
    mixtal::testing::WriteTextFile(running, "being written");

    {
        // A program that reads only removes nothing.
        Startup reader({}, kShipped, DataUse::ReadingCommand);
        ASSERT_TRUE(reader.ReadOnly());
        EXPECT_TRUE(fs::exists(left));
    }
    window.reset();
    Startup writer({}, kShipped);
    ASSERT_FALSE(writer.ReadOnly());
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_FALSE(fs::exists(company / "BLEND.MPS"));
}

TEST(ExampleSwitchFolderTest, AnExampleFolderTheProgramMayNotWriteInIsNamedAndTheSwitchGoesBack) {
    ScopedHome home;
    {
        Startup first({}, kShipped);
        first.DataModule1().SetExample(true);
        first.uData().RefreshUser();
    }
    // Everything belongs to an ordinary user, who may not write in the example folder.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home.Path()))
        ASSERT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0) << entry.path();
    ASSERT_EQ(::chown(home.Path().c_str(), 65534, 65534), 0);
    fs::permissions(home.Example(), fs::perms::owner_read | fs::perms::owner_exec);

    ChildProcess user([&](ChildProcess& child) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            throw std::runtime_error("cannot become an ordinary user");
        Startup start({}, kShipped);
        FirmOperations firms(start.DataModule1(), start.uData());
        ExampleSwitch exampleSwitch(start.DataModule1(), start.uData(), firms, {});
        try {
            exampleSwitch.ExampleSwitchSwitch(true);
            child.Tell("switched");
        } catch (const std::exception& error) {
            child.Tell(error.what());
        }
        child.Tell(start.DataModule1().Example() ? "example data" : "company data");
        child.Tell(start.uData().Firm.Active() && start.DataModule1().ItemClientDataSet.Active()
                       ? "tables open"
                       : "tables closed");
    });
    EXPECT_EQ(user.Heard(),
              home.Example().string() + "/: cannot write in the folder (permission denied)");
    EXPECT_EQ(user.Heard(), "company data");
    EXPECT_EQ(user.Heard(), "tables open");
    EXPECT_EQ(user.Finish(), 0);
}

}  // namespace
}  // namespace mixtal::workspace

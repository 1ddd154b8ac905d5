// SPDX-License-Identifier: Apache-2.0
// The start-up order, the first start in an empty data root, the missing-catalogue messages,
// the settings file's place and the "Paths" lines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/DataModule1.h"
#include "workspace/Startup.h"
#include "TestSupport.h"
#include "data/UFTRSData.h"

namespace mixtal::workspace {
namespace {

using mixtal::testing::ReadTextFile;
using mixtal::testing::ScopedHome;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The build supplies this folder holding the shipped catalogue and example data.
const std::filesystem::path kShipped = MIXTAL_TEST_SHIPPED_DIR;

class StartupTest : public ::testing::Test {
  protected:
    // Each test gets its own home, so Shared() starts out absent and every test begins as a first
    // start.
    ScopedHome home;
};

TEST_F(StartupTest, FirstStartInstallsTheShippedDataAndCreatesTheOwnTables) {
    bool solverStartedFirst = false;
    StartupHooks hooks;
    // The hook runs inside the Startup constructor. It records whether the data root was still
    // missing when it ran, which proves the solver starts before the install.
    hooks.StartSolver = [&] { solverStartedFirst = !std::filesystem::exists(home.Shared()); };
    Startup start(hooks, kShipped);
    EXPECT_TRUE(solverStartedFirst);
    EXPECT_TRUE(start.Installed());
    EXPECT_THAT(start.Messages(), ElementsAre());
    data::TDataModule1& module = start.DataModule1();
    EXPECT_TRUE(module.CatalogueOpen());
    // The shipped data give 6 catalogue rows and 4 zip codes.
    EXPECT_EQ(module.FertClientDataSet.RecordCount(), 6);
    EXPECT_EQ(start.uData().ZipCodes.RecordCount(), 4);
    for (const char* file : {"Item.cds", "MyFert.cds", "MyChem.cds", "MySource.cds", "UFTRS.CDS",
                             "GRADES.CDS", "Firm.CDS"}) {
        EXPECT_TRUE(std::filesystem::exists(home.Shared() / "Company" / file)) << file;
    }
    EXPECT_TRUE(start.uData().FirstTime);
    EXPECT_TRUE(std::filesystem::exists(home.Shared() / "Example/BLEND.MPS"));
    // SetExample switches the item table to the Example folder, which holds 2 items.
    module.SetExample(true);
    EXPECT_EQ(module.ItemClientDataSet.RecordCount(), 2);
}

TEST_F(StartupTest, ACommunityFolderWithoutUnitsGivesTheFourMessages) {
    // A Community folder that exists but has no units makes the start report itself as not
    // installed.
    std::filesystem::create_directories(home.Shared() / "Community");
    Startup start({}, kShipped);
    EXPECT_FALSE(start.Installed());
    const std::string root = home.Path().string();
    // Only the first four messages are checked, because more may follow. They list the three
    // candidate roots and end with "Call Support".
    ASSERT_GE(start.Messages().size(), 4u);
    EXPECT_THAT(std::vector<std::string>(start.Messages().begin(), start.Messages().begin() + 4),
                ElementsAre("Documents " + root + "/Documents/TarvSoftware/Mixtal/",
                            "Shared Documents " + root + "/TarvSoftware/Mixtal/",
                            "Public " + root + "/Public/TarvSoftware/Mixtal/", "Call Support"));
    EXPECT_FALSE(start.DataModule1().CatalogueOpen());
    // The item and firm tables are open even though the catalogue is not.
    EXPECT_TRUE(start.DataModule1().ItemClientDataSet.Active());
    EXPECT_TRUE(start.uData().Firm.Active());
}

TEST_F(StartupTest, AFailedInstallIsReportedAndTriedAgainAtTheNextStart) {
    {
        // The shipped folder is missing, so the install fails. Message 0 says so, message 4 is
        // "Call Support", and Close returns false.
        Startup start({}, home / "no-such-data");
        ASSERT_GE(start.Messages().size(), 5u);
        EXPECT_THAT(start.Messages()[0], HasSubstr("The catalogue could not be installed"));
        EXPECT_EQ(start.Messages()[4], "Call Support");
        EXPECT_FALSE(start.Close(FormSettings{}));
    }
    // A failed install leaves no Community or Example folder behind, so the next start installs
    // again from scratch.
    EXPECT_FALSE(std::filesystem::exists(home.Shared() / "Community"));
    EXPECT_FALSE(std::filesystem::exists(home.Shared() / "Example"));
    Startup again({}, kShipped);
    EXPECT_TRUE(again.Installed());
    EXPECT_TRUE(again.DataModule1().CatalogueOpen());
    again.DataModule1().SetExample(true);
    EXPECT_EQ(again.DataModule1().ItemClientDataSet.RecordCount(), 2);
}

TEST_F(StartupTest, SettingsLiveInTheCommunityFolderAndAreWrittenAtClose) {
    FormSettings changed;
    {
        Startup start({}, kShipped);
        EXPECT_EQ(start.SettingsFile(), home.Shared() / "Community/Mixtal.ini");
        EXPECT_EQ(start.ReadSettings(), FormSettings{});
        changed.RatiosSwitch = true;
        changed.DrySwitch = false;
        changed.GroupEdt = "TURF";
        // The appended row is never posted here. Close posts it before closing the table, which
        // the next start's count of 1 confirms.
        start.DataModule1().ItemClientDataSet.Append();
        start.DataModule1().ItemClientDataSet.FieldByName("Loc").SetString("001");
        start.DataModule1().ItemClientDataSet.FieldByName("Item").SetString("PENDING");
        EXPECT_TRUE(start.Close(changed));
        EXPECT_FALSE(start.DataModule1().ItemClientDataSet.Active());
    }
    EXPECT_THAT(ReadTextFile(home.Shared() / "Community/Mixtal.ini"),
                HasSubstr("RatiosSwitch=1\r\nAutoSwitch=1\r\nMetricSwitch=0\r\nDrySwitch=0\r\n"));
    Startup next({}, kShipped);
    EXPECT_EQ(next.ReadSettings(), changed);
    EXPECT_EQ(next.DataModule1().ItemClientDataSet.RecordCount(), 1);  // posted at close
}

TEST_F(StartupTest, PathsShowsFiveLabelledFolders) {
    Startup start({}, kShipped);
    const std::string root = home.Path().string();
    // Each label is padded to 17 characters, the length of "Shared Documents " with its trailing
    // space, so the paths line up.
    EXPECT_THAT(start.PathsLines(),
                ElementsAre("Documents        " + root + "/Documents/TarvSoftware/Mixtal/",
                            "Shared Documents " + root + "/TarvSoftware/Mixtal/",
                            "Public           " + root + "/Public/TarvSoftware/Mixtal/",
                            "UsrPath          " + root + "/TarvSoftware/Mixtal/Company/",
                            "AppPath          " + root + "/TarvSoftware/Mixtal/Community/"));
    start.DataModule1().SetExample(true);
    // After the switch, UsrPath points at the Example folder instead of Company.
    EXPECT_EQ(start.PathsLines()[3], "UsrPath          " + root + "/TarvSoftware/Mixtal/Example/");
}

}  // namespace
}  // namespace mixtal::workspace

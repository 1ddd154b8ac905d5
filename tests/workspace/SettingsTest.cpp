// The settings file, the window's start and close, "Paths", and the program's first start.

#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DataFolders.h"
#include "DocumentsPart.h"
#include "IniFile.h"
#include "TestHome.h"
#include "TextFile.h"

namespace mixtal::workspace {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using mixtal::testing::FormulateHarness;
using mixtal::testing::ReadLines;
using mixtal::testing::TestHome;

void WriteRaw(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string ReadRaw(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(IniFileTest, BooleansAreWholeNumbersAndMissingValuesGiveTheDefault) {
    TestHome home;
    const fs::path file = home.Root() / "test.ini";
    WriteRaw(file,
             "; comment\n[Other]\nDrySwitch=0\n[section]\ndryswitch = 2\nRatiosSwitch=0\n"
             "MetricSwitch=yes\nGroupEdt= CORN \n");
    const IniFile ini(file);
    EXPECT_TRUE(ini.ReadBool("Section", "DrySwitch", false));
    EXPECT_FALSE(ini.ReadBool("Section", "RatiosSwitch", true));
    EXPECT_TRUE(ini.ReadBool("Section", "MetricSwitch", true));
    EXPECT_FALSE(ini.ReadBool("Section", "MetricSwitch", false));
    EXPECT_TRUE(ini.ReadBool("Section", "AutoSwitch", true));
    EXPECT_EQ(ini.ReadString("Section", "GroupEdt", "BLEND"), "CORN");
    EXPECT_EQ(ini.ReadString("Nowhere", "GroupEdt", "BLEND"), "BLEND");

    const IniFile missing(home.Root() / "missing.ini");
    EXPECT_TRUE(missing.ReadBool("Section", "DrySwitch", true));
}

TEST(IniFileTest, WritingKeepsWhatTheProgramDoesNotKnow) {
    TestHome home;
    const fs::path file = home.Root() / "test.ini";
    WriteRaw(file, "; kept\n[Other]\nKey=Value\n[Section]\nDrySwitch=1\n");
    IniFile ini(file);
    ini.WriteBool("Section", "DrySwitch", false);
    ini.WriteBool("Section", "RatiosSwitch", true);
    ini.WriteString("New", "GroupEdt", "NEW");
    ini.UpdateFile();
    EXPECT_EQ(ReadRaw(file),
              "; kept\r\n[Other]\r\nKey=Value\r\n[Section]\r\nDrySwitch=0\r\nRatiosSwitch=1\r\n"
              "[New]\r\nGroupEdt=NEW\r\n");
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.Root()), {}), 2);  // file, TarvSoftware
}

TEST(FormSettingsTest, ANewInstallationStartsWithTheDefaults) {
    FormulateHarness program;
    program.Launch();
    FormView& view = program.View();
    TFormulateForm& form = program.Form();
    EXPECT_TRUE(view.RatiosSwitch.on);
    EXPECT_TRUE(view.AutoSwitch.on);
    EXPECT_FALSE(view.MetricSwitch.on);
    EXPECT_TRUE(view.DrySwitch.on);
    EXPECT_TRUE(view.EqualSwitch.on);
    EXPECT_EQ(view.EqualLabel.text, "=");
    EXPECT_EQ(view.GroupEdt.text, "BLEND");
    EXPECT_EQ(form.State().CurrentGroup, "BLEND");
    EXPECT_TRUE(form.State().CurrentGroupFile.empty());
    EXPECT_EQ(form.State().GroupFolder, (program.Home().Company() / "").string());
    EXPECT_EQ(form.State().DisplayUnit, 1);
    EXPECT_EQ(form.State().BatchCount, 1);
    EXPECT_FALSE(program.Solver().GetGradeUsed());
    EXPECT_FALSE(program.Solver().GetMetric());
    // The salt-out box shows 32 and is hidden for a dry product; only the invoice is shown.
    EXPECT_EQ(view.SaltOutTemp.text, "32");
    EXPECT_FALSE(view.SaltOutTemp.visible);
    EXPECT_EQ(view.ShownLayout, OutputLayout::Invoice);
    // The batching ran once: 1 acre at 516 lb.
    EXPECT_EQ(view.AcresEdit.text, "1.00000");
    EXPECT_DOUBLE_EQ(form.State().BatchSize, 516);
    EXPECT_FALSE(view.GroupEdit.visible);
    EXPECT_FALSE(view.BtnSolve.enabled);
    EXPECT_FALSE(view.Grade.enabled);
    EXPECT_FALSE(view.TagBtn.enabled);
    EXPECT_THAT(program.Dialogs().messages, IsEmpty());
}

TEST(FormSettingsTest, RestoredSwitchesTakeEffectAndTheGroupEditIsOnlyShown) {
    FormulateHarness program;
    program.Home().CopyExampleGroup("BLEND");
    WriteRaw(program.Home().Community() / "Mixtal.ini",
             "[Section]\r\nRatiosSwitch=0\r\nAutoSwitch=0\r\nMetricSwitch=1\r\nDrySwitch=0\r\n"
             "EqualSwitch=0\r\nGroupEdt=CORN\r\n");
    program.Launch();
    FormView& view = program.View();
    TFormulateForm& form = program.Form();
    EXPECT_FALSE(view.RatiosSwitch.on);
    EXPECT_FALSE(view.GradeLabel.visible);
    EXPECT_FALSE(view.AutoSwitch.on);
    EXPECT_TRUE(view.MetricSwitch.on);
    EXPECT_TRUE(program.Solver().GetMetric());
    EXPECT_EQ(form.State().DisplayUnit, 11);
    EXPECT_EQ(view.RateLabel.text, "Kgs/Hectare");
    EXPECT_FALSE(view.DrySwitch.on);
    EXPECT_TRUE(view.SaltOutTemp.visible);
    EXPECT_TRUE(view.SaltOutTF.visible);
    EXPECT_EQ(view.DensityLabel.text, "Kg./CM.");
    EXPECT_FALSE(view.EqualSwitch.on);
    EXPECT_EQ(view.EqualLabel.text, "<>");
    EXPECT_EQ(view.GroupEdt.text, "CORN");
    EXPECT_EQ(form.State().CurrentGroup, "BLEND");
    EXPECT_EQ(form.State().CurrentGroupFile, (program.Home().Company() / "BLEND.MPS").string());
}

TEST(FormSettingsTest, CloseWritesTheSwitchesAndTheGroupEditAndTheNextStartRestoresThem) {
    FormulateHarness program;
    program.Launch();
    FormView& view = program.View();
    view.RatiosSwitch.on = true;
    view.DrySwitch.on = false;
    view.MetricSwitch.on = false;
    view.AutoSwitch.on = false;
    view.EqualSwitch.on = true;
    view.GroupEdt.text = "MY GROUP";
    EXPECT_EQ(program.Form().FormClose(), std::nullopt);
    EXPECT_THAT(ReadLines(program.Home().Community() / "Mixtal.ini"),
                ElementsAre("[Section]", "RatiosSwitch=1", "AutoSwitch=0", "MetricSwitch=0",
                            "DrySwitch=0", "EqualSwitch=1", "GroupEdt=MY GROUP"));
    program.Launch();
    EXPECT_FALSE(program.View().DrySwitch.on);
    EXPECT_FALSE(program.View().AutoSwitch.on);
    EXPECT_EQ(program.View().GroupEdt.text, "MY GROUP");
    EXPECT_EQ(program.Form().State().CurrentGroup, "BLEND");
}

TEST(FormSettingsTest, ASettingsFileThatCannotBeWrittenIsReportedAndLeftAsItWas) {
    FormulateHarness program;
    program.Launch();
    // A folder in the way of the file: no one can replace it with a file.
    fs::create_directory(program.Home().Community() / "Mixtal.ini");
    const auto message = program.Form().FormClose();
    ASSERT_TRUE(message.has_value());
    EXPECT_THAT(*message, HasSubstr("Mixtal.ini"));
    EXPECT_TRUE(fs::is_directory(program.Home().Community() / "Mixtal.ini"));
}

TEST(PathsTest, PathsListsTheFiveFoldersBehindLabelsOfSeventeenCharacters) {
    FormulateHarness program;
    program.Launch();
    program.Form().Button1Click();
    const std::string shared = (program.Home().Shared() / "").string();
    EXPECT_THAT(program.View().Memo1.Lines(),
                ElementsAre("Documents        " + data::DataFolders::DocumentsPath(),
                            "Shared Documents " + shared, "Public           " +
                                data::DataFolders::PublicPath(),
                            "UsrPath          " + shared + "Company/",
                            "AppPath          " + shared + "Community/"));
    for (const std::string& line : program.View().Memo1.Lines()) {
        EXPECT_EQ(line[16], ' ');
        EXPECT_NE(line[17], ' ');
    }
}

TEST(ProgramStartTest, TheFirstStartInstallsTheCatalogueAndTheExampleGroups) {
    TestHome home;
    fs::remove_all(home.Community());
    ProgramStart start;
    EXPECT_TRUE(start.Installed());
    EXPECT_THAT(start.Messages(), IsEmpty());
    EXPECT_TRUE(start.DataModule1().CatalogueOpen());
    EXPECT_TRUE(start.DataModule1().UnitsClientDataSet.Active());
    EXPECT_TRUE(start.uData().ZipCodes.Active());
    for (const char* group : {"BLEND.MPS", "CORN.MPS", "MICROS.MPS", "FLUID.MPS"}) {
        EXPECT_TRUE(fs::exists(home.Example() / group)) << group;
    }
    EXPECT_TRUE(fs::exists(home.Example() / "Item.cds"));
    EXPECT_FALSE(start.DataModule1().Example());
}

TEST(ProgramStartTest, ACommunityFolderWithoutTheCatalogueGivesTheFourMessages) {
    TestHome home;
    for (const auto& entry : fs::directory_iterator(home.Community())) {
        fs::remove(entry.path());
    }
    ProgramStart start;
    EXPECT_FALSE(start.Installed());
    ASSERT_GE(start.Messages().size(), 4u);
    EXPECT_EQ(start.Messages()[0], "Documents " + data::DataFolders::DocumentsPath());
    EXPECT_EQ(start.Messages()[1], "Shared Documents " + (home.Shared() / "").string());
    EXPECT_EQ(start.Messages()[2], "Public " + data::DataFolders::PublicPath());
    EXPECT_EQ(start.Messages()[3], "Call Support");
    EXPECT_FALSE(start.DataModule1().CatalogueOpen());
}

}  // namespace
}  // namespace mixtal::workspace

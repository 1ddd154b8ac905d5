// SPDX-License-Identifier: Apache-2.0
// The window's start with the settings restored, its close with the settings written, and
// "Paths".

#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/DataFolders.h"
#include "workspace/DocumentsPart.h"
#include "TestHome.h"
#include "TestSupport.h"

namespace mixtal::workspace {
namespace {

namespace fs = std::filesystem;
using mixtal::testing::FormulateHarness;
using mixtal::testing::ReadLines;
using mixtal::testing::TestHome;
using mixtal::testing::WriteTextFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The switches a start restores and what each of them shows; the working group stays "BLEND"
// whatever the group edit shows.
struct StartSwitches {
    bool ratios;
    bool autoOn;
    bool metric;
    bool dry;
    bool equal;
    const char* groupEdit;
};

// Each switch is checked together with what it drives. Metric sets the solver's metric flag and
// DisplayUnit (11 when metric, 1 otherwise). Dry hides the salt-out box. Equal shows "=" or "<>".
void ExpectStartSwitches(FormulateHarness& program, const StartSwitches& expected) {
    const FormView& view = program.View();
    EXPECT_EQ(view.RatiosSwitch.on, expected.ratios);
    EXPECT_EQ(view.AutoSwitch.on, expected.autoOn);
    EXPECT_EQ(view.MetricSwitch.on, expected.metric);
    EXPECT_EQ(program.Solver().GetMetric(), expected.metric);
    EXPECT_EQ(program.Form().State().DisplayUnit, expected.metric ? 11 : 1);
    EXPECT_EQ(view.DrySwitch.on, expected.dry);
    EXPECT_EQ(view.SaltOutTemp.visible, !expected.dry);
    EXPECT_EQ(view.EqualSwitch.on, expected.equal);
    EXPECT_EQ(view.EqualLabel.text, expected.equal ? "=" : "<>");
    EXPECT_EQ(view.GroupEdt.text, expected.groupEdit);
    EXPECT_EQ(program.Form().State().CurrentGroup, "BLEND");
}

// A start with no settings file turns on every switch except Metric. The group folder is the
// Company folder with a trailing separator, made by appending an empty path.
TEST(FormStartTest, ANewInstallationStartsWithTheDefaults) {
    FormulateHarness program;
    program.Launch();
    FormView& view = program.View();
    TFormulateForm& form = program.Form();
    ExpectStartSwitches(program, {.ratios = true,
                                  .autoOn = true,
                                  .metric = false,
                                  .dry = true,
                                  .equal = true,
                                  .groupEdit = "BLEND"});
    EXPECT_TRUE(form.State().CurrentGroupFile.empty());
    EXPECT_EQ(form.State().GroupFolder, (program.Home().Company() / "").string());
    EXPECT_EQ(form.State().BatchCount, 1);
    EXPECT_FALSE(program.Solver().GetGradeUsed());
    // The salt-out box shows 32 and is hidden for a dry product; only the invoice is shown.
    EXPECT_EQ(view.SaltOutTemp.text, "32");
    EXPECT_EQ(view.ShownLayout, OutputLayout::Invoice);
    // The batching ran once: 1 acre at 516 lb.
    EXPECT_EQ(view.AcresEdit.text, "1.00000");
    EXPECT_DOUBLE_EQ(form.State().BatchSize, 516);
    EXPECT_FALSE(view.GroupEdit.visible);
    // With no group file loaded, Solve, Grade and Tag stay disabled.
    EXPECT_FALSE(view.BtnSolve.enabled);
    EXPECT_FALSE(view.Grade.enabled);
    EXPECT_FALSE(view.TagBtn.enabled);
    EXPECT_THAT(program.Dialogs().messages, IsEmpty());
}

TEST(FormStartTest, RestoredSwitchesTakeEffectAndTheGroupEditIsOnlyShown) {
    FormulateHarness program;
    program.Home().CopyExampleGroup("BLEND");
    // The settings file uses CRLF line ends under a [Section] header. GroupEdt=CORN changes only
    // the edit's text.
    WriteTextFile(program.Home().Community() / "Mixtal.ini",
                  "[Section]\r\nRatiosSwitch=0\r\nAutoSwitch=0\r\nMetricSwitch=1\r\nDrySwitch=0\r\n"
                  "EqualSwitch=0\r\nGroupEdt=CORN\r\n");
    program.Launch();
    FormView& view = program.View();
    TFormulateForm& form = program.Form();
    ExpectStartSwitches(program, {.ratios = false,
                                  .autoOn = false,
                                  .metric = true,
                                  .dry = false,
                                  .equal = false,
                                  .groupEdit = "CORN"});
    // Metric and not-dry show up in the labels and the salt-out field. The group file is BLEND.MPS
    // in the Company folder, copied there above.
    EXPECT_FALSE(view.GradeLabel.visible);
    EXPECT_EQ(view.RateLabel.text, "Kgs/Hectare");
    EXPECT_TRUE(view.SaltOutTF.visible);
    EXPECT_EQ(view.DensityLabel.text, "Kg./CM.");
    EXPECT_EQ(form.State().CurrentGroupFile, (program.Home().Company() / "BLEND.MPS").string());
}

TEST(FormStartTest, CloseWritesTheSwitchesAndTheGroupEditAndTheNextStartRestoresThem) {
    FormulateHarness program;
    program.Launch();
    FormView& view = program.View();
    view.RatiosSwitch.on = true;
    view.DrySwitch.on = false;
    view.MetricSwitch.on = false;
    view.AutoSwitch.on = false;
    view.EqualSwitch.on = true;
    view.GroupEdt.text = "MY GROUP";
    // `FormClose` returns no message when the settings are written. The file lists [Section] and
    // then the six keys in a fixed order.
    EXPECT_EQ(program.Form().FormClose(), std::nullopt);
    EXPECT_THAT(ReadLines(program.Home().Community() / "Mixtal.ini"),
                ElementsAre("[Section]", "RatiosSwitch=1", "AutoSwitch=0", "MetricSwitch=0",
                            "DrySwitch=0", "EqualSwitch=1", "GroupEdt=MY GROUP"));
    // Launching the same harness again reads the file just written. The working group still comes
    // back as BLEND, not as MY GROUP.
    program.Launch();
    EXPECT_FALSE(program.View().DrySwitch.on);
    EXPECT_FALSE(program.View().AutoSwitch.on);
    EXPECT_EQ(program.View().GroupEdt.text, "MY GROUP");
    EXPECT_EQ(program.Form().State().CurrentGroup, "BLEND");
}

TEST(FormStartTest, ASettingsFileThatCannotBeWrittenIsReportedAndLeftAsItWas) {
    FormulateHarness program;
    program.Launch();
    // A folder in the way of the file: no one can replace it with a file.
    fs::create_directory(program.Home().Community() / "Mixtal.ini");
    // A failed write does not throw: `FormClose` returns a message naming the file, and the
    // directory in its place is left untouched.
    const auto message = program.Form().FormClose();
    ASSERT_TRUE(message.has_value());
    EXPECT_THAT(*message, HasSubstr("Mixtal.ini"));
    EXPECT_TRUE(fs::is_directory(program.Home().Community() / "Mixtal.ini"));
}

TEST(FormStartTest, PathsListsTheFiveFoldersBehindLabelsOfSeventeenCharacters) {
    FormulateHarness program;
    program.Launch();
    // Button1Click fills Memo1 with the five folders. UsrPath and AppPath are the Company and
    // Community folders under Shared Documents.
    program.Form().Button1Click();
    const std::string shared = (program.Home().Shared() / "").string();
    EXPECT_THAT(program.View().Memo1.Lines(),
                ElementsAre("Documents        " + data::DataFolders::DocumentsPath(),
                            "Shared Documents " + shared,
                            "Public           " + data::DataFolders::PublicPath(),
                            "UsrPath          " + shared + "Company/",
                            "AppPath          " + shared + "Community/"));
    // Every label is padded to 17 characters, so index 16 is the last padding space and index 17
    // is the first character of the path.
    for (const std::string& line : program.View().Memo1.Lines()) {
        EXPECT_EQ(line[16], ' ');
        EXPECT_NE(line[17], ' ');
    }
}

}  // namespace
}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
// The settings file: defaults, integers read as switches, 1/0 written, other content kept, and
// an atomic write with CR LF line ends.

#include <gtest/gtest.h>

#include "workspace/AtomicFile.h"
#include "workspace/FormSettings.h"
#include "workspace/IniFile.h"
#include "TestSupport.h"

namespace mixtal::workspace {
namespace {

using mixtal::testing::ReadTextFile;
using mixtal::testing::TempFolder;
using mixtal::testing::WriteTextFile;

// A missing file gives the defaults. A file that sets only DrySwitch=0 changes that one field, so
// every other field must still equal its default.
TEST(SettingsTest, MissingFileOrKeysGiveTheDefaults) {
    TempFolder folder;
    EXPECT_EQ(ReadFormSettings(folder / "Mixtal.ini"), FormSettings{});
    WriteTextFile(folder / "Mixtal.ini", "[Section]\r\nDrySwitch=0\r\n");
    FormSettings expected;
    expected.DrySwitch = false;
    EXPECT_EQ(ReadFormSettings(folder / "Mixtal.ini"), expected);
}

TEST(SettingsTest, SwitchesAreReadAsIntegers) {
    struct Case {
        std::string text;
        bool dry;
    };
    // Only text that reads as a whole integer equal to zero gives false; surrounding spaces are
    // allowed, as in " 0 ". Empty text, words and partial numbers such as "0x" all give true, just
    // like any nonzero number.
    const std::vector<Case> cases{{"0", false},  {"1", true},    {"2", true},
                                  {"-1", true},  {" 0 ", false}, {"", true},
                                  {"yes", true}, {"0x", true},   {"False", true}};
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The section and key are written in different letter case and with LF line ends, so the
        // reader matches names regardless of case and accepts bare LF.
        WriteTextFile(folder / "Mixtal.ini",
                      "[section]\nDRYSWITCH=" + c.text + "\nGroupEdt=FALL\n");
        const FormSettings settings = ReadFormSettings(folder / "Mixtal.ini");
        EXPECT_EQ(settings.DrySwitch, c.dry);
        // GroupEdt checks that the line after the switch is still read whatever the switch text
        // was.
        EXPECT_EQ(settings.GroupEdt, "FALL");
    }
}

TEST(SettingsTest, WritingGivesOneAndZeroAndKeepsOtherKeys) {
    TempFolder folder;
    const auto file = folder / "Mixtal.ini";
    // The file starts with a UTF-8 byte order mark and uses LF ends. The expected output drops the
    // mark, uses CR LF throughout, keeps [Other] and Extra, rewrites RatiosSwitch=7 as 1 and
    // appends the missing keys after the existing ones.
    WriteTextFile(file, "\xEF\xBB\xBF[Other]\nKeep=yes\n[Section]\nRatiosSwitch=7\nExtra=1\n");
    FormSettings settings;
    settings.RatiosSwitch = true;
    settings.DrySwitch = false;
    settings.MetricSwitch = true;
    // The line break inside the value is written and read back as a space, so a value cannot start
    // a new line in the file.
    settings.GroupEdt = "SPRING MIX\nX";
    settings.Window = {"AdnQyw==", "AAAA/wAA", true};
    WriteFormSettings(file, settings);
    EXPECT_EQ(ReadTextFile(file),
              "[Other]\r\nKeep=yes\r\n\r\n[Section]\r\nRatiosSwitch=1\r\nExtra=1\r\n"
              "AutoSwitch=1\r\nMetricSwitch=1\r\nDrySwitch=0\r\nEqualSwitch=1\r\n"
              "GroupEdt=SPRING MIX X\r\n\r\n[Window]\r\nGeometry=AdnQyw==\r\n"
              "FormulateSplitter=AAAA/wAA\r\nCostPanelOpen=1\r\n");
    const FormSettings read = ReadFormSettings(file);
    EXPECT_FALSE(read.DrySwitch);
    EXPECT_TRUE(read.MetricSwitch);
    EXPECT_EQ(read.GroupEdt, "SPRING MIX X");
    EXPECT_EQ(read.Window, settings.Window);
    // Exactly one entry remains in the folder, so no temporary file from the atomic write is left
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(SettingsTest, AFailedWriteKeepsTheOldFile) {
    TempFolder folder;
    const auto file = folder / "sub" / "Mixtal.ini";
    // The "sub" folder does not exist, so the write throws and creates nothing.
    EXPECT_THROW(WriteFormSettings(file, FormSettings{}), FileWriteError);
    EXPECT_FALSE(std::filesystem::exists(file));

    std::filesystem::create_directories(file);  // a folder where the file should be
    try {
        WriteFormSettings(file, FormSettings{});
        FAIL() << "written";
    } catch (const FileWriteError& error) {
        // The error names the target path rather than any temporary file.
        EXPECT_EQ(error.File(), file);
    }
    EXPECT_TRUE(std::filesystem::is_directory(file));
    // The folder standing in the file's place is untouched, and nothing else was added beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

}  // namespace
}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
// The file moves of the firm and tonnage tables: the result of a publish and a restore, and what
// a crash at each step leaves behind before and after the recovery. File contents stand for the
// tables; the moves never look inside them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "workspace/FirmFiles.h"
#include "TestSupport.h"

namespace mixtal::workspace {
namespace {

using mixtal::testing::ReadTextFile;
using mixtal::testing::TempFolder;
using mixtal::testing::WriteTextFile;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Files = std::map<std::string, std::string>;

// Thrown by the step hook to stop a move where a crash would stop it.
struct Stopped {};

class FirmFilesTest : public ::testing::Test {
  protected:
    void Lay(const Files& files) {
        for (const auto& [name, text] : files)
            WriteTextFile(folder / name, text);
    }
    Files Contents() const {
        Files files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            files[entry.path().filename().string()] = ReadTextFile(entry.path());
        }
        return files;
    }
    // The steps a move announces, in order.
    std::vector<std::string> StepsOf(const std::function<void(const FileStepHook&)>& move) {
        std::vector<std::string> steps;
        move([&](std::string_view step) { steps.emplace_back(step); });
        return steps;
    }

    TempFolder folder;
};

const Files kBefore = {
    {"Firm.CDS", "firms now"},    {"FIRM2.CDS", "firms saved earlier"},
    {"UFTRS.CDS", "tonnage now"}, {"UFTRS2.CDS", "tonnage saved earlier"},
    {"GRADES.CDS", "grades"},
};
const Files kStaged = {
    {"Firm.CDS.new", "new firms"},
    {"UFTRS.CDS.new", "new tonnage"},
};
const Files kPublished = {
    {"Firm.CDS", "new firms"},     {"FIRM2.CDS", "firms now"}, {"UFTRS.CDS", "new tonnage"},
    {"UFTRS2.CDS", "tonnage now"}, {"GRADES.CDS", "grades"},
};
const Files kRestored = {
    {"Firm.CDS", "firms saved earlier"},
    {"UFTRS.CDS", "tonnage saved earlier"},
    {"GRADES.CDS", "grades"},
};

Files Merge(Files a, const Files& b) {
    a.insert(b.begin(), b.end());
    return a;
}

TEST_F(FirmFilesTest, PublishingPutsTheNewTablesInPlaceAndSavesTheOldOnes) {
    Lay(Merge(kBefore, kStaged));
    PublishStagedFirmTables(folder.Path());
    EXPECT_EQ(Contents(), kPublished);
    EXPECT_FALSE(RecoverFirmTables(folder.Path()));
    EXPECT_EQ(Contents(), kPublished);
}

TEST_F(FirmFilesTest, PublishingWithoutBothStagedTablesChangesNothing) {
    Lay(Merge(kBefore, {{"Firm.CDS.new", "new firms"}}));
    EXPECT_THROW(PublishStagedFirmTables(folder.Path()), FirmFileError);
    EXPECT_EQ(Contents(), Merge(kBefore, {{"Firm.CDS.new", "new firms"}}));
    RecoverFirmTables(folder.Path());
    EXPECT_EQ(Contents(), kBefore);
}

TEST_F(FirmFilesTest, AMissingCurrentTableRemovesItsSavedCopy) {
    Lay(Merge({{"FIRM2.CDS", "firms saved earlier"}, {"UFTRS.CDS", "tonnage now"}}, kStaged));
    PublishStagedFirmTables(folder.Path());
    EXPECT_EQ(Contents(), (Files{{"Firm.CDS", "new firms"},
                                 {"UFTRS.CDS", "new tonnage"},
                                 {"UFTRS2.CDS", "tonnage now"}}));
}

// Stopped after any step, the folder holds a complete firm and tonnage table (old or new), and
// the recovery at the next start ends where the publish would have ended: the new tables
// when the marker was written, the old ones (without staging files) when it was not.
TEST_F(FirmFilesTest, APublishStoppedAtAnyStepIsFinishedByTheRecovery) {
    Lay(Merge(kBefore, kStaged));
    const std::vector<std::string> steps =
        StepsOf([&](const FileStepHook& hook) { PublishStagedFirmTables(folder.Path(), hook); });
    EXPECT_THAT(steps, ElementsAre("marked", "saved Firm.CDS", "published Firm.CDS",
                                   "saved UFTRS.CDS", "published UFTRS.CDS"));
    for (const std::string& stop : steps) {
        SCOPED_TRACE(stop);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        Lay(Merge(kBefore, kStaged));
        EXPECT_THROW(PublishStagedFirmTables(folder.Path(),
                                             [&](std::string_view step) {
                                                 if (step == stop)
                                                     throw Stopped{};
                                             }),
                     Stopped);
        const Files halfway = Contents();
        for (const char* table : {"Firm.CDS", "UFTRS.CDS"}) {
            ASSERT_TRUE(halfway.contains(table)) << table;
        }
        EXPECT_TRUE(halfway.contains("FirmTables.publish"));
        EXPECT_TRUE(RecoverFirmTables(folder.Path()));
        EXPECT_EQ(Contents(), kPublished);
    }
    // Stopped before the marker: the staging files go, everything else stays.
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
    Lay(Merge(Merge(kBefore, kStaged), {{"Firm.CDS.new-journal", "journal"},
                                        {".Firm.CDS.new.1234.tmp", "half written"},
                                        {".FIRM2.CDS.tmp", "half copied"}}));
    EXPECT_FALSE(RecoverFirmTables(folder.Path()));
    EXPECT_EQ(Contents(), kBefore);
}

TEST_F(FirmFilesTest, RestoringPutsTheSavedCopiesBack) {
    Lay(kBefore);
    EXPECT_TRUE(RestoreSavedFirmTables(folder.Path()));
    EXPECT_EQ(Contents(), kRestored);
    EXPECT_FALSE(RestoreSavedFirmTables(folder.Path()));
    EXPECT_EQ(Contents(), kRestored);
}

TEST_F(FirmFilesTest, ARestoreStoppedAtAnyStepIsFinishedByTheRecovery) {
    Lay(kBefore);
    const std::vector<std::string> steps =
        StepsOf([&](const FileStepHook& hook) { RestoreSavedFirmTables(folder.Path(), hook); });
    EXPECT_THAT(steps, ElementsAre("marked", "restored Firm.CDS", "restored UFTRS.CDS"));
    for (const std::string& stop : steps) {
        SCOPED_TRACE(stop);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        Lay(kBefore);
        EXPECT_THROW(RestoreSavedFirmTables(folder.Path(),
                                            [&](std::string_view step) {
                                                if (step == stop)
                                                    throw Stopped{};
                                            }),
                     Stopped);
        EXPECT_TRUE(Contents().contains("Firm.CDS"));
        EXPECT_TRUE(Contents().contains("UFTRS.CDS"));
        EXPECT_TRUE(RecoverFirmTables(folder.Path()));
        EXPECT_EQ(Contents(), kRestored);
    }
}

TEST_F(FirmFilesTest, NamesAreMatchedWithoutRegardToCase) {
    Lay({{"FIRM.CDS", "firms now"},
         {"Firm2.CDS", "firms saved earlier"},
         {"uftrs.cds", "tonnage now"}});
    Lay(kStaged);
    PublishStagedFirmTables(folder.Path());
    EXPECT_EQ(Contents(), (Files{{"FIRM.CDS", "new firms"},
                                 {"Firm2.CDS", "firms now"},
                                 {"uftrs.cds", "new tonnage"},
                                 {"UFTRS2.CDS", "tonnage now"}}));
    EXPECT_TRUE(RestoreSavedFirmTables(folder.Path()));
    EXPECT_EQ(Contents(), (Files{{"FIRM.CDS", "firms now"}, {"uftrs.cds", "tonnage now"}}));
}

// A journal belongs to the file it was written for; once that file is replaced, SQLite must not
// play it into the file that takes the name.
TEST_F(FirmFilesTest, TheJournalOfAReplacedTableIsRemoved) {
    Lay(Merge(kBefore, {{"Firm.CDS-journal", "journal of the firms now"}}));
    RestoreSavedFirmTables(folder.Path());
    EXPECT_EQ(Contents(), kRestored);
}

TEST_F(FirmFilesTest, AFolderThatDoesNotExistIsLeftAlone) {
    EXPECT_FALSE(RecoverFirmTables(folder / "nowhere"));
    EXPECT_FALSE(std::filesystem::exists(folder / "nowhere"));
    EXPECT_THAT(Contents(), IsEmpty());
}

}  // namespace
}  // namespace mixtal::workspace

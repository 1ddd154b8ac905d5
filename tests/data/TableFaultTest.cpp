// SPDX-License-Identifier: Apache-2.0
// Faults and bad input: each gives a clear error naming the file, leaves other tables alone and
// loses no committed row.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "data/Table.h"
#include "TestSupport.h"

namespace mixtal::data {
namespace {

using mixtal::testing::ReadTextFile;
using mixtal::testing::TempFolder;
using mixtal::testing::WriteTextFile;
using ::testing::HasSubstr;

// Name is the longest text field. The full-disk tests fill it with 40 characters so that each row
// adds noticeably to the file.
const std::vector<FieldDef> kFields{{"Loc", FieldType::Text, 3},
                                    {"Item", FieldType::Text, 8},
                                    {"Name", FieldType::Text, 45},
                                    {"Cost", FieldType::Float, 0}};

// Row i gets Loc "001" and Item "I<i>", for example "I0" for the first row. Name is filled only
// when the third field is text, so schemas with another third field can reuse the helper.
void CreateTable(const std::filesystem::path& path, int rows,
                 const std::vector<FieldDef>& fields = kFields) {
    Table table;
    table.SetFileName(path);
    table.SetFieldDefs(fields);
    table.AddIndexDef({"ITEM", {fields[0].name, fields[1].name}, true, false});
    table.CreateDataSet();
    for (int i = 0; i < rows; ++i) {
        table.Append();
        table.FieldAt(0).SetString("001");
        table.FieldAt(1).SetString("I" + std::to_string(i));
        if (fields.size() > 2 && fields[2].type == FieldType::Text)
            table.FieldAt(2).SetString("Material number " + std::to_string(i));
        table.Post();
    }
}

// No field definitions are set, so Open takes whatever schema the file has. The schema test below
// sets definitions to have them checked.
void OpenTable(Table& table, const std::filesystem::path& path) {
    table.SetFileName(path);
    table.Open();
}

// Appends a row of location "001" for `item` (with `name` when one is given); the caller posts.
void StartItem(Table& table, const std::string& item, const std::string& name = "") {
    table.Append();
    table.FieldByName("Loc").SetString("001");
    table.FieldByName("Item").SetString(item);
    if (!name.empty())
        table.FieldByName("Name").SetString(name);
}

// Lets this process write files of up to `bytes` only, a larger write failing with an error
// rather than a signal, as on a full disk; returns the limit to put back.
rlimit LimitFileSize(std::uintmax_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ is ignored so that a write past RLIMIT_FSIZE fails with an error instead of ending
    // the process. Only the soft limit is lowered, and the untouched pair is returned for
    // setrlimit to put back.
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit original = limit;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return original;
}

// Kills a child process as a crash would and tells whether the kill is what ended it.
bool KilledBySignal(pid_t child) {
    ::kill(child, SIGKILL);
    // waitpid reaps the child. WIFSIGNALED is false if the child had already exited by itself
    // before the kill arrived.
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status);
}

// The items are kept in a set, so callers check membership and counts but not order.
std::set<std::string> ItemsInFile(const std::filesystem::path& path) {
    Table table;
    OpenTable(table, path);
    std::set<std::string> items;
    for (table.First(); !table.Eof(); table.Next())
        items.insert(table.FieldByName("Item").AsString());
    return items;
}

// Runs `body` in a child process (as an unprivileged user when asked and running as root) and
// returns the problems it reports; empty when all went well.
std::string InChildProcess(const std::function<std::string()>& body, bool unprivileged = false) {
    // The child returns its report through the pipe and ends with _exit, so it runs no static
    // destructors or exit handlers it inherited from the test process.
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string problems;
        // A root process passes permission checks, which would make the read-only test
        // meaningless. The group is changed before the user, because after setuid a non-root
        // process can no longer change its group.
        if (unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            problems = "cannot drop privileges";
        }
        if (problems.empty()) {
            try {
                problems = body();
            } catch (const std::exception& error) {
                problems = std::string("unexpected exception: ") + error.what();
            }
        }
        // A short write makes the child exit with 1, and the parent then appends the abnormal-end
        // note.
        const ssize_t written = ::write(channel[1], problems.data(), problems.size());
        ::_exit(written == static_cast<ssize_t>(problems.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[512];
    // The parent closed its own write end first, so read returns 0 once the child's end is closed
    // at exit. Without that close, this loop would never end.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A crash or a nonzero exit adds text to the report. That makes every caller's EXPECT_EQ
    // against "" fail even when the body reported nothing.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        report += " (child ended abnormally)";
    return report;
}

// Collects the failed checks of a child process.
struct Checks {
    // Each failed check appends its text followed by "; ", so an empty string means every check
    // passed.
    std::string problems;
    void Expect(bool condition, const std::string& what) {
        if (!condition)
            problems += what + "; ";
    }
};

TEST(TableFaultTest, FilesThatAreNoTableAreRefusedAndLeftAsTheyWere) {
    TempFolder folder;
    // Good.cds sits beside the bad files. Its bytes and 300 rows are compared at the end to show
    // that failed opens of other files leave it untouched.
    CreateTable(folder / "Good.cds", 300);
    const std::string good = ReadTextFile(folder / "Good.cds");

    std::string foreign;
    {
        // An SQLite database of some other program.
        const auto path = folder / "Foreign.cds";
        Table table;
        // A real table file is built through a scratch table, and then its 4-byte application id
        // is zeroed. The result is still a well-formed SQLite database, but not one this program
        // wrote.
        table.SetFileName(folder / "scratch.cds");
        table.SetFieldDefs(kFields);
        table.CreateDataSet();
        table.Close();
        std::string bytes = ReadTextFile(folder / "scratch.cds");
        bytes.replace(68, 4, std::string(4, '\0'));  // the application id of the header
        WriteTextFile(path, bytes);
        foreign = bytes;
    }
    struct Case {
        std::string file;
        std::string content;
        std::string message;
    };
    // Each case is written, opened, and expected to fail with its own message. Cutting the file to
    // 60 bytes ends it before offset 68, so its application id cannot be read. Halving a good file
    // keeps a valid header but loses pages.
    const std::vector<Case> cases{
        {"Garbage.cds", std::string(3000, 'x'), "file is not a database"},
        {"Empty.cds", "", "not a table file of this program"},
        {"Foreign.cds", foreign, "not a table file of this program"},
        {"Truncated.cds", good.substr(0, good.size() / 2), "malformed"},
        {"Header.cds", good.substr(0, 60), "not a table file of this program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto path = folder / c.file;
        WriteTextFile(path, c.content);
        Table table;
        table.SetFileName(path);
        try {
            table.Open();
            FAIL() << "opened";
        } catch (const StoreError& error) {
            // Every refusal names the file that was opened, as a StoreError.
            EXPECT_EQ(error.File(), path.string());
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
        EXPECT_FALSE(table.Active());
        // A refused open writes nothing. For example, the empty file must still be zero bytes
        // afterwards.
        EXPECT_EQ(ReadTextFile(path), c.content);
    }
    EXPECT_EQ(ItemsInFile(folder / "Good.cds").size(), 300u);
    EXPECT_EQ(ReadTextFile(folder / "Good.cds"), good);
}

TEST(TableFaultTest, AFileOfAnotherSchemaIsRefusedByName) {
    TempFolder folder;
    const auto path = folder / "Item.cds";
    // This file's fields share no name with kFields, so the check stops at the first field, "Loc".
    CreateTable(path, 3,
                {{"StoreID", FieldType::Text, 6},
                 {"FirmID", FieldType::Text, 10},
                 {"FirmType", FieldType::Int32, 0}});
    const std::string before = ReadTextFile(path);
    Table items;
    items.SetFileName(path);
    items.SetFieldDefs(kFields);
    try {
        items.Open();
        FAIL() << "opened";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.File(), path.string());
        EXPECT_THAT(error.what(), HasSubstr("another table: field \"Loc\" is missing"));
    }
    // Here Loc and Item both exist but Item is int32, so the check goes on to compare types and
    // refuses with the type names.
    CreateTable(folder / "Typed.cds", 0,
                {{"Loc", FieldType::Text, 3}, {"Item", FieldType::Int32, 0}});
    items.SetFileName(folder / "Typed.cds");
    try {
        items.Open();
        FAIL() << "opened";
    } catch (const StoreError& error) {
        EXPECT_THAT(error.what(), HasSubstr("field \"Item\" is int32, not text"));
    }
    // The refused opens left the first file's bytes as they were.
    EXPECT_EQ(ReadTextFile(path), before);
}

TEST(TableFaultTest, AReadOnlyDataFolderRefusesWritesAndKeepsTheRows) {
    TempFolder folder;
    const auto data = folder / "Company";
    std::filesystem::create_directories(data);
    CreateTable(data / "Item.cds", 5);
    // The outer folder is fully open and the data file has all permissions, while the data folder
    // keeps only read and search bits. So the one thing that can refuse a write is the folder's
    // missing write bit.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    std::filesystem::permissions(
        data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                  std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                  std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    std::filesystem::permissions(data / "Item.cds", std::filesystem::perms::all);

    const std::string problems = InChildProcess(
        [&] {
            Checks checks;
            try {
                CreateTable(data / "MyFert.cds", 0);
                checks.Expect(false, "a table was created in a read-only folder");
            } catch (const StoreError& error) {
                // A create that fails names the folder with a trailing "/", not the table file it
                // meant to create.
                checks.Expect(error.File() == data.string() + "/",
                              "create error names " + error.File());
                checks.Expect(std::string(error.what()).find("permission denied") !=
                                  std::string::npos,
                              std::string("message: ") + error.what());
            }
            checks.Expect(!std::filesystem::exists(data / "MyFert.cds"), "MyFert.cds exists");

            Table table;
            OpenTable(table, data / "Item.cds");
            checks.Expect(table.RecordCount() == 5, "rows readable");
            StartItem(table, "NEW");
            try {
                table.Post();
                checks.Expect(false, "post in a read-only folder succeeded");
            } catch (const StoreError& error) {
                checks.Expect(error.File() == (data / "Item.cds").string(),
                              "post error names " + error.File());
                checks.Expect(
                    std::string(error.what()).find("cannot save the row") != std::string::npos,
                    std::string("message: ") + error.what());
            }
            // The refused post keeps the row in insert mode. After Cancel the count is still 5, so
            // no half-saved row stays in memory.
            checks.Expect(table.State() == TableState::Insert, "row being edited kept");
            table.Cancel();
            checks.Expect(table.RecordCount() == 5, "no phantom row in memory");
            table.First();
            try {
                // The delete is expected to throw. The check below shows the row is still there
                // after the refused delete.
                table.Delete();
                checks.Expect(false, "delete in a read-only folder succeeded");
            } catch (const StoreError&) {
            }
            checks.Expect(table.RecordCount() == 5, "row kept after failed delete");
            return checks.problems;
        },
        true);
    EXPECT_EQ(problems, "");
    // Write access is given back so the parent can read the file and TempFolder can remove the
    // folder afterwards.
    std::filesystem::permissions(data, std::filesystem::perms::all);
    EXPECT_EQ(ItemsInFile(data / "Item.cds").size(), 5u);
}

TEST(TableFaultTest, AFullDiskDuringAPostLosesNoCommittedRow) {
    TempFolder folder;
    const auto path = folder / "Item.cds";
    CreateTable(path, 200);
    const std::string problems = InChildProcess([&] {
        Checks checks;
        Table table;
        OpenTable(table, path);
        // The limit equals the file's current size, so the first post that needs to grow the file
        // fails. Posts that fit into free space succeed and are counted in committed. The loop
        // stops at the first failure or after 2000 tries.
        const rlimit original = LimitFileSize(std::filesystem::file_size(path));
        int committed = 200;
        bool failed = false;
        for (int i = 0; i < 2000 && !failed; ++i) {
            StartItem(table, "F" + std::to_string(i), std::string(40, 'n'));
            try {
                table.Post();
                ++committed;
            } catch (const StoreError& error) {
                failed = true;
                checks.Expect(error.File() == path.string(), "error names " + error.File());
                checks.Expect(!error.SqliteMessage().empty(), "SQLite's message is kept");
                // ... for diagnosis only: the user reads the cause in plain words.
                const std::string shown = error.what();
                // The SQLite text is kept apart in SqliteMessage and must not appear in what().
                // what() has to end in a plain cause, either the full-disk note or the read or
                // write error note.
                checks.Expect(shown.find(error.SqliteMessage()) == std::string::npos &&
                                  (shown.ends_with("(the disk is full)") ||
                                   shown.find("(read or write error") != std::string::npos),
                              "shown: " + shown);
            }
        }
        checks.Expect(failed, "the file never filled up");
        checks.Expect(table.State() == TableState::Insert, "the row being posted is kept");
        // The count equals committed: the failed post added no row to memory.
        checks.Expect(table.RecordCount() == committed, "memory holds only committed rows");
        checks.Expect(ItemsInFile(path).size() == static_cast<std::size_t>(committed),
                      "the file holds every committed row");
        ::setrlimit(RLIMIT_FSIZE, &original);
        // With the old limit restored, the same pending row is posted again without being
        // re-entered.
        table.Post();
        checks.Expect(ItemsInFile(path).size() == static_cast<std::size_t>(committed + 1),
                      "the post succeeds once there is room");
        return checks.problems;
    });
    EXPECT_EQ(problems, "");
    // The parent reads the file again after the child is gone, to show the rows committed before
    // the fault are still there.
    EXPECT_GT(ItemsInFile(path).size(), 200u);
}

TEST(TableFaultTest, KillingAProcessDuringPostsLosesNoCommittedRow) {
    TempFolder folder;
    const auto path = folder / "Item.cds";
    const auto other = folder / "MyFert.cds";
    CreateTable(path, 0);
    CreateTable(other, 10);
    const std::string otherBefore = ReadTextFile(other);

    // A line is written only after Post has returned, so each reported item was committed before
    // the parent heard of it.
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        Table table;
        OpenTable(table, path);
        for (int i = 0;; ++i) {
            StartItem(table, "K" + std::to_string(i));
            table.Post();
            const std::string line = "K" + std::to_string(i) + "\n";
            if (::write(channel[1], line.data(), line.size()) < 0)
                ::_exit(1);
        }
    }
    ::close(channel[1]);
    std::vector<std::string> reported;
    std::string pending;
    char buffer[256];
    // Reading stops once 150 complete lines are in. Every full line of the last buffer read is
    // counted, and a trailing partial line stays in pending.
    while (reported.size() < 150) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        ASSERT_GT(n, 0);
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n') {
                reported.push_back(pending);
                pending.clear();
            } else {
                pending += buffer[i];
            }
        }
    }
    const bool killed = KilledBySignal(child);
    ::close(channel[0]);
    ASSERT_TRUE(killed);

    const std::set<std::string> stored = ItemsInFile(path);
    for (const std::string& item : reported)
        EXPECT_TRUE(stored.count(item)) << item;
    EXPECT_LE(stored.size(), reported.size() + 1);
    // Killing the writer of Item.cds must not touch MyFert.cds.
    EXPECT_EQ(ReadTextFile(other), otherBefore);

    // A new connection opens the file and posts, so whatever the killed process left behind does
    // not block the next writer.
    Table table;
    OpenTable(table, path);
    StartItem(table, "AFTER");
    table.Post();
    EXPECT_TRUE(ItemsInFile(path).count("AFTER"));
}

TEST(TableFaultTest, AFullDiskInsideABatchLeavesRowsThatMatchTheFile) {
    TempFolder folder;
    const auto path = folder / "Item.cds";
    CreateTable(path, 50);
    const std::string problems = InChildProcess([&] {
        Checks checks;
        Table table;
        OpenTable(table, path);
        // 4096 bytes of room above the current size let some posts pass before the limit is
        // reached, whether the batch is held in memory or written out early.
        const rlimit original = LimitFileSize(std::filesystem::file_size(path) + 4096);
        // SQLite keeps a batch in memory until its commit, so the disk may fill at a post or
        // only at the commit.
        bool failedAtPost = false;
        bool failedAtCommit = false;
        {
            TableBatch batch(table);
            for (int i = 0; i < 3000 && !failedAtPost; ++i) {
                StartItem(table, "B" + std::to_string(i), std::string(40, 'b'));
                try {
                    table.Post();
                } catch (const StoreError&) {
                    failedAtPost = true;
                    // Cancel drops the refused row so that the loop ends in browse mode before
                    // Commit is tried.
                    table.Cancel();
                }
            }
            try {
                batch.Commit();
            } catch (const StoreError& error) {
                failedAtCommit = true;
                checks.Expect(error.File() == path.string(), "error names " + error.File());
                // A failed commit rolls memory back to the 50 rows that existed before the batch.
                checks.Expect(table.RecordCount() == 50,
                              "a failed commit leaves the rows as before");
            }
        }
        ::setrlimit(RLIMIT_FSIZE, &original);
        checks.Expect(failedAtPost || failedAtCommit, "the file never filled up");
        // Whether the failure came at a post or at the commit, the rows in memory have to match
        // the rows in the file.
        checks.Expect(ItemsInFile(path).size() == static_cast<std::size_t>(table.RecordCount()),
                      "rows and file agree");
        StartItem(table, "AFTER");
        table.Post();
        // The row posted after the batch must reach the file on its own, which shows the table
        // writes through again.
        checks.Expect(ItemsInFile(path).count("AFTER") == 1, "posts work again after the batch");
        return checks.problems;
    });
    EXPECT_EQ(problems, "");
    EXPECT_GE(ItemsInFile(path).size(), 50u);
}

TEST(TableFaultTest, KillingAProcessInsideABatchLeavesTheFileAsBeforeTheBatch) {
    TempFolder folder;
    const auto path = folder / "Item.cds";
    CreateTable(path, 20);
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        Table table;
        OpenTable(table, path);
        // The batch is never committed. The byte is sent after the 101st post (i == 100), so the
        // kill lands inside a batch holding at least 101 uncommitted rows.
        TableBatch batch(table);
        for (int i = 0;; ++i) {
            StartItem(table, "K" + std::to_string(i));
            table.Post();
            if (i == 100 && ::write(channel[1], "x", 1) < 0)
                ::_exit(1);
        }
    }
    ::close(channel[1]);
    char signal = 0;
    ASSERT_EQ(::read(channel[0], &signal, 1), 1);
    const bool killed = KilledBySignal(child);
    ::close(channel[0]);
    ASSERT_TRUE(killed);
    // None of the batch's rows survive: the file holds exactly the 20 rows created before the
    // child started.
    EXPECT_EQ(ItemsInFile(path).size(), 20u);
}

}  // namespace
}  // namespace mixtal::data

// SPDX-License-Identifier: Apache-2.0
#pragma once
// Writes the own-table rows of many items (an item's Item row, its own material in MyFert and
// its sources in MySource) so that each item ends up written whole or not at all, although the
// three tables are three files.
//
// How: before anything is written, the rows the items have now are saved in a journal file
// beside the tables (written whole, flushed and renamed into place). The writes then go into one
// batch per table. An item whose writing fails is put back from the saved rows inside the
// batches, and the others go on. At the end the batches are committed, MySource first and Item
// last, and the journal is deleted. Should the program stop on the way (a crash, a power cut, a
// failed commit), the journal is still there and Recover puts every item it names back to the
// rows saved in it; the data module's own start and the next write both run Recover. A journal
// found that way means the work it belongs to is undone as a whole: never half an item. The
// journal names the process that writes it; one whose process still runs belongs to work in
// progress and is never put back (JournalInUseError).

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ProcessIdentity.h"
#include "data/Table.h"

namespace mixtal::workspace {

// The three own tables, as the data module holds them.
struct OwnTables {
    data::Table& item;
    data::Table& myFert;
    data::Table& mySource;
};

// Cursors over all rows of the own tables (no screen filter, order or link), for the writers.
struct OwnCursors {
    data::Table item{"Item"};
    data::Table myFert{"MyFert"};
    data::Table mySource{"MySource"};
};

// Recover found the journal of a write that another running program is doing.
class JournalInUseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ItemFailure {
    std::string item;
    std::string message;
};

struct ItemWriteReport {
    std::vector<std::string> written;
    std::vector<ItemFailure> failed;
};

class OwnRowsWriter {
  public:
    // The journal's file name in the data folder.
    static constexpr const char* kJournalName = "Items.jnl";

    OwnRowsWriter(OwnTables tables, std::filesystem::path journal);

    // Puts the items of an interrupted piece of work back as the journal saved them and deletes
    // the journal. Returns their codes; empty when there was no journal. A journal that cannot
    // be read or applied is kept and the error thrown, naming the file; so is the journal of a
    // process that still runs (JournalInUseError).
    std::vector<std::string> Recover();

    // Calls `write` once for each code (duplicates once), at location "001"; `write` finds and
    // writes the code's rows through the cursors and throws to refuse the item. Items refused
    // that way are put back and reported with the message; when the work cannot be finished at
    // all (a table refuses its commit, the journal cannot be written), every item is reported
    // failed with that error and the tables are as before.
    using ItemWrite = std::function<void(const std::string& code, OwnCursors& cursors)>;
    ItemWriteReport Write(const std::vector<std::string>& codes, const ItemWrite& write);

    // Called at each step of Write ("journal written", "item written", "MySource committed",
    // "MyFert committed", "Item committed"), for fault tests that stop the program there.
    void SetStepHook(std::function<void(const std::string& step)> hook) {
        stepHook_ = std::move(hook);
    }

  private:
    struct SavedRows;

    void Step(const std::string& step) const {
        if (stepHook_)
            stepHook_(step);
    }

    void OpenCursors(OwnCursors& cursors);
    std::vector<SavedRows> SaveRows(OwnCursors& cursors, const std::vector<std::string>& codes);
    void WriteJournal(const std::vector<SavedRows>& saved);
    std::vector<SavedRows> ReadJournal(std::optional<data::ProcessIdentity>& owner);
    void DeleteJournal();
    static void PutBack(OwnCursors& cursors, const SavedRows& saved);

    OwnTables tables_;
    std::filesystem::path journal_;
    std::function<void(const std::string&)> stepHook_;
};

}  // namespace mixtal::workspace

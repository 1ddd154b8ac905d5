// SPDX-License-Identifier: Apache-2.0
#pragma once
// One table file: an SQLite database that holds the rows of one table in "mixtal_rows", its
// field definitions as the declared types of the columns and its named indexes. Private to the
// data library.
//
// Row versions. Beside its fields every row carries a version, 1 when the row is added and one
// more at every change. A change or delete names the version it was read at and touches the row
// only while the file still holds that version ("UPDATE ... SET ..., version = version + 1 WHERE
// id = ? AND version = ?"); when another program changed or deleted the row in between, nothing
// is written and the change is refused (RowChangedError). The shared PostgreSQL store keeps the
// same rule with the same column. Files written before rows had versions get the column, every
// row at version 1, the first time they are opened for writing (one schema change, made whole
// or not at all); opened for reading they are read as they are.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/FieldDefs.h"
#include "data/ReadRange.h"
#include "data/Value.h"

namespace mixtal::data::internal {

class Database;
class Statement;

// What a table file was when its table was closed: the file behind the name and SQLite's count
// of changes made by other connections.
struct FileMark {
    bool valid = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t dataVersion = 0;
};

struct StoredRow {
    std::int64_t id = 0;
    std::int64_t version = 1;
    std::vector<Value> values;
};

enum class FileAccess { ReadWrite, ReadOnly };

class TableFile {
  public:
    ~TableFile();
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    // Opens an existing table file; anything that is not one (missing, corrupt, truncated,
    // another database) is a StoreError naming the file. Read only, every write is refused.
    static std::unique_ptr<TableFile> Open(const std::filesystem::path& path,
                                           FileAccess access = FileAccess::ReadWrite);
    // A table that lives only as long as the returned object (tests, scratch tables).
    static std::unique_ptr<TableFile> CreateInMemory(const std::vector<FieldDef>& fields,
                                                     const std::vector<IndexDef>& indexes);
    // Writes a complete table file (definitions, indexes, rows in the given order) beside the
    // target and renames it over the target, so a failure leaves any old file as it was.
    static void Write(const std::filesystem::path& path, const std::vector<FieldDef>& fields,
                      const std::vector<IndexDef>& indexes,
                      const std::vector<std::vector<Value>>& rows);

    const std::string& Label() const;
    const std::vector<FieldDef>& Fields() const { return fields_; }
    const std::vector<IndexDef>& Indexes() const { return indexes_; }

    bool ReadOnly() const { return access_ == FileAccess::ReadOnly; }

    // Every row, or the rows of a range, ascending by row id (the table order).
    std::vector<StoredRow> ReadRows(const ReadRange* range = nullptr);
    // How many rows meet the range's conditions (its limit not counted).
    std::int64_t CountRows(const ReadRange& range);

    // Each of these runs in its own transaction and is committed before it returns; inside a
    // batch it joins the batch's transaction instead (as a savepoint of its own, so a refused
    // write leaves the batch's earlier writes in place). A row the file holds at another version
    // than the one given, or no longer holds, is a RowChangedError; values that another row
    // holds in a unique index are a KeyClashError.
    // Insert: the new row's id (its version is 1). Update: the row's new version.
    std::int64_t Insert(const std::vector<Value>& values);
    std::int64_t Update(std::int64_t id, std::int64_t version, const std::vector<Value>& values);
    // `values`: the row as it was read, to name it in an error.
    void Delete(std::int64_t id, std::int64_t version, const std::vector<Value>& values);
    void AddIndex(const IndexDef& index);

    // One transaction for many writes: nothing reaches the file before CommitBatch, and
    // RollbackBatch (or a failure SQLite could only answer by dropping the transaction) leaves
    // the file as it was at BeginBatch. Batches do not nest.
    void BeginBatch();
    void CommitBatch();
    void RollbackBatch() noexcept;
    bool InBatch() const { return batch_ != Batch::None; }
    bool BatchOpen() const { return batch_ == Batch::Open; }

    // The file's mark now; compare a later mark with SameAs to learn whether the rows read
    // before are still what the file holds.
    FileMark Mark() const;
    static bool SameAs(const FileMark& a, const FileMark& b);

  private:
    class WriteScope;
    explicit TableFile(std::unique_ptr<Database> db);
    void ReadSchema();
    void AddRowVersions();
    void PrepareWriters();
    void RequireWritable(const std::string& what) const;
    // After a write touched no row: why, as a RowChangedError.
    enum class RowWrite { Save, Delete };
    [[noreturn]] void RefuseChangedRow(std::int64_t id, const std::vector<Value>& values,
                                       RowWrite write);
    // After SQLite refused a write: a KeyClashError when a unique index clashes, else nothing.
    void CheckKeyClash(std::int64_t id, const std::vector<Value>& values);
    std::string RowName(std::int64_t id, const std::vector<Value>& values) const;

    std::unique_ptr<Database> db_;
    std::filesystem::path path_;
    std::vector<FieldDef> fields_;
    std::vector<IndexDef> indexes_;
    std::unique_ptr<Statement> insert_;
    std::unique_ptr<Statement> update_;
    std::unique_ptr<Statement> delete_;
    FileAccess access_ = FileAccess::ReadWrite;
    bool hasVersions_ = false;
    enum class Batch { None, Open, Lost } batch_ = Batch::None;
};

// Checks a field list for a table definition: names present, unique without regard to case,
// no control characters, not one of SQLite's row id names nor the row version. Throws
// StoreError naming `label`.
void ValidateFieldDefs(const std::vector<FieldDef>& fields, const std::string& label);

}  // namespace mixtal::data::internal

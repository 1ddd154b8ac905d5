// SPDX-License-Identifier: Apache-2.0
#pragma once
// One table file: an SQLite database that holds the rows of one table in "mixtal_rows", its
// field definitions as the declared types of the columns and its named indexes. Private to the
// data library.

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
    std::vector<Value> values;
};

class TableFile {
  public:
    ~TableFile();
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    // Opens an existing table file; anything that is not one (missing, corrupt, truncated,
    // another database) is a StoreError naming the file.
    static std::unique_ptr<TableFile> Open(const std::filesystem::path& path);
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

    // Every row, or the rows of a range, ascending by row id (the table order).
    std::vector<StoredRow> ReadRows(const ReadRange* range = nullptr);
    // How many rows meet the range's conditions (its limit not counted).
    std::int64_t CountRows(const ReadRange& range);

    // Each of these runs in its own transaction and is committed before it returns; inside a
    // batch it joins the batch's transaction instead (as a savepoint of its own, so a refused
    // write leaves the batch's earlier writes in place).
    std::int64_t Insert(const std::vector<Value>& values);
    void Update(std::int64_t id, const std::vector<Value>& values);
    void Delete(std::int64_t id);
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
    void PrepareWriters();

    std::unique_ptr<Database> db_;
    std::filesystem::path path_;
    std::vector<FieldDef> fields_;
    std::vector<IndexDef> indexes_;
    std::unique_ptr<Statement> insert_;
    std::unique_ptr<Statement> update_;
    std::unique_ptr<Statement> delete_;
    enum class Batch { None, Open, Lost } batch_ = Batch::None;
};

// Checks a field list for a table definition: names present, unique without regard to case,
// no control characters, not one of SQLite's row id names. Throws StoreError naming `label`.
void ValidateFieldDefs(const std::vector<FieldDef>& fields, const std::string& label);

}  // namespace mixtal::data::internal

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The rows of one open table file, shared by every cursor (Table) over them.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/Value.h"
#include "data/internal/TableFile.h"

namespace mixtal::data {
class Table;
}

namespace mixtal::data::internal {

struct Row {
    std::int64_t id = 0;
    std::int64_t version = 1;  // the version the file held when the row was read or written
    std::vector<Value> values;
};

class TableData {
  public:
    // Holds every row of the file, or only the rows of `range`.
    explicit TableData(std::unique_ptr<TableFile> file, std::optional<ReadRange> range = {});

    TableFile& File() { return *file_; }
    const TableFile& File() const { return *file_; }
    const std::string& Label() const { return file_->Label(); }
    const std::vector<FieldDef>& Fields() const { return file_->Fields(); }
    bool Partial() const { return range_.has_value(); }

    // Rows in table order (ascending id).
    const std::vector<std::unique_ptr<Row>>& Rows() const { return rows_; }
    Row* FindRow(std::int64_t id) const;
    // Bumped by every change of the rows; views compare it to know when to rebuild.
    std::uint64_t Version() const { return version_; }

    // Write-through changes: the file first, memory only once the file has committed. A change
    // the file refuses because another program changed the row or saved a clashing key
    // (RowChangedError, KeyClashError) reads the rows again before the error goes on, so that
    // they show what the file holds.
    std::int64_t InsertRow(const std::vector<Value>& values);
    void UpdateRow(std::int64_t id, const std::vector<Value>& values);
    void DeleteRow(std::int64_t id);

    // A batch of the file (TableFile::BeginBatch). The rows follow each write at once as
    // outside a batch; a rollback reads them back from the file.
    void BeginBatch();
    void CommitBatch();
    void RollbackBatch();
    bool InBatch() const { return file_->InBatch(); }

    std::vector<Table*>& Cursors() { return cursors_; }

    // Remembers the file as it is when a table over these rows is closed, so that reopening it
    // can take the rows again instead of reading the file, as long as the file is unchanged.
    void MarkClosed() { closedMark_ = file_->Mark(); }
    bool UnchangedSinceClosed() const { return TableFile::SameAs(closedMark_, file_->Mark()); }

    // Reads every row again from the file.
    void ReadRows();

  private:
    template <typename Write>
    auto WriteFile(Write write);

    std::unique_ptr<TableFile> file_;
    std::optional<ReadRange> range_;
    std::vector<std::unique_ptr<Row>> rows_;
    std::uint64_t version_ = 1;
    std::vector<Table*> cursors_;
    FileMark closedMark_;
};

}  // namespace mixtal::data::internal

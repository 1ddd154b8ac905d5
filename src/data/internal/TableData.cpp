// SPDX-License-Identifier: Apache-2.0
#include "data/internal/TableData.h"

#include <algorithm>

#include "data/StoreError.h"

namespace mixtal::data::internal {

namespace {

// Binary search that relies on rows sorted by ascending id. It returns the first row whose id is
// not below the key, or end().
auto LowerBoundById(const std::vector<std::unique_ptr<Row>>& rows, std::int64_t id) {
    return std::lower_bound(
        rows.begin(), rows.end(), id,
        [](const std::unique_ptr<Row>& row, std::int64_t key) { return row->id < key; });
}

}  // namespace

TableData::TableData(std::unique_ptr<TableFile> file, std::optional<ReadRange> range)
    : file_(std::move(file)), range_(std::move(range)) {
    // The rows are read in the constructor, so a file that fails to read never yields a TableData.
    ReadRows();
}

void TableData::ReadRows() {
    // The new rows are built aside and swapped in only when the whole read succeeds, so a failed
    // read leaves the old rows in place. After the swap, Row pointers taken earlier no longer
    // point at live rows.
    std::vector<std::unique_ptr<Row>> rows;
    for (StoredRow& stored : file_->ReadRows(range_ ? &*range_ : nullptr)) {
        rows.push_back(
            std::make_unique<Row>(Row{stored.id, stored.version, std::move(stored.values)}));
    }
    rows_ = std::move(rows);
    // Bumping the version tells views to rebuild.
    ++version_;
}

void TableData::BeginBatch() {
    file_->BeginBatch();
}

void TableData::CommitBatch() {
    try {
        file_->CommitBatch();
    } catch (...) {
        // TableFile::CommitBatch rolls back when COMMIT fails, so memory is read again to match
        // the file.
        ReadRows();
        throw;
    }
}

void TableData::RollbackBatch() {
    file_->RollbackBatch();
    ReadRows();
}

Row* TableData::FindRow(std::int64_t id) const {
    const auto it = LowerBoundById(rows_, id);
    return (it != rows_.end() && (*it)->id == id) ? it->get() : nullptr;
}

template <typename Write>
auto TableData::WriteFile(Write write) {
    // Whether a batch is open is taken before the write, so that a batch the write lost can be
    // told apart from no batch at all.
    const bool batchOpen = file_->BatchOpen();
    try {
        return write();
    } catch (const RowChangedError&) {
        ReadRows();
        throw;
    } catch (const KeyClashError&) {
        ReadRows();
        throw;
    } catch (...) {
        // A failure that cost the batch its transaction also took back the batch's earlier
        // writes: the rows are read again so that they show the file.
        if (batchOpen && !file_->BatchOpen())
            ReadRows();
        throw;
    }
}

std::int64_t TableData::InsertRow(const std::vector<Value>& values) {
    const std::int64_t id = WriteFile([&] { return file_->Insert(values); });
    // The file gives every inserted row version 1 through the column's default. The id it returns
    // is placed at its sorted position.
    rows_.insert(LowerBoundById(rows_, id), std::make_unique<Row>(Row{id, 1, values}));
    ++version_;
    return id;
}

void TableData::UpdateRow(std::int64_t id, const std::vector<Value>& values) {
    Row* row = FindRow(id);
    if (!row)
        throw StoreError(Label(), "cannot save the row: it is no longer in the table");
    const std::int64_t rowVersion =
        WriteFile([&] { return file_->Update(id, row->version, values); });
    row->values = values;
    row->version = rowVersion;
    ++version_;
}

void TableData::DeleteRow(std::int64_t id) {
    const auto it = LowerBoundById(rows_, id);
    if (it == rows_.end() || (*it)->id != id) {
        throw StoreError(Label(), "cannot delete the row: it is no longer in the table");
    }
    // The version and values are taken before the write, and the row is looked up again afterwards
    // rather than reusing the iterator.
    const std::int64_t rowVersion = (*it)->version;
    const std::vector<Value> values = (*it)->values;
    WriteFile([&] { file_->Delete(id, rowVersion, values); });
    rows_.erase(LowerBoundById(rows_, id));
    ++version_;
}

}  // namespace mixtal::data::internal

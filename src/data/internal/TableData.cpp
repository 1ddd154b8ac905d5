#include "internal/TableData.h"

#include <algorithm>

#include "StoreError.h"

namespace mixtal::data::internal {

namespace {

auto LowerBoundById(const std::vector<std::unique_ptr<Row>>& rows, std::int64_t id) {
    return std::lower_bound(
        rows.begin(), rows.end(), id,
        [](const std::unique_ptr<Row>& row, std::int64_t key) { return row->id < key; });
}

}  // namespace

TableData::TableData(std::unique_ptr<TableFile> file) : file_(std::move(file)) {
    for (StoredRow& stored : file_->ReadRows()) {
        rows_.push_back(std::make_unique<Row>(Row{stored.id, std::move(stored.values)}));
    }
}

Row* TableData::FindRow(std::int64_t id) const {
    const auto it = LowerBoundById(rows_, id);
    return (it != rows_.end() && (*it)->id == id) ? it->get() : nullptr;
}

std::int64_t TableData::InsertRow(const std::vector<Value>& values) {
    const std::int64_t id = file_->Insert(values);
    rows_.insert(LowerBoundById(rows_, id), std::make_unique<Row>(Row{id, values}));
    ++version_;
    return id;
}

void TableData::UpdateRow(std::int64_t id, const std::vector<Value>& values) {
    Row* row = FindRow(id);
    if (!row)
        throw StoreError(Label(), "cannot save the row: it is no longer in the table");
    file_->Update(id, values);
    row->values = values;
    ++version_;
}

void TableData::DeleteRow(std::int64_t id) {
    const auto it = LowerBoundById(rows_, id);
    if (it == rows_.end() || (*it)->id != id) {
        throw StoreError(Label(), "cannot delete the row: it is no longer in the table");
    }
    file_->Delete(id);
    rows_.erase(it);
    ++version_;
}

}  // namespace mixtal::data::internal

#pragma once
// The rows the blend documents read from the tables (units, tag wording, the materials'
// sources, the blending plant), copied out of the open tables and kept until one of those
// tables changes, so that a solve does not read the tables again.

#include <optional>
#include <utility>
#include <vector>

#include "DocumentData.h"

namespace mixtal::data {
class TDataModule1;
class TuData;
class Table;
}  // namespace mixtal::data

namespace mixtal::workspace {

class DocumentTables {
  public:
    // Either module may be missing (tests, a start without tables): its rows are then empty.
    DocumentTables(data::TDataModule1* dataModule, data::TuData* tonnage);
    ~DocumentTables();
    DocumentTables(const DocumentTables&) = delete;
    DocumentTables& operator=(const DocumentTables&) = delete;

    // The rows as the tables hold them now.
    const documents::DocumentData& Data();
    // The weight in pounds of a Units row by its Index; nothing when there is no such row.
    std::optional<double> UnitLbs(int index);
    // Read the tables again at the next use.
    void Invalidate() { stale_ = true; }

  private:
    void Watch(data::Table& table);
    void Refresh();

    data::TDataModule1* dataModule_;
    data::TuData* tonnage_;
    std::vector<std::pair<data::Table*, int>> listeners_;
    documents::DocumentData data_;
    bool stale_ = true;
};

}  // namespace mixtal::workspace

// SPDX-License-Identifier: Apache-2.0
#pragma once
// The rows the blend documents read from the tables: units, tag wording in every language, the
// materials' "derived from" names, the blending plant and the customer. They are copied out of
// the open tables of the two data modules through cursors of their own, so that reading them
// never moves a row, a filter or a link the window shows. The copy is kept until one of the
// tables it came from changes; the customer is read afresh on every use, since it follows the
// current row of the firm list.

#include <optional>
#include <utility>
#include <vector>

#include "documents/DocumentData.h"

namespace mixtal::data {
class TDataModule1;
class TuData;
class Table;
}  // namespace mixtal::data

namespace mixtal::workspace {

// Every row of the Units table.
std::vector<documents::UnitRow> ReadUnitRows(data::Table& units);

// Every row of the Tag table, all languages, whatever language the table is filtered to.
std::vector<documents::TagRow> ReadTagRows(data::Table& tag);

// For every Item row of location "001", in table order: the Name of each MySource row of the
// item's MyFert row (location "001"), in table order. An item without a MyFert row has no
// names, as the tag reaches the sources through MyFert.
std::vector<documents::MaterialSources> ReadMaterialSources(data::Table& item, data::Table& myFert,
                                                            data::Table& mySource);

// The first Firm row, in table order, with FirmType 3 (a store): the first row of the stores
// view, whatever view the firm list shows. Nothing when there is no store.
std::optional<documents::FirmRecord> ReadStoreFirm(data::Table& firm);

// The current row of the firm list (the row being edited, while one is). Nothing when the
// table is closed or its view is empty.
std::optional<documents::FirmRecord> ReadCurrentFirm(data::Table& firm);

// All of the above from the modules' tables, read once. Either module may be missing; a closed
// table gives no rows.
documents::DocumentData ReadDocumentData(data::TDataModule1* dataModule, data::TuData* tonnage);

// The same, kept between uses for the window.
class DocumentTables {
  public:
    // Either module may be missing (tests, a start without tables): its rows are then empty.
    // Both must outlive this object.
    DocumentTables(data::TDataModule1* dataModule, data::TuData* tonnage);
    ~DocumentTables();
    DocumentTables(const DocumentTables&) = delete;
    DocumentTables& operator=(const DocumentTables&) = delete;

    // The rows as the tables hold them now, with the current firm as the customer.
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

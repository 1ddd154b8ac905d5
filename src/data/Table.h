// SPDX-License-Identifier: Apache-2.0
#pragma once
// Table: a cursor over the rows of one table file, in the manner of a client dataset.
//
// An open table keeps all its rows in memory and writes through: every Post and Delete is
// committed to its file in its own transaction before it returns, so a crash loses at most the
// row being edited. A failed Post leaves the table in edit or insert mode with the typed values
// and the file as it was.
//
// What a cursor shows (its view) is the table's rows narrowed by the master link and the filter
// and sorted by the chosen order; the view follows changes made through any cursor over the same
// rows (clones) and moves of the master. Field names are matched without regard to letter case.
// Moving the cursor, changing the filter or order, or closing the table posts a pending edit
// first, as data-aware screens expect. Reopening a closed table whose file no other connection
// has changed or replaced since takes the rows kept from before instead of reading the file.
//
// Rows are written back with the version they were read at (see the row versions of the table
// file): a post or delete over a row that another program changed on disk in the meantime is
// refused with a RowChangedError, the rows then show what the file holds, and a row being edited
// keeps its typed values, so that the user sees both and chooses (post again, or cancel).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/FieldDefs.h"
#include "data/Filter.h"
#include "data/ReadRange.h"
#include "data/StoreError.h"
#include "data/Value.h"

namespace mixtal::data {

namespace internal {
class TableData;
struct Row;
}  // namespace internal

class Table;

enum class TableState { Inactive, Browse, Edit, Insert };

enum class TableEvent {
    Opened,
    Closed,
    DataChanged,   // rows or the view changed (post, delete, filter, order, master moved)
    Scrolled,      // the current row moved
    StateChanged,  // edit, insert, post, cancel
    FieldChanged,  // a field of the row being edited was set
};

struct LocateOptions {
    bool caseInsensitive = false;  // text fields: letter case ignored
    bool partialKey = false;       // text fields: the value is a prefix of the field
};

// Read access to one row by field name, for calculated fields.
class Record {
  public:
    Value Get(std::string_view fieldName) const;

  private:
    friend class Table;
    Record(const Table& table, const std::vector<Value>& values)
        : table_(&table), values_(&values) {}
    const Table* table_;
    const std::vector<Value>* values_;
};

// A read-only field whose value is the result field of the first visible row of another table
// whose key fields equal this row's key fields; null when there is none.
struct LookupFieldDef {
    std::string name;
    FieldType type = FieldType::Text;
    int size = 0;
    std::string keyFields;  // in this table, "AI" or "LOC;ITEM"
    Table* lookupDataSet = nullptr;
    std::string lookupKeyFields;
    std::string lookupResultField;
};

// A read-only field computed from the other fields of its row whenever it is read.
struct CalculatedFieldDef {
    std::string name;
    FieldType type = FieldType::Text;
    int size = 0;
    std::function<Value(const Record&)> compute;
};

// One field of a table's current row (the row being edited while in edit or insert mode). A
// Field stays valid while its table stays open.
class Field {
  public:
    const std::string& Name() const;
    FieldType Type() const;
    int Size() const;
    bool ReadOnly() const;  // lookup and calculated fields

    bool IsNull() const;
    Value AsValue() const;
    // Null reads as "", 0, False; a text that does not convert is a StoreError.
    std::string AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    DateTime AsDateTime() const;
    Decimal AsDecimal() const;

    // Need edit or insert mode; the value is converted to the field's type (text cut to size).
    void SetValue(const Value& value);
    void SetString(std::string_view value) { SetValue(Value(value)); }
    void SetInteger(std::int64_t value) { SetValue(Value(value)); }
    void SetFloat(double value) { SetValue(Value(value)); }
    void SetBoolean(bool value) { SetValue(Value(value)); }
    void SetDateTime(DateTime value) { SetValue(Value(value)); }
    void SetDecimal(Decimal value) { SetValue(Value(value)); }
    void Clear() { SetValue(Value()); }

  private:
    friend class Table;
    Field(Table& table, int index) : table_(&table), index_(index) {}
    // The current value converted to `type`; empty when null, a StoreError when it does not
    // convert.
    std::optional<Value> ReadAs(FieldType type) const;
    Table* table_;
    int index_;
};

// The link through which screens and master/detail links reach a table.
class DataSource {
  public:
    explicit DataSource(Table* dataSet = nullptr) : dataSet_(dataSet) {}
    Table* DataSet() const { return dataSet_; }
    void SetDataSet(Table* dataSet) { dataSet_ = dataSet; }

  private:
    Table* dataSet_;
};

class Table {
  public:
    // The name of an in-memory table's "file".
    static constexpr const char* kMemory = ":memory:";

    explicit Table(std::string name = {});
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::string& Name() const { return name_; }

    // --- File and definitions ---------------------------------------------------------------
    // The file is found without regard to the letter case of its name.
    void SetFileName(std::filesystem::path fileName);
    const std::filesystem::path& FileName() const { return fileName_; }

    // Field definitions: the fields CreateDataSet writes and, when not empty, the fields the
    // file must hold (name and type) for Open to accept it. A file may hold further fields.
    void ClearFieldDefs();
    void AddFieldDef(std::string name, FieldType type, int size = 0);
    void SetFieldDefs(std::vector<FieldDef> fields);
    const std::vector<FieldDef>& FieldDefs() const { return fieldDefs_; }

    // Index definitions: written by CreateDataSet and usable by SetIndexName.
    void AddIndexDef(IndexDef index);
    void ClearIndexDefs();
    const std::vector<IndexDef>& IndexDefs() const { return indexDefs_; }

    void AddLookupField(LookupFieldDef field);
    void AddCalculatedField(CalculatedFieldDef field);

    // Writes a new, empty table file with the field and index definitions (replacing any file
    // of that name) and opens it. With the file name kMemory the table lives in memory.
    void CreateDataSet();

    // --- Open and close ---------------------------------------------------------------------
    // A table set read-only (before Open) opens its file for reading only: Append, Edit and
    // CreateDataSet are refused with a StoreError. A clone of a read-only table is read-only.
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool ReadOnly() const;
    void Open();
    // Open, except that a read-only table whose file does not exist yet opens empty, in memory,
    // with its field and index definitions: a program that only reads sees no rows where the
    // program that writes has not made the table yet.
    void OpenOrEmpty();
    void Close();
    bool Active() const;
    // For a table too large to hold whole: the next Open reads only the rows of the range (see
    // ReadRange) and shows them as the whole table; rows appended meanwhile stay shown until the
    // table is opened again. Cleared, Open reads every row again.
    void SetReadRange(ReadRange range) { readRange_ = std::move(range); }
    void ClearReadRange() { readRange_.reset(); }
    // How many rows of the open table's file meet the range's conditions (its limit not
    // counted), whatever this cursor holds.
    std::int64_t CountInFile(const ReadRange& range) const;
    TableState State() const { return state_; }
    // Makes this table a second, independent cursor over the rows of `source` (which must be
    // open): no filter, order or link of the source is taken over.
    void CloneCursor(Table& source);

    // --- Fields of the open table (stored fields in file order, then lookup and calculated) ---
    int FieldCount() const;
    const FieldDef& FieldDefAt(int index) const;
    int FieldIndex(std::string_view name) const;  // -1 when unknown
    Field FieldByName(std::string_view name);     // StoreError when unknown
    std::optional<Field> FindField(std::string_view name);
    Field FieldAt(int index);
    // The file's own named indexes.
    std::vector<IndexDef> FileIndexes() const;
    // Adds a named index to the open table's file.
    void AddIndex(const IndexDef& index);

    // --- Navigation -------------------------------------------------------------------------
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    int RecordCount() const;  // rows in the view
    int RecNo() const;        // 1-based position in the view; 0 when empty
    void SetRecNo(int recNo);
    // Value of any row of the view without moving the cursor (for grids); recNo is 1-based.
    Value ValueAt(int recNo, int fieldIndex) const;

    // --- Editing ----------------------------------------------------------------------------
    void Append();  // a new row; a detail table's link fields take the master's values
    void Insert() { Append(); }
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();  // posts a pending edit

    // --- Filter and order -------------------------------------------------------------------
    void SetFilter(std::string text);
    const std::string& Filter() const { return filterText_; }
    void SetFiltered(bool filtered);
    bool Filtered() const { return filtered_; }

    void SetIndexName(std::string name);
    const std::string& IndexName() const { return indexName_; }
    void SetIndexFieldNames(std::string fields);
    const std::string& IndexFieldNames() const { return indexFieldNames_; }

    // --- Master/detail ----------------------------------------------------------------------
    // Shows only rows whose `detailFields` equal the current `masterFields` of `master`, and
    // follows the master as it moves. With no order chosen, the view is ordered by the detail
    // fields.
    void SetMasterSource(Table* master, std::string masterFields, std::string detailFields);
    void ClearMasterSource();
    Table* MasterTable() const { return master_; }

    // --- Search -----------------------------------------------------------------------------
    // Moves to the first row of the view whose key fields ("LOC;ITEM") equal the values.
    bool Locate(const std::string& keyFields, const std::vector<Value>& values,
                LocateOptions options = {});
    bool Locate(const std::string& keyFields, const Value& value, LocateOptions options = {});
    // The result field of the first row of the view that matches, without moving; null if none.
    Value Lookup(const std::string& keyFields, const std::vector<Value>& values,
                 const std::string& resultField) const;

    // --- Checks -----------------------------------------------------------------------------
    // Runs at the start of every Post in edit or insert mode, before anything is written; an
    // exception it throws refuses the post and leaves the table in its mode with the typed
    // values. Clones do not share it.
    void SetBeforePost(std::function<void(Table&)> check) { beforePost_ = std::move(check); }

    // --- Notifications ----------------------------------------------------------------------
    int AddListener(std::function<void(TableEvent)> listener);
    void RemoveListener(int id);
    void DisableControls();
    void EnableControls();

  private:
    friend class Field;
    friend class Record;
    friend class TableBatch;
    struct CursorField;
    struct SortKey {
        int field;
        bool descending;
    };

    std::string Label() const;
    [[noreturn]] void Fail(const std::string& message) const;
    void RequireActive() const;
    void AttachData(std::shared_ptr<internal::TableData> data);
    void DetachData();
    void BuildFieldList();
    void CheckExpectedFields() const;
    std::optional<FilterField> ResolveFilterField(std::string_view name) const;
    ::mixtal::data::Filter ParseFilterText(const std::string& text) const;
    // Orders by a named index or by a field list (the other one empty); a name or list that
    // does not resolve leaves the order as it was.
    void SetOrder(std::string indexName, std::string fieldNames);
    std::vector<SortKey> ResolveOrder() const;
    std::vector<int> ResolveFieldList(const std::string& fields) const;
    const IndexDef* FindIndexDef(const std::string& name) const;
    void InvalidateView();

    struct MasterKey {
        bool hasRow = false;
        std::vector<Value> values;
        friend bool operator==(const MasterKey&, const MasterKey&) = default;
    };
    MasterKey CurrentMasterKey() const;
    void EnsureView() const;
    void RebuildView(bool masterMoved) const;
    const std::vector<Value>* CurrentValues() const;
    Value CurrentValue(int fieldIndex) const;
    Value RowValue(const std::vector<Value>& values, int fieldIndex) const;
    // The stored value itself, or a computed one built in `scratch`.
    const Value& FieldRef(const std::vector<Value>& values, int fieldIndex, Value& scratch) const;
    Value LookupValue(const std::vector<Value>& values, int lookupIndex) const;
    int FindInView(const std::vector<int>& fields, const std::vector<Value>& values,
                   LocateOptions options) const;
    void SetFieldValue(int fieldIndex, const Value& value);
    void CheckUniqueKeys() const;
    void RequireWritable() const;
    void RunPostChecks();
    void MoveTo(int position);
    void ApplyMasterValues();

    void Notify(TableEvent event);
    void NotifyAllCursors(TableEvent event);

    std::string name_;
    std::filesystem::path fileName_;
    std::vector<FieldDef> fieldDefs_;
    std::vector<IndexDef> indexDefs_;
    std::vector<LookupFieldDef> lookupDefs_;
    std::vector<CalculatedFieldDef> calculatedDefs_;

    std::shared_ptr<internal::TableData> data_;
    // The rows of the last close, taken again by Open while the file is unchanged.
    std::shared_ptr<internal::TableData> closedData_;
    std::filesystem::path closedPath_;
    std::optional<ReadRange> readRange_;
    bool readOnly_ = false;
    std::vector<CursorField> fields_;
    TableState state_ = TableState::Inactive;
    std::vector<Value> buffer_;
    std::int64_t editId_ = 0;

    std::string filterText_;
    bool filtered_ = false;
    std::shared_ptr<const ::mixtal::data::Filter> filter_;
    std::string indexName_;
    std::string indexFieldNames_;
    std::vector<SortKey> order_;

    Table* master_ = nullptr;
    std::string masterFields_;
    std::string detailFields_;
    std::vector<Table*> details_;

    mutable struct View {
        bool valid = false;
        std::uint64_t version = 0;
        MasterKey masterKey;
        std::vector<const internal::Row*> rows;
    } view_;
    mutable int position_ = 0;
    mutable std::int64_t currentId_ = 0;
    mutable bool bof_ = true;
    mutable bool eof_ = true;

    std::function<void(Table&)> beforePost_;
    std::vector<std::pair<int, std::function<void(TableEvent)>>> listeners_;
    int nextListenerId_ = 1;
    int disabled_ = 0;
    bool pendingNotification_ = false;
};

// Holds back the change notices of tables for a scope (DisableControls), so that the screens over
// them redraw once at its end; the tables are enabled again in the order given.
class ControlsDisabled {
  public:
    explicit ControlsDisabled(Table& table) : tables_{&table} { table.DisableControls(); }
    ControlsDisabled(std::initializer_list<Table*> tables) : tables_(tables) {
        for (Table* table : tables_)
            table->DisableControls();
    }
    ~ControlsDisabled() {
        for (Table* table : tables_)
            table->EnableControls();
    }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

  private:
    std::vector<Table*> tables_;
};

// Many posts and deletes as one transaction of a table's file, for bulk work: one commit
// instead of one per row. While the batch is open, the posts and deletes of every cursor over
// the table's rows (clones included) go into it; Commit writes them all at once. A batch that
// ends without Commit, or whose file refused a write so badly that the transaction was lost,
// leaves file and rows as they were when it began. Batches of one table do not nest.
class TableBatch {
  public:
    explicit TableBatch(Table& table);
    ~TableBatch();
    TableBatch(const TableBatch&) = delete;
    TableBatch& operator=(const TableBatch&) = delete;

    void Commit();
    void Rollback();

  private:
    void NotifyCursors();

    std::shared_ptr<internal::TableData> data_;
    bool open_ = true;
};

}  // namespace mixtal::data

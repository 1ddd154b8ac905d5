// SPDX-License-Identifier: Apache-2.0
#include "data/Table.h"

#include <algorithm>
#include <utility>

#include "data/FileNames.h"
#include "data/internal/TableData.h"

namespace mixtal::data {

using internal::Row;
using internal::TableData;
using internal::TableFile;

// One field as this cursor shows it. BuildFieldList puts the stored fields first, in the file's
// column order, then the lookup fields, then the calculated ones, so a field index below the
// stored count is also the column index.
struct Table::CursorField {
    enum class Kind { Stored, Lookup, Calculated } kind = Kind::Stored;
    FieldDef def;
    int source = 0;  // stored: column; lookup/calculated: position in their definition list
};

namespace {

// Presents one row to a filter. Stored fields are read straight from the row; lookup and
// calculated fields are computed into the caller's scratch value on each request. It holds only
// references, so it lives as a temporary for one Matches call in RebuildView.
class RowRecord final : public FilterRecord {
  public:
    RowRecord(const std::vector<Value>& values, int storedCount,
              const std::function<Value(const std::vector<Value>&, int)>& computed)
        : values_(values), storedCount_(storedCount), computed_(computed) {}
    const Value& FieldValue(int index, Value& scratch) const override {
        // Relies on stored fields preceding computed ones in the field list, so an index below
        // storedCount_ is a column of the row.
        if (index < storedCount_)
            return values_[index];
        scratch = computed_(values_, index);
        return scratch;
    }

  private:
    const std::vector<Value>& values_;
    int storedCount_;
    const std::function<Value(const std::vector<Value>&, int)>& computed_;
};

// With partialKey the field only has to start with the wanted text: "Calcite" matches "Cal", and
// an empty wanted text matches every field. Without caseInsensitive, "calcite" matches neither
// "Cal" nor "Calcite".
bool TextMatches(const std::string& field, const std::string& wanted, LocateOptions options) {
    if (options.partialKey) {
        return options.caseInsensitive
                   ? StartsWithNoCase(field, wanted)
                   : field.compare(0, wanted.size(), wanted) == 0 && field.size() >= wanted.size();
    }
    return options.caseInsensitive ? EqualsNoCase(field, wanted) : field == wanted;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Record and Field

Value Record::Get(std::string_view fieldName) const {
    // The name is resolved case-insensitively through the owning table, so a calculated field can
    // read lookup and other calculated fields, which are computed from this record's values on
    // each read.
    const int index = table_->FieldIndex(fieldName);
    if (index < 0)
        table_->Fail("field \"" + std::string(fieldName) + "\" not found");
    return table_->RowValue(*values_, index);
}

// index_ is a position in the cursor's current field list, which AttachData, AddLookupField and
// AddCalculatedField rebuild.
const std::string& Field::Name() const {
    return table_->fields_[index_].def.name;
}
FieldType Field::Type() const {
    return table_->fields_[index_].def.type;
}
int Field::Size() const {
    return table_->fields_[index_].def.size;
}
bool Field::ReadOnly() const {
    // Lookup and calculated fields count as read-only; SetFieldValue refuses them.
    return table_->fields_[index_].kind != Table::CursorField::Kind::Stored;
}
bool Field::IsNull() const {
    return table_->CurrentValue(index_).IsNull();
}
Value Field::AsValue() const {
    return table_->CurrentValue(index_);
}
std::string Field::AsString() const {
    return ValueToText(table_->CurrentValue(index_));
}

// Converts the current value with the same conversion used for storing, with size 0 so text is not
// cut. Null gives nullopt, which the As* getters turn into 0, false or a default-built value; a
// value that does not convert throws a StoreError naming the field.
std::optional<Value> Field::ReadAs(FieldType type) const {
    const Value value = table_->CurrentValue(index_);
    if (value.IsNull())
        return std::nullopt;
    std::string problem;
    auto converted = ConvertForField({Name(), type, 0}, value, problem);
    if (!converted)
        table_->Fail("field \"" + Name() + "\": " + problem);
    return converted;
}

int Field::AsInteger() const {
    const auto value = ReadAs(FieldType::Int32);
    return value ? static_cast<int>(value->Int()) : 0;
}

double Field::AsFloat() const {
    const auto value = ReadAs(FieldType::Float);
    return value ? value->Float() : 0;
}

bool Field::AsBoolean() const {
    const auto value = ReadAs(FieldType::Bool);
    return value ? value->Bool() : false;
}

DateTime Field::AsDateTime() const {
    const auto value = ReadAs(FieldType::DateTime);
    return value ? value->Time() : DateTime{};
}

Decimal Field::AsDecimal() const {
    const auto value = ReadAs(FieldType::Decimal);
    return value ? value->Dec() : Decimal{};
}

// Allowed only in edit or insert mode; the value goes into the edit buffer, not the file.
void Field::SetValue(const Value& value) {
    table_->SetFieldValue(index_, value);
}

// ---------------------------------------------------------------------------------------------
// Definitions, open and close

Table::Table(std::string name) : name_(std::move(name)) {}

// Unlinks this table from its details and from its master so neither keeps a pointer to it, then
// leaves the shared data without posting or notifying, so an unsaved edit is dropped.
Table::~Table() {
    for (Table* detail : details_)
        detail->master_ = nullptr;
    if (master_)
        std::erase(master_->details_, this);
    state_ = TableState::Inactive;
    buffer_.clear();
    DetachData();
}

void Table::SetFileName(std::filesystem::path fileName) {
    fileName_ = std::move(fileName);
}

void Table::ClearFieldDefs() {
    fieldDefs_.clear();
}

// The size is kept only for Text fields; every other type is stored with size 0 whatever is
// passed.
void Table::AddFieldDef(std::string name, FieldType type, int size) {
    fieldDefs_.push_back({std::move(name), type, type == FieldType::Text ? size : 0});
}

// Goes through AddFieldDef so the same size rule applies to each field.
void Table::SetFieldDefs(std::vector<FieldDef> fields) {
    ClearFieldDefs();
    for (FieldDef& field : fields)
        AddFieldDef(std::move(field.name), field.type, field.size);
}

void Table::AddIndexDef(IndexDef index) {
    indexDefs_.push_back(std::move(index));
}
void Table::ClearIndexDefs() {
    indexDefs_.clear();
}

// On an open table the field list is rebuilt at once, which throws if the name is already used.
void Table::AddLookupField(LookupFieldDef field) {
    lookupDefs_.push_back(std::move(field));
    if (Active())
        BuildFieldList();
}

void Table::AddCalculatedField(CalculatedFieldDef field) {
    calculatedDefs_.push_back(std::move(field));
    if (Active())
        BuildFieldList();
}

// The name shown in error messages: the open file's own label, else the configured file name.
std::string Table::Label() const {
    if (data_)
        return data_->Label();
    return fileName_.empty() ? std::string("(table without a file)") : fileName_.string();
}

// Every error a cursor raises goes through here, so its StoreError names this table's file. It
// never returns.
void Table::Fail(const std::string& message) const {
    throw StoreError(Label(), message);
}

void Table::RequireActive() const {
    if (!data_)
        Fail("the table is not open");
}

bool Table::Active() const {
    return data_ != nullptr;
}

bool Table::ReadOnly() const {
    return readOnly_ || (data_ && data_->File().ReadOnly());
}

void Table::RequireWritable() const {
    if (ReadOnly())
        Fail("the table is open for reading only");
}

// Writes a new table file from the field and index definitions with an empty row list and opens
// it. Close runs first, posting any edit, and the kept closed data is dropped so a later Open
// cannot reuse the old rows. kMemory builds an in-memory table instead.
void Table::CreateDataSet() {
    if (readOnly_)
        Fail("the table is open for reading only");
    Close();
    closedData_.reset();
    if (fileName_ == kMemory) {
        AttachData(std::make_shared<TableData>(TableFile::CreateInMemory(fieldDefs_, indexDefs_)));
        return;
    }
    if (fileName_.empty())
        Fail("the table has no file name");
    // Resolved the same way Open and Close resolve it, so their path comparisons agree.
    const std::filesystem::path path = ResolveFileNoCase(fileName_);
    TableFile::Write(path, fieldDefs_, indexDefs_, {});
    AttachData(std::make_shared<TableData>(TableFile::Open(path)));
}

// Reuses the data kept by Close when it is for the same path and access mode, no read range is set
// and the file is unchanged since; that skips reading the file again. Otherwise the file is opened
// anew with readRange_.
void Table::Open() {
    if (Active())
        return;
    if (fileName_.empty())
        Fail("the table has no file name");
    if (fileName_ == kMemory)
        Fail("an in-memory table is made by CreateDataSet, not opened");
    const std::filesystem::path path = ResolveFileNoCase(fileName_);
    // Taking closedData_ out empties the cache whether or not it is reused here.
    std::shared_ptr<TableData> closed = std::move(closedData_);
    if (closed && !readRange_ && closedPath_ == path && closed->File().ReadOnly() == readOnly_ &&
        closed->UnchangedSinceClosed()) {
        AttachData(std::move(closed));
        return;
    }
    closed.reset();
    AttachData(std::make_shared<TableData>(
        TableFile::Open(path,
                        readOnly_ ? internal::FileAccess::ReadOnly : internal::FileAccess::ReadWrite),
        readRange_));
}

std::int64_t Table::CountInFile(const ReadRange& range) const {
    RequireActive();
    return data_->File().CountRows(range);
}

// For a read-only table whose file does not exist this opens an empty in-memory table with the
// definitions instead of failing; in every other case it is Open.
void Table::OpenOrEmpty() {
    if (Active())
        return;
    if (!readOnly_ || fileName_.empty() || fileName_ == kMemory || FileExistsNoCase(fileName_)) {
        Open();
        return;
    }
    AttachData(std::make_shared<TableData>(TableFile::CreateInMemory(fieldDefs_, indexDefs_)));
}

// The clone shares the source's data, so both cursors see the same rows and each other's writes,
// but it starts with no filter, order or master link of its own.
void Table::CloneCursor(Table& source) {
    source.RequireActive();
    Close();
    filterText_.clear();
    filtered_ = false;
    indexName_.clear();
    indexFieldNames_.clear();
    ClearMasterSource();
    AttachData(source.data_);
}

// Checks the file against the expected fields, builds the field list, parses the filter and
// resolves the order. If any step throws, the data is dropped again, so a failed open leaves the
// table inactive.
void Table::AttachData(std::shared_ptr<TableData> data) {
    data_ = std::move(data);
    try {
        CheckExpectedFields();
        BuildFieldList();
        filter_.reset();
        if (filtered_ && !filterText_.empty()) {
            filter_ = std::make_shared<const ::mixtal::data::Filter>(ParseFilterText(filterText_));
        }
        order_ = ResolveOrder();
    } catch (...) {
        data_.reset();
        fields_.clear();
        throw;
    }
    // Registration follows every step that can throw, so a failed open never leaves this table in
    // the shared cursor list.
    data_->Cursors().push_back(this);
    state_ = TableState::Browse;
    InvalidateView();
    position_ = 0;
    currentId_ = 0;
    EnsureView();
    MoveTo(0);
    // MoveTo clears bof_ for a non-empty view; a freshly opened cursor starts at the beginning.
    bof_ = true;
    Notify(TableEvent::Opened);
}

// Only leaves the shared data; posting and notifying are left to the callers.
void Table::DetachData() {
    if (!data_)
        return;
    std::erase(data_->Cursors(), this);
    data_.reset();
    fields_.clear();
    view_ = View{};
    state_ = TableState::Inactive;
}

// A pending edit is posted first; if that throws, the table stays open. File-backed data that is
// not partial is kept with its resolved path so a later Open of the same file can reuse it.
void Table::Close() {
    if (!Active())
        return;
    CheckBrowseMode();
    if (fileName_ != kMemory && !data_->Partial()) {
        data_->MarkClosed();
        closedData_ = data_;
        closedPath_ = ResolveFileNoCase(fileName_);
    }
    DetachData();
    Notify(TableEvent::Closed);
}

// Each expected field must exist under its name with the same type; stored fields not in the
// definitions are allowed, and sizes are not compared.
void Table::CheckExpectedFields() const {
    const std::vector<FieldDef>& stored = data_->Fields();
    for (const FieldDef& expected : fieldDefs_) {
        const int position = FindFieldDef(stored, expected.name);
        if (position < 0) {
            Fail("the file holds another table: field \"" + expected.name + "\" is missing");
        }
        if (stored[position].type != expected.type) {
            Fail("the file holds another table: field \"" + expected.name + "\" is " +
                 std::string(FieldTypeName(stored[position].type)) + ", not " +
                 std::string(FieldTypeName(expected.type)));
        }
    }
}

// Lookup and calculated fields must not reuse a stored name or each other's; their source is the
// position in lookupDefs_ or calculatedDefs_.
void Table::BuildFieldList() {
    fields_.clear();
    const std::vector<FieldDef>& stored = data_->Fields();
    for (std::size_t i = 0; i < stored.size(); ++i) {
        fields_.push_back({CursorField::Kind::Stored, stored[i], static_cast<int>(i)});
    }
    auto addComputed = [this](CursorField::Kind kind, const std::string& name, FieldType type,
                              int size, int source) {
        // FieldIndex searches only what has been added so far, case-insensitively, so "Grade" and
        // "GRADE" clash.
        if (FieldIndex(name) >= 0)
            Fail("field \"" + name + "\" is defined twice");
        fields_.push_back({kind, {name, type, size}, source});
    };
    for (std::size_t i = 0; i < lookupDefs_.size(); ++i) {
        const LookupFieldDef& lookup = lookupDefs_[i];
        addComputed(CursorField::Kind::Lookup, lookup.name, lookup.type, lookup.size,
                    static_cast<int>(i));
    }
    for (std::size_t i = 0; i < calculatedDefs_.size(); ++i) {
        const CalculatedFieldDef& calculated = calculatedDefs_[i];
        addComputed(CursorField::Kind::Calculated, calculated.name, calculated.type,
                    calculated.size, static_cast<int>(i));
    }
}

// ---------------------------------------------------------------------------------------------
// Fields

int Table::FieldCount() const {
    return static_cast<int>(fields_.size());
}

const FieldDef& Table::FieldDefAt(int index) const {
    if (index < 0 || index >= FieldCount())
        Fail("field number " + std::to_string(index) + " out of range");
    return fields_[index].def;
}

// Linear, case-insensitive search; the first match wins and -1 means not found.
int Table::FieldIndex(std::string_view name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (EqualsNoCase(fields_[i].def.name, name))
            return static_cast<int>(i);
    }
    return -1;
}

Field Table::FieldByName(std::string_view name) {
    RequireActive();
    const int index = FieldIndex(name);
    if (index < 0)
        Fail("field \"" + std::string(name) + "\" not found");
    return Field(*this, index);
}

// Does not require an open table: on a closed one the field list is empty, so the result is
// nullopt.
std::optional<Field> Table::FindField(std::string_view name) {
    const int index = FieldIndex(name);
    if (index < 0)
        return std::nullopt;
    return Field(*this, index);
}

// FieldDefAt is called for its range check, which throws on a bad index.
Field Table::FieldAt(int index) {
    FieldDefAt(index);
    return Field(*this, index);
}

std::vector<IndexDef> Table::FileIndexes() const {
    RequireActive();
    return data_->File().Indexes();
}

// Adds the index to the file itself, not to this table's definitions.
void Table::AddIndex(const IndexDef& index) {
    RequireActive();
    data_->File().AddIndex(index);
}

// Builds the key from this row's key fields and searches the other table's view, so its filter and
// master link apply. Gives null when the other table is missing or closed or no row matches.
Value Table::LookupValue(const std::vector<Value>& values, int lookupIndex) const {
    const LookupFieldDef& lookup = lookupDefs_[lookupIndex];
    const Table* other = lookup.lookupDataSet;
    if (!other || !other->Active())
        return {};
    std::vector<Value> keys;
    for (int field : ResolveFieldList(lookup.keyFields))
        keys.push_back(RowValue(values, field));
    return other->Lookup(lookup.lookupKeyFields, keys, lookup.lookupResultField);
}

// The one place a field's value is derived from a row's stored values.
Value Table::RowValue(const std::vector<Value>& values, int fieldIndex) const {
    const CursorField& field = fields_[fieldIndex];
    switch (field.kind) {
        case CursorField::Kind::Stored:
            return values[field.source];
        case CursorField::Kind::Lookup: {
            Value found = LookupValue(values, field.source);
            // Example: a Text lookup field of size 5 that finds "Dolomite" gives "Dolom".
            if (found.IsText() && field.def.type == FieldType::Text && field.def.size > 0) {
                return CutToCharacters(found.Text(), field.def.size);
            }
            return found;
        }
        case CursorField::Kind::Calculated: {
            const auto& compute = calculatedDefs_[field.source].compute;
            // The calculation gets a Record over the same values, so it can read other fields; a
            // definition without a function gives null.
            return compute ? compute(Record(*this, values)) : Value();
        }
    }
    return {};
}

// Avoids copying stored values; a computed value lands in the caller's scratch, so the reference
// is valid only as long as that scratch.
const Value& Table::FieldRef(const std::vector<Value>& values, int fieldIndex,
                             Value& scratch) const {
    const CursorField& field = fields_[fieldIndex];
    if (field.kind == CursorField::Kind::Stored)
        return values[field.source];
    scratch = RowValue(values, fieldIndex);
    return scratch;
}

// While editing or inserting, the current values are the unsaved edit buffer; otherwise the
// current view row. Null when closed or the view is empty.
const std::vector<Value>* Table::CurrentValues() const {
    if (!data_)
        return nullptr;
    if (state_ == TableState::Edit || state_ == TableState::Insert)
        return &buffer_;
    EnsureView();
    if (view_.rows.empty())
        return nullptr;
    return &view_.rows[position_]->values;
}

Value Table::CurrentValue(int fieldIndex) const {
    const std::vector<Value>* values = CurrentValues();
    return values ? RowValue(*values, fieldIndex) : Value();
}

void Table::SetFieldValue(int fieldIndex, const Value& value) {
    if (state_ != TableState::Edit && state_ != TableState::Insert) {
        Fail("field \"" + fields_[fieldIndex].def.name +
             "\" cannot be set: the table is not in edit or insert mode");
    }
    const CursorField& field = fields_[fieldIndex];
    if (field.kind != CursorField::Kind::Stored) {
        Fail("field \"" + field.def.name + "\" is read-only");
    }
    std::string problem;
    // The value is converted to the field's type and size before storing; when it does not convert
    // the buffer is left unchanged and a StoreError names the field.
    auto converted = ConvertForField(field.def, value, problem);
    if (!converted)
        Fail("field \"" + field.def.name + "\": " + problem);
    // The buffer is indexed by column (source), not by cursor field index.
    buffer_[field.source] = std::move(*converted);
    Notify(TableEvent::FieldChanged);
}

// ---------------------------------------------------------------------------------------------
// Filter, order, master link

std::optional<FilterField> Table::ResolveFilterField(std::string_view name) const {
    // Filter names resolve to cursor field indexes, so a filter can test lookup and calculated
    // fields, which RowRecord computes.
    const int index = FieldIndex(name);
    if (index < 0)
        return std::nullopt;
    return FilterField{index, fields_[index].def.type};
}

::mixtal::data::Filter Table::ParseFilterText(const std::string& text) const {
    // Turns a filter's parse error into a StoreError naming this table; Fail throws, so nothing
    // follows the catch.
    try {
        return ::mixtal::data::Filter::Parse(
            text, [this](std::string_view name) { return ResolveFilterField(name); });
    } catch (const FilterError& error) {
        Fail(error.what());
    }
}

// On an open table with filtering on, the text is parsed before anything changes, so text that
// does not parse throws and the old filter stays. Otherwise the text is only stored and parsed
// when filtering is active at open or SetFiltered turns it on.
void Table::SetFilter(std::string text) {
    if (Active() && filtered_) {
        CheckBrowseMode();
        auto parsed = std::make_shared<const ::mixtal::data::Filter>(ParseFilterText(text));
        filter_ = text.empty() ? nullptr : std::move(parsed);
        filterText_ = std::move(text);
        InvalidateView();
        Notify(TableEvent::DataChanged);
        return;
    }
    filterText_ = std::move(text);
}

// Turning filtering on parses the stored text first, so a failing parse leaves filtered_ and the
// view as they were.
void Table::SetFiltered(bool filtered) {
    if (Active()) {
        CheckBrowseMode();
        std::shared_ptr<const ::mixtal::data::Filter> parsed;
        if (filtered && !filterText_.empty()) {
            parsed = std::make_shared<const ::mixtal::data::Filter>(ParseFilterText(filterText_));
        }
        filter_ = std::move(parsed);
        filtered_ = filtered;
        InvalidateView();
        Notify(TableEvent::DataChanged);
        return;
    }
    filtered_ = filtered;
}

// Case-insensitive; the table's own index definitions are searched before the file's, so they win
// on the same name.
const IndexDef* Table::FindIndexDef(const std::string& name) const {
    for (const IndexDef& index : indexDefs_) {
        if (EqualsNoCase(index.name, name))
            return &index;
    }
    if (data_) {
        for (const IndexDef& index : data_->File().Indexes()) {
            if (EqualsNoCase(index.name, name))
                return &index;
        }
    }
    return nullptr;
}

// Every name in the list must be a field of this cursor; an unknown one throws.
std::vector<int> Table::ResolveFieldList(const std::string& fields) const {
    std::vector<int> indexes;
    for (const std::string& name : SplitFieldList(fields)) {
        const int index = FieldIndex(name);
        if (index < 0)
            Fail("field \"" + name + "\" not found");
        indexes.push_back(index);
    }
    return indexes;
}

// Chooses the order: a named index first, then explicit index field names, then a master link's
// detail fields; with none, the view keeps the order of the rows in the data. Only stored fields
// can order, because RebuildView sorts on raw column values.
std::vector<Table::SortKey> Table::ResolveOrder() const {
    std::vector<SortKey> keys;
    auto add = [&](const std::vector<std::string>& names, bool descending) {
        for (const std::string& name : names) {
            const int index = FieldIndex(name);
            if (index < 0)
                Fail("order field \"" + name + "\" not found");
            if (fields_[index].kind != CursorField::Kind::Stored) {
                Fail("field \"" + name + "\" cannot order the table");
            }
            keys.push_back({index, descending});
        }
    };
    if (!indexName_.empty()) {
        const IndexDef* index = FindIndexDef(indexName_);
        if (!index)
            Fail("index \"" + indexName_ + "\" not found");
        // An index's descending flag applies to each of its fields.
        add(index->fields, index->descending);
    } else if (!indexFieldNames_.empty()) {
        add(SplitFieldList(indexFieldNames_), false);
    } else if (master_) {
        add(SplitFieldList(detailFields_), false);
    }
    return keys;
}

void Table::SetIndexName(std::string name) {
    SetOrder(std::move(name), std::string());
}

void Table::SetIndexFieldNames(std::string fields) {
    SetOrder(std::string(), std::move(fields));
}

// Posts any pending edit first. On an open table, an order that does not resolve restores the old
// names and rethrows, so the cursor keeps its order; on a closed one the names are checked at
// open.
void Table::SetOrder(std::string indexName, std::string fieldNames) {
    CheckBrowseMode();
    const std::string oldName = std::exchange(indexName_, std::move(indexName));
    const std::string oldFields = std::exchange(indexFieldNames_, std::move(fieldNames));
    if (!Active())
        return;
    try {
        order_ = ResolveOrder();
    } catch (...) {
        indexName_ = oldName;
        indexFieldNames_ = oldFields;
        throw;
    }
    InvalidateView();
    Notify(TableEvent::DataChanged);
}

// Needs at least one master field and as many detail fields; both are checked, with the cycle
// test, before anything changes.
void Table::SetMasterSource(Table* master, std::string masterFields, std::string detailFields) {
    if (SplitFieldList(masterFields).size() != SplitFieldList(detailFields).size() ||
        SplitFieldList(masterFields).empty()) {
        Fail("a master link needs as many master fields as detail fields");
    }
    // Walks the master chain: if this table already masters `master`, directly or through others,
    // the link would make a loop and is refused.
    for (const Table* m = master; m; m = m->master_) {
        if (m == this)
            Fail("a table cannot be its own master");
    }
    ClearMasterSource();
    master_ = master;
    masterFields_ = std::move(masterFields);
    detailFields_ = std::move(detailFields);
    if (master_)
        master_->details_.push_back(this);
    if (Active()) {
        order_ = ResolveOrder();
        InvalidateView();
        Notify(TableEvent::DataChanged);
    }
}

// Unlike SetMasterSource this does not notify; the view is rebuilt on the next read.
void Table::ClearMasterSource() {
    if (!master_)
        return;
    std::erase(master_->details_, this);
    master_ = nullptr;
    masterFields_.clear();
    detailFields_.clear();
    if (Active()) {
        order_ = ResolveOrder();
        InvalidateView();
    }
}

// ---------------------------------------------------------------------------------------------
// The view

void Table::InvalidateView() {
    view_.valid = false;
}

// hasRow is false when there is no master, the master is closed or it has no current row;
// RebuildView then shows no rows. While the master edits, its key comes from the edit buffer.
Table::MasterKey Table::CurrentMasterKey() const {
    MasterKey key;
    if (!master_ || !master_->Active())
        return key;
    const std::vector<Value>* values = master_->CurrentValues();
    if (!values)
        return key;
    key.hasRow = true;
    for (int field : master_->ResolveFieldList(masterFields_)) {
        key.values.push_back(master_->RowValue(*values, field));
    }
    return key;
}

// Rebuilds the view only when it was invalidated, the shared data's version changed or the
// master's key differs from the one the view was built for. Almost every reader calls this first,
// so reads see the shared data as it is.
void Table::EnsureView() const {
    if (!data_)
        return;
    MasterKey key;
    if (master_)
        key = CurrentMasterKey();
    // Keys are compared by value: moving the master to another row with the same key values does
    // not count as a move and keeps this cursor's position.
    const bool masterMoved = master_ && !(key == view_.masterKey);
    if (view_.valid && view_.version == data_->Version() && !masterMoved)
        return;
    view_.masterKey = std::move(key);
    RebuildView(masterMoved);
}

// Keeps the rows that match the master key and the filter, in data order, then sorts them stably,
// so rows with equal sort keys keep their data order.
void Table::RebuildView(bool masterMoved) const {
    view_.rows.clear();
    const int storedCount = static_cast<int>(data_->Fields().size());
    const std::function<Value(const std::vector<Value>&, int)> computed =
        [this](const std::vector<Value>& values, int index) { return RowValue(values, index); };
    std::vector<int> linkFields;
    if (master_)
        linkFields = ResolveFieldList(detailFields_);
    for (const auto& row : data_->Rows()) {
        if (master_) {
            // Without a master row no detail row can link; the loop stops instead of scanning.
            if (!view_.masterKey.hasRow)
                break;
            bool linked = true;
            for (std::size_t i = 0; i < linkFields.size() && linked; ++i) {
                Value scratch;
                linked = CompareValues(FieldRef(row->values, linkFields[i], scratch),
                                       view_.masterKey.values[i]) == 0;
            }
            if (!linked)
                continue;
        }
        if (filter_ && !filter_->Matches(RowRecord(row->values, storedCount, computed)))
            continue;
        view_.rows.push_back(row.get());
    }
    if (!order_.empty()) {
        std::stable_sort(view_.rows.begin(), view_.rows.end(), [this](const Row* a, const Row* b) {
            for (const SortKey& key : order_) {
                // ResolveOrder allows only stored fields, so the field's source is a column of the
                // row.
                const int source = fields_[key.field].source;
                const int c = CompareValues(a->values[source], b->values[source]);
                if (c != 0)
                    return key.descending ? c > 0 : c < 0;
            }
            return false;
        });
    }
    view_.valid = true;
    view_.version = data_->Version();

    const int count = static_cast<int>(view_.rows.size());
    if (count == 0) {
        position_ = 0;
        currentId_ = 0;
        bof_ = eof_ = true;
        return;
    }
    // After the master moved, the detail goes to its first row; otherwise it stays on the same row
    // id if that is still in the view.
    if (masterMoved) {
        position_ = 0;
        bof_ = true;
        eof_ = false;
    } else {
        const auto found = std::find_if(view_.rows.begin(), view_.rows.end(),
                                        [this](const Row* row) { return row->id == currentId_; });
        if (found != view_.rows.end()) {
            position_ = static_cast<int>(found - view_.rows.begin());
        } else {
            // Example: a cursor at position 7 whose row left a view that now has 5 rows goes to
            // position 4, the last row.
            position_ = std::clamp(position_, 0, count - 1);
        }
    }
    currentId_ = view_.rows[position_]->id;
}

// Clamps into the view: 0 or -1 gives the first row, a number past the end the last. bof_ and eof_
// are cleared; callers set them afterwards.
void Table::MoveTo(int position) {
    EnsureView();
    const int count = static_cast<int>(view_.rows.size());
    if (count == 0) {
        position_ = 0;
        currentId_ = 0;
        bof_ = eof_ = true;
        return;
    }
    position_ = std::clamp(position, 0, count - 1);
    currentId_ = view_.rows[position_]->id;
    bof_ = eof_ = false;
}

// ---------------------------------------------------------------------------------------------
// Navigation

void Table::First() {
    RequireActive();
    CheckBrowseMode();
    MoveTo(0);
    bof_ = true;
    Notify(TableEvent::Scrolled);
}

void Table::Last() {
    RequireActive();
    CheckBrowseMode();
    // On an empty view this asks for -1, which MoveTo treats as an empty view.
    MoveTo(RecordCount() - 1);
    eof_ = true;
    Notify(TableEvent::Scrolled);
}

// At the last row this only sets eof_ and sends no event, which ends a loop that runs until Eof().
void Table::Next() {
    RequireActive();
    CheckBrowseMode();
    EnsureView();
    if (position_ + 1 < static_cast<int>(view_.rows.size())) {
        MoveTo(position_ + 1);
        Notify(TableEvent::Scrolled);
    } else {
        eof_ = true;
    }
}

void Table::Prior() {
    RequireActive();
    CheckBrowseMode();
    EnsureView();
    if (position_ > 0 && !view_.rows.empty()) {
        MoveTo(position_ - 1);
        Notify(TableEvent::Scrolled);
    } else {
        bof_ = true;
    }
}

// An empty view counts as both at the end and at the beginning.
bool Table::Eof() const {
    EnsureView();
    return eof_ || view_.rows.empty();
}

bool Table::Bof() const {
    EnsureView();
    return bof_ || view_.rows.empty();
}

int Table::RecordCount() const {
    if (!data_)
        return 0;
    EnsureView();
    return static_cast<int>(view_.rows.size());
}

// 1-based; 0 when closed or the view is empty.
int Table::RecNo() const {
    if (!data_)
        return 0;
    EnsureView();
    return view_.rows.empty() ? 0 : position_ + 1;
}

void Table::SetRecNo(int recNo) {
    RequireActive();
    CheckBrowseMode();
    MoveTo(recNo - 1);
    Notify(TableEvent::Scrolled);
}

// Reads any view row by its 1-based number without moving the cursor. While the current row is
// being edited it reads the unsaved values for that row; an inserted row is not in the view.
Value Table::ValueAt(int recNo, int fieldIndex) const {
    RequireActive();
    EnsureView();
    if (recNo < 1 || recNo > static_cast<int>(view_.rows.size())) {
        Fail("row " + std::to_string(recNo) + " is not in the view");
    }
    FieldDefAt(fieldIndex);
    if ((state_ == TableState::Edit) && recNo == position_ + 1)
        return RowValue(buffer_, fieldIndex);
    return RowValue(view_.rows[recNo - 1]->values, fieldIndex);
}

// ---------------------------------------------------------------------------------------------
// Editing

void Table::ApplyMasterValues() {
    // Fills the detail fields of a new row from the master's current key so the row belongs to the
    // master row shown. A key value that does not convert to the detail field is skipped, leaving
    // that field null.
    if (!master_)
        return;
    const MasterKey key = CurrentMasterKey();
    if (!key.hasRow)
        return;
    const std::vector<int> fields = ResolveFieldList(detailFields_);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const CursorField& field = fields_[fields[i]];
        if (field.kind != CursorField::Kind::Stored)
            continue;
        std::string problem;
        if (auto converted = ConvertForField(field.def, key.values[i], problem)) {
            buffer_[field.source] = std::move(*converted);
        }
    }
}

// The buffer gets one null per stored column; editId_ 0 marks a new row. Nothing is written until
// Post.
void Table::Append() {
    RequireActive();
    RequireWritable();
    CheckBrowseMode();
    buffer_.assign(data_->Fields().size(), Value());
    editId_ = 0;
    ApplyMasterValues();
    state_ = TableState::Insert;
    Notify(TableEvent::StateChanged);
}

// Copies the current row into the buffer. While already editing or inserting this does nothing, so
// typed values are kept.
void Table::Edit() {
    RequireActive();
    if (state_ == TableState::Edit || state_ == TableState::Insert)
        return;
    RequireWritable();
    EnsureView();
    if (view_.rows.empty())
        Fail("there is no row to edit");
    const Row* row = view_.rows[position_];
    buffer_ = row->values;
    editId_ = row->id;
    state_ = TableState::Edit;
    Notify(TableEvent::StateChanged);
}

// Checks the buffer against every row of the shared data, not only the view, so a filter or master
// link cannot hide a clash. Applies the unique indexes of both the file and this table's
// definitions. Example: with a unique index on Code and a row holding "A1", posting another "A1"
// fails before anything is written.
void Table::CheckUniqueKeys() const {
    std::vector<const IndexDef*> unique;
    for (const IndexDef& index : data_->File().Indexes()) {
        if (index.unique)
            unique.push_back(&index);
    }
    for (const IndexDef& index : indexDefs_) {
        if (index.unique)
            unique.push_back(&index);
    }
    for (const IndexDef* index : unique) {
        std::vector<int> columns;
        for (const std::string& name : index->fields) {
            const int position = FindFieldDef(data_->Fields(), name);
            if (position < 0)
                Fail("index \"" + index->name + "\" names the unknown field \"" + name + "\"");
            columns.push_back(position);
        }
        const bool hasNull = std::any_of(columns.begin(), columns.end(),
                                         [this](int c) { return buffer_[c].IsNull(); });
        // A key with any null part is not checked, so rows with null key values never clash.
        if (hasNull)
            continue;
        for (const auto& row : data_->Rows()) {
            // When editing, the row being edited is skipped by its id; when inserting, every row
            // is compared.
            if (row->id == editId_ && state_ == TableState::Edit)
                continue;
            const bool same = std::all_of(columns.begin(), columns.end(), [&](int c) {
                return CompareValues(row->values[c], buffer_[c]) == 0;
            });
            if (!same)
                continue;
            std::vector<std::string> names;
            std::vector<Value> values;
            for (const int column : columns) {
                names.push_back(data_->Fields()[column].name);
                values.push_back(buffer_[column]);
            }
            Fail("cannot save the row: a row with " + KeyValuesText(names, values) +
                 " exists already");
        }
    }
}

// Runs the checks, then writes through the shared data. If the write throws, the table stays in
// edit or insert mode with the buffer intact. On success the saved row becomes current by id, so
// the rebuilt view finds it wherever the order puts it, and every cursor on the data is told.
void Table::Post() {
    RequireActive();
    if (state_ != TableState::Edit && state_ != TableState::Insert)
        return;
    RunPostChecks();
    try {
        if (state_ == TableState::Insert) {
            // InsertRow gives the new row's id.
            currentId_ = data_->InsertRow(buffer_);
        } else {
            data_->UpdateRow(editId_, buffer_);
            currentId_ = editId_;
        }
    } catch (const KeyClashError&) {
        // Another program saved a row with this key after the rows were read. They were read
        // again: the checks now name the clash as they name one of this program's rows.
        NotifyAllCursors(TableEvent::DataChanged);
        RunPostChecks();
        throw;
    } catch (const RowChangedError&) {
        // The rows were read again; the edit stays open with the typed values so they can be kept
        // or dropped.
        NotifyAllCursors(TableEvent::DataChanged);
        throw;
    }
    state_ = TableState::Browse;
    buffer_.clear();
    editId_ = 0;
    EnsureView();
    bof_ = eof_ = view_.rows.empty();
    Notify(TableEvent::StateChanged);
    NotifyAllCursors(TableEvent::DataChanged);
}

void Table::RunPostChecks() {
    if (beforePost_)
        beforePost_(*this);
    CheckUniqueKeys();
}

// Drops the buffer without writing; outside edit or insert mode it does nothing.
void Table::Cancel() {
    if (state_ != TableState::Edit && state_ != TableState::Insert)
        return;
    state_ = TableState::Browse;
    buffer_.clear();
    editId_ = 0;
    Notify(TableEvent::StateChanged);
}

// While inserting, this only drops the unsaved row. Otherwise any edit of the current row is
// cancelled, not posted, and the current view row is deleted.
void Table::Delete() {
    RequireActive();
    if (state_ == TableState::Insert) {
        Cancel();
        return;
    }
    Cancel();
    EnsureView();
    if (view_.rows.empty())
        Fail("there is no row to delete");
    const std::int64_t id = view_.rows[position_]->id;
    try {
        data_->DeleteRow(id);
    } catch (const RowChangedError&) {
        NotifyAllCursors(TableEvent::DataChanged);
        throw;
    }
    // Clearing the id makes the rebuilt view keep the position by number: deleting the third of
    // five rows leaves the cursor on the row that was fourth.
    currentId_ = 0;
    EnsureView();
    bof_ = eof_ = view_.rows.empty();
    NotifyAllCursors(TableEvent::DataChanged);
}

// Moving, reordering, refiltering and closing call this first, so a pending edit is posted; a
// failing post throws and stops the operation.
void Table::CheckBrowseMode() {
    if (state_ == TableState::Edit || state_ == TableState::Insert)
        Post();
}

// ---------------------------------------------------------------------------------------------
// Search

int Table::FindInView(const std::vector<int>& fields, const std::vector<Value>& values,
                      LocateOptions options) const {
    // Text and memo fields are searched as text, so the number 12 finds "12". Other fields take
    // the value converted to their type; a value that does not convert cannot match any row, so
    // the result is -1 rather than an error.
    if (fields.size() != values.size()) {
        Fail("a search needs as many values as key fields");
    }
    std::vector<Value> wanted;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& def = fields_[fields[i]].def;
        if (def.type == FieldType::Text || def.type == FieldType::Memo) {
            Value text;
            if (!values[i].IsNull())
                text = Value(ValueToText(values[i]));
            wanted.push_back(std::move(text));
            continue;
        }
        std::string problem;
        auto converted = ConvertForField(def, values[i], problem);
        if (!converted)
            return -1;
        wanted.push_back(std::move(*converted));
    }
    EnsureView();
    for (std::size_t r = 0; r < view_.rows.size(); ++r) {
        const std::vector<Value>& rowValues = view_.rows[r]->values;
        bool match = true;
        for (std::size_t i = 0; i < fields.size() && match; ++i) {
            Value scratch;
            const Value& value = FieldRef(rowValues, fields[i], scratch);
            if (wanted[i].IsText() && value.IsText()) {
                match = TextMatches(value.Text(), wanted[i].Text(), options);
            } else if (wanted[i].IsText() && value.IsNull()) {
                // A null text field counts as empty text: an exact search for "" or a partial
                // search for "" finds it.
                match = TextMatches(std::string(), wanted[i].Text(), options);
            } else {
                match = CompareValues(value, wanted[i]) == 0;
            }
        }
        // The first match in view order wins, so filter, master link and order all apply.
        if (match)
            return static_cast<int>(r);
    }
    return -1;
}

// On no match the position stays and the result is false; on a match the cursor moves and
// listeners are told.
bool Table::Locate(const std::string& keyFields, const std::vector<Value>& values,
                   LocateOptions options) {
    RequireActive();
    CheckBrowseMode();
    const int found = FindInView(ResolveFieldList(keyFields), values, options);
    if (found < 0)
        return false;
    MoveTo(found);
    Notify(TableEvent::Scrolled);
    return true;
}

bool Table::Locate(const std::string& keyFields, const Value& value, LocateOptions options) {
    return Locate(keyFields, std::vector<Value>{value}, options);
}

Value Table::Lookup(const std::string& keyFields, const std::vector<Value>& values,
                    const std::string& resultField) const {
    // Does not move the cursor; it searches with default options and gives null when no row
    // matches.
    RequireActive();
    const int result = FieldIndex(resultField);
    if (result < 0)
        Fail("field \"" + resultField + "\" not found");
    const int found = FindInView(ResolveFieldList(keyFields), values, {});
    if (found < 0)
        return {};
    // The view is current: FindInView has just ensured it.
    return RowValue(view_.rows[found]->values, result);
}

// ---------------------------------------------------------------------------------------------
// Notifications

int Table::AddListener(std::function<void(TableEvent)> listener) {
    // Ids come from a counter, so the id of a removed listener is not handed out again.
    const int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Table::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

// Calls nest: controls stay disabled until each call has its EnableControls.
void Table::DisableControls() {
    ++disabled_;
}

void Table::EnableControls() {
    // The last EnableControls sends one DataChanged in place of every event held back, whatever
    // their kinds; an extra call at zero is ignored.
    if (disabled_ > 0 && --disabled_ == 0 && pendingNotification_) {
        pendingNotification_ = false;
        Notify(TableEvent::DataChanged);
    }
}

void Table::Notify(TableEvent event) {
    if (disabled_ > 0) {
        pendingNotification_ = true;
        return;
    }
    // The list is copied so a listener may add or remove listeners while being called.
    const auto listeners = listeners_;
    for (const auto& entry : listeners)
        entry.second(event);
    // Events that can change which row the master shows reach each detail as DataChanged, and
    // through it that detail's own details.
    if (event == TableEvent::Scrolled || event == TableEvent::DataChanged ||
        event == TableEvent::Opened || event == TableEvent::Closed) {
        const auto details = details_;
        for (Table* detail : details)
            detail->Notify(TableEvent::DataChanged);
    }
}

void Table::NotifyAllCursors(TableEvent event) {
    if (!data_)
        return;
    // Includes this cursor; the list is copied so a listener that closes a cursor does not disturb
    // the loop.
    const auto cursors = data_->Cursors();
    for (Table* cursor : cursors)
        cursor->Notify(event);
}

// ---------------------------------------------------------------------------------------------
// Batches

TableBatch::TableBatch(Table& table) {
    // Posts any pending edit before the batch starts. The batch holds the shared data itself, so
    // it stays valid even if the table closes.
    table.RequireActive();
    table.CheckBrowseMode();
    data_ = table.data_;
    data_->BeginBatch();
}

TableBatch::~TableBatch() {
    // A batch neither committed nor rolled back is rolled back here.
    if (!open_)
        return;
    try {
        Rollback();
    } catch (...) {
        // A destructor must not throw; the rows were read back as far as the file allowed.
    }
}

void TableBatch::Commit() {
    if (!open_)
        throw StoreError(data_->Label(), "the batch of writes is closed already");
    // Marked closed before committing, so after a failed commit this object neither commits again
    // nor rolls back in its destructor.
    open_ = false;
    const std::uint64_t version = data_->Version();
    try {
        data_->CommitBatch();
    } catch (...) {
        // Cursors are told only when the failed commit changed the data's version, i.e. the rows
        // they show changed.
        if (data_->Version() != version)
            NotifyCursors();
        throw;
    }
}

void TableBatch::NotifyCursors() {
    const auto cursors = data_->Cursors();
    for (Table* cursor : cursors)
        cursor->Notify(TableEvent::DataChanged);
}

void TableBatch::Rollback() {
    // A closed batch is left as it is; calling this twice is harmless.
    if (!open_)
        return;
    open_ = false;
    data_->RollbackBatch();
    // The rows were read back; a cursor still editing a row keeps its typed values.
    NotifyCursors();
}

}  // namespace mixtal::data

// SPDX-License-Identifier: Apache-2.0
#include "data/internal/TableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <system_error>

#include "data/StoreError.h"
#include "data/SystemErrors.h"
#include "data/internal/Sqlite.h"

namespace mixtal::data::internal {

namespace {

// "MXTL": marks an SQLite file as one of our table files.
constexpr std::int64_t kApplicationId = 0x4D58544C;
// 1: rows without versions; 2: every row carries its version in kVersionColumn.
constexpr std::int64_t kFormatVersion = 2;
// Every field lives in this one table, and SQLite's implicit rowid serves as the row id.
constexpr const char* kRowsTable = "mixtal_rows";
constexpr const char* kVersionColumn = "mixtal_version";
// DEFAULT 1 gives version 1 to rows of old files when ALTER TABLE adds the column, and to inserts
// that leave the column out. This matches the version TableData gives a new row.
constexpr const char* kVersionColumnDef = "\"mixtal_version\" INTEGER NOT NULL DEFAULT 1";

// Must stay the inverse of FieldFromDeclaredType. A Text field of size 40 is written as
// "VARCHAR(40)" and read back as Text of size 40; changing a type word on one side alone makes
// such files unreadable.
std::string DeclaredType(const FieldDef& field) {
    switch (field.type) {
        case FieldType::Text:
            return "VARCHAR(" + std::to_string(field.size) + ")";
        case FieldType::Int16:
            return "SMALLINT";
        case FieldType::Int32:
            return "INTEGER";
        case FieldType::Bool:
            return "BOOLEAN";
        case FieldType::Float:
            return "DOUBLE";
        case FieldType::DateTime:
            return "DATETIME";
        case FieldType::Memo:
            return "TEXT";
        case FieldType::Decimal:
            return "DECIMAL(20,4)";
    }
    // Reached only for a value outside the enum.
    return "TEXT";
}

FieldDef FieldFromDeclaredType(const std::string& name, const std::string& declared,
                               const std::string& label) {
    // The type is lowercased, so "VARCHAR(10)" and "varchar(10)" both match.
    const std::string type = AsciiLower(declared);
    FieldDef field{name, FieldType::Text, 0};
    // For "varchar(40)", size 11, substr(8, 2) takes the "40" between "varchar(" and ")". Sizes
    // outside 1 to 999999, or text that is not an integer, fall through to the error. An empty
    // type fails the rfind test first, so back() is never reached.
    if (type.rfind("varchar(", 0) == 0 && type.back() == ')') {
        const auto size = ParseInteger(type.substr(8, type.size() - 9));
        if (size && *size > 0 && *size < 1000000) {
            field.size = static_cast<int>(*size);
            return field;
        }
    } else if (type == "smallint") {
        field.type = FieldType::Int16;
        return field;
    } else if (type == "integer") {
        field.type = FieldType::Int32;
        return field;
    } else if (type == "boolean") {
        field.type = FieldType::Bool;
        return field;
    } else if (type == "double") {
        field.type = FieldType::Float;
        return field;
    } else if (type == "datetime") {
        field.type = FieldType::DateTime;
        return field;
    } else if (type == "text") {
        field.type = FieldType::Memo;
        return field;
    } else if (type == "decimal(20,4)") {
        field.type = FieldType::Decimal;
        return field;
    }
    // Unknown types and text sizes that cannot be used both end here.
    throw StoreError(label, "field \"" + name + "\" has a type this program does not know: \"" +
                                declared + "\"");
}

void BindValue(Statement& statement, int index, const FieldDef& field, const Value& value) {
    // Null binds NULL in every field type.
    if (value.IsNull()) {
        statement.BindNull(index);
        return;
    }
    switch (field.type) {
        case FieldType::Int16:
        case FieldType::Int32:
            if (value.IsInt()) {
                statement.BindInt(index, value.Int());
                return;
            }
            break;
        case FieldType::Bool:
            if (value.IsBool()) {
                // A bool is stored as 1 or 0, which ReadValue reads back as an INTEGER.
                statement.BindInt(index, value.Bool() ? 1 : 0);
                return;
            }
            break;
        case FieldType::Float:
            if (value.IsFloat()) {
                statement.BindDouble(index, value.Float());
                return;
            }
            break;
        case FieldType::Decimal:
            // Ten-thousandths as an integer: exact, and ordered as numbers by SQLite.
            if (value.IsDecimal()) {
                statement.BindInt(index, value.Dec().Units());
                return;
            }
            break;
        default:
            break;
    }
    // Text, memo and date-time fields, and any value whose kind does not match its field, are
    // stored as ValueToText gives them. A date-time, for example, goes in as
    // "2024-03-01T08:30:00", which ReadValue parses back.
    statement.BindText(index, ValueToText(value));
}

[[noreturn]] void BadStoredValue(const std::string& label, std::int64_t id, const FieldDef& field,
                                 std::string_view text) {
    throw StoreError(label, "row " + std::to_string(id) + ", field \"" + field.name + "\": \"" +
                                std::string(text) + "\" is not a valid " +
                                std::string(FieldTypeName(field.type)) + " value");
}

// SQLite lets any column hold any storage class whatever its declared type, so each field type
// accepts the classes it can read. For example, a Decimal field holding INTEGER 125000 reads as
// 12.5, and text "12.5" parses to the same value.
Value ReadValue(const Statement& statement, int column, const FieldDef& field,
                const std::string& label, std::int64_t id) {
    const int storage = statement.ColumnType(column);
    if (storage == SQLITE_NULL)
        return {};
    switch (field.type) {
        case FieldType::Text:
        case FieldType::Memo:
            // For Text and Memo fields, a number stored in the column is returned as SQLite's text
            // form of it.
            return std::string(statement.ColumnText(column));
        case FieldType::Int16:
        case FieldType::Int32: {
            if (storage == SQLITE_INTEGER)
                return statement.ColumnInt(column);
            const auto parsed = ParseInteger(statement.ColumnText(column));
            if (!parsed)
                BadStoredValue(label, id, field, statement.ColumnText(column));
            return *parsed;
        }
        case FieldType::Bool: {
            if (storage == SQLITE_INTEGER)
                return statement.ColumnInt(column) != 0;
            if (storage == SQLITE_FLOAT)
                return statement.ColumnDouble(column) != 0;
            const auto parsed = ParseBool(statement.ColumnText(column));
            if (!parsed)
                BadStoredValue(label, id, field, statement.ColumnText(column));
            return *parsed;
        }
        case FieldType::Float: {
            if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
                // SQLite converts an INTEGER to a double on the way out, so 3 reads as 3.0.
                return statement.ColumnDouble(column);
            }
            const auto parsed = ParseFloat(statement.ColumnText(column));
            if (!parsed)
                BadStoredValue(label, id, field, statement.ColumnText(column));
            return *parsed;
        }
        // A date-time is always read as text, because BindValue only ever writes it as text.
        case FieldType::DateTime: {
            const auto parsed = ParseDateTime(statement.ColumnText(column));
            if (!parsed)
                BadStoredValue(label, id, field, statement.ColumnText(column));
            return *parsed;
        }
        case FieldType::Decimal: {
            if (storage == SQLITE_INTEGER)
                return Decimal::FromUnits(statement.ColumnInt(column));
            auto parsed = Decimal::Parse(statement.ColumnText(column));
            // A REAL whose text form is not a plain decimal (an exponent, for example) is
            // converted through the double and rounded to four places.
            if (!parsed && storage == SQLITE_FLOAT) {
                parsed = Decimal::FromDouble(statement.ColumnDouble(column));
            }
            if (!parsed)
                BadStoredValue(label, id, field, statement.ColumnText(column));
            return *parsed;
        }
    }
    // Reached only for a field type outside the enum.
    return {};
}

// For fields A text(10) and B int32 this gives: CREATE TABLE mixtal_rows ("A" VARCHAR(10), "B"
// INTEGER, "mixtal_version" INTEGER NOT NULL DEFAULT 1). The version column always comes last.
std::string CreateTableSql(const std::vector<FieldDef>& fields) {
    std::string sql = std::string("CREATE TABLE ") + kRowsTable + " (";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            sql += ", ";
        sql += QuoteIdentifier(fields[i].name) + " " + DeclaredType(fields[i]);
    }
    return sql + ", " + kVersionColumnDef + ")";
}

std::string ColumnList(const std::vector<FieldDef>& fields) {
    std::string list;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            list += ", ";
        list += QuoteIdentifier(fields[i].name);
    }
    return list;
}

// One placeholder per field, in field order. The version column is left out, so the new row gets
// its default of 1.
std::string InsertSql(const std::vector<FieldDef>& fields) {
    std::string sql =
        std::string("INSERT INTO ") + kRowsTable + " (" + ColumnList(fields) + ") VALUES (";
    for (std::size_t i = 0; i < fields.size(); ++i)
        sql += i > 0 ? ", ?" : "?";
    return sql + ")";
}

// For two fields: SET "A" = ?, "B" = ?, "mixtal_version" = "mixtal_version" + 1 WHERE rowid = ?
// AND "mixtal_version" = ?, so parameter 3 is the id and 4 the expected version. A row that was
// changed or deleted elsewhere matches nothing, and Update sees zero changes.
std::string UpdateSql(const std::vector<FieldDef>& fields) {
    std::string sql = std::string("UPDATE ") + kRowsTable + " SET ";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            sql += ", ";
        sql += QuoteIdentifier(fields[i].name) + " = ?";
    }
    return sql + ", " + QuoteIdentifier(kVersionColumn) + " = " + QuoteIdentifier(kVersionColumn) +
           " + 1 WHERE rowid = ? AND " + QuoteIdentifier(kVersionColumn) + " = ?";
}

std::string CreateIndexSql(const IndexDef& index, const std::vector<FieldDef>& fields,
                           const std::string& label) {
    // Checked here so that no SQL is run for an index with no name or no field.
    if (index.name.empty() || index.fields.empty()) {
        throw StoreError(label, "an index needs a name and at least one field");
    }
    std::string sql = index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
    sql += QuoteIdentifier(index.name) + " ON " + kRowsTable + " (";
    for (std::size_t i = 0; i < index.fields.size(); ++i) {
        // Each field is looked up with FindFieldDef, and the file's own spelling of the name goes
        // into the SQL. An unknown field throws before anything is executed.
        const int position = FindFieldDef(fields, index.fields[i]);
        if (position < 0) {
            throw StoreError(label, "index \"" + index.name + "\" names the unknown field \"" +
                                        index.fields[i] + "\"");
        }
        if (i > 0)
            sql += ", ";
        sql += QuoteIdentifier(fields[position].name);
        // descending applies DESC to every column of the index; ReadSchema reads an index back as
        // descending only when all its columns are.
        if (index.descending)
            sql += " DESC";
    }
    return sql + ")";
}

void BindRow(Statement& statement, const std::vector<FieldDef>& fields,
             const std::vector<Value>& values) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Parameters 1 to fields.size() follow field order. A values vector shorter than the
        // fields binds NULL for the fields it lacks; values past the last field are ignored.
        BindValue(statement, static_cast<int>(i) + 1, fields[i],
                  i < values.size() ? values[i] : Value());
    }
}

int RangeField(const std::vector<FieldDef>& fields, const std::string& name,
               const std::string& label) {
    const int position = FindFieldDef(fields, name);
    if (position < 0) {
        throw StoreError(label, "the rows asked for name the unknown field \"" + name + "\"");
    }
    return position;
}

const char* CompareSql(ReadRange::Compare compare) {
    switch (compare) {
        case ReadRange::Compare::Equal:
            return " = ?";
        case ReadRange::Compare::AtLeast:
            return " >= ?";
        case ReadRange::Compare::AtMost:
            return " <= ?";
    }
    return " = ?";
}

// " WHERE "A" = ? AND "B" >= ?": the range's conditions over the file's own field names.
std::string RangeWhereSql(const ReadRange& range, const std::vector<FieldDef>& fields,
                          const std::string& label) {
    std::string sql;
    for (const ReadRange::Condition& condition : range.conditions) {
        // The first condition opens the WHERE and each later one adds an AND. No conditions gives
        // an empty string, which selects every row.
        sql += sql.empty() ? " WHERE " : " AND ";
        sql += QuoteIdentifier(fields[RangeField(fields, condition.field, label)].name) +
               CompareSql(condition.compare);
    }
    return sql;
}

// Each condition's value in the stored form of its field, so that the file compares like with
// like (a number with a number, a date-time with a date-time text).
void BindRangeValues(Statement& statement, const ReadRange& range,
                     const std::vector<FieldDef>& fields, const std::string& label) {
    // Parameters are numbered from 1 in the same order in which RangeWhereSql wrote the
    // conditions, so the two loops must visit the conditions alike.
    int index = 1;
    for (const ReadRange::Condition& condition : range.conditions) {
        const FieldDef& field = fields[RangeField(fields, condition.field, label)];
        std::string problem;
        // The value is first converted to the field's type and then bound the way a write stores
        // it, so a Decimal is compared as its integer units.
        const std::optional<Value> stored = ConvertForField(field, condition.value, problem);
        if (!stored) {
            throw StoreError(label, "the rows asked for compare field \"" + field.name +
                                        "\" with a value it cannot hold: " + problem);
        }
        BindValue(statement, index++, field, *stored);
    }
}

std::string RangeOrderSql(const ReadRange& range, const std::vector<FieldDef>& fields,
                          const std::string& label) {
    // A limit of 0 means no ORDER BY and no LIMIT at all.
    if (range.limit == 0)
        return {};
    const char* direction = range.descending ? " DESC" : "";
    std::string sql = " ORDER BY ";
    for (const std::string& name : range.orderFields)
        sql += QuoteIdentifier(fields[RangeField(fields, name, label)].name) + direction + ", ";
    // rowid breaks ties among equal order fields, in the same direction. Order field Date,
    // descending, limit 50 gives " ORDER BY "Date" DESC, rowid DESC LIMIT 50".
    return sql + "rowid" + direction + " LIMIT " + std::to_string(range.limit);
}

// Flushes a file or folder to the disk so that a rename that follows is durable.
void SyncPath(const std::filesystem::path& path, int flags) {
    // A path that cannot be opened is passed over and nothing is thrown.
    const int fd = ::open(path.c_str(), flags);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

// Rejects a field list that could not become the table: no fields, empty names, control
// characters, names that duplicate another ignoring ASCII case, text fields without a size, and
// the names of the version column or of SQLite's rowid aliases. A column with a rowid alias name
// would make "rowid" in the statements refer to that column instead of the row id.
void ValidateFieldDefs(const std::vector<FieldDef>& fields, const std::string& label) {
    if (fields.empty())
        throw StoreError(label, "a table needs at least one field");
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& name = fields[i].name;
        if (name.empty())
            throw StoreError(label, "field " + std::to_string(i + 1) + " has no name");
        for (unsigned char c : name) {
            if (c < 0x20 || c == 0x7F) {
                throw StoreError(label, "field name \"" + name + "\" holds a control character");
            }
        }
        if (EqualsNoCase(name, "rowid") || EqualsNoCase(name, "oid") ||
            EqualsNoCase(name, "_rowid_") || EqualsNoCase(name, kVersionColumn)) {
            throw StoreError(label, "\"" + name + "\" cannot be a field name");
        }
        if (fields[i].type == FieldType::Text && fields[i].size <= 0) {
            throw StoreError(label, "text field \"" + name + "\" needs a size");
        }
        // Every name is compared with all names before it, so the first of two clashing names is
        // accepted and the second is reported.
        for (std::size_t j = 0; j < i; ++j) {
            if (EqualsNoCase(fields[j].name, name)) {
                throw StoreError(label, "field \"" + name + "\" is defined twice");
            }
        }
    }
}

TableFile::TableFile(std::unique_ptr<Database> db) : db_(std::move(db)) {}

TableFile::~TableFile() = default;

const std::string& TableFile::Label() const {
    return db_->Label();
}

std::unique_ptr<TableFile> TableFile::Open(const std::filesystem::path& path, FileAccess access) {
    const std::string label = path.string();
    std::error_code ec;
    // A missing path is reported plainly here. The ReadWrite and ReadOnly modes would not create
    // the file anyway.
    if (!std::filesystem::is_regular_file(path, ec)) {
        throw StoreError(label, "table file not found");
    }
    auto db = std::make_unique<Database>(
        path, access == FileAccess::ReadOnly ? Database::Mode::ReadOnly : Database::Mode::ReadWrite,
        label);
    // An SQLite file this program did not write has a different application id, often 0, and is
    // refused before its schema is read.
    const std::int64_t appId = db->QueryInt("PRAGMA application_id", "cannot read the table file");
    if (appId != kApplicationId) {
        throw StoreError(label, "not a table file of this program");
    }
    // Path and access are set before ReadSchema, and versions are added before PrepareWriters,
    // whose UPDATE and DELETE name the version column.
    std::unique_ptr<TableFile> file(new TableFile(std::move(db)));
    file->path_ = path;
    file->access_ = access;
    file->ReadSchema();
    // A read-only file is neither upgraded nor given writer statements. Its writes are stopped by
    // RequireWritable before they reach those statements.
    if (access == FileAccess::ReadWrite) {
        if (!file->hasVersions_)
            file->AddRowVersions();
        file->PrepareWriters();
    }
    return file;
}

void TableFile::AddRowVersions() {
    // The new column and the new format number are committed together, so a failure leaves the
    // file as it was.
    Transaction transaction(*db_, "cannot give the rows of the table file their versions");
    db_->Execute(std::string("ALTER TABLE ") + kRowsTable + " ADD COLUMN " + kVersionColumnDef,
                 "cannot give the rows of the table file their versions");
    db_->Execute("PRAGMA user_version = " + std::to_string(kFormatVersion),
                 "cannot give the rows of the table file their versions");
    transaction.Commit();
    hasVersions_ = true;
}

std::unique_ptr<TableFile> TableFile::CreateInMemory(const std::vector<FieldDef>& fields,
                                                     const std::vector<IndexDef>& indexes) {
    const std::string label = ":memory:";
    ValidateFieldDefs(fields, label);
    // path_ stays empty, so Mark gives an invalid mark and the table never counts as unchanged
    // since it was closed.
    auto db = std::make_unique<Database>(std::filesystem::path(), Database::Mode::InMemory, label);
    db->Execute(CreateTableSql(fields), "cannot create the table");
    for (const IndexDef& index : indexes) {
        db->Execute(CreateIndexSql(index, fields, label),
                    "cannot create index \"" + index.name + "\"");
    }
    std::unique_ptr<TableFile> file(new TableFile(std::move(db)));
    // The schema is read back from the new database, so fields_ and indexes_ come from the same
    // code path as for a file.
    file->ReadSchema();
    file->PrepareWriters();
    return file;
}

void TableFile::Write(const std::filesystem::path& path, const std::vector<FieldDef>& fields,
                      const std::vector<IndexDef>& indexes,
                      const std::vector<std::vector<Value>>& rows) {
    const std::string label = path.string();
    ValidateFieldDefs(fields, label);
    // The new file is built under a hidden name beside the target and renamed over it only when
    // complete, so the target is always either the old file or the whole new one. The process id
    // keeps two programs from writing the same temporary file.
    const std::filesystem::path temp = path.parent_path() / ("." + path.filename().string() + "." +
                                                             std::to_string(::getpid()) + ".tmp");
    std::error_code ec;
    // A temporary file left by an earlier failed write is removed first, so the O_EXCL create
    // below does not fail on it.
    std::filesystem::remove(temp, ec);
    // Made here rather than by SQLite, so that a folder the program may not write in is named
    // with the system's reason.
    const int created = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (created < 0) {
        const int error = errno;
        throw StoreError(FolderName(temp.parent_path()), "cannot write in the folder",
                         SystemErrorText(error));
    }
    ::close(created);
    try {
        {
            Database db(temp, Database::Mode::CreateNew, label);
            // No journal and no syncing while the rows go in: until the rename only the temporary
            // file is at risk. Durability comes from SyncPath once the database is closed.
            db.Execute("PRAGMA journal_mode = OFF", "cannot create the table file");
            db.Execute("PRAGMA synchronous = OFF", "cannot create the table file");
            db.Execute("PRAGMA application_id = " + std::to_string(kApplicationId),
                       "cannot create the table file");
            db.Execute("PRAGMA user_version = " + std::to_string(kFormatVersion),
                       "cannot create the table file");
            db.Execute(CreateTableSql(fields), "cannot create the table file");
            {
                // All rows go in inside one transaction. line counts rows from 1 for the error
                // message, which keeps SQLite's detail and message.
                Transaction transaction(db, "cannot write the rows");
                Statement insert(db, InsertSql(fields), "cannot write the rows");
                std::size_t line = 0;
                for (const auto& row : rows) {
                    ++line;
                    insert.Reset();
                    BindRow(insert, fields, row);
                    try {
                        insert.Step();
                    } catch (const StoreError& error) {
                        throw StoreError(label, "cannot write row " + std::to_string(line),
                                         error.Detail(), error.SqliteMessage());
                    }
                }
                transaction.Commit();
            }
            // Indexes are built after the rows, in one pass each. A unique index that the rows
            // break fails here, and the temporary file is removed.
            for (const IndexDef& index : indexes) {
                db.Execute(CreateIndexSql(index, fields, label),
                           "cannot create index \"" + index.name + "\"");
            }
        }
        // The Database has gone out of scope and closed the file, so its contents are complete
        // before they are synced and renamed.
        SyncPath(temp, O_RDONLY);
        std::filesystem::rename(temp, path);
        // Syncing the folder makes the rename itself durable. A bare file name has an empty
        // parent, so "." is synced.
        SyncPath(path.parent_path().empty() ? "." : path.parent_path(), O_RDONLY | O_DIRECTORY);
    } catch (const std::filesystem::filesystem_error& error) {
        std::filesystem::remove(temp, ec);
        throw StoreError(label, "cannot replace the table file", error.code().message());
    } catch (...) {
        std::filesystem::remove(temp, ec);
        throw;
    }
}

void TableFile::ReadSchema() {
    const std::string& label = db_->Label();
    // Both lists are cleared first, so the schema read is never added to one read earlier.
    fields_.clear();
    indexes_.clear();
    {
        Statement info(*db_, std::string("PRAGMA table_info(") + kRowsTable + ")",
                       "cannot read the field definitions");
        while (info.Step()) {
            // In table_info, column 1 is the column name and column 2 its declared type. The
            // version column is not a field, but it shows that the rows carry versions.
            const std::string name(info.ColumnText(1));
            if (name == kVersionColumn) {
                hasVersions_ = true;
                continue;
            }
            fields_.push_back(FieldFromDeclaredType(name, std::string(info.ColumnText(2)), label));
        }
    }
    // A file with no mixtal_rows table gives no columns at all.
    if (fields_.empty())
        throw StoreError(label, "the table file holds no table");
    std::vector<std::pair<std::string, bool>> names;
    {
        Statement list(*db_, std::string("PRAGMA index_list(") + kRowsTable + ")",
                       "cannot read the indexes");
        while (list.Step()) {
            // In index_list, column 1 is the name, 2 the unique flag and 3 the origin. Only
            // indexes created by CREATE INDEX ("c") are kept; indexes SQLite makes for UNIQUE or
            // PRIMARY KEY constraints are skipped. The names are gathered first, so this statement
            // is finalized before each index is queried.
            if (list.ColumnText(3) != "c")
                continue;
            names.emplace_back(std::string(list.ColumnText(1)), list.ColumnInt(2) != 0);
        }
    }
    for (const auto& [name, unique] : names) {
        IndexDef index{name, {}, unique, false};
        Statement columns(*db_, "PRAGMA index_xinfo(" + QuoteIdentifier(name) + ")",
                          "cannot read index \"" + name + "\"");
        bool allDescending = true;
        while (columns.Step()) {
            // In index_xinfo, column 5 is 0 for the auxiliary rowid entry, which is no field of
            // the index. Column 3 is the DESC flag and column 2 the column name.
            if (columns.ColumnInt(5) == 0)
                continue;
            index.fields.emplace_back(columns.ColumnText(2));
            allDescending = allDescending && columns.ColumnInt(3) != 0;
        }
        // An index with mixed directions reads back as ascending.
        index.descending = !index.fields.empty() && allDescending;
        indexes_.push_back(std::move(index));
    }
}

void TableFile::PrepareWriters() {
    // Prepared once, with the schema known. Their parameters follow BindRow and UpdateSql, so a
    // schema change needs new statements.
    insert_ = std::make_unique<Statement>(*db_, InsertSql(fields_), "cannot save the row");
    update_ = std::make_unique<Statement>(*db_, UpdateSql(fields_), "cannot save the row");
    delete_ = std::make_unique<Statement>(*db_,
                                          std::string("DELETE FROM ") + kRowsTable +
                                              " WHERE rowid = ? AND " +
                                              QuoteIdentifier(kVersionColumn) + " = ?",
                                          "cannot delete the row");
}

void TableFile::RequireWritable(const std::string& what) const {
    if (access_ == FileAccess::ReadOnly)
        throw StoreError(Label(), what, "the table is open for reading only");
}

// The row is named by the first unique index whose fields are all known and present in values;
// otherwise by its id, as "row 17".
std::string TableFile::RowName(std::int64_t id, const std::vector<Value>& values) const {
    for (const IndexDef& index : indexes_) {
        if (!index.unique)
            continue;
        std::vector<std::string> names;
        std::vector<Value> keys;
        for (const std::string& field : index.fields) {
            const int position = FindFieldDef(fields_, field);
            if (position < 0 || static_cast<std::size_t>(position) >= values.size())
                break;
            names.push_back(fields_[position].name);
            keys.push_back(values[position]);
        }
        if (names.size() == index.fields.size())
            return "the row with " + KeyValuesText(names, keys);
    }
    return "row " + std::to_string(id);
}

// Called when a versioned UPDATE or DELETE touched no row. A probe for the id tells whether the
// row is gone or was written at another version, and the message differs for each.
void TableFile::RefuseChangedRow(std::int64_t id, const std::vector<Value>& values,
                                 RowWrite write) {
    const std::string what =
        write == RowWrite::Save ? "cannot save the row" : "cannot delete the row";
    Statement probe(*db_,
                    "SELECT " + QuoteIdentifier(kVersionColumn) + " FROM " + kRowsTable +
                        " WHERE rowid = ?",
                    what);
    probe.BindInt(1, id);
    const bool deleted = !probe.Step();
    std::string message = what + ": another program " + (deleted ? "deleted " : "changed ") +
                          RowName(id, values) + " after it was read here";
    if (!deleted) {
        // A refused save keeps the typed values in the row being edited; a refused delete
        // leaves nothing pending.
        message += write == RowWrite::Save
                       ? "; save again to replace that change with yours, or cancel to keep it"
                       : "; the table now shows it as saved";
    }
    // The throw leaves the WriteScope of the caller without Done, so its write is rolled back.
    throw RowChangedError(Label(), message, deleted);
}

void TableFile::CheckKeyClash(std::int64_t id, const std::vector<Value>& values) {
    // Only a constraint failure can be a key clash; for any other error the caller rethrows the
    // original.
    if ((db_->LastError() & 0xFF) != SQLITE_CONSTRAINT)
        return;
    for (const IndexDef& index : indexes_) {
        if (!index.unique)
            continue;
        // rowid IS NOT ? leaves out the row being saved. Insert passes id 0, which leaves out no
        // row SQLite assigned, since those start at 1.
        std::string sql = std::string("SELECT 1 FROM ") + kRowsTable + " WHERE rowid IS NOT ?";
        std::vector<std::pair<std::string, Value>> keys;
        for (const std::string& field : index.fields) {
            const int position = FindFieldDef(fields_, field);
            // A field the schema lacks ends the search, and the original error goes on.
            if (position < 0)
                return;
            // = ? never matches NULL, so a key holding NULL is never reported as a clash.
            sql += " AND " + QuoteIdentifier(fields_[position].name) + " = ?";
            keys.emplace_back(
                fields_[position].name,
                static_cast<std::size_t>(position) < values.size() ? values[position] : Value());
        }
        Statement probe(*db_, sql, "cannot save the row");
        probe.BindInt(1, id);
        std::vector<std::string> names;
        std::vector<Value> keyValues;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            BindValue(probe, static_cast<int>(i) + 2, fields_[FindFieldDef(fields_, keys[i].first)],
                      keys[i].second);
            names.push_back(keys[i].first);
            keyValues.push_back(keys[i].second);
        }
        // The first unique index with another row holding the same key replaces the generic
        // constraint error with a KeyClashError that names the key.
        if (probe.Step()) {
            throw KeyClashError(Label(), "cannot save the row: a row with " +
                                             KeyValuesText(names, keyValues) + " exists already");
        }
    }
}

std::vector<StoredRow> TableFile::ReadRows(const ReadRange* range) {
    const std::string& label = db_->Label();
    // A file read without writing keeps the rows it has; until it gets versions they all count
    // as version 1.
    const std::string version = hasVersions_ ? QuoteIdentifier(kVersionColumn) : std::string("1");
    // Column 0 is the id and column 1 the version, so the fields start at column 2.
    std::string sql = "SELECT rowid, " + version + ", " + ColumnList(fields_) + " FROM " + kRowsTable;
    if (range) {
        sql += RangeWhereSql(*range, fields_, label) + RangeOrderSql(*range, fields_, label);
    } else {
        sql += " ORDER BY rowid";
    }
    Statement select(*db_, sql, "cannot read the rows");
    if (range)
        BindRangeValues(select, *range, fields_, label);
    std::vector<StoredRow> rows;
    while (select.Step()) {
        StoredRow row;
        row.id = select.ColumnInt(0);
        row.version = select.ColumnInt(1);
        row.values.reserve(fields_.size());
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            row.values.push_back(
                ReadValue(select, static_cast<int>(i) + 2, fields_[i], label, row.id));
        }
        rows.push_back(std::move(row));
    }
    // A limited range is ordered by its own fields to pick its rows, then sorted back by id,
    // because TableData looks rows up by binary search on ascending id.
    if (range && range->limit > 0) {
        std::sort(rows.begin(), rows.end(),
                  [](const StoredRow& a, const StoredRow& b) { return a.id < b.id; });
    }
    return rows;
}

std::int64_t TableFile::CountRows(const ReadRange& range) {
    const std::string& label = db_->Label();
    // Uses the same WHERE and bindings as ReadRows, without the range's order or limit.
    Statement count(*db_,
                    std::string("SELECT count(*) FROM ") + kRowsTable +
                        RangeWhereSql(range, fields_, label),
                    "cannot count the rows");
    BindRangeValues(count, range, fields_, label);
    return count.Step() ? count.ColumnInt(0) : 0;
}

// The transaction of one write: its own outside a batch, a savepoint of the batch inside one.
// Ends rolled back unless Done is called.
class TableFile::WriteScope {
  public:
    WriteScope(TableFile& file, const std::string& what) : file_(file), what_(what) {
        // A lost batch refuses every further write until CommitBatch or RollbackBatch returns it
        // to None.
        if (file_.batch_ == Batch::Lost) {
            throw StoreError(file_.Label(),
                             what_ + ": the batch of writes was rolled back after an error");
        }
        if (file_.batch_ == Batch::Open) {
            // Inside a batch each write gets a savepoint, so a failed write undoes only itself and
            // leaves the batch's earlier writes in place.
            file_.db_->Execute("SAVEPOINT mixtal_write", what_);
        } else {
            transaction_.emplace(*file_.db_, what_);
        }
    }
    ~WriteScope() {
        // Outside a batch, the Transaction member's own destructor rolls back an unfinished write.
        if (done_ || file_.batch_ != Batch::Open)
            return;
        sqlite3* db = file_.db_->Handle();
        if (sqlite3_get_autocommit(db) != 0) {
            // SQLite dropped the whole transaction (disk full, I/O error): the batch is gone.
            file_.batch_ = Batch::Lost;
            return;
        }
        // ROLLBACK TO undoes the write but keeps the savepoint open; RELEASE then removes it, so
        // failed writes do not leave savepoints stacking up in the batch.
        sqlite3_exec(db, "ROLLBACK TO mixtal_write", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "RELEASE mixtal_write", nullptr, nullptr, nullptr);
    }
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

    void Done() {
        if (file_.batch_ == Batch::Open) {
            // Releasing the savepoint keeps the write inside the batch; outside a batch, the
            // commit makes it final.
            file_.db_->Execute("RELEASE mixtal_write", what_);
        } else {
            transaction_->Commit();
        }
        done_ = true;
    }

  private:
    TableFile& file_;
    std::string what_;
    std::optional<Transaction> transaction_;
    bool done_ = false;
};

std::int64_t TableFile::Insert(const std::vector<Value>& values) {
    RequireWritable("cannot save the row");
    WriteScope scope(*this, "cannot save the row");
    // The reset clears the previous row's bindings before the new ones go in.
    insert_->Reset();
    BindRow(*insert_, fields_, values);
    try {
        insert_->Step();
    } catch (const StoreError&) {
        // Turns a unique-key failure into a KeyClashError. Otherwise the StoreError from the step
        // goes on unchanged.
        CheckKeyClash(0, values);
        throw;
    }
    // The new id is read before Done, while no other statement has run on the connection.
    const std::int64_t id = db_->LastInsertRowId();
    scope.Done();
    return id;
}

std::int64_t TableFile::Update(std::int64_t id, std::int64_t version,
                               const std::vector<Value>& values) {
    RequireWritable("cannot save the row");
    WriteScope scope(*this, "cannot save the row");
    update_->Reset();
    BindRow(*update_, fields_, values);
    // After the n field parameters come the id (n+1) and the expected version (n+2), as UpdateSql
    // lays them out.
    update_->BindInt(static_cast<int>(fields_.size()) + 1, id);
    update_->BindInt(static_cast<int>(fields_.size()) + 2, version);
    try {
        update_->Step();
    } catch (const StoreError&) {
        CheckKeyClash(id, values);
        throw;
    }
    // Zero changes means the row's version in the file is no longer the one read, or the row is
    // gone.
    if (db_->Changes() != 1)
        RefuseChangedRow(id, values, RowWrite::Save);
    scope.Done();
    // Matches the + 1 the UPDATE applied in the file.
    return version + 1;
}

void TableFile::Delete(std::int64_t id, std::int64_t version, const std::vector<Value>& values) {
    RequireWritable("cannot delete the row");
    WriteScope scope(*this, "cannot delete the row");
    delete_->Reset();
    delete_->BindInt(1, id);
    delete_->BindInt(2, version);
    delete_->Step();
    // Zero changes means the row was changed or deleted elsewhere. A delete cannot break a unique
    // key, so there is no key check.
    if (db_->Changes() != 1)
        RefuseChangedRow(id, values, RowWrite::Delete);
    scope.Done();
}

void TableFile::BeginBatch() {
    RequireWritable("cannot start a batch of writes");
    // Batches do not nest; a lost batch also blocks a new one until it is committed or rolled
    // back.
    if (batch_ != Batch::None)
        throw StoreError(Label(), "a batch of writes is open already");
    db_->Execute("BEGIN IMMEDIATE", "cannot start a batch of writes");
    batch_ = Batch::Open;
}

void TableFile::CommitBatch() {
    if (batch_ != Batch::Open) {
        // The state goes back to None before the throw, so the failed commit also ends a lost
        // batch.
        const bool lost = batch_ == Batch::Lost;
        batch_ = Batch::None;
        throw StoreError(Label(), lost ? "cannot commit the batch of writes: it was rolled back "
                                         "after an error"
                                       : "there is no batch of writes to commit");
    }
    try {
        db_->Execute("COMMIT", "cannot commit the batch of writes");
    } catch (...) {
        // A failed COMMIT is rolled back completely, and the batch ends before the error goes on.
        RollbackBatch();
        throw;
    }
    batch_ = Batch::None;
}

void TableFile::RollbackBatch() noexcept {
    // Rolls back only while a transaction is still open, and ignores the result, which keeps the
    // function noexcept.
    if (sqlite3_get_autocommit(db_->Handle()) == 0) {
        sqlite3_exec(db_->Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    batch_ = Batch::None;
}

FileMark TableFile::Mark() const {
    FileMark mark;
    struct stat info {};
    // With no path (in memory) or a failed stat, the mark stays invalid.
    if (path_.empty() || ::stat(path_.c_str(), &info) != 0)
        return mark;
    try {
        // data_version changes when another connection commits to the file. Device and inode
        // change when the file is replaced, as Write's rename does.
        mark.dataVersion = db_->QueryInt("PRAGMA data_version", "cannot read the table file");
    } catch (const StoreError&) {
        return mark;
    }
    mark.valid = true;
    mark.device = info.st_dev;
    mark.inode = info.st_ino;
    return mark;
}

bool TableFile::SameAs(const FileMark& a, const FileMark& b) {
    // An invalid mark never matches, so a file only counts as unchanged when both marks could be
    // taken.
    return a.valid && b.valid && a.device == b.device && a.inode == b.inode &&
           a.dataVersion == b.dataVersion;
}

void TableFile::AddIndex(const IndexDef& index) {
    RequireWritable("cannot create index \"" + index.name + "\"");
    const std::string& label = db_->Label();
    for (const IndexDef& existing : indexes_) {
        // Index names are compared ignoring ASCII case, as SQLite compares them.
        if (EqualsNoCase(existing.name, index.name)) {
            throw StoreError(label, "index \"" + index.name + "\" exists already");
        }
    }
    // The transaction means the new index either exists in full or not at all.
    Transaction transaction(*db_, "cannot create index \"" + index.name + "\"");
    db_->Execute(CreateIndexSql(index, fields_, label),
                 "cannot create index \"" + index.name + "\"");
    transaction.Commit();
    IndexDef stored = index;
    for (std::string& name : stored.fields)
        name = fields_[FindFieldDef(fields_, name)].name;
    indexes_.push_back(std::move(stored));
}

}  // namespace mixtal::data::internal

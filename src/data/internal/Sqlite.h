// SPDX-License-Identifier: Apache-2.0
#pragma once
// RAII wrappers over the SQLite C interface: a connection, a prepared statement and a
// transaction that rolls back unless committed. Private to the data library; public headers
// never include sqlite3.h.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace mixtal::data::internal {

class Database {
  public:
    enum class Mode { ReadWrite, ReadOnly, CreateNew, InMemory };

    // `label` names the table file in every error this connection raises.
    Database(const std::filesystem::path& path, Mode mode, std::string label);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* Handle() const { return db_; }
    const std::string& Label() const { return label_; }

    void Execute(const std::string& sql, const std::string& what);
    std::int64_t QueryInt(const std::string& sql, const std::string& what);
    int Changes() const { return sqlite3_changes(db_); }
    std::int64_t LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

    // Throws a StoreError with `what`, the file, the cause of SQLite's last error in plain words
    // and SQLite's own message.
    [[noreturn]] void Fail(const std::string& what) const;
    // The extended result code of the last failed call.
    int LastError() const { return sqlite3_extended_errcode(db_); }

  private:
    sqlite3* db_ = nullptr;
    std::string label_;
};

class Statement {
  public:
    Statement(Database& db, const std::string& sql, const std::string& what);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Reset();
    void BindNull(int index);
    void BindInt(int index, std::int64_t value);
    void BindDouble(int index, double value);
    void BindText(int index, std::string_view value);

    // True while a row is available; throws on failure with the statement's purpose.
    bool Step();

    int ColumnType(int index) const { return sqlite3_column_type(stmt_, index); }
    std::int64_t ColumnInt(int index) const { return sqlite3_column_int64(stmt_, index); }
    double ColumnDouble(int index) const { return sqlite3_column_double(stmt_, index); }
    std::string_view ColumnText(int index) const;

  private:
    void CheckBind(int rc);

    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::string what_;
};

class Transaction {
  public:
    Transaction(Database& db, const std::string& what);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

  private:
    Database& db_;
    std::string what_;
    bool open_ = true;
};

// The cause of an SQLite error in the words a user reads ("the disk is full", "permission
// denied"); SQLite's own texts name its internals ("UNIQUE constraint failed: mixtal_rows.Loc").
std::string PlainSqliteError(sqlite3* db, int code);

// Double quotes an SQL identifier (column or index name), doubling inner quotes.
std::string QuoteIdentifier(std::string_view name);

}  // namespace mixtal::data::internal

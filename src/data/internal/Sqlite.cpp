// SPDX-License-Identifier: Apache-2.0
#include "data/internal/Sqlite.h"

#include "data/StoreError.h"
#include "data/SystemErrors.h"

namespace mixtal::data::internal {

namespace {

// Maps each mode to the flags of sqlite3_open_v2. Only CreateNew and InMemory add
// SQLITE_OPEN_CREATE, so ReadWrite and ReadOnly fail on a missing file instead of creating an
// empty one.
int OpenFlags(Database::Mode mode) {
    switch (mode) {
        case Database::Mode::ReadWrite:
            return SQLITE_OPEN_READWRITE;
        case Database::Mode::ReadOnly:
            return SQLITE_OPEN_READONLY;
        case Database::Mode::CreateNew:
            return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        case Database::Mode::InMemory:
            return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY;
    }
    // Reached only for a value outside the enum.
    return SQLITE_OPEN_READWRITE;
}

}  // namespace

Database::Database(const std::filesystem::path& path, Mode mode, std::string label)
    : label_(std::move(label)) {
    // ":memory:" opens a private database that vanishes when the connection closes; the path is
    // ignored for InMemory.
    const std::string name = mode == Mode::InMemory ? std::string(":memory:") : path.string();
    const int rc = sqlite3_open_v2(name.c_str(), &db_, OpenFlags(mode), nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still hand back a handle, which holds the better message and the
        // extended code; without one only the generic text of the result code is left. The handle
        // is closed here because a destructor never runs for a constructor that throws.
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        const std::string plain = PlainSqliteError(db_, db_ ? sqlite3_extended_errcode(db_) : rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError(label_, "cannot open the table file", plain, message);
    }
    // Extended codes let PlainSqliteError tell SQLITE_CONSTRAINT_UNIQUE from other constraint
    // failures. The busy timeout makes calls wait up to 2000 ms for another connection's lock
    // before they fail with SQLITE_BUSY.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
}

Database::~Database() {
    // sqlite3_close_v2 accepts a null handle. If statements are still unfinalized, it defers the
    // close until they are finalized instead of failing.
    sqlite3_close_v2(db_);
}

void Database::Execute(const std::string& sql, const std::string& what) {
    char* error = nullptr;
    if (const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error); rc != SQLITE_OK) {
        // SQLite allocates this error text, so it is copied and then released with sqlite3_free.
        // When there is none, the connection's last message is used.
        const std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw StoreError(label_, what, PlainSqliteError(db_, sqlite3_extended_errcode(db_)),
                         message);
    }
}

std::int64_t Database::QueryInt(const std::string& sql, const std::string& what) {
    Statement statement(*this, sql, what);
    // A query that yields no row gives 0.
    return statement.Step() ? statement.ColumnInt(0) : 0;
}

void Database::Fail(const std::string& what) const {
    throw StoreError(label_, what, PlainSqliteError(db_, sqlite3_extended_errcode(db_)),
                     sqlite3_errmsg(db_));
}

Statement::Statement(Database& db, const std::string& sql, const std::string& what)
    : db_(db), what_(what) {
    // SQLITE_PREPARE_PERSISTENT tells SQLite that the statement is kept and reused, as TableFile's
    // prepared writers are. A failed prepare becomes a StoreError through Database::Fail.
    if (sqlite3_prepare_v3(db.Handle(), sql.c_str(), static_cast<int>(sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
        db.Fail(what);
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::Reset() {
    // The reset rewinds the statement for another run. Clearing the bindings sets every parameter
    // back to NULL, so a parameter the next run leaves unbound does not keep the previous value.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void Statement::CheckBind(int rc) {
    if (rc != SQLITE_OK)
        db_.Fail(what_);
}

void Statement::BindNull(int index) {
    CheckBind(sqlite3_bind_null(stmt_, index));
}

void Statement::BindInt(int index, std::int64_t value) {
    CheckBind(sqlite3_bind_int64(stmt_, index, value));
}

void Statement::BindDouble(int index, double value) {
    CheckBind(sqlite3_bind_double(stmt_, index, value));
}

void Statement::BindText(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the view may point into a temporary.
    CheckBind(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT));
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The step's own code: a reset clears the message but keeps the code.
    const std::string message = sqlite3_errmsg(db_.Handle());
    const std::string plain =
        PlainSqliteError(db_.Handle(), sqlite3_extended_errcode(db_.Handle()));
    sqlite3_reset(stmt_);
    throw StoreError(db_.Label(), what_, plain, message);
}

std::string_view Statement::ColumnText(int index) const {
    // A NULL column gives an empty view. The view points into SQLite's own buffer and lasts only
    // until the next step, reset or finalize, so callers copy it to keep it.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    if (!text)
        return {};
    return std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index)));
}

Transaction::Transaction(Database& db, const std::string& what) : db_(db), what_(what) {
    // BEGIN IMMEDIATE takes the write lock at once. While another program holds that lock, the
    // constructor waits for the busy timeout and then throws, before any write is made.
    db_.Execute("BEGIN IMMEDIATE", what_);
}

Transaction::~Transaction() {
    // SQLite ends a transaction by itself after some errors (disk full, I/O error); autocommit
    // being back on means nothing is left to roll back. The result is ignored because a destructor
    // must not throw.
    if (open_ && sqlite3_get_autocommit(db_.Handle()) == 0) {
        sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Transaction::Commit() {
    db_.Execute("COMMIT", what_);
    // open_ is cleared only after COMMIT succeeds, so a failed commit is still rolled back by the
    // destructor.
    open_ = false;
}

std::string PlainSqliteError(sqlite3* db, int code) {
    // The system errno of the last failed call explains CANTOPEN and IOERR when SQLite recorded
    // one; 0 means none.
    const int systemError = db ? sqlite3_system_errno(db) : 0;
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE (2067) gives
    // SQLITE_CONSTRAINT (19). Every variant therefore lands on one case, and the constraint case
    // still checks the full code.
    switch (code & 0xFF) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_CANTOPEN:
            return systemError != 0 ? SystemErrorText(systemError)
                                    : std::string("the file cannot be opened");
        case SQLITE_READONLY:
            return "the file or its folder is read-only";
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "permission denied";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program is using the file";
        case SQLITE_NOTADB:
            return "the file is not a database";
        case SQLITE_CORRUPT:
            return "the file is damaged (malformed)";
        case SQLITE_IOERR:
            return systemError != 0 ? "read or write error: " + SystemErrorText(systemError)
                                    : std::string("read or write error");
        case SQLITE_NOMEM:
            return "out of memory";
        case SQLITE_TOOBIG:
            return "a value is too large";
        case SQLITE_CONSTRAINT:
            return code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY
                       ? "a row with the same key exists already"
                       : "a value breaks a rule of the table";
        default:
            // Any other code falls back to SQLite's generic text for it.
            return sqlite3_errstr(code);
    }
}

std::string QuoteIdentifier(std::string_view name) {
    // Example: a"b becomes "a""b", so a name can hold any character without ending the identifier
    // early.
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

}  // namespace mixtal::data::internal

#pragma once
// A small owning layer over SQLite's C library: a connection, a prepared statement and a
// transaction, each released by its destructor, and every failure thrown as TSqliteError with
// SQLite's own result code, so that callers tell a busy, a damaged and a foreign file apart.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kvorlan {

// SQLite's C functions that the journal calls. The library is opened (by its soname, so that the
// system's updates of it apply) when the journal is first used rather than by the loader at
// start: binding its 1,600 symbols made every process of the terminal tool, a query included,
// pay for a library that only the journal command uses. The packages depend on it all the same.
struct TSqliteLibrary {
    decltype(&sqlite3_open_v2) open_v2;
    decltype(&sqlite3_close) close;
    decltype(&sqlite3_errmsg) errmsg;
    decltype(&sqlite3_errstr) errstr;
    decltype(&sqlite3_extended_errcode) extended_errcode;
    decltype(&sqlite3_exec) exec;
    decltype(&sqlite3_prepare_v2) prepare_v2;
    decltype(&sqlite3_finalize) finalize;
    decltype(&sqlite3_bind_int64) bind_int64;
    decltype(&sqlite3_bind_text) bind_text;
    decltype(&sqlite3_bind_null) bind_null;
    decltype(&sqlite3_step) step;
    decltype(&sqlite3_reset) reset;
    decltype(&sqlite3_clear_bindings) clear_bindings;
    decltype(&sqlite3_column_int64) column_int64;
    decltype(&sqlite3_column_type) column_type;
    decltype(&sqlite3_column_text) column_text;
    decltype(&sqlite3_column_bytes) column_bytes;
    decltype(&sqlite3_last_insert_rowid) last_insert_rowid;
    decltype(&sqlite3_changes) changes;
    decltype(&sqlite3_db_config) db_config;
    decltype(&sqlite3_busy_timeout) busy_timeout;
};

// The SQLite library cannot be loaded, or lacks a function the journal calls.
class TSqliteMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The soname of the SQLite library the journal loads.
inline constexpr const char* SqliteSoname = "libsqlite3.so.0";

// Loads the library `soname` and finds every function of TSqliteLibrary in it; throws
// TSqliteMissing, whose text names the library, the loader's reason and the package to install.
TSqliteLibrary LoadSqliteLibrary(const char* soname);

// The functions of SqliteSoname, loaded by the first call (safely from any thread); throws
// TSqliteMissing when that fails, and again at every later call.
const TSqliteLibrary& Sqlite();

// A failed SQLite call. Code() is the primary result code (SQLITE_BUSY, SQLITE_CORRUPT,
// SQLITE_NOTADB, ...), Extended() the extended one; what() carries SQLite's own text for logs.
class TSqliteError : public std::runtime_error {
public:
    TSqliteError(int extended, const std::string& text);
    int Code() const { return extended_ & 0xff; }
    int Extended() const { return extended_; }
    // The file is no database or its pages do not hold together.
    bool Damaged() const { return Code() == SQLITE_CORRUPT || Code() == SQLITE_NOTADB; }

private:
    int extended_;
};

// One open connection.
class TSqlite {
public:
    // Opens `path` with `flags` (SQLITE_OPEN_*), never following a symbolic link at the file.
    TSqlite(const std::filesystem::path& path, int flags);
    ~TSqlite();
    TSqlite(const TSqlite&) = delete;
    TSqlite& operator=(const TSqlite&) = delete;

    sqlite3* Handle() const { return db_; }
    // Runs one or more statements that return no rows.
    void Exec(const std::string& sql);
    // The first column of the first row of `sql` as a number (0 when no row comes back).
    std::int64_t Number(const std::string& sql);
    // The first column of the first row of `sql` as text.
    std::string Text(const std::string& sql);
    std::int64_t LastRowId() const { return Sqlite().last_insert_rowid(db_); }
    int Changes() const { return Sqlite().changes(db_); }
    // Throws TSqliteError for `rc` unless it is SQLITE_OK, SQLITE_ROW or SQLITE_DONE.
    void Check(int rc) const;

private:
    sqlite3* db_ = nullptr;
};

// One prepared statement: bind by position from 1, Step through the rows, read columns from 0.
class TStatement {
public:
    TStatement(TSqlite& db, std::string_view sql);
    ~TStatement();
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;

    TStatement& Bind(int k, std::int64_t value);
    TStatement& Bind(int k, const std::string& value);
    TStatement& Bind(int k, std::optional<std::int64_t> value);
    // The next row: true while there is one. Throws on any failure.
    bool Step();
    // Steps a statement that returns no rows.
    void Run();
    // Ready to run again with new values.
    void Reset();

    std::int64_t Int(int column) const { return Sqlite().column_int64(stmt_, column); }
    bool IsNull(int column) const { return Sqlite().column_type(stmt_, column) == SQLITE_NULL; }
    std::optional<std::int64_t> OptionalInt(int column) const;
    std::string String(int column) const;

private:
    TSqlite& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE on construction, so that the write lock is taken (waiting up to the busy
// timeout) before anything is read; ROLLBACK on destruction unless Commit was called.
class TTransaction {
public:
    explicit TTransaction(TSqlite& db);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;
    void Commit();

private:
    TSqlite& db_;
    bool done_ = false;
};

}  // namespace kvorlan

/*
 * Fills a table of function pointers from the SQLite shared library and builds the connection,
 * statement and transaction wrappers on it. The first call of Sqlite() loads the table, and the
 * wrappers reach the library through it. Result codes of ordinary calls pass through
 * TSqlite::Check, which throws on failure, while destructors and Reset ignore them. A TStatement
 * or TTransaction keeps a reference to its TSqlite, so the connection must outlive both.
 */
#include "journal/Sqlite.h"

#include <dlfcn.h>

namespace kvorlan {

namespace {

// The address of `name` in `library`; throws TSqliteMissing when it has none.
template <class TFunction>
void Find(void* library, const char* soname, const char* name, TFunction& function) {
    ::dlerror();
    // The dlerror call above drops any older message, so that a reason read after a failure
    // belongs to this lookup.
    void* address = ::dlsym(library, name);
    if (address == nullptr) {
        const char* reason = ::dlerror();
        throw TSqliteMissing(std::string("the SQLite library ") + soname + " has no function " + name + " (" +
                             (reason != nullptr ? reason : "no such symbol") +
                             "); reinstall the package libsqlite3-0");
    }
    function = reinterpret_cast<TFunction>(address);
}

}  // namespace

TSqliteLibrary LoadSqliteLibrary(const char* soname) {
    // Kept open for the rest of the process: the journal's connections may live until its end.
    void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = ::dlerror();
        throw TSqliteMissing(std::string("cannot load the SQLite library ") + soname + " that the journal needs (" +
                             (reason != nullptr ? reason : "unknown reason") + "); install the package libsqlite3-0");
    }
    TSqliteLibrary f{};
    Find(library, soname, "sqlite3_open_v2", f.open_v2);
    Find(library, soname, "sqlite3_close", f.close);
    Find(library, soname, "sqlite3_errmsg", f.errmsg);
    Find(library, soname, "sqlite3_errstr", f.errstr);
    Find(library, soname, "sqlite3_extended_errcode", f.extended_errcode);
    Find(library, soname, "sqlite3_exec", f.exec);
    Find(library, soname, "sqlite3_prepare_v2", f.prepare_v2);
    Find(library, soname, "sqlite3_finalize", f.finalize);
    Find(library, soname, "sqlite3_bind_int64", f.bind_int64);
    Find(library, soname, "sqlite3_bind_text", f.bind_text);
    Find(library, soname, "sqlite3_bind_null", f.bind_null);
    Find(library, soname, "sqlite3_step", f.step);
    Find(library, soname, "sqlite3_reset", f.reset);
    Find(library, soname, "sqlite3_clear_bindings", f.clear_bindings);
    Find(library, soname, "sqlite3_column_int64", f.column_int64);
    Find(library, soname, "sqlite3_column_type", f.column_type);
    Find(library, soname, "sqlite3_column_text", f.column_text);
    Find(library, soname, "sqlite3_column_bytes", f.column_bytes);
    Find(library, soname, "sqlite3_last_insert_rowid", f.last_insert_rowid);
    Find(library, soname, "sqlite3_changes", f.changes);
    Find(library, soname, "sqlite3_db_config", f.db_config);
    Find(library, soname, "sqlite3_busy_timeout", f.busy_timeout);
    return f;
}

const TSqliteLibrary& Sqlite() {
    // A failed load throws out of the initialisation, so the next call tries again and says why.
    static const TSqliteLibrary library = LoadSqliteLibrary(SqliteSoname);
    return library;
}

TSqliteError::TSqliteError(int extended, const std::string& text)
    : std::runtime_error("SQLite: " + text), extended_(extended) {}

TSqlite::TSqlite(const std::filesystem::path& path, int flags) {
    const int rc = Sqlite().open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open still hands out a handle that must be closed; its message names the cause.
        const std::string text = db_ != nullptr ? Sqlite().errmsg(db_) : Sqlite().errstr(rc);
        // The text is copied first because errmsg points into memory of the handle. A constructor
        // that throws gets no destructor call, so the handle is closed here.
        Sqlite().close(db_);
        db_ = nullptr;
        throw TSqliteError(rc, text);
    }
}

TSqlite::~TSqlite() { Sqlite().close(db_); }

// SQLITE_ROW and SQLITE_DONE are normal outcomes of a step. For other codes the error is read from
// the connection rather than from `rc`, so Check must follow the failed call before another call
// on the same connection replaces it.
void TSqlite::Check(int rc) const {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
    throw TSqliteError(Sqlite().extended_errcode(db_), Sqlite().errmsg(db_));
}

void TSqlite::Exec(const std::string& sql) { Check(Sqlite().exec(db_, sql.c_str(), nullptr, nullptr, nullptr)); }

std::int64_t TSqlite::Number(const std::string& sql) {
    TStatement s(*this, sql);
    return s.Step() ? s.Int(0) : 0;
}

std::string TSqlite::Text(const std::string& sql) {
    TStatement s(*this, sql);
    return s.Step() ? s.String(0) : std::string();
}

TStatement::TStatement(TSqlite& db, std::string_view sql) : db_(db) {
    db_.Check(Sqlite().prepare_v2(db.Handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr));
}

TStatement::~TStatement() { Sqlite().finalize(stmt_); }

TStatement& TStatement::Bind(int k, std::int64_t value) {
    db_.Check(Sqlite().bind_int64(stmt_, k, value));
    return *this;
}

TStatement& TStatement::Bind(int k, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so `value` may be a temporary.
    db_.Check(Sqlite().bind_text(stmt_, k, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
    return *this;
}

TStatement& TStatement::Bind(int k, std::optional<std::int64_t> value) {
    if (value) return Bind(k, *value);
    db_.Check(Sqlite().bind_null(stmt_, k));
    return *this;
}

bool TStatement::Step() {
    const int rc = Sqlite().step(stmt_);
    db_.Check(rc);
    return rc == SQLITE_ROW;
}

void TStatement::Run() {
    while (Step()) {
    }
}

void TStatement::Reset() {
    // The result of reset only repeats the failure of the last step, which Step has already
    // thrown. Reset keeps bound values, so they are cleared separately; a parameter not bound
    // again is then NULL instead of the previous run's value.
    Sqlite().reset(stmt_);
    Sqlite().clear_bindings(stmt_);
}

std::optional<std::int64_t> TStatement::OptionalInt(int column) const {
    // Asked first because SQLite reads a NULL column as the integer 0.
    if (IsNull(column)) return std::nullopt;
    return Int(column);
}

std::string TStatement::String(int column) const {
    // column_text comes before column_bytes because it may convert the value, and the length must
    // be that of the converted text. Using the length keeps embedded zero bytes. NULL becomes an
    // empty string.
    const auto* text = reinterpret_cast<const char*>(Sqlite().column_text(stmt_, column));
    return text != nullptr ? std::string(text, static_cast<std::size_t>(Sqlite().column_bytes(stmt_, column))) : "";
}

TTransaction::TTransaction(TSqlite& db) : db_(db) { db_.Exec("BEGIN IMMEDIATE"); }

TTransaction::~TTransaction() {
    // Calls exec directly, since an exception thrown by Exec would end the process from a
    // destructor.
    if (!done_) Sqlite().exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void TTransaction::Commit() {
    db_.Exec("COMMIT");
    // Set only after COMMIT succeeds: if it throws, the destructor still rolls back.
    done_ = true;
}

}  // namespace kvorlan

#include "journal/Sqlite.h"

namespace kvorlan {

TSqliteError::TSqliteError(int extended, const std::string& text)
    : std::runtime_error("SQLite: " + text), extended_(extended) {}

TSqlite::TSqlite(const std::filesystem::path& path, int flags) {
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open still hands out a handle that must be closed; its message names the cause.
        const std::string text = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw TSqliteError(rc, text);
    }
}

TSqlite::~TSqlite() { sqlite3_close(db_); }

void TSqlite::Check(int rc) const {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
    throw TSqliteError(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
}

void TSqlite::Exec(const std::string& sql) { Check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr)); }

std::int64_t TSqlite::Number(const std::string& sql) {
    TStatement s(*this, sql);
    return s.Step() ? s.Int(0) : 0;
}

std::string TSqlite::Text(const std::string& sql) {
    TStatement s(*this, sql);
    return s.Step() ? s.String(0) : std::string();
}

TStatement::TStatement(TSqlite& db, std::string_view sql) : db_(db) {
    db_.Check(sqlite3_prepare_v2(db.Handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr));
}

TStatement::~TStatement() { sqlite3_finalize(stmt_); }

TStatement& TStatement::Bind(int k, std::int64_t value) {
    db_.Check(sqlite3_bind_int64(stmt_, k, value));
    return *this;
}

TStatement& TStatement::Bind(int k, const std::string& value) {
    db_.Check(sqlite3_bind_text(stmt_, k, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
    return *this;
}

TStatement& TStatement::Bind(int k, std::optional<std::int64_t> value) {
    if (value) return Bind(k, *value);
    db_.Check(sqlite3_bind_null(stmt_, k));
    return *this;
}

bool TStatement::Step() {
    const int rc = sqlite3_step(stmt_);
    db_.Check(rc);
    return rc == SQLITE_ROW;
}

void TStatement::Run() {
    while (Step()) {
    }
}

void TStatement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::optional<std::int64_t> TStatement::OptionalInt(int column) const {
    if (IsNull(column)) return std::nullopt;
    return Int(column);
}

std::string TStatement::String(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : "";
}

TTransaction::TTransaction(TSqlite& db) : db_(db) { db_.Exec("BEGIN IMMEDIATE"); }

TTransaction::~TTransaction() {
    if (!done_) sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void TTransaction::Commit() {
    db_.Exec("COMMIT");
    done_ = true;
}

}  // namespace kvorlan

// Opening a journal: the file and the ones SQLite keeps beside it proved the user's own, the
// file looked at without writing a byte, and only a sound journal of this or an older version
// taken into use.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "files/DataHome.h"
#include "journal/Journal.h"
#include "journal/JournalSchema.h"
#include "files/SafePath.h"

namespace kvorlan {

namespace {

// The files SQLite may keep beside a journal: the write-ahead log, its index and a rollback journal.
constexpr const char* SideSuffixes[] = {"-wal", "-shm", "-journal"};

TJournalError Fault(TJournalFault fault, const std::filesystem::path& path) {
    TJournalError error;
    error.Fault = fault;
    error.Path = path;
    return error;
}

TJournalError Unusable(const std::filesystem::path& path, int err, int sqliteCode = 0) {
    TJournalError error = Fault(TJournalFault::Unusable, path);
    error.Errno = err;
    error.SqliteCode = sqliteCode;
    return error;
}

// Why `path` is not a file of this user's, or nothing; `st` gets what lstat saw (st_ino 0 when
// nothing is there).
std::optional<TJournalError> NotOurs(const std::filesystem::path& path, struct stat& st) {
    st = {};
    if (::lstat(path.c_str(), &st) != 0) {
        st = {};
        if (errno == ENOENT) return std::nullopt;
        return Unusable(path, errno);
    }
    if (S_ISLNK(st.st_mode)) return Fault(TJournalFault::Link, path);
    if (!S_ISREG(st.st_mode)) return Fault(TJournalFault::NotAFile, path);
    if (st.st_uid != ::geteuid()) {
        TJournalError error = Fault(TJournalFault::OtherUser, path);
        error.Owner = st.st_uid;
        return error;
    }
    return std::nullopt;
}

// Makes an empty journal file, readable by the user alone; an empty file is an empty database.
std::optional<TJournalError> CreateEmpty(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno == EEXIST ? std::nullopt : std::optional(Unusable(path, errno));
    ::close(fd);
    return std::nullopt;
}

// What the open connection holds: nothing yet (0), a journal of some version, or a fault.
std::optional<TJournalError> Classify(TSqlite& db, const std::filesystem::path& path, int& version) {
    try {
        const std::int64_t id = db.Number("PRAGMA application_id");
        const std::int64_t objects = db.Number("SELECT count(*) FROM sqlite_master");
        version = static_cast<int>(db.Number("PRAGMA user_version"));
        if (id == 0 && objects == 0 && version == 0) return std::nullopt;
        if (id != JournalApplicationId || version < 1) return Fault(TJournalFault::Foreign, path);
        if (version > JournalVersion) {
            TJournalError error = Fault(TJournalFault::Newer, path);
            error.Version = version;
            return error;
        }
        if (db.Text("PRAGMA quick_check") != "ok") return Fault(TJournalFault::Damaged, path);
    } catch (const TSqliteError& e) {
        if (e.Damaged()) {
            TJournalError error = Fault(TJournalFault::Damaged, path);
            error.SqliteCode = e.Code();
            return error;
        }
        return Unusable(path, 0, e.Code());
    }
    return std::nullopt;
}

// Checks the journal and the files beside it; `st` gets the journal's lstat.
std::optional<TJournalError> CheckFiles(const std::filesystem::path& path, struct stat& st) {
    if (auto error = NotOurs(path, st)) return error;
    for (const char* suffix : SideSuffixes) {
        struct stat side {};
        if (auto error = NotOurs(path.string() + suffix, side)) return error;
    }
    return std::nullopt;
}

TJournalOpen Failed(TJournalError error) { return {nullptr, std::move(error)}; }

// The files beside the journal that were missing before it was opened: SQLite makes the log and
// its index when it reads a journal in WAL mode, and a refused file is left as it was found.
struct TSideFiles {
    std::vector<std::filesystem::path> Missing;

    explicit TSideFiles(const std::filesystem::path& path) {
        for (const char* suffix : {"-wal", "-shm"}) {
            const std::filesystem::path side = path.string() + suffix;
            struct stat st {};
            if (::lstat(side.c_str(), &st) != 0 && errno == ENOENT) Missing.push_back(side);
        }
    }
    // Removes what the refused open made: an empty log (nothing was written to it) and its index,
    // once the connection is closed.
    void RemoveMade() const {
        for (const std::filesystem::path& side : Missing) {
            struct stat st {};
            if (::lstat(side.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
            if (side.string().ends_with("-wal") && st.st_size != 0) continue;
            ::unlink(side.c_str());
        }
    }
};

}  // namespace

std::filesystem::path UserJournalPath() { return UserDataDir() / JournalFileName; }

TJournalOpen OpenJournal(const std::filesystem::path& given) {
    // Before anything is made: without the library no journal can be opened.
    try {
        Sqlite();
    } catch (const TSqliteMissing&) {
        return Failed(Unusable(given, ELIBACC));
    }
    std::filesystem::path path;
    try {
        CreateDataDirFor(given);
        // The folder is followed as the kernel's link protections would, whatever the machine's
        // settings; the file itself is never followed.
        const TFollowedPath folder = FollowPath(std::filesystem::absolute(given).parent_path(), TFileOp::Open);
        path = folder.Path / given.filename();
    } catch (const TIOError& e) {
        if (std::holds_alternative<TFileInTheWay>(e.Fault())) return Failed(Fault(TJournalFault::Link, e.Path()));
        return Failed(Unusable(e.Path(), e.Error()));
    } catch (const std::filesystem::filesystem_error& e) {
        return Failed(Unusable(e.path1(), e.code().value()));
    }

    struct stat st {};
    if (auto error = CheckFiles(path, st)) return Failed(*error);
    if (st.st_ino == 0) {
        if (auto error = CreateEmpty(path)) return Failed(*error);
        if (auto error = CheckFiles(path, st)) return Failed(*error);
    }

    const TSideFiles sides(path);
    std::unique_ptr<TSqlite> db;
    try {
        db = std::make_unique<TSqlite>(path, SQLITE_OPEN_READWRITE);
    } catch (const TSqliteError& e) {
        if (e.Damaged()) {
            TJournalError error = Fault(TJournalFault::Damaged, path);
            error.SqliteCode = e.Code();
            return Failed(error);
        }
        return Failed(Unusable(path, 0, e.Code()));
    }
    // Closing the last connection would fold the write-ahead log into the file; a file that is
    // refused must keep its bytes, so that waits until the file is known to be a sound journal.
    Sqlite().db_config(db->Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Sqlite().busy_timeout(db->Handle(), JournalBusyMs);

    // The file opened must be the one looked at: nothing swapped in between.
    struct stat opened {};
    if (::stat(path.c_str(), &opened) != 0 || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev) {
        db.reset();
        sides.RemoveMade();
        return Failed(Fault(TJournalFault::Link, path));
    }

    int version = 0;
    if (auto error = Classify(*db, path, version)) {
        db.reset();
        sides.RemoveMade();
        return Failed(*error);
    }
    try {
        Sqlite().db_config(db->Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        // WAL lets readers go on while one program writes; NORMAL syncs at checkpoints only,
        // which a crashed or killed program cannot undo (only a power cut can lose the last
        // moves, and never damages the file).
        db->Exec("PRAGMA journal_mode = WAL");
        db->Exec("PRAGMA synchronous = NORMAL");
        db->Exec("PRAGMA foreign_keys = ON");
        if (version < JournalVersion) {
            TTransaction transaction(*db);
            // Another program may have made or migrated it since the look above.
            version = static_cast<int>(db->Number("PRAGMA user_version"));
            if (version == 0) {
                CreateJournalV1(*db);
                version = 1;
            }
            if (version < JournalVersion) MigrateJournal(*db, version);
            transaction.Commit();
        }
    } catch (const TSqliteError& e) {
        return Failed(Unusable(path, 0, e.Code()));
    }
    return {std::make_unique<TJournal>(std::move(db)), {}};
}

}  // namespace kvorlan

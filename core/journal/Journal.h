#pragma once
// The journal: every game played from a start, kept in an SQLite file beside the database, read
// and written by the window and the terminal tool alike.
//
// Each event is its own transaction, so a crash or kill -9 loses at most the event under way. The
// file is in WAL mode with a busy timeout, so two windows and the terminal tool use it at once:
// readers never wait, a writer waits for another's write to finish. The schema's version is
// PRAGMA user_version and the file is marked with its own application_id; a journal of an older
// version is migrated in one transaction when opened.
//
// A journal is only opened when it is provably the user's own: a regular file (no symbolic link)
// owned by this user, as are the files SQLite keeps beside it. A damaged file, one of a newer
// version, one that is some other program's database or another user's file is refused with a
// TJournalError and left exactly as it is: nothing is written to it and nothing deleted.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "journal/JournalTypes.h"
#include "journal/Sqlite.h"

namespace kvorlan {

// The journal's file name in the user's data folder.
inline constexpr const char* JournalFileName = "journal.sqlite";

// The schema version this program writes; older journals are migrated to it.
inline constexpr int JournalVersion = 2;

// The application_id that marks a journal file ("KVJN").
inline constexpr std::int32_t JournalApplicationId = 0x4B564A4E;

// How long a write waits for another program's write before it gives up.
inline constexpr int JournalBusyMs = 5000;

// UserDataDir() / JournalFileName.
std::filesystem::path UserJournalPath();

// Why a journal could not be opened. The window and the terminal tool word each case.
enum class TJournalFault {
    None,
    Damaged,    // not a database, or its pages do not hold together
    Newer,      // written by a newer version of the program (Version says which)
    Foreign,    // an SQLite database of some other program
    OtherUser,  // the file, or one SQLite keeps beside it, is another user's (Owner says whose)
    Link,       // a symbolic link stands where the file, or one beside it, should be
    NotAFile,   // something other than a regular file stands there
    Unusable,   // the file or its folder cannot be read, written or created (Errno / SqliteCode)
};

struct TJournalError {
    TJournalFault Fault = TJournalFault::None;
    std::filesystem::path Path;  // the file at fault (the journal or one beside it)
    int Version = 0;             // Newer: the file's schema version
    uid_t Owner = 0;             // OtherUser: the owner
    int Errno = 0;               // Unusable: the system's error number, or 0
    int SqliteCode = 0;          // Damaged, Unusable: SQLite's result code, or 0
};

class TJournal;

// The outcome of opening a journal: the journal, or why there is none.
struct TJournalOpen {
    std::unique_ptr<TJournal> Journal;
    TJournalError Error;
};

// Opens the journal at `path`, creating it (private to the user) and its folder when missing, and
// migrating an older schema. Never throws for a file that is not usable: Error says why.
TJournalOpen OpenJournal(const std::filesystem::path& path);

class TJournal {
public:
    // Use OpenJournal.
    explicit TJournal(std::unique_ptr<TSqlite> db);

    // A game from `start` (its index, at distance `optimal`) begun at `started`; its number.
    std::int64_t StartGame(std::int32_t start, int optimal, TGameOrigin origin, std::int64_t started);
    // Appends `event` to game `game`, committed before it returns. A move or a shown move that
    // lost makes its position an exercise (or puts the exercise back in the first box).
    void AddEvent(std::int64_t game, const TJournalEvent& event);
    // Marks game `game` ended at `ended`.
    void EndGame(std::int64_t game, std::int64_t ended);

    // Every game with its events, oldest first.
    std::vector<TJournalGame> Games();
    // The player's best from `start`.
    TStartRecord Record(std::int32_t start);

    // Every exercise with its answers, by position.
    std::vector<TExercise> Exercises();
    // The exercises due at `now`, the longest due first.
    std::vector<TExercise> DueExercises(std::int64_t now);
    int DueCount(std::int64_t now);
    // Journals `answer` to the exercise at `position` (which must exist) and moves it to its next
    // box; the new state.
    TLeitnerState AnswerExercise(std::int32_t position, const TExerciseAnswer& answer);

    // The whole content.
    TJournalDump Export();
    // Merges `dump` (judged already) in one transaction: games the journal does not hold, answers
    // it does not hold, and each exercise's state where the dump's is the later one. Throws and
    // changes nothing when any part fails.
    TImportCount Import(const TJournalDump& dump);

    // SQLite's integrity_check: "ok" for a sound file.
    std::string IntegrityCheck();
    TSqlite& Database() { return *db_; }

private:
    // The games from `start`, or all of them, with their events, oldest first.
    std::vector<TJournalGame> ReadGames(std::optional<std::int32_t> start);
    void InsertEvent(std::int64_t game, int seq, const TJournalEvent& event);
    void InsertGame(const TJournalGame& game);
    bool HoldsGame(const TJournalGame& game);
    std::vector<TExerciseAnswer> AnswersOf(std::int32_t position);
    std::vector<TExercise> ReadExercises(const std::string& where, std::int64_t now);

    std::unique_ptr<TSqlite> db_;
};

}  // namespace kvorlan

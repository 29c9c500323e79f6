// The journal store: a new journal and one migrated from version 1, games and their figures,
// two processes writing at once, a writer killed mid-game, and files refused and kept as they are.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "journal/Journal.h"
#include "NearGoal.h"
#include "puzzle/PositionIndex.h"
#include "TestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

constexpr std::int64_t T0 = 1'800'000'000'000;

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The folder's names and each file's bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files[entry.path().filename().string()] =
            entry.is_symlink()     ? "link to " + std::filesystem::read_symlink(entry.path()).string()
            : entry.is_directory() ? "a folder"
                                   : Bytes(entry.path());
    return files;
}

// Runs `sql` on the file with SQLite itself, outside the journal's code.
void RawSql(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << (message != nullptr ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

std::unique_ptr<TJournal> Open(const std::filesystem::path& path) {
    TJournalOpen opened = OpenJournal(path);
    EXPECT_EQ(opened.Error.Fault, TJournalFault::None) << opened.Error.Path;
    return std::move(opened.Journal);
}

TJournalEvent MoveEvent(std::int32_t position, int before, int after, std::int64_t at,
                        TEventKind kind = TEventKind::Move) {
    return {kind, {1, 2}, position, before, after, at};
}

class Journal : public ::testing::Test {
protected:
    TScratchDir dir_;
    std::filesystem::path path_ = dir_ / "journal.sqlite";
};

TEST_F(Journal, ANewJournalIsPrivateInWalModeAtTheCurrentVersion) {
    auto journal = Open(path_);
    ASSERT_TRUE(journal);
    EXPECT_EQ(journal->Database().Number("PRAGMA user_version"), 2);
    EXPECT_EQ(journal->Database().Number("PRAGMA application_id"), 0x4B564A4E);
    EXPECT_EQ(journal->Database().Text("PRAGMA journal_mode"), "wal");
    EXPECT_GT(journal->Database().Number("PRAGMA busy_timeout"), 0);
    struct stat st {};
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Opened again, it is taken as it is.
    journal.reset();
    EXPECT_TRUE(Open(path_));
}

// Version 1 as it was written: games and events, no origin and no exercises.
const char* const V1 = R"(
CREATE TABLE games(id INTEGER PRIMARY KEY, start INTEGER NOT NULL, optimal INTEGER NOT NULL,
  started INTEGER NOT NULL, ended INTEGER, solved INTEGER NOT NULL DEFAULT 0);
CREATE INDEX games_by_start ON games(start, started);
CREATE TABLE events(game INTEGER NOT NULL REFERENCES games(id), seq INTEGER NOT NULL, kind INTEGER NOT NULL,
  position INTEGER NOT NULL, from_cell INTEGER NOT NULL, to_cell INTEGER NOT NULL, before INTEGER NOT NULL,
  after INTEGER NOT NULL, at INTEGER NOT NULL, PRIMARY KEY(game, seq)) WITHOUT ROWID;
PRAGMA application_id = 1263946318;
PRAGMA user_version = 1;
INSERT INTO games VALUES(1, 500, 3, 1000, 9000, 1);
INSERT INTO events VALUES(1, 0, 0, 500, 1, 2, 3, 3, 2000);
INSERT INTO events VALUES(1, 1, 0, 600, 3, 4, 3, 2, 3000);
INSERT INTO events VALUES(1, 2, 0, 700, 5, 6, 2, 1, 4000);
INSERT INTO events VALUES(1, 3, 0, 800, 7, 8, 1, 0, 5000);
INSERT INTO games VALUES(2, 500, 3, 10000, NULL, 0);
INSERT INTO events VALUES(2, 0, 0, 500, 1, 2, 3, 4, 11000);
INSERT INTO events VALUES(2, 1, 1, 500, 1, 2, 3, 4, 12000);
INSERT INTO events VALUES(2, 2, 0, 500, 1, 2, 3, 3, 13000);
)";

TEST_F(Journal, AVersionOneJournalIsMigratedWithItsGamesAndItsMistakesBecomeExercises) {
    RawSql(path_, V1);
    auto journal = Open(path_);
    ASSERT_TRUE(journal);
    EXPECT_EQ(journal->Database().Number("PRAGMA user_version"), 2);
    const std::vector<TJournalGame> games = journal->Games();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].Start, 500);
    EXPECT_EQ(games[0].Origin, TGameOrigin::Practice);
    EXPECT_EQ(games[0].Ended, std::optional<std::int64_t>(9000));
    EXPECT_TRUE(games[0].Solved);
    ASSERT_EQ(games[0].Events.size(), 4u);
    EXPECT_EQ(games[0].Events[1], (TJournalEvent{TEventKind::Move, {3, 4}, 600, 3, 2, 3000}));
    // Position 500 lost three times (last at 13000, the take-back is no loss); nothing else lost.
    const std::vector<TExercise> exercises = journal->Exercises();
    ASSERT_EQ(exercises.size(), 1u);
    EXPECT_EQ(exercises[0].Position, 500);
    EXPECT_EQ(exercises[0].State, (TLeitnerState{1, 13000}));
    EXPECT_EQ(journal->IntegrityCheck(), "ok");
}

TEST_F(Journal, GamesKeepEveryEventAndTheirFiguresAndRecordsFollow) {
    auto journal = Open(path_);
    ASSERT_TRUE(journal);
    // A game from a start at 3: a losing move taken back, a hint, a best move, a shown move, a
    // losing move kept, then two best moves to the goal.
    const std::int64_t first = journal->StartGame(700, 3, TGameOrigin::SetUp, T0);
    const std::vector<TJournalEvent> events = {
        MoveEvent(700, 3, 4, T0 + 1),
        MoveEvent(700, 3, 4, T0 + 2, TEventKind::TakeBack),
        MoveEvent(700, 3, 2, T0 + 3, TEventKind::Hint),
        MoveEvent(700, 3, 2, T0 + 4),
        MoveEvent(701, 2, 1, T0 + 5, TEventKind::Shown),
        MoveEvent(702, 1, 1, T0 + 6),
        MoveEvent(703, 1, 0, T0 + 7),
    };
    for (const TJournalEvent& e : events) journal->AddEvent(first, e);
    journal->EndGame(first, T0 + 8);
    // A second game from the same start: solved perfectly in three.
    const std::int64_t second = journal->StartGame(700, 3, TGameOrigin::Practice, T0 + 100);
    for (int k = 0; k < 3; ++k) journal->AddEvent(second, MoveEvent(710 + k, 3 - k, 2 - k, T0 + 101 + k));
    // A third, unsolved.
    const std::int64_t third = journal->StartGame(700, 3, TGameOrigin::Practice, T0 + 200);
    journal->AddEvent(third, MoveEvent(700, 3, 2, T0 + 201));

    const std::vector<TJournalGame> games = journal->Games();
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].Events, events);
    EXPECT_EQ(games[0].Origin, TGameOrigin::SetUp);
    EXPECT_EQ(games[0].Ended, std::optional<std::int64_t>(T0 + 8));
    EXPECT_TRUE(games[0].Solved);
    EXPECT_FALSE(games[2].Solved);
    const TGameSummary s = Summarise(games[0]);
    // The line as it stands: best, shown, lost 1, best: four moves, one lost; 2 lost in all played.
    EXPECT_EQ(s.Made, 4);
    EXPECT_EQ(s.Lost, 1);
    EXPECT_EQ(s.LostPlayed, 3);
    EXPECT_EQ(s.TakenBack, 1);
    EXPECT_EQ(s.Hints, 1);
    EXPECT_EQ(s.Shown, 1);
    EXPECT_FALSE(s.Perfect);
    EXPECT_TRUE(Summarise(games[1]).Perfect);

    const TStartRecord record = journal->Record(700);
    EXPECT_EQ(record.Games, 3);
    EXPECT_EQ(record.Solved, 2);
    EXPECT_EQ(record.BestMade, std::optional<int>(3));
    EXPECT_EQ(record.BestLost, std::optional<int>(0));
    EXPECT_TRUE(record.Perfect);
    EXPECT_EQ(journal->Record(999).Games, 0);
    EXPECT_FALSE(journal->Record(999).BestLost);

    // The two losing moves played (one taken back) made one exercise each, due at once.
    EXPECT_EQ(journal->DueCount(T0 + 1000), 2);
    EXPECT_EQ(journal->DueCount(T0), 0);
    const std::vector<TExercise> due = journal->DueExercises(T0 + 1000);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].Position, 700);
    EXPECT_EQ(due[1].Position, 702);
}

TEST_F(Journal, AnAnswerMovesItsExerciseAndIsJournalled) {
    auto journal = Open(path_);
    ASSERT_TRUE(journal);
    const std::int64_t game = journal->StartGame(700, 3, TGameOrigin::Practice, T0);
    journal->AddEvent(game, MoveEvent(700, 3, 4, T0 + 1));
    const std::int64_t day = 86'400'000;
    // Right: box 2, three days on; it is no longer due.
    EXPECT_EQ(journal->AnswerExercise(700, {{1, 2}, 3, 2, T0 + 10}), (TLeitnerState{2, T0 + 10 + 3 * day}));
    EXPECT_EQ(journal->DueCount(T0 + 10 + 3 * day - 1), 0);
    EXPECT_EQ(journal->DueCount(T0 + 10 + 3 * day), 1);
    // Wrong: back to box 1, a day on.
    const std::int64_t later = T0 + 10 + 3 * day;
    EXPECT_EQ(journal->AnswerExercise(700, {{3, 4}, 3, 3, later}), (TLeitnerState{1, later + day}));
    const std::vector<TExercise> all = journal->Exercises();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].Answers, (std::vector<TExerciseAnswer>{{{1, 2}, 3, 2, T0 + 10}, {{3, 4}, 3, 3, later}}));
    EXPECT_THROW(journal->AnswerExercise(12345, {{1, 2}, 3, 2, T0}), std::invalid_argument);
    // A new mistake there, later, puts it back at the start too.
    journal->AddEvent(game, MoveEvent(700, 3, 3, later + 5));
    EXPECT_EQ(journal->Exercises()[0].State, (TLeitnerState{1, later + 5}));
}

// Waits for the child `pid`; true when it exited with status 0.
bool ExitedCleanly(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(Journal, TwoProcessesWritingAtOnceLoseNothing) {
    ASSERT_TRUE(Open(path_));
    constexpr int Writers = 2, Moves = 150;
    std::vector<pid_t> children;
    for (int w = 0; w < Writers; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int status = 1;
            try {
                TJournalOpen opened = OpenJournal(path_);
                if (opened.Journal) {
                    const std::int64_t game = opened.Journal->StartGame(w, 20, TGameOrigin::Practice, T0 + w);
                    for (int k = 0; k < Moves; ++k)
                        opened.Journal->AddEvent(game, MoveEvent(1000 * w + k, 20, 20, T0 + k));
                    status = 0;
                }
            } catch (...) {
            }
            ::_exit(status);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) EXPECT_TRUE(ExitedCleanly(pid));
    auto journal = Open(path_);
    ASSERT_TRUE(journal);
    const std::vector<TJournalGame> games = journal->Games();
    ASSERT_EQ(games.size(), 2u);
    for (const TJournalGame& game : games) {
        ASSERT_EQ(game.Events.size(), static_cast<std::size_t>(Moves));
        for (int k = 0; k < Moves; ++k) EXPECT_EQ(game.Events[k].Position, 1000 * game.Start + k);
    }
    EXPECT_EQ(journal->Exercises().size(), 2u * Moves);
    EXPECT_EQ(journal->IntegrityCheck(), "ok");
}

TEST_F(Journal, AWriterKilledMidGameLosesNothingCommitted) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(pipeFds[0]);
        TJournalOpen opened = OpenJournal(path_);
        if (!opened.Journal) ::_exit(1);
        const std::int64_t game = opened.Journal->StartGame(1, 20, TGameOrigin::Practice, T0);
        // Each move's number is told only once its transaction has committed.
        for (std::int32_t k = 0;; ++k) {
            opened.Journal->AddEvent(game, MoveEvent(k, 20, 21, T0 + k));
            if (::write(pipeFds[1], &k, sizeof k) != sizeof k) ::_exit(1);
        }
    }
    ::close(pipeFds[1]);
    std::int32_t last = -1, k = 0;
    while (last < 200 && ::read(pipeFds[0], &k, sizeof k) == sizeof k) last = k;
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    while (::read(pipeFds[0], &k, sizeof k) == sizeof k) last = k;
    ::close(pipeFds[0]);
    ASSERT_GE(last, 200);

    auto journal = Open(path_);
    ASSERT_TRUE(journal);
    EXPECT_EQ(journal->IntegrityCheck(), "ok");
    const std::vector<TJournalGame> games = journal->Games();
    ASSERT_EQ(games.size(), 1u);
    // Every move told is there, in order; at most the one under way beyond it.
    ASSERT_GE(games[0].Events.size(), static_cast<std::size_t>(last + 1));
    EXPECT_LE(games[0].Events.size(), static_cast<std::size_t>(last + 2));
    for (std::size_t e = 0; e < games[0].Events.size(); ++e) EXPECT_EQ(games[0].Events[e].Position, static_cast<int>(e));
    EXPECT_EQ(journal->Exercises().size(), games[0].Events.size());
}

// A sound journal with one game, closed.
void WriteJournal(const std::filesystem::path& path) {
    auto journal = Open(path);
    ASSERT_TRUE(journal);
    const std::int64_t game = journal->StartGame(7, 2, TGameOrigin::Practice, T0);
    for (int k = 0; k < 50; ++k) journal->AddEvent(game, MoveEvent(k, 5, 6, T0 + k));
}

TEST_F(Journal, FilesThatAreNotAUsableJournalAreRefusedAndKeptAsTheyAre) {
    struct TCase {
        const char* Name;
        std::function<void(const std::filesystem::path&)> Make;
        TJournalFault Fault;
    };
    const std::vector<TCase> cases = {
        {"not a database",
         [](const std::filesystem::path& p) { std::ofstream(p) << std::string(5000, 'x'); },
         TJournalFault::Damaged},
        {"pages scrambled",
         [](const std::filesystem::path& p) {
             WriteJournal(p);
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(4096 + 8);
             f << std::string(600, '\x5a');
         },
         TJournalFault::Damaged},
        {"newer version",
         [](const std::filesystem::path& p) {
             WriteJournal(p);
             RawSql(p, "PRAGMA user_version = 3");
         },
         TJournalFault::Newer},
        {"another program's database",
         [](const std::filesystem::path& p) { RawSql(p, "CREATE TABLE notes(text); INSERT INTO notes VALUES('x')"); },
         TJournalFault::Foreign},
        {"a symbolic link to a journal",
         [](const std::filesystem::path& p) {
             WriteJournal(p.parent_path() / "real.sqlite");
             std::filesystem::create_symlink("real.sqlite", p);
         },
         TJournalFault::Link},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
         TJournalFault::NotAFile},
        {"a planted write-ahead log link",
         [](const std::filesystem::path& p) {
             WriteJournal(p);
             std::filesystem::create_symlink("/etc/passwd", p.string() + "-wal");
         },
         TJournalFault::Link},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScratchDir dir;
        const std::filesystem::path path = dir / "journal.sqlite";
        c.Make(path);
        const auto before = Snapshot(dir.Path());
        const TJournalOpen opened = OpenJournal(path);
        EXPECT_FALSE(opened.Journal);
        EXPECT_EQ(opened.Error.Fault, c.Fault);
        if (c.Fault == TJournalFault::Newer) {
            EXPECT_EQ(opened.Error.Version, 3);
        }
        EXPECT_EQ(Snapshot(dir.Path()), before);
    }
}

TEST_F(Journal, AnotherUsersJournalIsRefusedAndKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    WriteJournal(path_);
    ASSERT_EQ(::chown(path_.c_str(), 65534, 65534), 0);
    const auto before = Snapshot(dir_.Path());
    const TJournalOpen opened = OpenJournal(path_);
    EXPECT_FALSE(opened.Journal);
    EXPECT_EQ(opened.Error.Fault, TJournalFault::OtherUser);
    EXPECT_EQ(opened.Error.Owner, 65534u);
    EXPECT_EQ(Snapshot(dir_.Path()), before);
}

}  // namespace

// The journal finds SQLite's functions in the library it opens by soname: the one this test links,
// so both call the same code; a library that cannot be loaded is named with the package to install.
TEST(SqliteLibrary, IsTheLinkedLibraryAndAMissingOneIsNamedWithItsPackage) {
    const TSqliteLibrary& library = Sqlite();
    EXPECT_EQ(library.errstr(SQLITE_BUSY), std::string(sqlite3_errstr(SQLITE_BUSY)));
    EXPECT_EQ(library.step, &sqlite3_step);
    try {
        LoadSqliteLibrary("libsqlite3-kvorlan-missing.so.0");
        FAIL() << "a missing library loaded";
    } catch (const TSqliteMissing& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("cannot load the SQLite library libsqlite3-kvorlan-missing.so.0"), std::string::npos) << text;
        EXPECT_NE(text.find("install the package libsqlite3-0"), std::string::npos) << text;
    }
    // A library without SQLite's functions: the C library itself.
    try {
        LoadSqliteLibrary("libc.so.6");
        FAIL() << "a library without SQLite's functions was taken";
    } catch (const TSqliteMissing& e) {
        EXPECT_NE(std::string(e.what()).find("has no function sqlite3_open_v2"), std::string::npos) << e.what();
    }
}

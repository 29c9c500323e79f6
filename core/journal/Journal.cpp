/*
 * Stores games, events, exercises and answers in SQLite tables and reads them back as structs, all
 * over the one connection in db_. A game's row comes first, then its events in order; whether
 * played or imported, an event goes through InsertEvent, which also updates the game's solved flag
 * and turns a mistake into an exercise. Reads fetch the parent rows first and attach events or
 * answers afterwards. Times come from the caller, since no clock is read here. Writes of several
 * statements run inside a transaction that the outermost method opens and commits.
 */
#include "journal/Journal.h"

#include <stdexcept>
#include <unordered_map>

namespace kvorlan {

namespace {

// Only a move played or shown can count as a mistake. A hint leaves the line where it is, and a
// take-back repeats the distances of the move it undoes, so counting it would punish the same
// mistake twice.
bool Lost(const TJournalEvent& event) {
    return (event.Kind == TEventKind::Move || event.Kind == TEventKind::Shown) && event.Lost() > 0;
}

// The distance the line stands at after `event`.
int DistanceAfter(const TJournalEvent& event) {
    // A take-back carries Before and After of the move it undoes, so the line returns to Before. A
    // move from 7 to 8 gives 8; taking it back, with the same 7 and 8, gives 7.
    switch (event.Kind) {
        case TEventKind::Move:
        case TEventKind::Shown: return event.After;
        case TEventKind::TakeBack: return event.Before;
        case TEventKind::Hint: break;
    }
    // Negative means the event does not move the line. Zero could not say so, as it is the
    // distance of a solved position.
    return -1;
}

}  // namespace

// The journal owns the connection from here on. It must not be null, because the methods use db_
// without checking.
TJournal::TJournal(std::unique_ptr<TSqlite> db) : db_(std::move(db)) {}

std::int64_t TJournal::StartGame(std::int32_t start, int optimal, TGameOrigin origin, std::int64_t started) {
    TStatement s(*db_, "INSERT INTO games(start, optimal, started, solved, origin) VALUES(?, ?, ?, ?, ?)");
    // A start at distance 0 is solved before any move, so its flag begins at 1; with optimal 12 it
    // begins at 0 and InsertEvent changes it later.
    s.Bind(1, start).Bind(2, optimal).Bind(3, started).Bind(4, optimal == 0 ? 1 : 0).Bind(5, static_cast<int>(origin));
    s.Run();
    return db_->LastRowId();
}

// Runs up to three statements and opens no transaction itself. The caller must hold one, or a
// failure could leave an event without its solved flag or exercise. The caller also picks seq,
// which sets the order in which the events are read back.
void TJournal::InsertEvent(std::int64_t game, int seq, const TJournalEvent& event) {
    TStatement s(*db_,
                 "INSERT INTO events(game, seq, kind, position, from_cell, to_cell, before, after, at) "
                 "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    s.Bind(1, game).Bind(2, seq).Bind(3, static_cast<int>(event.Kind)).Bind(4, event.Position);
    s.Bind(5, event.Move.From).Bind(6, event.Move.To).Bind(7, event.Before).Bind(8, event.After).Bind(9, event.At);
    s.Run();
    // The flag follows the latest distance in both directions: a move that reaches 0 sets it to 1,
    // and taking that move back sets it to 0 again. A hint leaves it as it was.
    if (const int distance = DistanceAfter(event); distance >= 0) {
        TStatement solved(*db_, "UPDATE games SET solved = ? WHERE id = ?");
        solved.Bind(1, distance == 0 ? 1 : 0).Bind(2, game).Run();
    }
    if (Lost(event)) {
        // A later mistake puts the exercise back at the start; one made earlier (an older game
        // imported) leaves a later state alone.
        TStatement ex(*db_,
                      "INSERT INTO exercises(position, box, due, updated) VALUES(?1, ?2, ?3, ?3) "
                      "ON CONFLICT(position) DO UPDATE SET box = excluded.box, due = excluded.due, "
                      "updated = excluded.updated WHERE excluded.updated >= exercises.updated");
        // The third parameter fills both due and updated, so state.Due is what gets compared with
        // the stored time. On a tie the exercise is still reset, because the comparison is >=.
        const TLeitnerState state = NewExercise(event.At);
        ex.Bind(1, event.Position).Bind(2, state.Box).Bind(3, state.Due).Run();
    }
}

void TJournal::AddEvent(std::int64_t game, const TJournalEvent& event) {
    TTransaction transaction(*db_);
    // An aggregate yields one row even when the game has no events, so the result can be read
    // without checking Step. With no events max is null and the number becomes -1 + 1 = 0; after
    // events 0 to 4 it is 5.
    TStatement next(*db_, "SELECT coalesce(max(seq), -1) + 1, (SELECT count(*) FROM games WHERE id = ?1) "
                          "FROM events WHERE game = ?1");
    next.Bind(1, game).Step();
    // Without this check an unknown game would look like one with no events yet, and the event
    // would be stored as its number 0.
    if (next.Int(1) == 0) throw std::invalid_argument("kvorlan::TJournal::AddEvent");
    InsertEvent(game, static_cast<int>(next.Int(0)), event);
    transaction.Commit();
}

// An unknown game matches no row and is passed over without an error; a second call overwrites the
// earlier time.
void TJournal::EndGame(std::int64_t game, std::int64_t ended) {
    TStatement s(*db_, "UPDATE games SET ended = ? WHERE id = ?");
    s.Bind(1, ended).Bind(2, game).Run();
}

std::vector<TJournalGame> TJournal::Games() { return ReadGames(std::nullopt); }

std::vector<TJournalGame> TJournal::ReadGames(std::optional<std::int32_t> start) {
    std::vector<TJournalGame> games;
    const std::string where = start ? " WHERE start = ?1" : "";
    TStatement g(*db_, "SELECT id, start, origin, optimal, started, ended, solved FROM games" + where +
                           " ORDER BY started, id");
    if (start) g.Bind(1, *start);
    // Events arrive ordered by game id while the games are ordered by start time, so each event
    // has to look up its game. The map holds indexes rather than pointers, since push_back may
    // move the elements.
    std::unordered_map<std::int64_t, std::size_t> byId;
    while (g.Step()) {
        TJournalGame game;
        game.Id = g.Int(0);
        game.Start = static_cast<std::int32_t>(g.Int(1));
        game.Origin = g.Int(2) == 1 ? TGameOrigin::SetUp : TGameOrigin::Practice;
        game.Optimal = static_cast<int>(g.Int(3));
        game.Started = g.Int(4);
        game.Ended = g.OptionalInt(5);
        game.Solved = g.Int(6) != 0;
        byId[game.Id] = games.size();
        games.push_back(game);
    }
    // The subquery limits the events to the same start as the first query, so the events of other
    // games are not read just to be dropped.
    TStatement e(*db_, "SELECT game, kind, position, from_cell, to_cell, before, after, at FROM events" +
                           std::string(start ? " WHERE game IN (SELECT id FROM games WHERE start = ?1)" : "") +
                           " ORDER BY game, seq");
    if (start) e.Bind(1, *start);
    while (e.Step()) {
        const auto at = byId.find(e.Int(0));
        if (at == byId.end()) continue;  // a game begun by another program since the first read
        TJournalEvent event;
        event.Kind = static_cast<TEventKind>(e.Int(1));
        event.Position = static_cast<std::int32_t>(e.Int(2));
        event.Move = {static_cast<int>(e.Int(3)), static_cast<int>(e.Int(4))};
        event.Before = static_cast<int>(e.Int(5));
        event.After = static_cast<int>(e.Int(6));
        event.At = e.Int(7);
        games[at->second].Events.push_back(event);
    }
    return games;
}

TStartRecord TJournal::Record(std::int32_t start) {
    TStartRecord record;
    for (const TJournalGame& game : ReadGames(start)) {
        ++record.Games;
        // An unsolved game counts in Games but cannot compete for the best result, however few
        // moves it lost.
        if (!game.Solved) continue;
        ++record.Solved;
        const TGameSummary summary = Summarise(game);
        // Fewer lost moves win first, then fewer moves made: 1 lost in 20 beats 2 lost in 15, and
        // 1 lost in 18 beats both. BestMade is set together with BestLost, so it has a value
        // whenever a tie is judged.
        if (!record.BestLost || summary.Lost < *record.BestLost ||
            (summary.Lost == *record.BestLost && summary.Made < *record.BestMade)) {
            record.BestLost = summary.Lost;
            record.BestMade = summary.Made;
        }
        record.Perfect = record.Perfect || summary.Perfect;
    }
    return record;
}

std::vector<TExerciseAnswer> TJournal::AnswersOf(std::int32_t position) {
    std::vector<TExerciseAnswer> answers;
    TStatement s(*db_, "SELECT from_cell, to_cell, before, after, at FROM answers WHERE position = ? "
                       "ORDER BY at, from_cell, to_cell");
    s.Bind(1, position);
    while (s.Step())
        answers.push_back({{static_cast<int>(s.Int(0)), static_cast<int>(s.Int(1))}, static_cast<int>(s.Int(2)),
                           static_cast<int>(s.Int(3)), s.Int(4)});
    return answers;
}

// The text of where becomes part of the SQL, so it must be fixed text from this class, never
// outside input. It is either empty, and then now is ignored, or has one parameter, which receives
// now.
std::vector<TExercise> TJournal::ReadExercises(const std::string& where, std::int64_t now) {
    std::vector<TExercise> exercises;
    TStatement s(*db_, "SELECT position, box, due, updated FROM exercises " + where);
    if (!where.empty()) s.Bind(1, now);
    while (s.Step()) {
        TExercise exercise;
        exercise.Position = static_cast<std::int32_t>(s.Int(0));
        exercise.State = {static_cast<int>(s.Int(1)), s.Int(2)};
        exercise.Updated = s.Int(3);
        exercises.push_back(exercise);
    }
    for (TExercise& exercise : exercises) exercise.Answers = AnswersOf(exercise.Position);
    return exercises;
}

std::vector<TExercise> TJournal::Exercises() { return ReadExercises("", 0); }

std::vector<TExercise> TJournal::DueExercises(std::int64_t now) {
    return ReadExercises("WHERE due <= ? ORDER BY due, position", now);
}

// Uses the same condition as DueExercises, an exercise due exactly at now included, so that the
// count agrees with the list.
int TJournal::DueCount(std::int64_t now) {
    TStatement s(*db_, "SELECT count(*) FROM exercises WHERE due <= ?");
    s.Bind(1, now).Step();
    return static_cast<int>(s.Int(0));
}

TLeitnerState TJournal::AnswerExercise(std::int32_t position, const TExerciseAnswer& answer) {
    // The old box is read and the new one written in one transaction, together with the answer, so
    // an answer is not kept without the box change it caused.
    TTransaction transaction(*db_);
    TStatement s(*db_, "SELECT box, due FROM exercises WHERE position = ?");
    if (!s.Bind(1, position).Step()) throw std::invalid_argument("kvorlan::TJournal::AnswerExercise");
    const TLeitnerState state = Answered({static_cast<int>(s.Int(0)), s.Int(1)}, answer.Right(), answer.At);
    // An answer the table already holds adds no row and raises no error; the exercise is updated
    // below either way.
    TStatement a(*db_, "INSERT OR IGNORE INTO answers(position, at, from_cell, to_cell, before, after) "
                       "VALUES(?, ?, ?, ?, ?, ?)");
    a.Bind(1, position).Bind(2, answer.At).Bind(3, answer.Move.From).Bind(4, answer.Move.To);
    a.Bind(5, answer.Before).Bind(6, answer.After).Run();
    TStatement u(*db_, "UPDATE exercises SET box = ?, due = ?, updated = ? WHERE position = ?");
    u.Bind(1, state.Box).Bind(2, state.Due).Bind(3, answer.At).Bind(4, position).Run();
    transaction.Commit();
    return state;
}

TJournalDump TJournal::Export() {
    // One read transaction, so that a write by another program in between cannot split the dump.
    db_->Exec("BEGIN");
    TJournalDump dump;
    try {
        dump.Games = Games();
        dump.Exercises = Exercises();
    } catch (...) {
        // The result is ignored on purpose: a failing rollback must not replace the exception that
        // is passed on.
        Sqlite().exec(db_->Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    db_->Exec("COMMIT");
    return dump;
}

// A game is recognised by its start, its start time and the kinds and cells of its events in
// order. Event times, distances and the end time are not compared. A game held with 5 events and
// imported with 7 is therefore unknown and gets added as a second game.
bool TJournal::HoldsGame(const TJournalGame& game) {
    TStatement s(*db_, "SELECT id FROM games WHERE start = ? AND started = ?");
    s.Bind(1, game.Start).Bind(2, game.Started);
    std::vector<std::int64_t> ids;
    while (s.Step()) ids.push_back(s.Int(0));
    for (const std::int64_t id : ids) {
        TStatement e(*db_, "SELECT kind, from_cell, to_cell FROM events WHERE game = ? ORDER BY seq");
        e.Bind(1, id);
        std::size_t k = 0;
        bool same = true;
        while (same && e.Step()) {
            // The size check comes first, so a stored game longer than the imported one ends the
            // comparison instead of reading past Events.
            same = k < game.Events.size() && static_cast<int>(game.Events[k].Kind) == e.Int(0) &&
                   game.Events[k].Move.From == e.Int(1) && game.Events[k].Move.To == e.Int(2);
            ++k;
        }
        // A stored game that is only the beginning of the imported one also leaves same true: 3
        // stored events against 5 end with k = 3, which the size check turns down.
        if (same && k == game.Events.size()) return true;
    }
    return false;
}

// The game gets a new id and its events are numbered from 0. The solved flag is rebuilt from the
// distances, not copied from game.Solved, and mistakes create or reset exercises just as in play.
// Needs the caller's transaction.
void TJournal::InsertGame(const TJournalGame& game) {
    const std::int64_t id = StartGame(game.Start, game.Optimal, game.Origin, game.Started);
    for (std::size_t k = 0; k < game.Events.size(); ++k) InsertEvent(id, static_cast<int>(k), game.Events[k]);
    if (game.Ended) EndGame(id, *game.Ended);
}

TImportCount TJournal::Import(const TJournalDump& dump) {
    TImportCount count;
    TTransaction transaction(*db_);
    // Games go first, so that exercises arising from their mistakes are already there when the
    // dump's own exercise states are weighed against them.
    for (const TJournalGame& game : dump.Games) {
        if (HoldsGame(game)) {
            ++count.GamesKnown;
            continue;
        }
        InsertGame(game);
        ++count.GamesAdded;
    }
    for (const TExercise& exercise : dump.Exercises) {
        TStatement s(*db_, "INSERT INTO exercises(position, box, due, updated) VALUES(?1, ?2, ?3, ?4) "
                           "ON CONFLICT(position) DO UPDATE SET box = excluded.box, due = excluded.due, "
                           "updated = excluded.updated WHERE excluded.updated > exercises.updated");
        s.Bind(1, exercise.Position).Bind(2, exercise.State.Box).Bind(3, exercise.State.Due).Bind(4, exercise.Updated);
        s.Run();
        // Changes() speaks of the latest statement only, so it is read before the next one runs.
        // An exercise no newer than the stored one counts 0, as does an answer skipped below, so
        // importing the same dump again adds nothing to either count.
        count.ExercisesUpdated += db_->Changes();
        for (const TExerciseAnswer& answer : exercise.Answers) {
            TStatement a(*db_, "INSERT OR IGNORE INTO answers(position, at, from_cell, to_cell, before, after) "
                               "VALUES(?, ?, ?, ?, ?, ?)");
            a.Bind(1, exercise.Position).Bind(2, answer.At).Bind(3, answer.Move.From).Bind(4, answer.Move.To);
            a.Bind(5, answer.Before).Bind(6, answer.After).Run();
            count.AnswersAdded += db_->Changes();
        }
    }
    transaction.Commit();
    return count;
}

std::string TJournal::IntegrityCheck() { return db_->Text("PRAGMA integrity_check"); }

}  // namespace kvorlan

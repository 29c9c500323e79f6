#pragma once
// What the journal keeps: games played from a start, each a list of events (moves with their
// distances, take-backs, hints, shown moves), and the exercises made of the moves that lost.

#include <cstdint>
#include <optional>
#include <vector>

#include "journal/Leitner.h"
#include "puzzle/Line.h"
#include "table/Review.h"

namespace kvorlan {

// How a game began: from a practice start, or from a position set up by hand in play mode.
enum class TGameOrigin { Practice = 0, SetUp = 1 };

// What happened in a game. The numbers are the journal's stored values.
enum class TEventKind {
    Move = 0,      // the player's move, played
    TakeBack = 1,  // the last move of the line undone; Move is that move
    Hint = 2,      // a best move named for the player, not played; Move is that move
    Shown = 3,     // a best move played for the player
};

// One event. Position is the index of the position it happened in (for a take-back, the one it
// returns to); Before and After are the distances before and after Move (for a take-back, those
// of the move undone).
struct TJournalEvent {
    TEventKind Kind = TEventKind::Move;
    TMove Move;
    std::int32_t Position = 0;
    int Before = 0;
    int After = 0;
    std::int64_t At = 0;  // milliseconds since the Unix epoch, as every journal time

    int Lost() const { return LostMoves(Before, After); }
    friend bool operator==(const TJournalEvent&, const TJournalEvent&) = default;
};

// One game as kept.
struct TJournalGame {
    std::int64_t Id = 0;  // the journal's own number; not part of an export
    std::int32_t Start = 0;
    TGameOrigin Origin = TGameOrigin::Practice;
    int Optimal = 0;  // the start's distance
    std::int64_t Started = 0;
    std::optional<std::int64_t> Ended;
    bool Solved = false;  // the line as it stands ends in the goal corner
    std::vector<TJournalEvent> Events;
};

// A game's figures, from its events.
struct TGameSummary {
    int Made = 0;       // moves in the line as it stands (played and shown, less those taken back)
    int Lost = 0;       // what those moves lost against best play
    int LostPlayed = 0; // what every move played lost, those taken back too
    int TakenBack = 0;
    int Hints = 0;
    int Shown = 0;
    // Solved with no move lost, none taken back, no hint and no move shown.
    bool Perfect = false;
};

// The figures of `game`.
TGameSummary Summarise(const TJournalGame& game);

// The player's best from one start.
struct TStartRecord {
    int Games = 0;
    int Solved = 0;
    std::optional<int> BestMade;  // of the solved games, the one with the fewest moves lost
    std::optional<int> BestLost;
    bool Perfect = false;  // one of the games was solved perfectly
};

// One answer to an exercise, judged from the table.
struct TExerciseAnswer {
    TMove Move;
    int Before = 0;
    int After = 0;
    std::int64_t At = 0;

    bool Right() const { return After < Before; }
    friend bool operator==(const TExerciseAnswer&, const TExerciseAnswer&) = default;
};

// A position where a move lost: the player is to find a move that brings the goal nearer.
struct TExercise {
    std::int32_t Position = 0;
    TLeitnerState State;
    std::int64_t Updated = 0;  // when the state was last set: by a mistake or an answer
    std::vector<TExerciseAnswer> Answers;
};

// A whole journal's content, as export writes it and import reads it.
struct TJournalDump {
    std::vector<TJournalGame> Games;
    std::vector<TExercise> Exercises;
};

// What an import did.
struct TImportCount {
    int GamesAdded = 0;
    int GamesKnown = 0;  // already in the journal: the same start, start time and events
    int AnswersAdded = 0;
    int ExercisesUpdated = 0;
};

}  // namespace kvorlan

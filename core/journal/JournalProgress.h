#pragma once
// The player's progress as the journal tells it: each game's figures in the order played, the
// games grouped by their start's distance, and the totals of the whole journal.

#include <cstdint>
#include <vector>

#include "journal/JournalTypes.h"

namespace kvorlan {

// One game's figures, as the progress window plots them.
struct TGamePoint {
    std::int64_t Started = 0;
    int Optimal = 0;     // the start's distance
    int Made = 0;        // moves in the line as it stands
    int Lost = 0;        // what those moves lost against best play
    int Played = 0;      // moves the player chose, those taken back too (shown moves are not)
    int BestPlayed = 0;  // of those, the moves that lost nothing
    bool Solved = false;
    bool Unaided = false;  // solved with no hint and no move shown

    // BestPlayed / Played, 0 for a game without a move of the player's.
    double BestShare() const { return Played > 0 ? double(BestPlayed) / Played : 0.0; }
};

// The games from starts at one distance.
struct TDistanceRow {
    int Distance = 0;
    int Games = 0;
    int Unaided = 0;     // solved with no hint and no move shown
    int LostTotal = 0;   // the moves lost by all of them together

    double AverageLost() const { return Games > 0 ? double(LostTotal) / Games : 0.0; }
};

// The whole journal.
struct TJournalTotals {
    int Games = 0;
    int Solved = 0;
    int Unaided = 0;
    int Perfect = 0;
    int Made = 0;        // moves of the lines as they stand
    int Lost = 0;
    int Played = 0;
    int BestPlayed = 0;
    int TakenBack = 0;
    int Hints = 0;
    int Shown = 0;
    std::int64_t First = 0;  // the first game's start time, 0 without games
    std::int64_t Last = 0;   // the last game's start time

    double BestShare() const { return Played > 0 ? double(BestPlayed) / Played : 0.0; }
};

struct TProgress {
    std::vector<TGamePoint> Games;       // in the order they were begun
    std::vector<TDistanceRow> Distances; // one row per start distance played, nearest first
    TJournalTotals Totals;
};

// The figures of `games` (as TJournal::Games gives them, in any order).
TProgress ComputeProgress(const std::vector<TJournalGame>& games);

}  // namespace kvorlan

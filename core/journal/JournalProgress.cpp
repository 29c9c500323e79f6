/*
 * Reduces each game to a point in one pass, adding it to the running totals and to the row for its
 * start distance. Points are sorted by start time only afterwards, so the totals and rows must not
 * depend on the order of the input.
 */
#include "journal/JournalProgress.h"

#include <algorithm>
#include <map>

namespace kvorlan {

namespace {

TGamePoint PointOf(const TJournalGame& game) {
    const TGameSummary summary = Summarise(game);
    TGamePoint point;
    point.Started = game.Started;
    point.Optimal = game.Optimal;
    point.Made = summary.Made;
    point.Lost = summary.Lost;
    // Take-backs remove nothing here, unlike in the summary: a move losing 1, taken back, then one
    // losing 0 give Played 2 and BestPlayed 1, but Made 1 and Lost 0.
    for (const TJournalEvent& event : game.Events) {
        if (event.Kind != TEventKind::Move) continue;
        ++point.Played;
        if (event.Lost() == 0) ++point.BestPlayed;
    }
    point.Solved = game.Solved;
    point.Unaided = game.Solved && summary.Hints == 0 && summary.Shown == 0;
    return point;
}

void AddToTotals(TJournalTotals& totals, const TGamePoint& point, const TGameSummary& summary) {
    // Tested before Games is raised: First starts at 0, which would otherwise stay the minimum for
    // times after the epoch.
    if (totals.Games == 0 || point.Started < totals.First) totals.First = point.Started;
    totals.Last = std::max(totals.Last, point.Started);
    ++totals.Games;
    totals.Solved += point.Solved ? 1 : 0;
    totals.Unaided += point.Unaided ? 1 : 0;
    totals.Perfect += summary.Perfect ? 1 : 0;
    totals.Made += point.Made;
    totals.Lost += point.Lost;
    totals.Played += point.Played;
    totals.BestPlayed += point.BestPlayed;
    totals.TakenBack += summary.TakenBack;
    totals.Hints += summary.Hints;
    totals.Shown += summary.Shown;
}

}  // namespace

TProgress ComputeProgress(const std::vector<TJournalGame>& games) {
    TProgress progress;
    std::map<int, TDistanceRow> byDistance;
    progress.Games.reserve(games.size());
    for (const TJournalGame& game : games) {
        const TGamePoint point = PointOf(game);
        progress.Games.push_back(point);
        AddToTotals(progress.Totals, point, Summarise(game));
        // A distance met for the first time gets a zeroed row; the map's ascending keys later put
        // the rows nearest first.
        TDistanceRow& row = byDistance[game.Optimal];
        row.Distance = game.Optimal;
        ++row.Games;
        row.Unaided += point.Unaided ? 1 : 0;
        row.LostTotal += point.Lost;
    }
    // Games begun in the same millisecond keep the journal's order.
    std::stable_sort(progress.Games.begin(), progress.Games.end(),
                     [](const TGamePoint& a, const TGamePoint& b) { return a.Started < b.Started; });
    for (const auto& entry : byDistance) progress.Distances.push_back(entry.second);
    return progress;
}

}  // namespace kvorlan

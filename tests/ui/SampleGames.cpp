/*
 * Builds repeatable random games by walking a distance towards zero, one event at a time. A single
 * generator runs by reference through all the games, so adding or removing a draw changes
 * everything after it. Each game keeps a stack of the moves still standing, which take-backs pop.
 */
#include "SampleGames.h"

#include <random>

namespace kvorlan::test {

namespace {

TJournalGame SampleGame(std::mt19937& random, double mistakes, std::int64_t started) {
    TJournalGame game;
    game.Optimal = 4 + static_cast<int>(random() % 9);
    game.Start = static_cast<std::int32_t>(random() % 94'000'000);
    game.Started = started;
    std::uniform_real_distribution<double> chance(0, 1);
    std::vector<TJournalEvent> line;
    int distance = game.Optimal;
    std::int64_t at = started;
    // The cap ends a game whose losses keep the distance up: at 16 events when Optimal is 4.
    while (distance > 0 && static_cast<int>(game.Events.size()) < 4 * game.Optimal) {
        if (chance(random) < 0.01) break;  // abandoned
        TJournalEvent event;
        event.Position = static_cast<std::int32_t>(random() % 94'000'000);
        event.Move = {8 + static_cast<int>(random() % 36), 8 + static_cast<int>(random() % 36)};
        event.Before = distance;
        event.At = at += 2000 + static_cast<std::int64_t>(random() % 8000);
        const double r = chance(random);
        if (r < 0.03) {
            event.Kind = TEventKind::Hint;
            // Only recorded: distance and line stay as they are.
            event.After = distance - 1;
        } else if (r < 0.06 && !line.empty()) {
            event = line.back();
            event.Kind = TEventKind::TakeBack;
            // The copy above overwrote the new time.
            event.At = at;
            line.pop_back();
            distance = event.Before;
        } else {
            // With no move to take back, an r of 0.04 lands here as Shown.
            event.Kind = r < 0.08 ? TEventKind::Shown : TEventKind::Move;
            const bool lost = event.Kind == TEventKind::Move && chance(random) < mistakes;
            event.After = lost ? distance + static_cast<int>(random() % 2) : distance - 1;
            line.push_back(event);
            distance = event.After;
        }
        game.Events.push_back(event);
    }
    game.Ended = at + 1000;
    game.Solved = distance == 0;
    return game;
}

}  // namespace

std::vector<TJournalGame> SampleGames(int count, unsigned seed, std::int64_t first) {
    std::mt19937 random(seed);
    std::vector<TJournalGame> games;
    games.reserve(static_cast<std::size_t>(count));
    for (int g = 0; g < count; ++g) {
        // With 10 games this falls from 0.35 to 0.08.
        const double mistakes = 0.05 + 0.3 * (1.0 - double(g) / count);
        games.push_back(SampleGame(random, mistakes, first + std::int64_t{g} * 3'600'000));
    }
    return games;
}

}  // namespace kvorlan::test

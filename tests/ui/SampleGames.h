#pragma once
// A journal's worth of games for the progress window's picture and its benchmark: a player who
// starts out losing a move in three and gets better, with hints, shown moves and take-backs, some
// games abandoned. The moves' squares and positions are placeholders; their distances are
// consistent, each move leaving the distance the next one starts from.

#include <vector>

#include "journal/JournalTypes.h"

namespace kvorlan::test {

// `count` games, one an hour from `first` (milliseconds since the epoch), drawn from `seed`.
std::vector<TJournalGame> SampleGames(int count, unsigned seed, std::int64_t first = 1'766'000'000'000);

}  // namespace kvorlan::test

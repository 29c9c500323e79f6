#pragma once
// `kvorlan-cli random`: a position drawn uniformly from those at a chosen distance.

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "puzzle/Board.h"

namespace kvorlan::cli {

// What `random` is asked.
struct TRandomArgs {
    std::filesystem::path Db;   // the database file
    int Distance = 0;           // the distance the position must have
    std::string Seed;           // the seed as given, empty for one drawn from the system
    bool Json = false;          // print one JSON object instead of text
    int Threads = 0;            // worker threads of the count, 0 for one per core
};

// The drawn position as the JSON object {"index", "squares", "distance", "seed"}, the seed a
// string of decimal digits that --seed takes back.
std::string RandomJson(const TBoard& position, std::int32_t index, int distance, std::uint64_t seed);

// The drawn position as text: its squares, index and distance, and the seed that draws it again.
std::string RandomText(const TBoard& position, std::int32_t index, int distance, std::uint64_t seed);

// The seed written as `text`: a decimal number 0..2^64-1; throws TUsageError otherwise.
std::uint64_t ParseSeed(const std::string& text);

// Why `text` is no seed, or "" when it is one; the command line checks --seed with it, so that a
// seed given empty is refused rather than taken for none.
std::string SeedFault(const std::string& text);

// Draws the position and prints it on `out`; throws when the database is missing or damaged or
// holds no position at the distance.
int RunRandom(const TRandomArgs& args, std::ostream& out);

}  // namespace kvorlan::cli

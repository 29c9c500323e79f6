#pragma once
// Reading a position from the command line: nine square names, or an index.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "puzzle/Board.h"
#include "puzzle/PositionText.h"

namespace kvorlan::cli {

// The message for a text that names no position (`parse` not Ok): what is wrong and how to write
// a position.
std::string PositionFaultMessage(const TPositionParse& parse);

// The position named by `words`: nine square names in any order and case, written together
// ("f6g6h6f7g7h7f8g8h8"), separated by commas or blanks, or spread over several words. Throws
// TUsageError naming the first wrong square, a repeated one, or the wrong count.
TBoard ParsePosition(const std::vector<std::string>& words);

// The position with index `index`; throws TUsageError outside 0..94,143,279.
TBoard PositionFromIndex(std::int64_t index);

// The position a command asks about: the squares in `words`, or `index` when `hasIndex`; exactly
// one of the two must be given.
TBoard ChoosePosition(const std::vector<std::string>& words, bool hasIndex, std::int64_t index);

// What `query` and `solve` are asked: a position and a database to read it from.
struct TPositionRequest {
    std::filesystem::path Db;         // the database file
    std::vector<std::string> Squares; // the position as square names, or empty with HasIndex
    bool HasIndex = false;            // the position was given by --index
    std::int64_t Index = 0;           // its index then
    bool Json = false;                // print one JSON object instead of text

    // The position asked about, by ChoosePosition.
    TBoard Position() const { return ChoosePosition(Squares, HasIndex, Index); }
};

}  // namespace kvorlan::cli

#pragma once
// `kvorlan-cli review`: a played line judged move by move from the distance table.

#include <cstdint>
#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "puzzle/Board.h"
#include "table/Review.h"

namespace kvorlan::cli {

// What `review` is asked.
struct TReviewArgs {
    std::filesystem::path Db;        // the database file
    std::vector<std::string> Words;  // the start's squares then the moves; only moves with HasIndex
    bool HasIndex = false;           // the start was given by --index
    std::int64_t Index = 0;          // its index then
    bool Json = false;               // print one JSON object instead of text
};

// A line to review: its start and its moves.
struct TReviewLine {
    TBoard Start = EmptyBoard;
    std::vector<TMove> Moves;
};

// The line `args` names, with what `input` holds where the arguments stop short: the whole line
// when no start is given, the moves when only the start is. `input` may also hold solve's output,
// a move and a distance a line. Throws TUsageError for text that is no line or a move that is not
// legal where it is played, naming the move and its number.
TReviewLine ReadReviewLine(const TReviewArgs& args, std::istream& input);

// The review as the JSON object {"moves": [{"move", "before", "after", "lost"}], "made",
// "optimal", "lost"}.
std::string ReviewJson(const TJudgedLine& review);

// The review as text: the start and its distance, one line per move with its number, the
// distances before and after it and its verdict ("best", "lost 1", "lost 2"), then the moves
// made, the optimum from the start, the moves lost, and where the line ends.
std::string ReviewText(const TBoard& start, const TJudgedLine& review);

// Reviews the line and prints it on `out`; throws on wrong usage or a bad database.
int RunReview(const TReviewArgs& args, std::istream& input, std::ostream& out);

}  // namespace kvorlan::cli

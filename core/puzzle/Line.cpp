/*
 * Converts between text and a played line: a start position and the moves after it. Reading splits
 * the words into tokens, gives the leading ones to the position parser and the rest to ReadMoves,
 * which stops at the first token it can't place and keeps the moves read so far. No move is
 * checked against a board, so a parsed line may still hold impossible moves.
 */
#include "puzzle/Line.h"

#include <algorithm>
#include <cctype>

namespace kvorlan {

namespace {

bool IsDecimal(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The moves in `tokens` from `first` on, into `parse`.
void ReadMoves(const std::vector<std::string>& tokens, std::size_t first, TLineParse& parse) {
    bool afterMove = false;
    for (std::size_t k = first; k < tokens.size(); ++k) {
        TMove move;
        if (ParseMove(tokens[k], move)) {
            parse.Moves.push_back(move);
            afterMove = true;
        } else if (afterMove && IsDecimal(tokens[k])) {
            // One number per move: in "e3f4 12 11" the 11 is the fault.
            afterMove = false;
        } else {
            parse.Fault = TLineFault::NotAMove;
            // Skipped numbers don't count, so a bad word after "e3f4 12" is reported as move 2.
            parse.MoveNumber = static_cast<int>(parse.Moves.size()) + 1;
            parse.Token = tokens[k];
            return;
        }
    }
}

}  // namespace

std::string TMove::Text() const {
    std::string text(SquareNames[static_cast<std::size_t>(From)]);
    return text += SquareNames[static_cast<std::size_t>(To)];
}

// Leaves `move` untouched on failure; equal start and end squares pass.
bool ParseMove(std::string_view text, TMove& move) {
    if (text.size() != 4) return false;
    const int from = ParseSquare(text.substr(0, 2));
    const int to = ParseSquare(text.substr(2, 2));
    if (from < 0 || to < 0) return false;
    move = {from, to};
    return true;
}

TLineParse ParseMoveWords(const std::vector<std::string>& words) {
    TLineParse parse;
    ReadMoves(SplitTokens(words), 0, parse);
    return parse;
}

TLineParse ParseLineWords(const std::vector<std::string>& words) {
    const std::vector<std::string> tokens = SplitTokens(words);
    // Square names are two characters each, so the pieces up to the ninth square are the
    // position; a piece that runs past it makes the count wrong, which the position reports.
    std::size_t squares = 0;
    // Counts two characters per square, so "c3d3e3" adds three; with too few squares every token
    // goes to the position parser.
    std::size_t end = 0;
    while (end < tokens.size() && squares < PieceCount) squares += tokens[end++].size() / 2;
    TLineParse parse;
    parse.Position = ParsePositionWords({tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(end)});
    if (!parse.Position.Ok()) {
        parse.Fault = TLineFault::Position;
        return parse;
    }
    ReadMoves(tokens, end, parse);
    return parse;
}

TLineParse ParseLineText(std::string_view text) { return ParseLineWords({std::string(text)}); }

std::string FormatLine(const TBoard& start, const std::vector<TMove>& moves) {
    std::string text = BoardSquares(start) + "\n";
    for (std::size_t k = 0; k < moves.size(); ++k) {
        if (k > 0) text += ' ';
        text += moves[k].Text();
    }
    return moves.empty() ? text : text + "\n";
}

}  // namespace kvorlan

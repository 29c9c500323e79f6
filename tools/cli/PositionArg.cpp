#include "PositionArg.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "CliErrors.h"
#include "PositionIndex.h"
#include "Printable.h"

namespace kvorlan::cli {

namespace {

// Splits the words at commas and blanks into the pieces written between them.
std::vector<std::string> SplitTokens(const std::vector<std::string>& words) {
    std::vector<std::string> tokens;
    for (const std::string& word : words) {
        std::string token;
        for (char ch : word) {
            if (ch == ',' || std::isspace(static_cast<unsigned char>(ch))) {
                if (!token.empty()) tokens.push_back(token);
                token.clear();
            } else {
                token += ch;
            }
        }
        if (!token.empty()) tokens.push_back(token);
    }
    return tokens;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A word holding a character outside ASCII names no square. It is reported whole, with that
// character, because cutting the word into two-byte squares would split the character.
void RefuseNonAscii(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        const auto at = std::find_if(word.begin(), word.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
        if (at == word.end()) continue;
        const auto offset = static_cast<std::size_t>(at - word.begin());
        const std::size_t length = std::max<std::size_t>(Utf8CharLength(std::string_view(word).substr(offset)), 1);
        throw TUsageError(Quoted(Printable(word.substr(offset, length))) + " in " + Quoted(Printable(word)) +
                          " is not a square: squares are written in plain letters and digits, files c-h and ranks 3-8, "
                          "as in c3d3e3");
    }
}

}  // namespace

TBoard ParsePosition(const std::vector<std::string>& words) {
    RefuseNonAscii(words);
    const std::vector<std::string> tokens = SplitTokens(words);
    if (tokens.empty())
        throw TUsageError("no position given: name nine squares (for example f6g6h6f7g7h7f8g8h8) or use --index N");
    TBoard board = EmptyBoard;
    int count = 0;
    for (const std::string& token : tokens) {
        if (token.size() % 2 != 0)
            throw TUsageError(Quoted(token) +
                              " is not a list of squares: each square is a file c-h and a rank 3-8, as in c3d3e3");
        for (std::size_t k = 0; k < token.size(); k += 2) {
            const std::string name = token.substr(k, 2);
            const int cell = ParseSquare(name);
            if (cell < 0)
                throw TUsageError(Quoted(name) + (token.size() > 2 ? " in " + Quoted(token) : std::string()) +
                                  " is not a square: the board runs from c3 to h8 (files c-h, ranks 3-8)");
            if (board[cell] == Piece)
                throw TUsageError("square " + std::string(SquareNames[static_cast<std::size_t>(cell)]) +
                                  " is given twice: a position has nine different squares");
            board[cell] = Piece;
            ++count;
        }
    }
    if (count != PieceCount)
        throw TUsageError("a position has nine pieces, but " + std::to_string(count) +
                          (count == 1 ? " square is" : " squares are") + " given (" + BoardSquares(board) + ")");
    return board;
}

TBoard PositionFromIndex(std::int64_t index) {
    if (index < 0 || index >= PositionCount)
        throw TUsageError("index " + std::to_string(index) + " is out of range: positions are numbered 0 to " +
                          std::to_string(PositionCount - 1));
    TBoard board;
    IndexToPos(static_cast<std::int32_t>(index), board);
    return board;
}

TBoard ChoosePosition(const std::vector<std::string>& words, bool hasIndex, std::int64_t index) {
    if (hasIndex && !words.empty()) throw TUsageError("give either the squares or --index N, not both");
    return hasIndex ? PositionFromIndex(index) : ParsePosition(words);
}

}  // namespace kvorlan::cli

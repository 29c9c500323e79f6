/*
 * Turns the squares or the index of a request into a board, and a failed parse into a one-line
 * message. ChoosePosition refuses squares and index together, then hands over to PositionFromIndex
 * or ParsePosition. Both report bad input as a TUsageError, so a caller that gets a board back has
 * one that passed the checks. PositionFaultMessage only words the fault that the parse recorded,
 * and gives an empty string when there is none.
 */
#include "PositionArg.h"

#include <algorithm>
#include <string_view>

#include "CliErrors.h"
#include "puzzle/PositionIndex.h"
#include "puzzle/PositionText.h"
#include "base/Printable.h"

namespace kvorlan::cli {

namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A word of the user's as a message quotes it: escaped, and cut after QuotedLength characters.
std::string QuotedWord(const std::string& word) { return Quoted(Printable(word, QuotedLength)); }

}  // namespace

std::string PositionFaultMessage(const TPositionParse& parse) {
    switch (parse.Fault) {
        case TPositionFault::None: return "";
        case TPositionFault::NonAscii: {
            // The character is quoted whole: cutting the word into two-byte squares would split it.
            const std::string_view rest = std::string_view(parse.Token).substr(parse.Offset);
            // At least one byte is taken: with a length of 0 the message would quote nothing.
            const std::size_t length = std::max<std::size_t>(Utf8CharLength(rest), 1);
            return Quoted(Printable(rest.substr(0, length))) + " in " + QuotedWord(parse.Token) +
                   " is not a square: squares are written in plain letters and digits, files c-h and ranks 3-8, as "
                   "in c3d3e3";
        }
        case TPositionFault::NoSquares:
            return "no position given: name nine squares (for example f6g6h6f7g7h7f8g8h8) or use --index N";
        case TPositionFault::OddToken:
            return QuotedWord(parse.Token) + " is not a list of squares: each square is a file c-h and a rank 3-8, as in c3d3e3";
        case TPositionFault::NotASquare:
            // The whole word is added only when it is longer than one square: "c9" is quoted
            // alone, but in "c3c9" the message reads "c9" in "c3c9".
            return QuotedWord(parse.Square) + (parse.Token.size() > 2 ? " in " + QuotedWord(parse.Token) : std::string()) +
                   " is not a square: the board runs from c3 to h8 (files c-h, ranks 3-8)";
        case TPositionFault::Repeated:
            return "square " + parse.Square + " is given twice: a position has nine different squares";
        case TPositionFault::WrongCount:
        default:
            // The index forms are not read from words; the command line takes --index itself.
            return "a position has nine pieces, but " + std::to_string(parse.Count) +
                   (parse.Count == 1 ? " square is" : " squares are") + " given (" + BoardSquares(parse.Board) + ")";
    }
}

TBoard ParsePosition(const std::vector<std::string>& words) {
    const TPositionParse parse = ParsePositionWords(words);
    if (!parse.Ok()) throw TUsageError(PositionFaultMessage(parse));
    return parse.Board;
}

TBoard PositionFromIndex(std::int64_t index) {
    // Checked while still 64 bits wide: narrowed first, 4294967296 would become 0 and pass for a
    // valid index.
    if (index < 0 || index >= PositionCount)
        throw TUsageError("index " + std::to_string(index) + " is out of range: positions are numbered 0 to " +
                          std::to_string(PositionCount - 1));
    TBoard board;
    IndexToPos(static_cast<std::int32_t>(index), board);
    return board;
}

TBoard ChoosePosition(const std::vector<std::string>& words, bool hasIndex, std::int64_t index) {
    // Giving neither is not caught here: the empty list goes on to ParsePosition. Without
    // hasIndex, the value of index is ignored.
    if (hasIndex && !words.empty()) throw TUsageError("give either the squares or --index N, not both");
    return hasIndex ? PositionFromIndex(index) : ParsePosition(words);
}

}  // namespace kvorlan::cli

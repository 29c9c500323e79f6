#pragma once
// Reading a position from text: nine square names in any order and case, written together or
// separated by commas or blanks, as the terminal tool takes them and the window pastes them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/Board.h"

namespace kvorlan {

// What is wrong with a text that should name a position.
enum class TPositionFault {
    None,
    NonAscii,    // a character outside ASCII, which no square name holds
    NoSquares,   // nothing but separators
    OddToken,    // a word of odd length cannot be a run of two-character names
    NotASquare,  // two characters that name no square
    Repeated,    // a square named twice
    WrongCount,  // not nine squares
    BadIndex,    // "--index" without a decimal number after it
    IndexRange,  // a decimal index outside 0..PositionCount-1
};

// The outcome of reading a position. Each program words the fault in its own language from these
// parts, so the reasons stay the same everywhere.
struct TPositionParse {
    TPositionFault Fault = TPositionFault::None;
    TBoard Board = EmptyBoard;  // the position; for WrongCount the squares that were named
    std::string Token;          // NonAscii, OddToken, NotASquare: the word at fault; BadIndex,
                                // IndexRange: what followed "--index"
    std::size_t Offset = 0;     // NonAscii: where in Token the first byte outside ASCII stands
    std::string Square;         // NotASquare: the two characters; Repeated: the square's name
    int Count = 0;              // WrongCount: the number of squares named

    // True when the text named a position.
    bool Ok() const { return Fault == TPositionFault::None; }
};

// The words of `words` split at commas and blanks, empty ones left out.
std::vector<std::string> SplitTokens(const std::vector<std::string>& words);

// Reads the squares written in `words`: each word may hold several names written together and
// separated by commas or blanks. A word holding a byte outside ASCII is refused before anything
// else, whole, so that a message never quotes half of a character.
TPositionParse ParsePositionWords(const std::vector<std::string>& words);

// Reads a position from a whole text: the squares as ParsePositionWords takes them, or
// "--index N" (also "--index=N") naming the position by its index.
TPositionParse ParsePositionText(std::string_view text);

}  // namespace kvorlan

#pragma once
// A played line as text: the start position, as the terminal tool reads one, followed by the
// moves in the move list's four-character notation ("e3f4"). The window copies a line in this
// form and pastes it back; kvorlan-cli review reads it, and also the moves as solve prints them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/Board.h"
#include "puzzle/PositionText.h"

namespace kvorlan {

// A move named by its start and end square, as the move list names it: a jump sequence by its
// first and its last square only.
struct TMove {
    int From = 0;  // cell of the start square
    int To = 0;    // cell of the end square

    // The move's four-character text, "e3f4".
    std::string Text() const;

    friend bool operator==(const TMove&, const TMove&) = default;
};

// The most a line's text may hold, in the window's paste and in kvorlan-cli review alike: a line
// is a game as played, and a text past these bounds is refused before any of it is read as moves,
// so that a stray file or stream costs neither time nor memory.
inline constexpr std::size_t MaxLineBytes = 1 << 20;
inline constexpr std::size_t MaxLineMoves = 10'000;

// What is wrong with a text that should name a line.
enum class TLineFault {
    None,
    Position,  // the text does not start with a position; Position says why
    NotAMove,  // a word stands where a move must, and it is no move
};

// The outcome of reading a line.
struct TLineParse {
    TLineFault Fault = TLineFault::None;
    TPositionParse Position;   // the start, for the texts that begin with one
    std::vector<TMove> Moves;  // every move when Ok; the moves before the fault otherwise
    int MoveNumber = 0;        // NotAMove: the number, from 1, of the move the word stands for
    std::string Token;         // NotAMove: the word

    bool Ok() const { return Fault == TLineFault::None; }
};

// The move written as `text`: two square names together, in any case ("e3f4", "E3F4"); false
// when `text` is anything else.
bool ParseMove(std::string_view text, TMove& move);

// Reads moves from `words`, each split at commas and blanks into pieces that must be moves. A
// decimal number right after a move is passed over: solve prints the distance after each move.
TLineParse ParseMoveWords(const std::vector<std::string>& words);

// Reads a whole line from `words`: the start position from the shortest run of leading pieces
// that names nine squares or more, read as ParsePositionWords reads it, then the moves as
// ParseMoveWords reads them.
TLineParse ParseLineWords(const std::vector<std::string>& words);

// ParseLineWords of a whole text.
TLineParse ParseLineText(std::string_view text);

// The text of a line: the start's squares on the first line as kvorlan-cli prints a position,
// the moves on the second, separated by blanks (no second line for a line without moves).
std::string FormatLine(const TBoard& start, const std::vector<TMove>& moves);

}  // namespace kvorlan

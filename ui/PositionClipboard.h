#pragma once
// Positions as text in the window: the notation copied, and a pasted text read as kvorlan-cli
// reads a position, with the reasons it gives for a text that names none, in the window's language.

#include <QString>
#include <cstddef>

#include "puzzle/Board.h"
#include "puzzle/Line.h"
#include "puzzle/PositionText.h"
#include "table/Review.h"

namespace kvorlan {

// The nine squares of `position` as kvorlan-cli prints them: "c3 d3 e3 c4 d4 e4 c5 d5 e5".
QString PositionNotation(const TBoard& position);

// What is wrong with a text that names no position (`parse` not Ok), in the window's language.
QString PositionFaultText(const TPositionParse& parse);

// The message for a pasted text that names no position (`parse` not Ok).
QString PastedPositionFaultText(const TPositionParse& parse);

// What a pasted text gave: a position, or the reason there is none.
struct TPastedPosition {
    bool Ok = false;
    TBoard Board = EmptyBoard;  // the position when Ok
    QString Reason;             // the message for the user otherwise
};

// Reads `text` as kvorlan-cli reads a position: nine squares in any order and case, written
// together or separated by blanks or commas, or "--index N".
TPastedPosition ReadPastedPosition(const QString& text);

// What is wrong with a pasted line whose start was read but a word after it is no move.
QString LineFaultText(const TLineParse& parse);

// Why move `number` (from 1) of a pasted line, `move`, cannot be played where the line has come.
QString IllegalLineMoveText(int number, const TMove& move, TMoveFault fault);

// The most a pasted text may hold, as kvorlan-cli review takes it. A game's line is far shorter;
// replaying one costs the same for each move (about 10 us), so that a line at the bound keeps the
// window busy for about 0.1 s.
inline constexpr int MaxPastedBytes = static_cast<int>(MaxLineBytes);
inline constexpr std::size_t MaxPastedMoves = MaxLineMoves;

// The message when a pasted text is over those bounds: nothing is read from it.
QString TooLongToPasteText();

// The message when Ctrl+C finds no position to copy: the board does not hold nine pieces.
QString NothingToCopyText();

}  // namespace kvorlan

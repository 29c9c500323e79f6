#pragma once
// The coach's texts: the verdict on a move, the running count, the message at the goal corner,
// hints, why a move cannot be played, and the review's wording. Russian in the sources, returned
// in the window's language.

#include <QString>

#include "table/JudgedLine.h"

namespace kvorlan {

// The verdict on a move: best, one move lost, two moves lost.
QString VerdictText(const TJudgedMove& move);

// The verdict as the review's column shows it, short.
QString ShortVerdictText(const TJudgedMove& move);

// The moves made against the start's distance: "ходов: 3, оптимум: 12".
QString CountText(const TJudgedLine& line);

// The most moves a message names one by one; it counts the rest ("ход 1, …, ход 10 и ещё 4"), so
// that the message of a long line stays readable and quick to lay out.
inline constexpr int MaxNamedMoves = 10;

// The moves `numbers` (from 1) by name: "ход 3, ход 5, ход 8", or with `andLast` "ход 3, ход 5 и
// ход 8"; past MaxNamedMoves the first ones "и ещё N".
QString NamedMoves(const std::vector<int>& numbers, bool andLast);

// The note after a move played: its verdict and the count.
QString MoveNoteText(const TJudgedLine& line);

// The message when the line reaches the goal corner: the moves made, the optimum, the moves that
// lost and how much, and the hints taken.
QString SolvedText(const TJudgedLine& line);

// The mark under the board in play mode: the mode and, for a judged line, the count.
QString PlayModeMark(const TJudgedLine& line);

// What the mode key says on switching.
QString PlayModeOnText();
QString PlayModeOffText();

// Why a press cannot start or make a move.
QString NoPieceText(int cell);
QString UnreachableText(int from, int to);

// The note when a move was played but cannot be judged: no database, or none that agrees there.
QString NotJudgedText();

// The hint: the best move's piece, then its target too.
QString HintPieceText(int from);
QString HintMoveText(int from, int to);
// The hint key where there is nothing to tell: no advice for the position.
QString NoHintText();

// The review's window title, its column headings, its totals and its note without a line.
QString ReviewTitle();
QString ReviewHeading(int column);
QString ReviewTotalsText(const TJudgedLine& line);
QString NoLineText();

}  // namespace kvorlan

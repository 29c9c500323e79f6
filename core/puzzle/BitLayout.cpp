#include "puzzle/BitLayout.h"

namespace kvorlan {

TMask BoardToMask(const TBoard& board) {
    // Without a branch per square: which squares hold a piece is random, and the mispredictions
    // cost three times the work (measured on successor lists).
    TMask m = 0;
    for (int row = 0; row < Ranks; ++row)
        for (int column = 0; column < Files; ++column)
            m |= static_cast<TMask>(board[SquareCell(row, column)] == Piece) << (Files * row + column);
    return m;
}

void MaskToBoard(TMask mask, TBoard& board) {
    board = EmptyBoard;
    while (mask != 0) board[OrdinalToCell(PopLowest(mask))] = Piece;
}

}  // namespace kvorlan

/*
 * Converts boards to and from masks whose bit o is square ordinal o.
 */
#include "BitLayout.h"

namespace kvorlan {

TMask BoardToMask(const TBoard& board) {
    TMask m = 0;
    for (int o = 0; o < SquareCount; ++o)
        if (board[OrdinalToCell(o)] == Piece) m |= TMask{1} << o;
    return m;
}

void MaskToBoard(TMask mask, TBoard& board) {
    // Resets every cell first, so nothing of the board's earlier contents remains.
    board = EmptyBoard;
    while (mask != 0) board[OrdinalToCell(PopLowest(mask))] = Piece;
}

}  // namespace kvorlan

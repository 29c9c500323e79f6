/*
 * Lists a position's successors by joining each target square of a piece to the remaining pieces.
 */
#include "MaskSuccessors.h"

#include "puzzle/WideMoves.h"

namespace kvorlan {

int MaskSuccessors(TMask position, TMask* out) {
    int n = 0;
    ForEachPieceMoves(MaskToWide(position), [&](TWide rest, TWide targets) {
        while (targets != 0) out[n++] = WideToMask(rest | TWide{1} << PopLowest(targets));
        return false;
    });
    return n;
}

}  // namespace kvorlan

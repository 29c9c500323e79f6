#pragma once
// The check shared by the generator tests: the compact generator against the full list.

#include <array>
#include <bit>
#include <string>

#include "MaskSuccessors.h"
#include "puzzle/MoveRanker.h"
#include "puzzle/WideMoves.h"
#include "puzzle/MoveGen.h"

namespace kvorlan::test {

// The successors of one position as the squares each of its pieces can move to: bit t of
// entry f is set when the piece on square f moved to square t gives a successor. This holds a set
// of successors exactly (each is one piece moved) and compares without sorting.
struct TMoveSet {
    std::array<TMask, SquareCount> Targets{};
    friend bool operator==(const TMoveSet&, const TMoveSet&) = default;
    // The number of successors held.
    int Size() const {
        int n = 0;
        for (TMask t : Targets) n += std::popcount(t);
        return n;
    }
};

// True when `x` has exactly one bit set. Not std::popcount (nor std::has_single_bit, which calls it):
// the plain x86-64 build has no popcount instruction, and its library call took a fifth of the
// full check.
constexpr bool SingleBit(TMask x) { return x != 0 && (x & (x - 1)) == 0; }

// Adds `successor` of `position` to `set`: false when it is no move of one piece of `position`;
// `repeated` tells whether the set held it already.
inline bool AddSuccessor(TMoveSet& set, TMask position, TMask successor, bool& repeated) {
    const TMask gone = position & ~successor, came = successor & ~position;
    if (!SingleBit(gone) || !SingleBit(came)) return false;
    TMask& targets = set.Targets[static_cast<std::size_t>(std::countr_zero(gone))];
    repeated = (targets & came) != 0;
    targets |= came;
    return true;
}

// Compares, for the position of `index`, the distinct positions of the full list with what the
// compact generator gives; when `thorough`, also the mirrored position's successors and the move
// ranker's numbers with the literal numbering. Returns an empty text when they agree, else what
// differs.
inline std::string CheckMoveSet(std::int32_t index, TSuccessorList& list, bool thorough = true) {
    TBoard board;
    IndexToPos(index, board);
    const TMask position = BoardToMask(board);
    GenMoves(board, list);
    TMoveSet expected;
    bool repeated = false;
    for (int k = 0; k < list.Count; ++k)
        if (!AddSuccessor(expected, position, BoardToMask(list[k]), repeated))
            return "index " + std::to_string(index) + ": list entry " + std::to_string(k) + " is no move of one piece";

    TMask out[MaxSuccessorsSeen];
    const int count = MaskSuccessors(position, out);
    TMoveSet fast;
    for (int k = 0; k < count; ++k) {
        if (!AddSuccessor(fast, position, out[k], repeated))
            return "index " + std::to_string(index) + ": the compact generator gives a position that is no move";
        if (repeated) return "index " + std::to_string(index) + ": the compact generator repeats a successor";
    }
    if (fast != expected)
        return "index " + std::to_string(index) + " (" + BoardSquares(board) + "): " + std::to_string(count) +
               " compact successors, " + std::to_string(expected.Size()) + " distinct list entries";

    // The order for searches that stop early gives the same successors, each once.
    TMoveSet stepsFirst;
    bool stray = false;
    ForEachPieceMovesStepsFirst(MaskToWide(position), [&](TWide rest, TWide targets) {
        for (; targets != 0; targets &= targets - 1)
            stray |= !AddSuccessor(stepsFirst, position, WideToMask(rest | (targets & (~targets + 1))), repeated) || repeated;
        return false;
    });
    if (stray || stepsFirst != expected)
        return "index " + std::to_string(index) + ": steps first, then jumps, differs from the full list";

    if (!thorough) return "";

    // The successors of the mirrored position are the mirrored successors.
    const int mirroredCount = MaskSuccessors(WideToMask(MirrorWide(MaskToWide(position))), out);
    TMoveSet mirrored;
    for (int k = 0; k < mirroredCount; ++k)
        if (!AddSuccessor(mirrored, position, WideToMask(MirrorWide(MaskToWide(out[k]))), repeated) || repeated)
            return "index " + std::to_string(index) + ": the mirror's successors differ";
    if (mirrored != expected) return "index " + std::to_string(index) + ": the mirror's successors differ";

    std::string bad;
    TMoveRanker ranker;
    const TWide wide = UnrankWide(index);
    ranker.SetPosition(wide);
    ForEachPieceMoves(wide, [&](TWide rest, TWide targets) {
        ranker.SetPiece(std::countr_zero(wide & ~rest));
        for (; targets != 0; targets &= targets - 1) {
            const int b = std::countr_zero(targets);
            const TWide succ = rest | TWide{1} << b;
            TBoard s;
            MaskToBoard(WideToMask(succ), s);
            if (ranker.Rank(b) != PosToIndex(s) || RankWide(succ) != PosToIndex(s))
                bad = "index " + std::to_string(index) + ": successor " + BoardSquares(s) + " ranked " +
                      std::to_string(ranker.Rank(b)) + ", numbered " + std::to_string(PosToIndex(s));
        }
        return !bad.empty();
    });
    return bad;
}

}  // namespace kvorlan::test

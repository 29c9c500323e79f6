#pragma once
// The check shared by the generator tests: the compact generator against the full list.

#include <algorithm>
#include <string>
#include <vector>

#include "MaskSuccessors.h"
#include "MoveRanker.h"
#include "WideMoves.h"
#include "MoveGen.h"

namespace kvorlan::test {

// Compares, for the position of `index`, the distinct positions of the full list with what the
// compact generator gives; when `thorough`, also the mirrored position's successors and the move
// ranker's numbers with the literal numbering. Returns an empty text when they agree, else what
// differs.
inline std::string CheckMoveSet(std::int32_t index, TSuccessorList& list, bool thorough = true) {
    TBoard board;
    IndexToPos(index, board);
    GenMoves(board, list);
    std::vector<TMask> expected;
    for (int k = 0; k < list.Count; ++k) expected.push_back(BoardToMask(list[k]));
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());

    std::vector<TMask> fast(MaxSuccessorsSeen);
    fast.resize(static_cast<std::size_t>(MaskSuccessors(BoardToMask(board), fast.data())));
    std::vector<TMask> sorted = fast;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        return "index " + std::to_string(index) + ": the compact generator repeats a successor";
    if (sorted != expected)
        return "index " + std::to_string(index) + " (" + BoardSquares(board) + "): " + std::to_string(sorted.size()) +
               " compact successors, " + std::to_string(expected.size()) + " distinct list entries";

    if (!thorough) return "";

    // The successors of the mirrored position are the mirrored successors.
    std::vector<TMask> mirrored(MaxSuccessorsSeen);
    mirrored.resize(static_cast<std::size_t>(
        MaskSuccessors(WideToMask(MirrorWide(MaskToWide(BoardToMask(board)))), mirrored.data())));
    for (auto& m : mirrored) m = WideToMask(MirrorWide(MaskToWide(m)));
    std::sort(mirrored.begin(), mirrored.end());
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

#include "puzzle/MoveGen.h"

#include <stdexcept>

namespace kvorlan {

TSuccessorList Successors;
std::int32_t& SuccCount = Successors.Count;

TBoard& TSuccessorList::Append(const TBoard& board) {
    if (Count >= SuccessorCapacity) throw std::length_error("kvorlan::TSuccessorList::Append");
    TBoard& e = Items()[static_cast<std::size_t>(Count++)];
    e = board;
    return e;
}

void GenSteps(const TBoard& p, TSuccessorList& list) {
    for (int i = FirstCell; i <= LastCell; ++i) {
        if (p[i] != Piece) continue;
        for (int d : StepDirections) {
            const int t = i + d;
            if (p[t] != Empty) continue;
            TBoard& e = list.Append(p);
            e[i] = Empty;
            e[t] = Piece;
        }
    }
}

void TryJump(int d, int from, const TBoard& src, TSuccessorList& list) {
    const int over = from + d;
    const int to = over + d;
    if (src[over] != Piece || src[to] != Empty) return;
    // The entry keeps its visited marks while its continuations read it as their source; the
    // continuations are appended after it, so the reference stays valid.
    const int k = list.Count;
    {
        TBoard& e = list.Append(src);
        e[from] = Visited;
        e[to] = Piece;
    }
    for (int d2 : JumpDirections) TryJump(d2, to, list[k], list);
    TBoard& e = list[k];
    for (int c = FirstCell; c <= LastCell; ++c)
        if (e[c] == Visited) e[c] = Empty;
}

void GenJumps(const TBoard& p, TSuccessorList& list) {
    for (int i = FirstCell; i <= LastCell; ++i) {
        if (p[i] != Piece) continue;
        for (int d : JumpDirections) TryJump(d, i, p, list);
    }
}

void GenMoves(const TBoard& p, TSuccessorList& list) {
    list.Count = 0;
    GenSteps(p, list);
    GenJumps(p, list);
}

TMoveCells MovedCells(const TBoard& before, const TBoard& after) {
    TMoveCells cells;
    for (int c = FirstCell; c <= LastCell; ++c) {
        if (before[c] == Empty && after[c] == Piece) cells.To = c;
        if (before[c] == Piece && after[c] == Empty) cells.From = c;
    }
    if (cells.From < 0 || cells.To < 0) return {};
    return cells;
}

std::string MoveText(const TBoard& before, const TBoard& after) {
    const TMoveCells cells = MovedCells(before, after);
    if (cells.From < 0) return "??";
    std::string text(SquareNames[static_cast<std::size_t>(cells.From)]);
    text += SquareNames[static_cast<std::size_t>(cells.To)];
    return text;
}

}  // namespace kvorlan

#include "puzzle/MoveGen.h"

#include <array>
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

namespace {

// The cells marked Visited on a jump entry: the squares its sequence has left, and any the board
// it started from held. They are distinct squares, at most one per square.
struct TJumpMarks {
    std::array<int, SquareCount> Cells{};
    int Count = 0;
};

TJumpMarks MarksOf(const TBoard& board) {
    TJumpMarks marks;
    for (int c = FirstCell; c <= LastCell; ++c)
        if (board[c] == Visited) marks.Cells[static_cast<std::size_t>(marks.Count++)] = c;
    return marks;
}

// TryJump with the entry's marks kept beside the boards, so that an entry is cleared by its own
// few marks instead of a pass over every cell, which took a third of the generator's time.
void JumpWithMarks(int d, int from, const TBoard& src, TSuccessorList& list, TJumpMarks& marks) {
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
    marks.Cells[static_cast<std::size_t>(marks.Count++)] = from;
    for (int d2 : JumpDirections) JumpWithMarks(d2, to, list[k], list, marks);
    --marks.Count;
    TBoard& e = list[k];
    e[from] = Empty;
    for (int m = 0; m < marks.Count; ++m) e[marks.Cells[static_cast<std::size_t>(m)]] = Empty;
}

}  // namespace

void TryJump(int d, int from, const TBoard& src, TSuccessorList& list) {
    TJumpMarks marks = MarksOf(src);
    JumpWithMarks(d, from, src, list, marks);
}

void GenJumps(const TBoard& p, TSuccessorList& list) {
    TJumpMarks marks = MarksOf(p);
    for (int i = FirstCell; i <= LastCell; ++i) {
        if (p[i] != Piece) continue;
        for (int d : JumpDirections) JumpWithMarks(d, i, p, list, marks);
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

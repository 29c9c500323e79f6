#pragma once
// The successor generator: every position reachable in one move, in a fixed order, steps first and
// then jump sequences depth-first with every prefix recorded.

#include <array>
#include <cstdint>
#include <new>
#include <string>

#include "puzzle/Board.h"

namespace kvorlan {

// Capacity of a successor list: the most entries any position can have, by this bound.
// - Steps: at most 8 per piece, 72 in all.
// - Jump entries of a piece: one per jump path from its square. A jump moves two squares, so the
//   path stays on the 3x3 grid of squares that share the piece's row and column parity; each jump
//   is an edge of that grid (to a king-move neighbour on it) over a midpoint square of another
//   parity class, which must hold a piece, and no square is landed on twice. So the entries are
//   at most the simple paths from the piece's square along the edges whose midpoints hold pieces:
//   with m pieces on the 16 midpoint squares, at most J(m) = 0, 1, 3, 6, 10, 18, 30, 50, 82 for
//   m = 0..8 (counted over every choice of midpoints; SuccessorBoundTest counts them again).
// - A piece of a class holding n of the nine has at most 9 - n pieces of other classes, so the
//   jumps of all pieces are at most the greatest sum of n * J(9 - n) over the four classes: 390,
//   for classes of 2, 2, 2 and 3 pieces.
// 72 + 390 = 462. Generating the list of every one of the 94,143,280 positions found at most
// MaxSuccessorsSeen; the append still checks the bound.
inline constexpr int SuccessorCapacity = 462;

// The largest number of list entries over all nine-piece positions.
inline constexpr int MaxSuccessorsSeen = 186;
static_assert(MaxSuccessorsSeen <= SuccessorCapacity);

// A list of successor boards held by value, filled by GenSteps and GenJumps.
struct TSuccessorList {
    std::int32_t Count = 0;

    // Appends a copy of `board` and returns the stored entry; throws std::length_error when full.
    TBoard& Append(const TBoard& board);

    TBoard& operator[](int k) { return Items()[static_cast<std::size_t>(k)]; }
    const TBoard& operator[](int k) const { return Items()[static_cast<std::size_t>(k)]; }

private:
    using TItems = std::array<TBoard, SuccessorCapacity>;
    // The entries as raw bytes: a new list writes none of them (a board's cells start zeroed, so
    // an array of boards would be zeroed whole, 105 KB and 25 page faults where a query reads a
    // few dozen entries); each entry is written by Append before it is read. The bytes provide the
    // storage for the boards, which are implicit-lifetime objects.
    TItems& Items() { return *std::launder(reinterpret_cast<TItems*>(items_)); }
    const TItems& Items() const { return *std::launder(reinterpret_cast<const TItems*>(items_)); }
    alignas(TItems) unsigned char items_[sizeof(TItems)];
};

// The program's shared successor list, used by the advisor and the window.
extern TSuccessorList Successors;

// The number of entries in use in `Successors`.
extern std::int32_t& SuccCount;

// Appends to `list` every step of `p`: cells 1..41 upward, directions +1 -1 +7 -7 +6 -6 +8 -8.
void GenSteps(const TBoard& p, TSuccessorList& list = Successors);

// Appends to `list` every jump sequence of `p`, cells 1..41 upward, each one recorded before its
// continuations.
void GenJumps(const TBoard& p, TSuccessorList& list = Successors);

// The recursive part of GenJumps: tries the jump from `from` in direction `d` on `src` and, if it
// is legal, records it and every continuation from the landing square.
void TryJump(int d, int from, const TBoard& src, TSuccessorList& list = Successors);

// Clears `list` and fills it with all moves of `p`: steps, then jump sequences.
void GenMoves(const TBoard& p, TSuccessorList& list = Successors);

// The cells a move leaves and lands on.
struct TMoveCells {
    int From = -1;
    int To = -1;
    friend bool operator==(const TMoveCells&, const TMoveCells&) = default;
};

// The cells of the move that turns `before` into `after`; both -1 when the two boards do not
// differ by one moved piece.
TMoveCells MovedCells(const TBoard& before, const TBoard& after);

// The four-character text of the move that turns `before` into `after` ("e3f4"), or "??" when the
// two boards do not differ by one moved piece.
std::string MoveText(const TBoard& before, const TBoard& after);

}  // namespace kvorlan

#pragma once
// The playing field: a 6x6 board c3..h8 held as a mailbox with rows seven cells wide.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvorlan {

// The field: six files c..h by six ranks 3..8.
inline constexpr int Files = 6;
inline constexpr int Ranks = 6;
inline constexpr int SquareCount = Files * Ranks;
inline constexpr int LastOrdinal = SquareCount - 1;  // h8
inline constexpr char FirstFileName = 'c';
inline constexpr char FirstRankName = '3';

// The mailbox: each row of squares is followed by one off-board cell, so rows lie Stride cells
// apart and a sideways step past either edge lands on that cell instead of the next row.
inline constexpr int Stride = Files + 1;

// The cell of the square at (row, column), both 0..5: row 0 is rank 3, column 0 file c.
constexpr int SquareCell(int row, int column) { return Stride * row + column + 1; }

// Lowest and highest cell number that can be a square: c3 and h8.
inline constexpr int FirstCell = SquareCell(0, 0);
inline constexpr int LastCell = SquareCell(Ranks - 1, Files - 1);

// The cells a board array holds: a whole off-board row below the squares and one above, reaching
// the up-right neighbour of h8, so that every neighbour of a square, and every landing square of a
// jump over one, lies inside the array and no walk needs a bounds test.
inline constexpr int LowestCell = FirstCell - Stride - 1;
inline constexpr int HighestCell = LastCell + Stride + 1;
inline constexpr int BoardElements = HighestCell - LowestCell + 1;

static_assert(Stride == 7 && SquareCount == 36, "the rows of the mailbox are seven cells wide");
static_assert(FirstCell == 1 && LastCell == 41, "the squares are cells 1..41");
static_assert(LowestCell == -7 && HighestCell == 49 && BoardElements == 57, "a board holds cells -7..49");

// Number of pieces in every position the database deals with.
inline constexpr int PieceCount = 9;

// Values a cell can hold.
inline constexpr std::int32_t OffBoard = -1;
inline constexpr std::int32_t Empty = 0;
inline constexpr std::int32_t Piece = 1;
inline constexpr std::int32_t Visited = 2;  // only inside the jump search

// One position, or a board under a jump search: 57 signed 32-bit cells. Indexing with [] takes a
// cell number (-7..49), not an element number.
struct TBoard {
    std::array<std::int32_t, BoardElements> Cells{};

    // Cell `cell` (-7..49) of the board.
    constexpr std::int32_t& operator[](int cell) { return Cells[static_cast<std::size_t>(cell - LowestCell)]; }
    constexpr const std::int32_t& operator[](int cell) const {
        return Cells[static_cast<std::size_t>(cell - LowestCell)];
    }

    friend constexpr bool operator==(const TBoard&, const TBoard&) = default;
};

// True if `cell` (-7..49) is one of the 36 squares.
constexpr bool IsSquare(int cell) { return cell >= FirstCell && cell <= LastCell && cell % Stride != 0; }

// The cell of square ordinal `ordinal` (0 = c3 .. 35 = h8).
constexpr int OrdinalToCell(int ordinal) { return SquareCell(ordinal / Files, ordinal % Files); }

// The square ordinal (0..35) of the square at `cell`.
constexpr int CellToOrdinal(int cell) { return cell - FirstCell - (cell - FirstCell) / Stride; }

// The board row (0 = rank 3, the bottom) of a square cell.
constexpr int CellRow(int cell) { return (cell - FirstCell) / Stride; }

// The board column (0 = file c) of a square cell.
constexpr int CellColumn(int cell) { return (cell - FirstCell) % Stride; }

// Builds the board with -1 off the board and 0 on every square.
constexpr TBoard MakeEmptyBoard() {
    TBoard b;
    for (int cell = LowestCell; cell <= HighestCell; ++cell) b[cell] = IsSquare(cell) ? Empty : OffBoard;
    return b;
}

// The empty board every board in the program starts from.
inline constexpr TBoard EmptyBoard = MakeEmptyBoard();

// Two-character names of the cells 1..41 ("c3" .. "h8"); entry 0 and the off-board cells 7, 14,
// 21, 28 and 35 (the seventh column, between two rows) are two blanks.
extern const std::array<std::string_view, LastCell + 1> SquareNames;

// Cell offsets of the eight directions, by name.
inline constexpr int DirRight = 1, DirLeft = -1, DirUp = Stride, DirDown = -Stride;
inline constexpr int DirUpRight = Stride + 1, DirDownLeft = -(Stride + 1), DirUpLeft = Stride - 1,
                     DirDownRight = -(Stride - 1);
static_assert(DirUp == 7 && DirUpRight == 8 && DirUpLeft == 6, "the directions of a mailbox seven cells wide");

// The order in which steps are tried from a piece: +1 -1 +7 -7 +6 -6 +8 -8.
inline constexpr std::array<int, 8> StepDirections = {DirRight,  DirLeft,      DirUp,      DirDown,
                                                      DirUpLeft, DirDownRight, DirUpRight, DirDownLeft};

// The order in which jumps are tried from a square, at every depth of a jump sequence:
// +1 +7 -1 -7 +6 +8 -6 -8.
inline constexpr std::array<int, 8> JumpDirections = {DirRight,  DirUp,      DirLeft,      DirDown,
                                                      DirUpLeft, DirUpRight, DirDownRight, DirDownLeft};

// The goal corner: the top three ranks of the three files on the right, f6..h8.
inline constexpr int GoalSide = 3;

constexpr std::array<int, PieceCount> MakeGoalCells() {
    std::array<int, PieceCount> cells{};
    std::size_t k = 0;
    for (int row = Ranks - GoalSide; row < Ranks; ++row)
        for (int column = Files - GoalSide; column < Files; ++column) cells[k++] = SquareCell(row, column);
    return cells;
}

// The nine cells of the goal corner f6..h8, in increasing order.
inline constexpr std::array<int, PieceCount> GoalCells = MakeGoalCells();
static_assert(GoalSide * GoalSide == PieceCount, "the goal corner holds the nine pieces");
static_assert(GoalCells == std::array<int, PieceCount>{25, 26, 27, 32, 33, 34, 39, 40, 41}, "f6..h8 are these cells");

// The position with all nine pieces in the goal corner.
TBoard GoalBoard();

// Number of cells 1..41 that hold a piece.
int CountPieces(const TBoard& board);

// The cell of a square name such as "e4" or "E4", or -1 if `name` names no square.
int ParseSquare(std::string_view name);

// The names of the occupied squares of a board, in increasing cell order.
std::vector<std::string_view> OccupiedSquares(const TBoard& board);

// OccupiedSquares joined by `sep`.
std::string BoardSquares(const TBoard& board, std::string_view sep = " ");

// Puts a piece on the empty square `cell` of `board` or takes the piece off it; a cell off the
// field changes nothing.
void ToggleCell(TBoard& board, int cell);

}  // namespace kvorlan

#pragma once
// The playing field: a 6x6 board c3..h8 held as a mailbox with rows seven cells wide.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvorlan {

// Number of elements in a board array: cells -7..49, stored at element cell + 7.
inline constexpr int BoardElements = 57;

// Lowest and highest cell number that can be a square.
inline constexpr int FirstCell = 1;
inline constexpr int LastCell = 41;

inline constexpr int SquareCount = 36;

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
    constexpr std::int32_t& operator[](int cell) { return Cells[static_cast<std::size_t>(cell + 7)]; }
    constexpr const std::int32_t& operator[](int cell) const {
        return Cells[static_cast<std::size_t>(cell + 7)];
    }

    friend constexpr bool operator==(const TBoard&, const TBoard&) = default;
};

// True if `cell` (-7..49) is one of the 36 squares.
constexpr bool IsSquare(int cell) { return cell >= FirstCell && cell <= LastCell && cell % 7 != 0; }

// The cell of square ordinal `ordinal` (0 = c3 .. 35 = h8).
constexpr int OrdinalToCell(int ordinal) { return ordinal + ordinal / 6 + 1; }

// The square ordinal (0..35) of the square at `cell`.
constexpr int CellToOrdinal(int cell) { return cell - 1 - (cell - 1) / 7; }

// The board row (0 = rank 3, the bottom) of a square cell.
constexpr int CellRow(int cell) { return (cell - 1) / 7; }

// The board column (0 = file c) of a square cell.
constexpr int CellColumn(int cell) { return (cell - 1) % 7; }

// The cell of the square at (row, column), both 0..5.
constexpr int SquareCell(int row, int column) { return 7 * row + column + 1; }

// Builds the board with -1 off the board and 0 on every square.
constexpr TBoard MakeEmptyBoard() {
    TBoard b;
    for (int cell = -7; cell <= 49; ++cell) b[cell] = IsSquare(cell) ? Empty : OffBoard;
    return b;
}

// The empty board every board in the program starts from.
inline constexpr TBoard EmptyBoard = MakeEmptyBoard();

// Two-character names of the cells 1..41 ("c3" .. "h8"); entry 0 and the off-board cells 7, 14,
// 21, 28 and 35 are two blanks.
extern const std::array<std::string_view, LastCell + 1> SquareNames;

// Cell offsets of the eight directions, by name.
inline constexpr int DirRight = 1, DirLeft = -1, DirUp = 7, DirDown = -7;
inline constexpr int DirUpRight = 8, DirDownLeft = -8, DirUpLeft = 6, DirDownRight = -6;

// The order in which steps are tried from a piece.
inline constexpr std::array<int, 8> StepDirections = {1, -1, 7, -7, 6, -6, 8, -8};

// The order in which jumps are tried from a square, at every depth of a jump sequence.
inline constexpr std::array<int, 8> JumpDirections = {1, 7, -1, -7, 6, 8, -6, -8};

// The nine cells of the goal corner f6..h8, in increasing order.
inline constexpr std::array<int, PieceCount> GoalCells = {25, 26, 27, 32, 33, 34, 39, 40, 41};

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

}  // namespace kvorlan

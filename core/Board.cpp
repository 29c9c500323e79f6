/*
 * Translates between square names, cell numbers and boards. The name table is built at compile
 * time from a list in ordinal order and is then read by cell number, while ParseSquare computes
 * the cell from the two characters without searching the table.
 */
#include "Board.h"

#include <cctype>

namespace kvorlan {

namespace {

constexpr const char* OrdinalNames[] = {"c3", "d3", "e3", "f3", "g3", "h3", "c4", "d4", "e4",
                                        "f4", "g4", "h4", "c5", "d5", "e5", "f5", "g5", "h5",
                                        "c6", "d6", "e6", "f6", "g6", "h6", "c7", "d7", "e7",
                                        "f7", "g7", "h7", "c8", "d8", "e8", "f8", "g8", "h8"};

constexpr std::array<std::string_view, LastCell + 1> MakeSquareNames() {
    std::array<std::string_view, LastCell + 1> names;
    names.fill("  ");
    // Ordinal 6, "c4", lands at cell 6 + 6 / 6 + 1 = 8, because cell 7 is off the board and keeps
    // its blanks.
    for (int o = 0; o < SquareCount; ++o) names[static_cast<std::size_t>(OrdinalToCell(o))] = OrdinalNames[o];
    return names;
}

}  // namespace

constinit const std::array<std::string_view, LastCell + 1> SquareNames = MakeSquareNames();

TBoard GoalBoard() {
    TBoard b = EmptyBoard;
    for (int cell : GoalCells) b[cell] = Piece;
    return b;
}

int CountPieces(const TBoard& board) {
    int n = 0;
    for (int cell = FirstCell; cell <= LastCell; ++cell) n += board[cell] == Piece ? 1 : 0;
    return n;
}

int ParseSquare(std::string_view name) {
    if (name.size() != 2) return -1;
    // The cast keeps tolower defined for negative char values. "E4" gives file 2 and rank 1, hence
    // cell 7 * 1 + 2 + 1 = 10.
    const int file = std::tolower(static_cast<unsigned char>(name[0])) - 'c';
    const int rank = name[1] - '3';
    if (file < 0 || file > 5 || rank < 0 || rank > 5) return -1;
    return SquareCell(rank, file);
}

std::vector<std::string_view> OccupiedSquares(const TBoard& board) {
    std::vector<std::string_view> names;
    for (int cell = FirstCell; cell <= LastCell; ++cell)
        if (IsSquare(cell) && board[cell] == Piece) names.push_back(SquareNames[static_cast<std::size_t>(cell)]);
    return names;
}

std::string BoardSquares(const TBoard& board, std::string_view sep) {
    std::string out;
    for (std::string_view name : OccupiedSquares(board)) {
        // The separator goes in only before a second or later name, so an empty board gives an
        // empty string.
        if (!out.empty()) out += sep;
        out += name;
    }
    return out;
}

}  // namespace kvorlan

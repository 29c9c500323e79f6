/*
 * Names the squares of the board and converts between names, cells and piece lists. Two tables
 * built at compile time hold the names: one owns the characters by ordinal, the other holds views
 * into it by cell. The listing functions read the second, while ParseSquare computes the cell from
 * the characters.
 */
#include "puzzle/Board.h"

#include <cctype>

namespace kvorlan {

namespace {

// The two characters of every square's name, file letter then rank digit, by ordinal.
constexpr std::array<std::array<char, 2>, SquareCount> MakeOrdinalNames() {
    // Ordinal 35 has file 35 % 6 = 5 and rank 35 / 6 = 5, which gives "h8".
    std::array<std::array<char, 2>, SquareCount> names{};
    for (int o = 0; o < SquareCount; ++o)
        names[static_cast<std::size_t>(o)] = {static_cast<char>(FirstFileName + o % Files),
                                              static_cast<char>(FirstRankName + o / Files)};
    return names;
}

// Needs static storage, because the views in SquareNames point into it.
constexpr std::array<std::array<char, 2>, SquareCount> OrdinalNames = MakeOrdinalNames();

constexpr std::array<std::string_view, LastCell + 1> MakeSquareNames() {
    std::array<std::string_view, LastCell + 1> names;
    names.fill("  ");
    for (int o = 0; o < SquareCount; ++o) {
        const auto& name = OrdinalNames[static_cast<std::size_t>(o)];
        names[static_cast<std::size_t>(OrdinalToCell(o))] = std::string_view(name.data(), name.size());
    }
    return names;
}

static_assert(MakeSquareNames()[1] == "c3" && MakeSquareNames()[6] == "h3" && MakeSquareNames()[8] == "c4" &&
                  MakeSquareNames()[41] == "h8" && MakeSquareNames()[7] == "  " && MakeSquareNames()[35] == "  ",
              "names by cell as a chessboard's upper right part");

}  // namespace

constinit const std::array<std::string_view, LastCell + 1> SquareNames = MakeSquareNames();

TBoard GoalBoard() {
    TBoard b = EmptyBoard;
    for (int cell : GoalCells) b[cell] = Piece;
    return b;
}

int CountPieces(const TBoard& board) {
    int n = 0;
    // Off-board cells within the range are compared too, so the count relies on their never
    // holding Piece.
    for (int cell = FirstCell; cell <= LastCell; ++cell) n += board[cell] == Piece ? 1 : 0;
    return n;
}

int ParseSquare(std::string_view name) {
    if (name.size() != 2) return -1;
    // The cast keeps a negative char out of tolower, where it would be undefined. "C4" gives file
    // 0 and rank 1; only the letter may be in either case.
    const int file = std::tolower(static_cast<unsigned char>(name[0])) - FirstFileName;
    const int rank = name[1] - FirstRankName;
    if (file < 0 || file >= Files || rank < 0 || rank >= Ranks) return -1;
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
        // Names are never empty, so an empty `out` marks the first one: c3 and c4 with "," give
        // "c3,c4".
        if (!out.empty()) out += sep;
        out += name;
    }
    return out;
}

void ToggleCell(TBoard& board, int cell) {
    if (!IsSquare(cell)) return;
    board[cell] = board[cell] == Piece ? Empty : Piece;
}

}  // namespace kvorlan

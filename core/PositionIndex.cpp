#include "PositionIndex.h"

#include <bit>

namespace kvorlan {

namespace {

constexpr std::int32_t C(int r, int k) {
    return Binom[static_cast<std::size_t>(r)][static_cast<std::size_t>(k - 1)];
}

// The share of the index carried by piece number j (1..9, counted from the lowest ordinal) on
// ordinal o. The last term o9 - o8 - 1 is split between the eighth and the ninth piece.
constexpr std::int32_t Term(int j, int o) {
    if (j <= 7) return C(35 - o, 10 - j);
    if (j == 8) return C(35 - o, 2) - o - 1;
    if (j == 9) return o;
    return 0;
}

// RankTable[chunk][p][bits]: the share of the six squares 6*chunk..6*chunk+5 holding the pattern
// `bits`, when p pieces stand on lower ordinals.
using TRankTable = std::array<std::array<std::array<std::int32_t, 64>, 10>, 6>;

TRankTable MakeRankTable() {
    TRankTable t{};
    for (int chunk = 0; chunk < 6; ++chunk)
        for (int p = 0; p < 10; ++p)
            for (int bits = 0; bits < 64; ++bits) {
                std::int32_t sum = 0;
                int j = p;
                for (int b = 0; b < 6; ++b)
                    if (bits & (1 << b)) sum += Term(++j, 6 * chunk + b);
                t[static_cast<std::size_t>(chunk)][static_cast<std::size_t>(p)][static_cast<std::size_t>(bits)] = sum;
            }
    return t;
}

const TRankTable RankTable = MakeRankTable();

// Columns of the binomial table laid out by k, padded to 40 rows so that a whole column compares
// in a few vector instructions. Padding rows hold the largest value, which no index reaches.
struct alignas(64) TColumns {
    std::array<std::array<std::int32_t, 40>, 10> c;
};

constexpr TColumns MakeColumns() {
    TColumns t{};
    for (int k = 1; k <= 9; ++k)
        for (int r = 0; r < 40; ++r)
            t.c[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)] = r < 36 ? C(r, k) : 0x7fffffff;
    return t;
}

constexpr TColumns Columns = MakeColumns();

}  // namespace

std::int32_t PosToIndex(const TBoard& position) {
    int ord[PieceCount];
    int n = 0;
    int o = 0;
    for (int cell = FirstCell; cell <= LastCell; ++cell) {
        if (cell % 7 == 0) continue;
        if (position[cell] == Piece && n < PieceCount) ord[n++] = o;
        ++o;
    }
    std::int32_t index = 0;
    for (int j = 0; j < 8; ++j) index += C(35 - ord[j], 9 - j);
    return index + (ord[8] - ord[7] - 1);
}

void IndexToPos(std::int32_t index, TBoard& board) {
    board = EmptyBoard;
    std::int32_t n = index;
    int prev = 36;
    int lastOrdinal = 0;
    for (int k = 9; k >= 2; --k) {
        int r = prev - 1;
        while (C(r, k) > n) --r;
        lastOrdinal = 35 - r;
        board[OrdinalToCell(lastOrdinal)] = Piece;
        n -= C(r, k);
        prev = r;
    }
    board[OrdinalToCell(lastOrdinal + 1 + n)] = Piece;
}

TMask BoardToMask(const TBoard& board) {
    TMask m = 0;
    for (int o = 0; o < SquareCount; ++o)
        if (board[OrdinalToCell(o)] == Piece) m |= TMask{1} << o;
    return m;
}

void MaskToBoard(TMask mask, TBoard& board) {
    board = EmptyBoard;
    for (; mask != 0; mask &= mask - 1) board[OrdinalToCell(std::countr_zero(mask))] = Piece;
}

std::int32_t RankMask(TMask mask) {
    std::int32_t index = 0;
    int p = 0;
    for (int chunk = 0; chunk < 6; ++chunk) {
        const auto bits = static_cast<unsigned>(mask >> (6 * chunk)) & 63u;
        index += RankTable[static_cast<std::size_t>(chunk)][static_cast<std::size_t>(p)][bits];
        p += std::popcount(bits);
    }
    return index;
}

TMask UnrankMask(std::int32_t index) {
    TMask mask = 0;
    std::int32_t n = index;
    int r = 0;
    for (int k = 9; k >= 2; --k) {
        // The greedy choice of the combinatorial number system: the largest r with C(r, k) <= n,
        // which is one less than the number of rows whose value does not exceed n.
        const auto& col = Columns.c[static_cast<std::size_t>(k)];
        int count = 0;
        for (int i = 0; i < 40; ++i) count += col[static_cast<std::size_t>(i)] <= n ? 1 : 0;
        r = count - 1;
        mask |= TMask{1} << (35 - r);
        n -= col[static_cast<std::size_t>(r)];
    }
    return mask | TMask{1} << (35 - r + 1 + n);
}

}  // namespace kvorlan

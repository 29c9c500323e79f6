#include "PositionIndex.h"

#include <algorithm>
#include <bit>
#include <vector>


namespace kvorlan {

namespace {

// RankTable[chunk][p][bits]: the share of the six squares 6*chunk..6*chunk+5 holding the pattern
// `bits`, when p pieces stand on lower ordinals.
using TRankTable = std::array<std::array<std::array<std::int32_t, 64>, 10>, 6>;

constexpr TRankTable MakeRankTable() {
    TRankTable t{};
    for (int chunk = 0; chunk < 6; ++chunk)
        for (int p = 0; p < 10; ++p)
            for (int bits = 0; bits < 64; ++bits) {
                std::int32_t sum = 0;
                int j = p;
                for (int b = 0; b < 6; ++b)
                    if (bits & (1 << b)) sum += IndexTerm(++j, 6 * chunk + b);
                t[static_cast<std::size_t>(chunk)][static_cast<std::size_t>(p)][static_cast<std::size_t>(bits)] = sum;
            }
    return t;
}

constexpr TRankTable RankTable = MakeRankTable();

// The fast unranking places the first five pieces greedily and the last four from one table.
// For each k the largest r with C(r, k) <= n lies in a window of at most ten rows that starts at
// Bucket[k][n >> BucketShift[k]]; counting the window's rows whose value does not exceed n finds
// it without a branch.
inline constexpr int BucketShift[10] = {0, 0, 0, 0, 0, 7, 9, 11, 13, 15};
inline constexpr int BucketCount = 4096;
inline constexpr int Window = 16;

// Columns of the binomial table by k, padded past row 35 with a value no index reaches.
struct TColumns {
    std::array<std::array<std::int32_t, 36 + Window>, 10> c;
};

constexpr TColumns MakeColumns() {
    TColumns t{};
    for (int k = 1; k <= 9; ++k)
        for (int r = 0; r < 36 + Window; ++r)
            t.c[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)] = r < 36 ? Binomial(r, k) : 0x7fffffff;
    return t;
}

constexpr TColumns Columns = MakeColumns();

// The largest r <= 35 with C(r, k) <= n, by a plain search.
constexpr int GreedyRow(std::int32_t n, int k) {
    int r = 35;
    while (Binomial(r, k) > n) --r;
    return r;
}

struct TBuckets {
    std::array<std::array<std::uint8_t, BucketCount>, 10> first{};
};

constexpr TBuckets MakeBuckets() {
    TBuckets t;
    for (int k = 5; k <= 9; ++k)
        for (int b = 0; b < BucketCount; ++b) {
            const std::int64_t n = std::int64_t{b} << BucketShift[k];
            t.first[static_cast<std::size_t>(k)][static_cast<std::size_t>(b)] =
                static_cast<std::uint8_t>(GreedyRow(static_cast<std::int32_t>(std::min<std::int64_t>(n, 0x7fffffff)), k));
        }
    return t;
}

constexpr TBuckets Buckets = MakeBuckets();

// The bound of the remainder when the piece for k is placed: the index itself for k = 9, and for
// smaller k less than C(r, k) with r <= k + 27, since the pieces placed before stand on rows above.
constexpr std::int64_t RemainderBound(int k) { return k == 9 ? PositionCount : Binomial(k + 27, k); }

// True when, for every k = 5..9 and every remainder n below its bound, n's bucket exists and the
// greedy row of n lies among the first ten rows of the window that starts at the bucket's row.
// The greedy row grows with n, so the first and last n of each bucket decide.
constexpr bool WindowsHoldTheirRows() {
    for (int k = 5; k <= 9; ++k) {
        const std::int64_t bound = RemainderBound(k);
        if (((bound - 1) >> BucketShift[k]) >= BucketCount) return false;
        for (std::int64_t b = 0; (b << BucketShift[k]) < bound; ++b) {
            const std::int64_t last = std::min(((b + 1) << BucketShift[k]) - 1, bound - 1);
            const int lo = Buckets.first[static_cast<std::size_t>(k)][static_cast<std::size_t>(b)];
            if (lo != GreedyRow(static_cast<std::int32_t>(b << BucketShift[k]), k)) return false;
            if (GreedyRow(static_cast<std::int32_t>(last), k) - lo > 9) return false;
        }
    }
    return true;
}

static_assert(WindowsHoldTheirRows(), "an unrank step would have to look past the ten rows of its window");
static_assert(Window >= 10);

// The padded position of the last four pieces for every value the last four terms can take
// (0 .. C(35, 4) - 1), found by the literal greedy search.
using TSuffixes = std::array<TWide, static_cast<std::size_t>(Binomial(35, 4))>;

constexpr TSuffixes MakeSuffixes() {
    TSuffixes t{};
    for (std::int32_t s = 0; s < Binomial(35, 4); ++s) {
        std::int32_t n = s;
        std::uint64_t w = 0;
        int last = 0;
        for (int k = 4; k >= 2; --k) {
            const int r = GreedyRow(n, k);
            last = 35 - r;
            w |= std::uint64_t{1} << WideBit(last);
            n -= Binomial(r, k);
        }
        const int o9 = last + 1 + n;
        w |= std::uint64_t{1} << WideBit(o9);
        t[static_cast<std::size_t>(s)] = w;
    }
    return t;
}

constexpr TSuffixes Suffixes = MakeSuffixes();

// The number of the Window values at `col` that do not exceed `n`. The SSE2 form is some 10%
// faster per unrank than the compiler's vectorised plain loop.
inline int CountNotAbove(const std::int32_t* col, std::int32_t n) {
#if defined(KVORLAN_SSE2_UNRANK)
    const __m128i v = _mm_set1_epi32(n);
    const auto above = [&](int i) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + i));
        return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(x, v)));
    };
    const int bits = above(0) | above(4) << 4 | above(8) << 8 | above(12) << 12;
    return Window - std::popcount(static_cast<unsigned>(bits));
#else
    int count = 0;
    for (int i = 0; i < Window; ++i) count += col[i] <= n ? 1 : 0;
    return count;
#endif
}

// The index share of one row of squares, given the row's bits and the pieces below it.
template <int Stride>
std::int32_t RankRows(std::uint64_t x) {
    std::int32_t index = 0;
    int p = 0;
    for (int row = 0; row < 6; ++row) {
        const auto bits = static_cast<unsigned>(x >> (Stride * row)) & 63u;
        index += RankTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(p)][bits];
        p += std::popcount(bits);
    }
    return index;
}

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
    for (int j = 0; j < 8; ++j) index += Binomial(35 - ord[j], 9 - j);
    return index + (ord[8] - ord[7] - 1);
}

void IndexToPos(std::int32_t index, TBoard& board) {
    board = EmptyBoard;
    std::int32_t n = index;
    int prev = 36;
    int lastOrdinal = 0;
    for (int k = 9; k >= 2; --k) {
        int r = prev - 1;
        while (Binomial(r, k) > n) --r;
        lastOrdinal = 35 - r;
        board[OrdinalToCell(lastOrdinal)] = Piece;
        n -= Binomial(r, k);
        prev = r;
    }
    board[OrdinalToCell(lastOrdinal + 1 + n)] = Piece;
}

std::int32_t RankMask(TMask mask) { return RankRows<6>(mask); }

std::int32_t RankWide(TWide wide) { return RankRows<8>(wide); }

TWide UnrankWide(std::int32_t index) {
    TWide wide = 0;
    std::int32_t n = index;
    for (int k = 9; k >= 5; --k) {
        const int lo = Buckets.first[static_cast<std::size_t>(k)][static_cast<std::size_t>(n >> BucketShift[k])];
        const std::int32_t* col = &Columns.c[static_cast<std::size_t>(k)][static_cast<std::size_t>(lo)];
        const int r = lo + CountNotAbove(col, n) - 1;
        wide |= TWide{1} << WideBit(35 - r);
        n -= Columns.c[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)];
    }
    return wide | Suffixes[static_cast<std::size_t>(n)];
}

TMask UnrankMask(std::int32_t index) { return WideToMask(UnrankWide(index)); }

}  // namespace kvorlan

#include "puzzle/PositionIndex.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace kvorlan {

namespace {

using TRankTable = TRankRowTerms;

constexpr TRankTable MakeRankTable() {
    TRankTable t{};
    for (int chunk = 0; chunk < Ranks; ++chunk)
        for (int p = 0; p <= PieceCount; ++p)
            for (int bits = 0; bits <= static_cast<int>(RowBits); ++bits) {
                std::int32_t sum = 0;
                int j = p;
                for (int b = 0; b < Files; ++b)
                    if (bits & (1 << b)) sum += IndexTerm(++j, Files * chunk + b);
                t[static_cast<std::size_t>(chunk)][static_cast<std::size_t>(p)][static_cast<std::size_t>(bits)] = sum;
            }
    return t;
}

constexpr TRankTable RankTable = MakeRankTable();

}  // namespace

constinit const TRankRowTerms RankRowTerms = RankTable;

namespace {

// The fast unranking places the first five pieces greedily and the last four from one table.
// Placing the piece for k = 9..5 needs the largest row r with C(r, k) <= n, n what is left of the
// index. The bucket n >> BucketShift[k] holds the greedy row of its first n, and the answer lies
// among the Window rows from there: counting those whose value does not exceed n finds it without
// a branch.
//   Window: the most rows that one bucket's remainders reach, ten (proved below). Each row more
//     is one compare more per piece: a window of 16 took 58 ns per random unrank against 47.
//   BucketCount: a bucket is one byte, so 4096 per k keep the five tables at 20 KB and the rows
//     of one bucket within ten; 2048 would let them reach eleven. With the window fixed, the
//     bucket count costs nothing per unrank: 1024 to 8192 timed within 3% of each other.
//   BucketShift[k]: the smallest shift that fits all remainders for k (RemainderBound below) into
//     BucketCount buckets; the finer the buckets, the fewer rows one spans.
inline constexpr int BucketCount = 4096;
inline constexpr int Window = 10;

// The bound of the remainder when the piece for k is placed: the index itself for k = 9, and for
// smaller k less than C(r, k) with r <= k + 27, since the pieces placed before stand on rows above.
constexpr std::int64_t RemainderBound(int k) { return k == 9 ? PositionCount : Binomial(k + 27, k); }

constexpr std::array<int, 10> MakeBucketShifts() {
    std::array<int, 10> t{};
    for (int k = 5; k <= 9; ++k)
        while (((RemainderBound(k) - 1) >> t[static_cast<std::size_t>(k)]) >= BucketCount) ++t[static_cast<std::size_t>(k)];
    return t;
}

// The shift for k = 5..9 (6, 9, 11, 13 and 15 with 4096 buckets).
inline constexpr std::array<int, 10> BucketShift = MakeBucketShifts();

// Columns of the binomial table by k, padded past row 35 with a value no index reaches.
struct TColumns {
    std::array<std::array<std::int32_t, SquareCount + Window>, 10> c;
};

constexpr TColumns MakeColumns() {
    TColumns t{};
    for (int k = 1; k <= 9; ++k)
        for (int r = 0; r < SquareCount + Window; ++r)
            t.c[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)] =
                r < SquareCount ? Binomial(r, k) : 0x7fffffff;
    return t;
}

constexpr TColumns Columns = MakeColumns();

// The largest r <= 35 with C(r, k) <= n, by a plain search.
constexpr int GreedyRow(std::int32_t n, int k) {
    int r = LastOrdinal;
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
            const std::int64_t n = std::int64_t{b} << BucketShift[static_cast<std::size_t>(k)];
            t.first[static_cast<std::size_t>(k)][static_cast<std::size_t>(b)] =
                static_cast<std::uint8_t>(GreedyRow(static_cast<std::int32_t>(std::min<std::int64_t>(n, 0x7fffffff)), k));
        }
    return t;
}

constexpr TBuckets Buckets = MakeBuckets();

// The most rows that the remainders of one bucket reach, counted from the bucket's row, over all
// k = 5..9 and every remainder n below its bound; 0 when a remainder has no bucket or a bucket
// holds the wrong row. The greedy row grows with n, so the first and last n of each bucket decide.
constexpr int WidestBucket() {
    int widest = 0;
    for (int k = 5; k <= 9; ++k) {
        const std::int64_t bound = RemainderBound(k);
        const int shift = BucketShift[static_cast<std::size_t>(k)];
        if (((bound - 1) >> shift) >= BucketCount) return 0;
        for (std::int64_t b = 0; (b << shift) < bound; ++b) {
            const std::int64_t last = std::min(((b + 1) << shift) - 1, bound - 1);
            const int lo = Buckets.first[static_cast<std::size_t>(k)][static_cast<std::size_t>(b)];
            if (lo != GreedyRow(static_cast<std::int32_t>(b << shift), k)) return 0;
            widest = std::max(widest, GreedyRow(static_cast<std::int32_t>(last), k) - lo + 1);
        }
    }
    return widest;
}

static_assert(WidestBucket() == Window, "the window must be exactly as wide as the widest bucket's rows");

// The padded position of the last four pieces for every value the last four terms can take
// (0 .. C(35, 4) - 1). The terms are C(r6, 4) + C(r7, 3) + C(r8, 2) + gap over the rows
// r = 35 - o of the sixth to eighth pieces, r6 > r7 > r8, and the gap 0 .. r8 - 1 of empty squares
// between the eighth and the ninth; every such choice is written at the value of its terms, a
// pass over the 52,360 suffixes that is cheap enough to run at compile time.
using TSuffixes = std::array<TWide, static_cast<std::size_t>(Binomial(LastOrdinal, 4))>;

constexpr TSuffixes MakeSuffixes() {
    TSuffixes t{};
    for (int r6 = 3; r6 <= 34; ++r6)
        for (int r7 = 2; r7 < r6; ++r7)
            for (int r8 = 1; r8 < r7; ++r8)
                for (int gap = 0; gap < r8; ++gap) {
                    const std::int32_t value = Binomial(r6, 4) + Binomial(r7, 3) + Binomial(r8, 2) + gap;
                    const int o8 = LastOrdinal - r8;
                    t[static_cast<std::size_t>(value)] = TWide{1} << WideBit(LastOrdinal - r6) | TWide{1} << WideBit(LastOrdinal - r7) |
                                                         TWide{1} << WideBit(o8) | TWide{1} << WideBit(o8 + 1 + gap);
                }
    return t;
}

constexpr TSuffixes Suffixes = MakeSuffixes();

// As many choices as values, so with four pieces in every entry each value was written once.
constexpr bool EverySuffixHoldsFourPieces() {
    for (const TWide w : Suffixes)
        if (std::popcount(w) != 4) return false;
    return true;
}

static_assert(EverySuffixHoldsFourPieces(), "a value of the last four terms has no suffix, or two");

}  // namespace

constinit const TSuffixes WideSuffixes = Suffixes;

namespace {

// The number of the Window values at `col` that do not exceed `n`. The compiler unrolls it into
// compares without branches; an SSE2 form of four 128-bit compares over sixteen rows timed no
// faster than this loop over the same sixteen (62 against 58 ns per random unrank).
inline int CountNotAbove(const std::int32_t* col, std::int32_t n) {
    int count = 0;
    for (int i = 0; i < Window; ++i) count += col[i] <= n ? 1 : 0;
    return count;
}

}  // namespace

std::int32_t PosToIndex(const TBoard& position) {
    // Each square's ordinal is written to the next slot, which only a piece keeps: a branch per
    // square mispredicts on most positions, since which squares hold a piece is random. The spare
    // slot takes the writes once nine pieces are found.
    int ord[PieceCount + 1];
    int n = 0;
    int o = 0;
    for (int row = 0; row < Ranks; ++row)
        for (int column = 0; column < Files; ++column, ++o) {
            ord[n] = o;
            n += position[SquareCell(row, column)] == Piece && n < PieceCount ? 1 : 0;
        }
    std::int32_t index = 0;
    for (int j = 0; j < 8; ++j) index += Binomial(LastOrdinal - ord[j], 9 - j);
    return index + (ord[8] - ord[7] - 1);
}

void IndexToPos(std::int32_t index, TBoard& board) {
    board = EmptyBoard;
    std::int32_t n = index;
    int prev = SquareCount;
    int placed = 0;
    for (int k = 9; k >= 2; --k) {
        int r = prev - 1;
        while (Binomial(r, k) > n) --r;
        placed = LastOrdinal - r;
        board[OrdinalToCell(placed)] = Piece;
        n -= Binomial(r, k);
        prev = r;
    }
    board[OrdinalToCell(placed + 1 + n)] = Piece;
}

std::int32_t RankMask(TMask mask) { return RankRows<Files>(mask); }


TWide UnrankWideHead(std::int32_t index, std::int32_t& tail) {
    TWide wide = 0;
    std::int32_t n = index;
    for (int k = 9; k >= 5; --k) {
        const int lo =
            Buckets.first[static_cast<std::size_t>(k)][static_cast<std::size_t>(n >> BucketShift[static_cast<std::size_t>(k)])];
        const std::int32_t* col = &Columns.c[static_cast<std::size_t>(k)][static_cast<std::size_t>(lo)];
        const int r = lo + CountNotAbove(col, n) - 1;
        wide |= TWide{1} << WideBit(LastOrdinal - r);
        n -= Columns.c[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)];
    }
    tail = n;
    return wide;
}


TWide UnrankWide(std::int32_t index) {
    std::int32_t tail = 0;
    const TWide head = UnrankWideHead(index, tail);
    return head | UnrankWideTail(tail);
}

TMask UnrankMask(std::int32_t index) { return WideToMask(UnrankWide(index)); }

}  // namespace kvorlan

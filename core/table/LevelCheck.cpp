#include "table/LevelCheck.h"

#include <algorithm>
#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "puzzle/MoveRanker.h"
#include "puzzle/PositionIndex.h"
#include "puzzle/WideMoves.h"

namespace kvorlan {

namespace {

// Reads the distances of every entry of `list` into `next`.
void ReadSuccessors(const TDistanceSource& base, const TSuccessorList& list, std::uint8_t* next,
                    std::int32_t* indices) {
    for (int k = 0; k < list.Count; ++k) {
        indices[k] = RankMask(BoardToMask(list[k]));
        next[k] = base.Distance(indices[k]);
    }
}

// The verdict on position `index` holding `value` on its own.
TLevelVerdict ValueVerdict(std::int32_t index, int value) {
    TLevelVerdict v;
    v.Fault = ValueFault(index, value);
    v.Distance = value;
    v.Index = index;
    return v;
}

// The verdict on position `index` holding `distance` whose `count` successors have the indices
// and values given: sound when they agree. A successor's own value is judged too: a 0 next to a
// position at 1 agrees with it, and only the successor's index tells a stray 0 from the goal.
TLevelVerdict JudgeAround(std::int32_t index, int distance, int count, const std::uint8_t* next,
                          const std::int32_t* indices) {
    const TLevelVerdict v = JudgeLevel(index, distance, next, count);
    if (!v.Sound()) return v;
    for (int k = 0; k < count; ++k)
        if (TLevelVerdict fault = ValueVerdict(indices[k], next[k]); !fault.Sound()) return fault;
    return {};
}

// The verdict on the goal corner's own value: one read that a neighbourhood far from the goal
// cannot make, and that finds a file filled with one value wherever it is asked.
TLevelVerdict GoalFault(const TDistanceSource& base) {
    const TLevelVerdict v = ValueVerdict(GoalIndex, base.Distance(GoalIndex));
    return v.Sound() ? TLevelVerdict{} : v;
}

// JudgeAround for `position`, whose moves it leaves in `list`.
TLevelVerdict PositionFault(const TBoard& position, const TDistanceSource& base, TSuccessorList& list) {
    std::array<std::uint8_t, SuccessorCapacity> next{};
    std::array<std::int32_t, SuccessorCapacity> indices{};
    const std::int32_t index = PosToIndex(position);
    GenMoves(position, list);
    ReadSuccessors(base, list, next.data(), indices.data());
    return JudgeAround(index, base.Distance(index), list.Count, next.data(), indices.data());
}

}  // namespace

TLevelFault ValueFault(std::int32_t index, int value) {
    if (index == GoalIndex) return value == 0 ? TLevelFault::None : TLevelFault::GoalNotZero;
    if (value == Unreached) return TLevelFault::Unreached;
    if (!IsLevel(value)) return TLevelFault::NotALevel;
    if (value == 0) return TLevelFault::StrayZero;
    return TLevelFault::None;
}

TLevelVerdict JudgeLevel(std::int32_t index, int distance, const std::uint8_t* next, int count) {
    TLevelVerdict v;
    v.Distance = distance;
    v.Index = index;
    // Every value that is no level lies above every level, so the lowest byte is the nearest
    // level when any successor holds one; the highest counts the others as 0. Loops without a
    // branch, which the compiler runs on many bytes at once: verify judges every position so.
    std::uint8_t lowest = 0xFF, highest = 0;
    int k = 0;
#if defined(__SSE2__)
    // Sixteen successors at a time; the compiler does not vectorise the loop at -O2.
    if (count >= 16) {
        const __m128i top = _mm_set1_epi8(static_cast<char>(UnknownDistance - 1));
        __m128i low = _mm_set1_epi8(static_cast<char>(0xFF));
        __m128i high = _mm_setzero_si128();
        for (; k + 16 <= count; k += 16) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(next + k));
            low = _mm_min_epu8(low, s);
            const __m128i level = _mm_cmpeq_epi8(_mm_min_epu8(s, top), s);
            high = _mm_max_epu8(high, _mm_and_si128(s, level));
        }
        alignas(16) std::uint8_t lows[16], highs[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(lows), low);
        _mm_store_si128(reinterpret_cast<__m128i*>(highs), high);
        for (int j = 0; j < 16; ++j) {
            lowest = std::min(lowest, lows[j]);
            highest = std::max(highest, highs[j]);
        }
    }
#endif
    for (; k < count; ++k) {
        const std::uint8_t s = next[k];
        lowest = std::min(lowest, s);
        highest = std::max(highest, IsLevel(s) ? s : std::uint8_t{0});
    }
    if (IsLevel(lowest)) {
        v.Nearest = lowest;
        v.Farthest = highest;
    }
    if (const TLevelFault own = ValueFault(index, distance); own != TLevelFault::None) {
        v.Fault = own;
    } else if (v.Nearest >= 0 && v.Nearest < distance - 1) {
        v.Fault = TLevelFault::NextTooLow;
    } else if (distance > 0 && v.Nearest != distance - 1) {
        v.Fault = TLevelFault::NoPrevious;
    } else if (v.Farthest > distance + 1) {
        v.Fault = TLevelFault::NextTooHigh;
    }
    return v;
}

TLevelVerdict LocalFault(const TBoard& position, const TDistanceSource& base, TSuccessorList& list) {
    const TLevelVerdict fault = PositionFault(position, base, list);
    return fault.Sound() ? GoalFault(base) : fault;
}

TLevelVerdict JudgePosition(std::int32_t index, const TDistanceSource& base) {
    const std::uint8_t d = base.Distance(index);
    std::array<std::uint8_t, SuccessorCapacity> next{};
    int count = 0;
    // A value that is no level, or a 0 off the goal corner, is a fault whatever the successors hold.
    if (index == GoalIndex ? d == 0 : IsLevel(d) && d != 0) {
        const TWide w = UnrankWide(index);
        TMoveRanker ranker;
        ranker.SetPosition(w);
        ForEachPieceMoves(w, [&](TWide rest, TWide targets) {
            ranker.SetPiece(std::countr_zero(w & ~rest));
            for (; targets != 0; targets &= targets - 1)
                next[static_cast<std::size_t>(count++)] = base.Distance(ranker.Rank(std::countr_zero(targets)));
            return false;
        });
    }
    return JudgeLevel(index, d, next.data(), count);
}

TLevelVerdict NeighbourhoodFault(const TBoard& position, const TDistanceSource& base, TSuccessorList& list) {
    if (TLevelVerdict fault = PositionFault(position, base, list); !fault.Sound()) return fault;
    std::array<std::int32_t, SuccessorCapacity> judged{};
    int count = 0;
    for (int k = 0; k < list.Count; ++k) {
        const std::int32_t index = RankMask(BoardToMask(list[k]));
        // A repeated move leads to a position judged already.
        if (std::find(judged.begin(), judged.begin() + count, index) != judged.begin() + count) continue;
        judged[static_cast<std::size_t>(count++)] = index;
        if (const TLevelVerdict v = JudgePosition(index, base); !v.Sound()) return v;
    }
    return GoalFault(base);
}

}  // namespace kvorlan

#include "LevelCheck.h"

#include <algorithm>
#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "MoveRanker.h"
#include "PositionIndex.h"
#include "WideMoves.h"

namespace kvorlan {

namespace {

// "position N (c3 d3 ...)".
std::string Describe(std::int32_t index) {
    TBoard b;
    IndexToPos(index, b);
    return "position " + std::to_string(index) + " (" + BoardSquares(b) + ")";
}

// Reads the distances of every entry of `list` into `next`.
void ReadSuccessors(const TDistanceSource& base, const TSuccessorList& list, std::uint8_t* next,
                    std::int32_t* indices) {
    for (int k = 0; k < list.Count; ++k) {
        indices[k] = RankMask(BoardToMask(list[k]));
        next[k] = base.Distance(indices[k]);
    }
}

// The fault sentence of position `index` holding `value` on its own, or "".
std::string ValueFaultText(std::int32_t index, int value) {
    TLevelVerdict v;
    v.Fault = ValueFault(index, value);
    v.Distance = value;
    return v.Fault == TLevelFault::None ? std::string() : LevelFaultText(index, v);
}

// The fault sentence for position `index` holding `distance` whose `count` successors have the
// indices and values given, or "" when they agree. A successor's own value is judged too: a 0 next
// to a position at 1 agrees with it, and only the successor's index tells a stray 0 from the goal.
std::string JudgeAround(std::int32_t index, int distance, int count, const std::uint8_t* next,
                        const std::int32_t* indices) {
    const TLevelVerdict v = JudgeLevel(index, distance, next, count);
    if (v.Fault != TLevelFault::None) return LevelFaultText(index, v);
    for (int k = 0; k < count; ++k)
        if (std::string fault = ValueFaultText(indices[k], next[k]); !fault.empty()) return fault;
    return "";
}

// The fault sentence when the goal corner does not hold 0: one read that a neighbourhood far from
// the goal cannot make, and that finds a file filled with one value wherever it is asked.
std::string GoalFault(const TDistanceSource& base) { return ValueFaultText(GoalIndex, base.Distance(GoalIndex)); }

// JudgeAround for `position`, whose moves it leaves in `list`.
std::string PositionFault(const TBoard& position, const TDistanceSource& base, TSuccessorList& list) {
    std::array<std::uint8_t, SuccessorCapacity> next{};
    std::array<std::int32_t, SuccessorCapacity> indices{};
    const std::int32_t index = PosToIndex(position);
    GenMoves(position, list);
    ReadSuccessors(base, list, next.data(), indices.data());
    return JudgeAround(index, base.Distance(index), list.Count, next.data(), indices.data());
}

}  // namespace

const char* LevelFaultName(TLevelFault fault) {
    switch (fault) {
        case TLevelFault::None: return "sound";
        case TLevelFault::Unreached: return "never reached (99)";
        case TLevelFault::NotALevel: return "value that is no distance";
        case TLevelFault::StrayZero: return "0 outside the goal corner";
        case TLevelFault::GoalNotZero: return "goal corner not at 0";
        case TLevelFault::NoPrevious: return "no successor one level nearer";
        case TLevelFault::NextTooLow: return "successor more than one level nearer";
        case TLevelFault::NextTooHigh: return "successor more than one level farther";
    }
    return "?";
}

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

std::string LevelFaultText(std::int32_t index, const TLevelVerdict& v) {
    const std::string d = std::to_string(v.Distance);
    switch (v.Fault) {
        case TLevelFault::None: return Describe(index) + " is consistent at distance " + d;
        case TLevelFault::Unreached: return Describe(index) + " is marked as never reached (99)";
        case TLevelFault::NotALevel: return Describe(index) + " holds " + d + ", which is no distance";
        case TLevelFault::StrayZero: return Describe(index) + " holds 0, but only the goal corner is at distance 0";
        case TLevelFault::GoalNotZero: return "the goal corner, " + Describe(index) + ", holds " + d + " instead of 0";
        case TLevelFault::NoPrevious:
            return Describe(index) + " holds " + d + ", but no move leads to distance " + std::to_string(v.Distance - 1) +
                   (v.Nearest >= 0 ? " (the nearest successor holds " + std::to_string(v.Nearest) + ")" : "");
        case TLevelFault::NextTooLow:
            return Describe(index) + " holds " + d + ", but a move leads to a position at distance " +
                   std::to_string(v.Nearest);
        case TLevelFault::NextTooHigh:
            return Describe(index) + " holds " + d + ", but a move leads to a position at distance " +
                   std::to_string(v.Farthest);
    }
    return Describe(index);
}

std::string LocalFault(const TBoard& position, const TDistanceSource& base, TSuccessorList& list) {
    const std::string fault = PositionFault(position, base, list);
    return fault.empty() ? GoalFault(base) : fault;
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

std::string NeighbourhoodFault(const TBoard& position, const TDistanceSource& base, TSuccessorList& list) {
    if (std::string fault = PositionFault(position, base, list); !fault.empty()) return fault;
    std::array<std::int32_t, SuccessorCapacity> judged{};
    int count = 0;
    for (int k = 0; k < list.Count; ++k) {
        const std::int32_t index = RankMask(BoardToMask(list[k]));
        // A repeated move leads to a position judged already.
        if (std::find(judged.begin(), judged.begin() + count, index) != judged.begin() + count) continue;
        judged[static_cast<std::size_t>(count++)] = index;
        if (const TLevelVerdict v = JudgePosition(index, base); v.Fault != TLevelFault::None)
            return LevelFaultText(index, v);
    }
    return GoalFault(base);
}

}  // namespace kvorlan

#pragma once
// A quick look at a whole database for the damage that shows everywhere (a file of zeros, of one
// repeated byte, a hole from a broken copy): the local consistency check at the goal corner and at
// a few positions spread over the index range, in microseconds instead of the seconds of a scan.
// The checksum tells whether a file is the correct table; this names a position where the damage
// of a wrong one shows, when it shows there.

#include <array>
#include <cstdint>

#include "table/Advice.h"
#include "table/LevelCheck.h"
#include "puzzle/PositionIndex.h"

namespace kvorlan {

// Positions judged besides the goal corner: one in the middle of each sixty-fourth of the index
// range, so that damage confined to a stretch of the file as short as 1.5 MB is still met.
inline constexpr int SpotCount = 64;

// The index of spot `k` (0..SpotCount-1).
constexpr std::int32_t SpotIndex(int k) {
    return static_cast<std::int32_t>((2 * std::int64_t{k} + 1) * PositionCount / (2 * SpotCount));
}

// What the spot check found.
struct TSpotResult {
    std::int32_t Index = -1;  // the position whose neighbourhood failed first, -1 when all passed
    TLevelVerdict Fault;      // its LocalFault verdict, sound when all passed
    bool Sound() const { return Index < 0; }
};

// Judges the goal corner, then each spot in turn, with LocalFault; stops at the first fault.
TSpotResult SpotCheck(const TDistanceSource& base);

}  // namespace kvorlan

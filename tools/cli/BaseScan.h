#pragma once
// Whole-file passes over a database on every core: the count of each stored value and the
// consistency of every position with its successors.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "table/BaseView.h"
#include "table/LevelCheck.h"

namespace kvorlan::cli {

// How many positions hold each byte value.
using THistogram = std::array<std::uint64_t, 256>;

// The highest distance (0..30) that some position holds, or -1 when none holds a distance.
int HighestLevel(const THistogram& histogram);

// One position found at fault.
struct TFaultSample {
    std::int32_t Index = 0;
    TLevelVerdict Verdict;
};

// What a consistency pass found.
struct TCheckReport {
    THistogram Histogram{};                                // positions per stored value
    std::array<std::uint64_t, LevelFaultCount> Faults{};   // positions per fault, TLevelFault order
    std::vector<TFaultSample> Samples;                     // the lowest indices of each fault, by index

    // Positions found at fault, of any kind.
    std::uint64_t FaultTotal() const;
};

// Called now and then from the calling thread with the share of positions done (0..1).
using TScanProgress = std::function<void(double)>;

// What a pass over the whole file counted.
struct TValueCounts {
    THistogram Histogram{};      // positions per stored value
    std::uint32_t Checksum = 0;  // the CRC-32C of the file (Checksum.h)
};

// Counts the positions holding each value and takes the file's checksum, reading the file piece
// by piece; it must be complete.
TValueCounts CountValues(const TBaseView& base, int threads);

// The lowest `limit` indices whose value is `value`, in increasing order.
std::vector<std::int32_t> FirstWithValue(const TBaseView& base, std::uint8_t value, std::size_t limit);

// Judges every position of a complete file with JudgeLevel, keeping up to `samplesPerFault`
// positions of each fault.
TCheckReport CheckLevels(const TBaseView& base, int threads, std::size_t samplesPerFault,
                         const TScanProgress& progress = {});

}  // namespace kvorlan::cli

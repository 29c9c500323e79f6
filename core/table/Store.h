#pragma once
// The distance database: the file of one byte per position, the one-byte build table and the
// five-bit packed store that the advisor reads.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "base/Checksum.h"
#include "files/IOError.h"
#include "puzzle/PositionIndex.h"

namespace kvorlan {

// The database file's name; it lies in the working directory.
inline constexpr const char* BaseFileName = "Kvorlan.dat";

// The file value of a position that the build never reached.
inline constexpr std::uint8_t Unreached = 99;

// The largest value a slot of the packed store holds. A file value above it (99 for an unreached
// position) is stored as this value, which therefore reads back as "unknown".
inline constexpr std::uint8_t UnknownDistance = 31;

// Number of five-byte groups in the packed store, eight positions each.
inline constexpr std::int64_t HufGroups = (PositionCount + 7) / 8;

inline constexpr std::int64_t HufBytes = HufGroups * 5;

// The size of the huge pages that large tables ask the kernel to back them with.
inline constexpr std::size_t HugePage = std::size_t{2} << 20;

// `bytes` rounded up to whole huge pages.
constexpr std::size_t WholeHugePages(std::size_t bytes) { return (bytes + HugePage - 1) / HugePage * HugePage; }

// Memory of `bytes`, a multiple of HugePage, aligned to a huge page and advised to be backed by
// huge pages; freed with std::free. Throws std::bad_alloc when it cannot be had.
void* AllocateHugePages(std::size_t bytes);

// The builder's working table: one byte per position index.
class TBuf {
public:
    TBuf();
    std::uint8_t& operator[](std::int64_t i) { return data_[static_cast<std::size_t>(i)]; }
    std::uint8_t operator[](std::int64_t i) const { return data_[static_cast<std::size_t>(i)]; }
    std::uint8_t* Data() { return data_.get(); }
    const std::uint8_t* Data() const { return data_.get(); }

private:
    struct TFree {
        void operator()(std::uint8_t* p) const;
    };
    std::unique_ptr<std::uint8_t[], TFree> data_;
};

// The packed store: five bits per position, group i/8 holds slots 0..7 most significant bit first.
class THuf {
public:
    // A zero-filled store; throws std::bad_alloc when the memory cannot be had.
    THuf();
    ~THuf();
    THuf(const THuf&) = delete;
    THuf& operator=(const THuf&) = delete;
    std::uint8_t* Data() { return data_; }
    const std::uint8_t* Data() const { return data_; }

private:
    // HufBytes and one byte beyond the last group, which lets a slot be read as two bytes anywhere,
    // rounded up to whole huge pages.
    std::uint8_t* data_;
};

// The value 0..31 stored for position `index`.
inline std::uint8_t HufGet(const THuf& store, std::int64_t index) {
    const std::uint64_t bit = static_cast<std::uint64_t>(index) * 5;
    const std::uint8_t* p = store.Data() + bit / 8;
    const unsigned pair = static_cast<unsigned>(p[0]) << 8 | p[1];
    return static_cast<std::uint8_t>(pair >> (11 - bit % 8) & 31u);
}

// Replaces the value of position `index`, leaving the group's other seven slots; values above 31
// are stored as UnknownDistance.
void HufPut(THuf& store, std::int64_t index, std::uint8_t value);

// What LoadBase found.
struct TLoadResult {
    bool Found = false;             // the file exists
    std::uint64_t FileBytes = 0;    // its size
    std::uint64_t ValuesRead = 0;   // positions filled from it (at most PositionCount)
    std::uint32_t Checksum = 0;     // the CRC-32C of all its bytes (Checksum.h)
    std::int32_t UnsoundBlock = -1; // the first block (BlockCheck.h) read that is not the correct table's

    // True when the file is exactly one byte per position.
    bool Complete() const { return Found && FileBytes == static_cast<std::uint64_t>(PositionCount); }

    // True when the file is the one correct database, byte for byte as far as its checksum tells.
    bool Correct() const { return Complete() && Checksum == BaseChecksum && UnsoundBlock < 0; }
};

// Fills `store` from the file at `path` if it exists and takes the file's checksum and checks each
// block against the known answers on the way, from the very bytes it packs; a
// shorter file fills the indices it covers, the bytes of a longer one beyond the last index are
// ignored. Anything but a regular file is
// refused unopened (TNotAFile). Throws TIOError.
TLoadResult LoadBase(THuf& store, const std::filesystem::path& path);

}  // namespace kvorlan

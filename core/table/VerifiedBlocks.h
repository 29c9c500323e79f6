#pragma once
// A database read block by block into memory of its own: each block a number is asked from is
// read with one pread, checked against the known answers (BlockCheck.h), and kept; every later
// number of that block comes from the checked copy. Whatever happens to the file meanwhile, a
// number given is the correct table's, or the read throws.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "table/BaseView.h"
#include "table/BlockCheck.h"
#include "table/DistanceSource.h"

namespace kvorlan {

class TVerifiedBlocks final : public TDistanceSource {
public:
    // Opens the regular file at `path` (TIOError, TNotAFile as TBaseView) and throws TBaseDamaged
    // with its TWrongSize unless it holds one byte per position.
    explicit TVerifiedBlocks(const std::filesystem::path& path);
    ~TVerifiedBlocks() override;
    TVerifiedBlocks(const TVerifiedBlocks&) = delete;
    TVerifiedBlocks& operator=(const TVerifiedBlocks&) = delete;

    // The byte of position `index` from its checked block; throws TBaseDamaged with its
    // TUnsoundBlock when it is not the correct table's, TBaseChanged when the file no longer holds it, TIOError
    // when it cannot be read.
    std::uint8_t Distance(std::int32_t index) const override {
        const std::int32_t block = BlockOf(index);
        if (block != lastBlock_) Select(block);
        return last_[index - std::int64_t{block} * BlockSize];
    }

private:
    void Select(std::int32_t block) const;

    std::filesystem::path path_;
    int fd_ = -1;
    // Blocks read so far; a query reads a few dozen, a solve a few hundred.
    mutable std::unordered_map<std::int32_t, std::unique_ptr<std::uint8_t[]>> blocks_;
    mutable std::int32_t lastBlock_ = -1;
    mutable const std::uint8_t* last_ = nullptr;
};

}  // namespace kvorlan

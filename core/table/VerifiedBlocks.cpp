/*
 * Keeps each block that passes its check in a map and leaves last_ on the latest one, so Distance
 * calls Select only when the block changes.
 */
#include "table/VerifiedBlocks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/FileKind.h"

namespace kvorlan {

TVerifiedBlocks::TVerifiedBlocks(const std::filesystem::path& path) : path_(path) {
    TFd fd{OpenRegularForReading(path)};
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0) throw TIOError(TFileOp::Read, path, errno);
    if (const auto size = static_cast<std::uint64_t>(st.st_size); size != static_cast<std::uint64_t>(PositionCount))
        throw TBaseDamaged(TWrongSize{path, size});
    // Released last: a throw above skips the destructor, so until here fd keeps the descriptor.
    fd_ = fd.Release();
}

TVerifiedBlocks::~TVerifiedBlocks() { ::close(fd_); }

void TVerifiedBlocks::Select(std::int32_t block) const {
    // A new block gets a null entry; if ReadAt throws, it stays null and the next call reads
    // again.
    std::unique_ptr<std::uint8_t[]>& slot = blocks_[block];
    if (slot == nullptr) {
        // Read, checked and kept only once it is known sound: a refused block leaves no copy.
        auto copy = std::make_unique_for_overwrite<std::uint8_t[]>(BlockBytes(block));
        ReadAt(fd_, copy.get(), BlockBytes(block), static_cast<std::uint64_t>(block) * BlockSize, path_);
        if (!BlockSound(block, copy.get())) {
            blocks_.erase(block);
            throw TBaseDamaged(TUnsoundBlock{block});
        }
        slot = std::move(copy);
    }
    // Reached only on success, so after a throw both members still describe the previous block.
    lastBlock_ = block;
    last_ = slot.get();
}

}  // namespace kvorlan

#include "table/Store.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "table/BlockCheck.h"
#include "files/FileKind.h"

namespace kvorlan {

namespace {

// The store is mapped rather than allocated: fresh anonymous pages are zero without a pass over
// them, and on huge pages its 59 MB cost some thirty page faults instead of fourteen thousand.
constexpr std::size_t HufMapBytes = WholeHugePages(static_cast<std::size_t>(HufBytes) + 1);

// Packs the eight values of `v` into one five-byte group at `out`, values above 31 as 31. The
// eight bytes are handled as one word: each byte with a bit above the low five becomes 31, then
// neighbouring fields are joined pairwise (bytes into ten bits, those into twenty, into forty),
// the earlier value on the higher bits.
void PackGroup(const std::uint8_t* v, std::uint8_t* out) {
    std::uint64_t x;
    std::memcpy(&x, v, 8);
    if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
    constexpr std::uint64_t Low5 = 0x1F1F1F1F1F1F1F1FULL;
    const std::uint64_t high = x & ~Low5;
    const std::uint64_t over = ((high | high >> 1 | high >> 2) >> 5) & 0x0101010101010101ULL;
    x = (x & Low5) | over * 31;
    x = (x & 0x00FF00FF00FF00FFULL) << 5 | (x >> 8 & 0x00FF00FF00FF00FFULL);
    x = (x & 0x0000FFFF0000FFFFULL) << 10 | (x >> 16 & 0x0000FFFF0000FFFFULL);
    x = (x & 0xFFFFFFFFULL) << 20 | x >> 32;
    // The forty bits most significant first: the top five bytes of the word shifted up and, on a
    // little-endian machine, byte-swapped.
    x <<= 24;
    if constexpr (std::endian::native == std::endian::little) x = __builtin_bswap64(x);
    std::memcpy(out, &x, 5);
}

// The checksum of a file read in order and the verdict on each of its blocks, from one pass of
// the CRC: each block's own CRC is compared with its known answer and joined onto the whole's.
class TBlockTally {
public:
    void Add(const std::uint8_t* data, std::size_t size) {
        while (size > 0) {
            const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(size, End() - at_));
            piece_ = Crc32c(piece_, data, take);
            pieceSize_ += take;
            at_ += take;
            data += take;
            size -= take;
            if (at_ == End()) Close();
        }
    }

    std::uint32_t Finish() {
        if (pieceSize_ > 0) {
            if (block_ < BlockCount && unsound_ < 0) unsound_ = block_;  // a block cut short
            Join();
        }
        return whole_;
    }

    std::int32_t UnsoundBlock() const { return unsound_; }

private:
    // Where the current piece ends: the end of its block, and past the last block, never.
    std::uint64_t End() const {
        if (block_ >= BlockCount) return UINT64_MAX;
        return static_cast<std::uint64_t>(std::int64_t{block_} * BlockSize) + BlockBytes(block_);
    }

    void Close() {
        if (unsound_ < 0 && !BlockSound(block_, piece_)) unsound_ = block_;
        Join();
        ++block_;
    }

    void Join() {
        whole_ = pieceSize_ == static_cast<std::size_t>(BlockSize) ? join_(whole_, piece_)
                                                                   : Crc32cCombine(whole_, piece_, pieceSize_);
        piece_ = 0;
        pieceSize_ = 0;
    }

    TCrc32cJoin join_{static_cast<std::uint64_t>(BlockSize)};
    std::uint64_t at_ = 0;
    std::int32_t block_ = 0;
    std::uint32_t piece_ = 0;
    std::size_t pieceSize_ = 0;
    std::uint32_t whole_ = 0;
    std::int32_t unsound_ = -1;
};

}  // namespace

// The table in whole huge pages, like the store: the clear and the level closes write all over its
// 94 MB, and the save reads it whole; on huge pages that costs some fifty page faults instead of
// twenty-three thousand, and as many fewer misses of the address translation cache.
constexpr std::size_t TableBytes = WholeHugePages(static_cast<std::size_t>(PositionCount));

void* AllocateHugePages(std::size_t bytes) {
    void* p = std::aligned_alloc(HugePage, bytes);
    if (p == nullptr) throw std::bad_alloc();
    // Advice only: without transparent huge pages the memory works the same on small pages.
    ::madvise(p, bytes, MADV_HUGEPAGE);
    return p;
}

TBuf::TBuf() : data_(static_cast<std::uint8_t*>(AllocateHugePages(TableBytes))) {}

void TBuf::TFree::operator()(std::uint8_t* p) const { std::free(p); }

THuf::THuf() {
    void* p = ::mmap(nullptr, HufMapBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    // Advice only: without transparent huge pages the store works the same on small pages.
    ::madvise(p, HufMapBytes, MADV_HUGEPAGE);
    data_ = static_cast<std::uint8_t*>(p);
}

THuf::~THuf() { ::munmap(data_, HufMapBytes); }

void HufPut(THuf& store, std::int64_t index, std::uint8_t value) {
    if (value > UnknownDistance) value = UnknownDistance;
    const std::uint64_t bit = static_cast<std::uint64_t>(index) * 5;
    std::uint8_t* p = store.Data() + bit / 8;
    const unsigned shift = 11 - bit % 8;
    unsigned pair = static_cast<unsigned>(p[0]) << 8 | p[1];
    pair = (pair & ~(31u << shift)) | static_cast<unsigned>(value) << shift;
    p[0] = static_cast<std::uint8_t>(pair >> 8);
    p[1] = static_cast<std::uint8_t>(pair);
}

TLoadResult LoadBase(THuf& store, const std::filesystem::path& path) {
    TLoadResult result;
    TFd fd;
    try {
        fd.fd = OpenRegularForReading(path);
    } catch (const TIOError& e) {
        if (e.Error() == ENOENT) return result;
        throw;
    }
    result.Found = true;

    constexpr std::size_t kChunk = std::size_t{1} << 20;  // a multiple of eight
    std::vector<std::uint8_t> chunk(kChunk);
    const auto total = static_cast<std::uint64_t>(PositionCount);
    TBlockTally tally;
    std::uint64_t i = 0;
    for (;;) {
        const ssize_t n = ::read(fd.fd, chunk.data(), kChunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw TIOError(TFileOp::Read, path, errno);
        }
        if (n == 0) break;
        result.FileBytes += static_cast<std::uint64_t>(n);
        // Taken while the chunk is still in the cache, for a few milliseconds of the whole load.
        tally.Add(chunk.data(), static_cast<std::size_t>(n));
        std::uint64_t use = std::min<std::uint64_t>(static_cast<std::uint64_t>(n), total - i);
        std::uint64_t k = 0;
        // Whole groups when aligned, one value at a time for the rest.
        if (i % 8 == 0) {
            for (; k + 8 <= use; k += 8) PackGroup(&chunk[k], store.Data() + (i + k) / 8 * 5);
        }
        for (; k < use; ++k) HufPut(store, static_cast<std::int64_t>(i + k), chunk[k]);
        i += use;
    }
    result.Checksum = tally.Finish();
    result.UnsoundBlock = tally.UnsoundBlock();
    result.ValuesRead = i;
    return result;
}

}  // namespace kvorlan

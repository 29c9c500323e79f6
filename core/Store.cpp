/*
 * Reads a file of one-byte values into memory at five bits each, eight values to five bytes.
 * LoadBase passes whole groups to PackGroup and the rest to HufPut, so both must keep one bit
 * order, the earliest value highest. A missing file is an ordinary result; other failures arrive
 * as TIOError.
 */
#include "Store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "FileKind.h"

namespace kvorlan {

namespace {

std::string Describe(const std::string& what, const std::filesystem::path& path, int err) {
    std::string msg = what;
    msg.append(" \"").append(path.string()).append("\"");
    if (err != 0) msg.append(": ").append(std::strerror(err));
    return msg;
}

// Closes a file descriptor when it goes out of scope.
struct TFd {
    int fd = -1;
    ~TFd() {
        if (fd >= 0) ::close(fd);
    }
};

// Packs eight values into one five-byte group.
void PackGroup(const std::uint8_t* v, std::uint8_t* out) {
    std::uint64_t bits = 0;
    // The cap keeps a large value from spilling into its neighbour's bits. Values 1, 2 and six
    // zeros give bytes 0x08, 0x80, 0, 0, 0.
    for (int s = 0; s < 8; ++s) bits = bits << 5 | std::min(v[s], UnknownDistance);
    for (int b = 4; b >= 0; --b) {
        out[b] = static_cast<std::uint8_t>(bits);
        bits >>= 8;
    }
}

}  // namespace

TIOError::TIOError(const std::string& what, const std::filesystem::path& path, int err)
    : std::runtime_error(Describe(what, path, err)), operation_(what), path_(path), err_(err) {}

TIOError::TIOError(const std::filesystem::path& path, int err, TMessage message)
    : std::runtime_error(message.Text), path_(path), err_(err) {}

TBuf::TBuf() : data_(new std::uint8_t[static_cast<std::size_t>(PositionCount)]) {}

// Zeroed, unlike TBuf; the extra byte is there because HufPut touches p[1] even when a value ends
// in p[0].
THuf::THuf() : data_(new std::uint8_t[static_cast<std::size_t>(HufBytes) + 1]()) {}

void HufPut(THuf& store, std::int64_t index, std::uint8_t value) {
    if (value > UnknownDistance) value = UnknownDistance;
    const std::uint64_t bit = static_cast<std::uint64_t>(index) * 5;
    std::uint8_t* p = store.Data() + bit / 8;
    // Index 1 starts at bit 5, so shift is 6: three bits go to p[0], two to p[1]. Both bytes are
    // rewritten, so neighbouring indices must not be written concurrently.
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
    std::uint64_t i = 0;
    for (;;) {
        const ssize_t n = ::read(fd.fd, chunk.data(), kChunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw TIOError("cannot read", path, errno);
        }
        if (n == 0) break;
        // Counts bytes past the table too, while ValuesRead stops at PositionCount, so an overlong
        // file shows.
        result.FileBytes += static_cast<std::uint64_t>(n);
        std::uint64_t use = std::min<std::uint64_t>(static_cast<std::uint64_t>(n), total - i);
        std::uint64_t k = 0;
        // Whole groups when aligned, one value at a time for the rest.
        if (i % 8 == 0) {
            // After a short read of 1001 bytes, 125 groups are packed here and i stays unaligned,
            // so the next chunk goes wholly through HufPut.
            for (; k + 8 <= use; k += 8) PackGroup(&chunk[k], store.Data() + (i + k) / 8 * 5);
        }
        for (; k < use; ++k) HufPut(store, static_cast<std::int64_t>(i + k), chunk[k]);
        i += use;
    }
    result.ValuesRead = i;
    return result;
}

}  // namespace kvorlan

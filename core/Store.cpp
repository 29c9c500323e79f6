#include "Store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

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
    int Release() {
        const int f = fd;
        fd = -1;
        return f;
    }
};

// Writes all of `size` bytes, retrying short writes.
void WriteAll(int fd, const std::uint8_t* data, std::size_t size, const std::filesystem::path& path) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, std::min<std::size_t>(size, std::size_t{1} << 30));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw TIOError("cannot write", path, errno);
        }
        if (n == 0) throw TIOError("cannot write", path, ENOSPC);
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// The directory that holds `path`.
std::filesystem::path DirectoryOf(const std::filesystem::path& path) {
    const std::filesystem::path dir = path.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

// Creates the hidden temporary file beside `path` that a save writes before renaming it over
// `path`; returns its descriptor and puts its name in `tmp`. Throws TIOError naming `path`.
int CreateTemporaryBeside(const std::filesystem::path& path, std::filesystem::path& tmp) {
    const std::string tmpl = (DirectoryOf(path) / ("." + path.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) throw TIOError("cannot create", path, errno);
    tmp = name.data();
    return fd;
}

// Packs eight values into one five-byte group.
void PackGroup(const std::uint8_t* v, std::uint8_t* out, std::uint64_t& clamped) {
    std::uint64_t bits = 0;
    for (int s = 0; s < 8; ++s) {
        std::uint8_t x = v[s];
        if (x > UnknownDistance) {
            x = UnknownDistance;
            ++clamped;
        }
        bits = bits << 5 | x;
    }
    for (int b = 4; b >= 0; --b) {
        out[b] = static_cast<std::uint8_t>(bits);
        bits >>= 8;
    }
}

}  // namespace

TIOError::TIOError(const std::string& what, const std::filesystem::path& path, int err)
    : std::runtime_error(Describe(what, path, err)), path_(path), err_(err) {}

TBuf::TBuf() : data_(new std::uint8_t[static_cast<std::size_t>(PositionCount)]) {}

THuf::THuf() : data_(new std::uint8_t[static_cast<std::size_t>(HufBytes) + 1]()) {}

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

void CheckCanSave(const std::filesystem::path& path) {
    std::filesystem::path tmp;
    TFd fd{CreateTemporaryBeside(path, tmp)};
    ::unlink(tmp.c_str());
}

void SaveBase(const TBuf& table, const std::filesystem::path& path) {
    std::filesystem::path tmp;
    TFd fd{CreateTemporaryBeside(path, tmp)};
    try {
        WriteAll(fd.fd, table.Data(), static_cast<std::size_t>(PositionCount), path);
        if (::fsync(fd.fd) != 0) throw TIOError("cannot flush", path, errno);
        // The temporary starts private to its owner; the database is readable like any new file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd.fd, 0666 & ~mask) != 0) throw TIOError("cannot set permissions of", path, errno);
        if (::close(fd.Release()) != 0) throw TIOError("cannot close", path, errno);
        if (::rename(tmp.c_str(), path.c_str()) != 0) throw TIOError("cannot replace", path, errno);
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
    // Make the rename itself durable; a failure here cannot undo the complete file.
    TFd dfd{::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY)};
    if (dfd.fd >= 0) ::fsync(dfd.fd);
}

TLoadResult LoadBase(THuf& store, const std::filesystem::path& path) {
    TLoadResult result;
    TFd fd{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (fd.fd < 0) {
        if (errno == ENOENT) return result;
        throw TIOError("cannot open", path, errno);
    }
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0) throw TIOError("cannot read", path, errno);
    if (S_ISDIR(st.st_mode)) throw TIOError("cannot read", path, EISDIR);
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
        result.FileBytes += static_cast<std::uint64_t>(n);
        std::uint64_t use = std::min<std::uint64_t>(static_cast<std::uint64_t>(n), total - i);
        std::uint64_t k = 0;
        // Whole groups when aligned, one value at a time for the rest.
        if (i % 8 == 0) {
            for (; k + 8 <= use; k += 8) PackGroup(&chunk[k], store.Data() + (i + k) / 8 * 5, result.Clamped);
        }
        for (; k < use; ++k) {
            if (chunk[k] > UnknownDistance) ++result.Clamped;
            HufPut(store, static_cast<std::int64_t>(i + k), chunk[k]);
        }
        i += use;
    }
    result.ValuesRead = i;
    return result;
}

}  // namespace kvorlan

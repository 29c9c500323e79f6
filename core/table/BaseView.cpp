#include "table/BaseView.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files/FileKind.h"
#include "base/WorkerPool.h"

namespace kvorlan {

namespace {

// The piece one worker reads at a time while copying.
constexpr std::int64_t CopyChunk = std::int64_t{1} << 21;

}  // namespace

void ReadAt(int fd, std::uint8_t* out, std::size_t size, std::uint64_t first, const std::filesystem::path& path) {
    while (size > 0) {
        const ssize_t n = ::pread(fd, out, size, static_cast<off_t>(first));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw TIOError(TFileOp::Read, path, errno);
        if (n == 0) throw TBaseChanged(path);
        out += n;
        first += static_cast<std::uint64_t>(n);
        size -= static_cast<std::size_t>(n);
    }
}

TBaseView::TBaseView(const std::filesystem::path& path, TBaseAccess access, int threads)
    : path_(path), access_(access) {
    TFd fd{OpenRegularForReading(path)};
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0) throw TIOError(TFileOp::Read, path, errno);
    size_ = static_cast<std::uint64_t>(st.st_size);
    if (access == TBaseAccess::Streamed) {
        fd_ = fd.Release();
        return;
    }
    // The mapping and the copy stay valid without the descriptor.
    if (access == TBaseAccess::Copied) {
        if (Complete()) Copy(fd.fd, threads);
    } else if (size_ > 0) {
        Map(fd.fd);
    }
}

void TBaseView::Map(int fd) {
    void* p = ::mmap(nullptr, static_cast<std::size_t>(size_), PROT_READ, MAP_PRIVATE, fd, 0);
    if (p == MAP_FAILED) throw TIOError(TFileOp::Map, path_, errno);
    data_ = static_cast<const std::uint8_t*>(p);
}

void TBaseView::Copy(int fd, int threads) {
    const auto size = static_cast<std::int64_t>(size_);
    // On huge pages: some fifty page faults for the copy instead of twenty-three thousand, which
    // took most of a draw's time.
    void* p = AllocateHugePages(WholeHugePages(static_cast<std::size_t>(size)));
    auto* out = static_cast<std::uint8_t*>(p);
    // Read by all workers at once: one thread alone spends longer taking the fresh pages and
    // copying into them than a scan of the mapped file takes in all.
    try {
        TWorkerPool pool(WorkerCount(threads));
        pool.ForEachChunk(size, CopyChunk, [&](std::int64_t first, std::int64_t last, int) {
            ReadAt(fd, out + first, static_cast<std::size_t>(last - first), static_cast<std::uint64_t>(first), path_);
        });
    } catch (...) {
        // The constructor fails, so no destructor will free it.
        std::free(p);
        throw;
    }
    data_ = out;
}

TBaseView::~TBaseView() {
    if (fd_ >= 0) ::close(fd_);
    if (data_ == nullptr) return;
    if (access_ == TBaseAccess::Copied)
        std::free(const_cast<std::uint8_t*>(data_));
    else
        ::munmap(const_cast<std::uint8_t*>(data_), static_cast<std::size_t>(size_));
}

void TBaseView::RequireComplete() const {
    if (!Complete()) throw TBaseDamaged(WrongSize());
}

void TBaseView::Read(std::uint64_t first, std::size_t size, std::uint8_t* out) const {
    if (first + size > size_) throw TBaseChanged(path_);
    if (data_ != nullptr) {
        std::memcpy(out, data_ + first, size);
        return;
    }
    ReadAt(fd_, out, size, first, path_);
}

std::uint8_t TBaseView::ReadByte(std::int32_t index) const {
    std::uint8_t byte = 0;
    Read(static_cast<std::uint64_t>(index), 1, &byte);
    return byte;
}

void TBaseView::ExpectScan() const {
    if (data_ == nullptr || access_ != TBaseAccess::Mapped) return;
    auto* p = const_cast<std::uint8_t*>(data_);
    ::madvise(p, static_cast<std::size_t>(size_), MADV_NORMAL);
    ::madvise(p, static_cast<std::size_t>(size_), MADV_WILLNEED);
}

}  // namespace kvorlan

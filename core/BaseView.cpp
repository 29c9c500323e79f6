/*
 * Maps a database file read-only and compares its length with the one byte per position that a
 * full table needs. The constructor accepts a file of any length, so a caller that needs the full
 * table calls RequireComplete before reading distances by index. The mapping lasts until the
 * destructor releases it.
 */
#include "BaseView.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "FileKind.h"
#include "GroupDigits.h"

namespace kvorlan {

namespace {

// "1 byte" or "N bytes" with the count grouped in thousands.
std::string Bytes(std::uint64_t n) { return GroupDigits(n) + (n == 1 ? " byte" : " bytes"); }

}  // namespace

TBaseView::TBaseView(const std::filesystem::path& path) : path_(path) {
    const int fd = OpenRegularForReading(path);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // errno is copied first because close may overwrite it before the exception is built.
        const int err = errno;
        ::close(fd);
        throw TIOError("cannot read database", path, err);
    }
    size_ = static_cast<std::uint64_t>(st.st_size);
    // mmap rejects a zero length, so an empty file leaves data_ null, which the destructor and
    // ExpectScan check for.
    if (size_ > 0) {
        void* p = ::mmap(nullptr, static_cast<std::size_t>(size_), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p == MAP_FAILED) {
            const int err = errno;
            ::close(fd);
            throw TIOError("cannot map database", path, err);
        }
        data_ = static_cast<const std::uint8_t*>(p);
        // A query reads a few scattered positions; reading ahead would only waste the cache.
        ::madvise(p, static_cast<std::size_t>(size_), MADV_RANDOM);
    }
    // The mapping stays valid without the descriptor.
    ::close(fd);
}

TBaseView::~TBaseView() {
    if (data_ != nullptr) ::munmap(const_cast<std::uint8_t*>(data_), static_cast<std::size_t>(size_));
}

std::string TBaseView::SizeProblem() const {
    const auto want = static_cast<std::uint64_t>(PositionCount);
    if (size_ == want) return "";
    if (size_ == 0) return "the database \"" + path_.string() + "\" is empty";
    // The sizes are unsigned, so each branch subtracts the smaller from the larger to avoid
    // wrapping around.
    if (size_ < want)
        return "the database \"" + path_.string() + "\" is too short: " + Bytes(size_) + " instead of " +
               Bytes(want) + " (" + Bytes(want - size_) + " missing)";
    return "the database \"" + path_.string() + "\" is too long: " + Bytes(size_) + " instead of " + Bytes(want) +
           " (" + Bytes(size_ - want) + " too many)";
}

void TBaseView::RequireComplete() const {
    if (!Complete()) throw TBaseDamaged(SizeProblem());
}

void TBaseView::ExpectScan() const {
    if (data_ == nullptr) return;
    // MADV_NORMAL lifts the constructor's MADV_RANDOM before MADV_WILLNEED asks for the pages
    // ahead of use.
    auto* p = const_cast<std::uint8_t*>(data_);
    ::madvise(p, static_cast<std::size_t>(size_), MADV_NORMAL);
    ::madvise(p, static_cast<std::size_t>(size_), MADV_WILLNEED);
}

}  // namespace kvorlan

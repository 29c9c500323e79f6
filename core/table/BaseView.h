#pragma once
// A read-only view of a database file, mapped into memory so that a query touches only the pages
// holding the positions it asks about.

#include <cstdint>
#include <filesystem>
#include <exception>

#include "table/Advice.h"
#include "table/Damage.h"
#include "puzzle/PositionIndex.h"
#include "table/Store.h"

namespace kvorlan {

// A database file that shrank while it was being read. what() names the type only: the tools
// word it from Path().
class TBaseChanged : public std::exception {
public:
    explicit TBaseChanged(const std::filesystem::path& path) : path_(path) {}
    const std::filesystem::path& Path() const { return path_; }
    const char* what() const noexcept override { return "kvorlan::TBaseChanged"; }

private:
    std::filesystem::path path_;
};

// How a view reaches the file's bytes.
enum class TBaseAccess {
    // Mapped in place: a query touches only the pages holding the positions it asks about. A file
    // cut short meanwhile would fault on the pages it lost.
    Mapped,
    // Read into memory when opened, for a pass over the whole file in any order: whatever happens
    // to the file afterwards, the view keeps the bytes it read. Only a complete file is read.
    Copied,
    // Kept open and read piece by piece with Read, for a pass in order: no memory for the whole
    // file, and a file cut short meanwhile ends the pass with TBaseChanged.
    Streamed,
};

// The database file's bytes, read in place or copied. Distance returns the byte as the file holds it (99 for
// a position the build never reached), unlike the packed store, which holds at most 31.
class TBaseView final : public TDistanceSource {
public:
    // Opens the file at `path`, whatever its size; throws TIOError when it cannot be opened,
    // TNotAFile, without opening it, when it is not a regular file, and, copied, TBaseChanged.
    // `threads` workers read a copy (0: one per core).
    explicit TBaseView(const std::filesystem::path& path, TBaseAccess access = TBaseAccess::Mapped, int threads = 0);
    ~TBaseView() override;
    TBaseView(const TBaseView&) = delete;
    TBaseView& operator=(const TBaseView&) = delete;

    // The stored byte of position `index`; 0..Size()-1 must hold it.
    std::uint8_t Distance(std::int32_t index) const override {
        return data_ != nullptr ? data_[static_cast<std::size_t>(index)] : ReadByte(index);
    }

    std::uint64_t Size() const { return size_; }

    // True when the file has exactly one byte per position.
    bool Complete() const { return size_ == static_cast<std::uint64_t>(PositionCount); }

    // Copies the bytes [first, first + size) into `out`, from memory or, streamed, from the file;
    // throws TBaseChanged when the file no longer holds them.
    void Read(std::uint64_t first, std::size_t size, std::uint8_t* out) const;

    // The file's bytes (Size() of them; null for an empty file, a streamed one, and an incomplete
    // one copied).
    const std::uint8_t* Data() const { return data_; }

    // The path the view was opened with.
    const std::filesystem::path& Path() const { return path_; }

    // The file's size, for telling how it differs from one byte per position.
    TWrongSize WrongSize() const { return {path_, size_}; }

    // Throws TBaseDamaged with WrongSize() unless the file is Complete().
    void RequireComplete() const;

    // Tells the system that the whole file is about to be read (a scan), not single positions.
    void ExpectScan() const;

private:
    std::uint8_t ReadByte(std::int32_t index) const;
    void Map(int fd);
    void Copy(int fd, int threads);

    std::filesystem::path path_;
    TBaseAccess access_;
    int fd_ = -1;  // open while streamed
    const std::uint8_t* data_ = nullptr;
    std::uint64_t size_ = 0;
};

// Reads the `size` bytes at `first` of the open file `fd` into `out`, however few each read
// returns; TBaseChanged when the file ends before them, TIOError when a read fails.
void ReadAt(int fd, std::uint8_t* out, std::size_t size, std::uint64_t first, const std::filesystem::path& path);

}  // namespace kvorlan

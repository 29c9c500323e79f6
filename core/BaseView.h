#pragma once
// A read-only view of a database file, mapped into memory so that a query touches only the pages
// holding the positions it asks about.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "Advice.h"
#include "PositionIndex.h"
#include "Store.h"

namespace kvorlan {

// A database whose contents cannot be the distance table: wrong size, or distances that contradict
// each other.
class TBaseDamaged : public std::runtime_error {
public:
    explicit TBaseDamaged(const std::string& what) : std::runtime_error(what) {}
};

// The database file's bytes, read in place. Distance returns the byte as the file holds it (99 for
// a position the build never reached), unlike the packed store, which holds at most 31.
class TBaseView final : public TDistanceSource {
public:
    // Maps the file at `path`, whatever its size; throws TIOError when it cannot be opened, and
    // TNotAFile, without opening it, when it is not a regular file.
    explicit TBaseView(const std::filesystem::path& path);
    ~TBaseView() override;
    TBaseView(const TBaseView&) = delete;
    TBaseView& operator=(const TBaseView&) = delete;

    // The stored byte of position `index`; 0..Size()-1 must hold it.
    std::uint8_t Distance(std::int32_t index) const override { return data_[static_cast<std::size_t>(index)]; }

    // The file's size in bytes.
    std::uint64_t Size() const { return size_; }

    // True when the file has exactly one byte per position.
    bool Complete() const { return size_ == static_cast<std::uint64_t>(PositionCount); }

    // The file's bytes (Size() of them; null for an empty file).
    const std::uint8_t* Data() const { return data_; }

    // The path the view was opened with.
    const std::filesystem::path& Path() const { return path_; }

    // A sentence saying how the size differs from one byte per position, or "" when it does not.
    std::string SizeProblem() const;

    // Throws TBaseDamaged with SizeProblem() unless the file is Complete().
    void RequireComplete() const;

    // Tells the system that the whole file is about to be read (a scan), not single positions.
    void ExpectScan() const;

private:
    std::filesystem::path path_;
    const std::uint8_t* data_ = nullptr;
    std::uint64_t size_ = 0;
};

}  // namespace kvorlan

#pragma once
// Helpers shared by the tests: positions from square names, parallel loops over the index range,
// scratch directories and test files.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Unit2.h"

namespace kvorlan {

// Builds a position from square names (any order); throws std::invalid_argument on an unknown or
// repeated name.
TBoard BoardFromSquares(std::initializer_list<std::string_view> names);

}  // namespace kvorlan

namespace kvorlan::test {

// The move written as `text` ("e6f6"); throws std::invalid_argument when it is none.
TMove MoveFromText(std::string_view text);

// `position` after the legal move `move`: whatever path a jump sequence takes, only its start
// square empties and its end square fills.
TBoard Moved(TBoard position, TMove move);

// Runs `body(begin, end)` over [0, count) in contiguous pieces spread over the machine's cores.
void ParallelRanges(std::int64_t count, const std::function<void(std::int64_t, std::int64_t)>& body);

// A fresh directory under the system's temporary directory, removed with everything in it when the
// object goes out of scope.
class TScratchDir {
public:
    TScratchDir();
    ~TScratchDir();
    TScratchDir(const TScratchDir&) = delete;
    TScratchDir& operator=(const TScratchDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Writes `size` bytes to `path` piece by piece: `fill(begin, out, count)` puts bytes begin ..
// begin + count - 1 of the file at `out`. It is called from several threads at once, in no
// particular order.
void WritePieces(const std::filesystem::path& path, std::uint64_t size,
                 const std::function<void(std::uint64_t, std::uint8_t*, std::size_t)>& fill);

// Writes `size` bytes produced by `byteAt(i)` to `path`; `byteAt` is called from several threads
// at once, in no particular order. A template, so that a whole database's 94 M calls are inlined
// into the loop over each piece.
template <class TByteAt>
void WriteFile(const std::filesystem::path& path, std::uint64_t size, const TByteAt& byteAt) {
    WritePieces(path, size, [&byteAt](std::uint64_t begin, std::uint8_t* out, std::size_t count) {
        for (std::size_t k = 0; k < count; ++k) out[k] = static_cast<std::uint8_t>(byteAt(begin + k));
    });
}

// Distances that pass SpotCheck: the goal corner at 0, its successors at 1, and each spot at 5 with
// its first successor at 4 and the others at 5. Everything else is left to the caller.
std::map<std::int32_t, std::uint8_t> SpotCheckValues();

// Overwrites the bytes at the given indices of the file at `path` with the given values.
void PatchFile(const std::filesystem::path& path, const std::map<std::int32_t, std::uint8_t>& values);

// The names in `dir`, sorted.
std::vector<std::string> Listing(const std::filesystem::path& dir);

// The whole contents of a file.
std::string ReadFile(const std::filesystem::path& path);

// Move texts of a generated list, in list order.
std::string ListTexts(const TBoard& position, const TSuccessorList& list);

}  // namespace kvorlan::test

#pragma once
// Helpers shared by the tests: parallel loops over the index range and scratch directories.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "Unit2.h"

namespace kvorlan::test {

// Runs `body(begin, end)` over [0, count) split into contiguous pieces across the machine's cores.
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

// Writes `size` bytes produced by `byteAt(i)` to `path`.
void WriteFile(const std::filesystem::path& path, std::uint64_t size,
               const std::function<std::uint8_t(std::uint64_t)>& byteAt);

// The whole contents of a file.
std::string ReadFile(const std::filesystem::path& path);

// Move texts of a generated list, in list order.
std::string ListTexts(const TBoard& position, const TSuccessorList& list);

}  // namespace kvorlan::test

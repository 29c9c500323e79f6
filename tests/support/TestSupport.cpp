/*
 * Builds boards and moves from text, spreads loops over the cores, and makes, patches and reads
 * back files in scratch directories. Square names and move texts that do not parse end in
 * exceptions. WritePieces lays down the bulk of a file from worker threads; SpotCheckValues gives
 * values by position index, which PatchFile can put over it, an index being also the byte offset
 * in the file.
 */
#include "TestSupport.h"

#include "base/WorkerPool.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace kvorlan {

TBoard BoardFromSquares(std::initializer_list<std::string_view> names) {
    TBoard b = EmptyBoard;
    for (std::string_view name : names) {
        const int cell = ParseSquare(name);
        if (cell < 0) throw std::invalid_argument("unknown square \"" + std::string(name) + "\"");
        if (b[cell] == Piece) throw std::invalid_argument("square " + std::string(name) + " given twice");
        b[cell] = Piece;
    }
    return b;
}

}  // namespace kvorlan

namespace kvorlan::test {

TMove MoveFromText(std::string_view text) {
    TMove move;
    if (!ParseMove(text, move)) throw std::invalid_argument("not a move: " + std::string(text));
    return move;
}

TBoard Moved(TBoard position, TMove move) {
    // The board is passed by value, so the caller's position stays as it was.
    position[move.From] = Empty;
    position[move.To] = Piece;
    return position;
}

namespace {

// Indices handed to a worker at a time: the whole-range tests take seconds, and pieces of this
// size keep every core busy to the end at a negligible cost per piece.
constexpr std::int64_t RangeChunk = 1 << 16;

}  // namespace

void ParallelRanges(std::int64_t count, const std::function<void(std::int64_t, std::int64_t)>& body) {
    TWorkerPool pool(CoreCount());
    pool.ForEachChunk(count, RangeChunk, [&](std::int64_t begin, std::int64_t end, int) { body(begin, end); });
}

TScratchDir::TScratchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kvorlan-test-XXXXXX").string();
    // mkdtemp replaces the X's inside tmpl itself, so the path can be taken from tmpl only after
    // the call.
    if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot create scratch directory");
    path_ = tmpl;
}

TScratchDir::~TScratchDir() {
    std::error_code ec;
    // The error_code overload reports a failure through ec; an exception leaving the destructor
    // would end the test process.
    std::filesystem::remove_all(path_, ec);
}

namespace {

// Bytes of a file made and written at a time by one worker: whole files are 94 MB, and a buffer of
// that size costs more in fresh pages than the writing itself.
constexpr std::size_t WritePiece = std::size_t{1} << 20;

}  // namespace

void WritePieces(const std::filesystem::path& path, std::uint64_t size,
                 const std::function<void(std::uint64_t, std::uint8_t*, std::size_t)>& fill) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + path.string());
    TWorkerPool pool(CoreCount());
    // One buffer per worker, picked by the worker number, so threads fill their pieces without a
    // lock.
    std::vector<std::vector<std::uint8_t>> buffers(static_cast<std::size_t>(pool.Size()));
    std::atomic<bool> failed{false};
    try {
        pool.ForEachChunk(static_cast<std::int64_t>(size), static_cast<std::int64_t>(WritePiece),
                          [&](std::int64_t begin, std::int64_t end, int worker) {
            std::vector<std::uint8_t>& buffer = buffers[static_cast<std::size_t>(worker)];
            const auto count = static_cast<std::size_t>(end - begin);
            buffer.resize(WritePiece);
            fill(static_cast<std::uint64_t>(begin), buffer.data(), count);
            std::size_t done = 0;
            while (done < count) {
                // pwrite takes its own offset, so threads share fd without a common file position.
                // It may write less than asked: after 4096 of 1048576 bytes, done is 4096 and the
                // next call starts 4096 bytes past begin.
                const ssize_t n = ::pwrite(fd, buffer.data() + done, count - done, static_cast<off_t>(begin) + static_cast<off_t>(done));
                if (n <= 0) {
                    // Returning ends only this piece; the error is thrown after the loop, once fd
                    // is closed.
                    failed = true;
                    return;
                }
                done += static_cast<std::size_t>(n);
            }
        });
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0 || failed) throw std::runtime_error("cannot write " + path.string());
}

std::map<std::int32_t, std::uint8_t> SpotCheckValues() {
    std::map<std::int32_t, std::uint8_t> v;
    auto list = std::make_unique<TSuccessorList>();
    v[GoalIndex] = 0;
    GenMoves(GoalBoard(), *list);
    for (int k = 0; k < list->Count; ++k) v[PosToIndex((*list)[k])] = 1;
    for (int spot = 0; spot < SpotCount; ++spot) {
        TBoard position;
        IndexToPos(SpotIndex(spot), position);
        // try_emplace keeps a value already set, so a position that is also a successor of the
        // goal stays at 1, and one met under two spots keeps its earlier value.
        v.try_emplace(SpotIndex(spot), 5);
        GenMoves(position, *list);
        for (int k = 0; k < list->Count; ++k) v.try_emplace(PosToIndex((*list)[k]), k == 0 ? 4 : 5);
    }
    return v;
}

void PatchFile(const std::filesystem::path& path, const std::map<std::int32_t, std::uint8_t>& values) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    bool ok = fd >= 0;
    for (const auto& [index, value] : values)
        ok = ok && ::pwrite(fd, &value, 1, static_cast<off_t>(index)) == 1;
    // close stands before ok so that the descriptor is released even after a failed write.
    ok = fd >= 0 && ::close(fd) == 0 && ok;
    if (!ok) throw std::runtime_error("cannot patch " + path.string());
}

std::vector<std::string> Listing(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened gives an empty string, not an exception.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The list holds the positions reached, so the starting position is needed to name the moves.
std::string ListTexts(const TBoard& position, const TSuccessorList& list) {
    std::string out;
    for (int k = 0; k < list.Count; ++k) {
        if (k) out += ' ';
        out += MoveText(position, list[k]);
    }
    return out;
}

}  // namespace kvorlan::test

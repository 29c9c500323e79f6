// What the block size of the known answers costs a query (not a test): for a sample of positions,
// the distinct blocks of the position and of its successors, each read with one pread into memory
// of its own and its CRC-32C taken, as the terminal tool reads them; at several block sizes. The
// file is read from the page cache (read once whole first), as a query after the first finds it.
//   block_bench PATH [POSITIONS]   (PATH a complete database file, POSITIONS 2000 unless given)

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "Unit2.h"

using namespace kvorlan;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: block_bench PATH [POSITIONS]\n");
        return 2;
    }
    const int samples = argc > 2 ? std::atoi(argv[2]) : 2000;
    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<std::uint8_t> whole(static_cast<std::size_t>(PositionCount));
    if (::pread(fd, whole.data(), whole.size(), 0) != static_cast<ssize_t>(whole.size())) {
        std::fprintf(stderr, "block_bench: \"%s\" is no complete database\n", argv[1]);
        return 1;
    }
    // The indices each sampled query reads: the position's and its successors'.
    std::mt19937_64 random(25);
    std::uniform_int_distribution<std::int32_t> any(0, PositionCount - 1);
    std::vector<std::vector<std::int32_t>> queries;
    auto list = std::make_unique_for_overwrite<TSuccessorList>();
    for (int q = 0; q < samples; ++q) {
        TBoard b;
        const std::int32_t index = any(random);
        IndexToPos(index, b);
        GenMoves(b, *list);
        std::vector<std::int32_t> read{index};
        for (int k = 0; k < list->Count; ++k) read.push_back(PosToIndex((*list)[k]));
        queries.push_back(std::move(read));
    }
    std::printf("block size   answers   blocks/query   us/query   us/block\n");
    std::uint32_t sink = 0;
    for (const std::int64_t size : {4096, 8192, 16384, 32768, 65536, 262144}) {
        std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size));
        std::uint64_t blocks = 0;
        double best = 1e30;
        for (int round = 0; round < 5; ++round) {
            blocks = 0;
            const auto start = std::chrono::steady_clock::now();
            for (const auto& read : queries) {
                std::set<std::int64_t> distinct;
                for (std::int32_t i : read) distinct.insert(i / size);
                for (std::int64_t block : distinct) {
                    const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), static_cast<off_t>(block * size));
                    sink ^= Crc32c(0, buffer.data(), static_cast<std::size_t>(n));
                }
                blocks += distinct.size();
            }
            best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        std::printf("%10lld  %8lld  %13.1f  %9.1f  %9.2f\n", static_cast<long long>(size),
                    static_cast<long long>((PositionCount + size - 1) / size),
                    static_cast<double>(blocks) / samples, best / samples, best / static_cast<double>(blocks));
    }
    ::close(fd);
    return sink == 0x12345678 ? 3 : 0;
}

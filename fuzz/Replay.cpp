// Runs a fuzz target without libFuzzer, for the test suite: every input of its seed corpus, then
// a fixed number of inputs made from them by a fixed sequence of random edits (the same every
// run, so a failure repeats). A fault ends the program the way it ends a fuzzer run.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "table/RandomPick.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using TInput = std::vector<std::uint8_t>;

// The core's generator, the same sequence on every machine. The slight bias of the plain modulo
// does not matter for choosing edits.
struct TRandom {
    kvorlan::TSplitMix64 Generator;
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Generator.Next() % n); }
};

// Bytes that mean something to the targets: separators, digits, square letters, option dashes.
constexpr std::uint8_t Telling[] = {0, ',', ' ', '-', '0', '9', 'c', 'h', '3', '8', 0x7f, 0xff, '=', '\n'};

// One random edit of `input`, drawing on `corpus` for splices.
void Edit(TInput& input, const std::vector<TInput>& corpus, TRandom& random) {
    const std::size_t at = random.Below(input.size() + 1);
    switch (random.Below(6)) {
        case 0:  // flip a bit
            if (!input.empty()) input[random.Below(input.size())] ^= static_cast<std::uint8_t>(1u << random.Below(8));
            break;
        case 1:  // replace a byte by a telling one
            if (!input.empty()) input[random.Below(input.size())] = Telling[random.Below(std::size(Telling))];
            break;
        case 2:  // insert a byte
            input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random.Generator.Next()));
            break;
        case 3:  // erase a run
            if (at < input.size())
                input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                            input.begin() + static_cast<std::ptrdiff_t>(std::min(input.size(), at + 1 + random.Below(8))));
            break;
        case 4: {  // splice in a piece of another input
            const TInput& other = corpus[random.Below(corpus.size())];
            if (other.empty()) break;
            const std::size_t from = random.Below(other.size());
            const std::size_t len = 1 + random.Below(std::min<std::size_t>(other.size() - from, 32));
            input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from),
                         other.begin() + static_cast<std::ptrdiff_t>(from + len));
            break;
        }
        default:  // repeat a run
            if (at < input.size()) {
                const std::size_t len = 1 + random.Below(std::min<std::size_t>(input.size() - at, 16));
                const TInput run(input.begin() + static_cast<std::ptrdiff_t>(at),
                                 input.begin() + static_cast<std::ptrdiff_t>(at + len));
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
            }
            break;
    }
}

void Run(const TInput& input) { LLVMFuzzerTestOneInput(input.data(), input.size()); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER [EDITED-INPUTS]\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(argv[1]))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<TInput> corpus;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (corpus.empty()) {
        std::fprintf(stderr, "%s: no inputs in %s\n", argv[0], argv[1]);
        return 1;
    }
    for (const TInput& input : corpus) Run(input);

    const long edited = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 2000;
    TRandom random{kvorlan::TSplitMix64(0x4B766F726C616E00ull)};
    for (long k = 0; k < edited; ++k) {
        TInput input = corpus[random.Below(corpus.size())];
        for (std::size_t edits = 1 + random.Below(4); edits > 0; --edits) Edit(input, corpus, random);
        // Inputs of libFuzzer's default length limit, as the real runs use.
        if (input.size() > 4096) input.resize(4096);
        Run(input);
    }
    std::printf("%zu corpus inputs and %ld edited ones ran without a fault\n", corpus.size(), edited);
    return 0;
}

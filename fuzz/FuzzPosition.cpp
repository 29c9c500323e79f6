// Fuzz target: reading a position from command-line words. The input's NUL bytes separate the
// words. A position read must be nine different squares that read back the same, and every
// refusal must say why.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CliErrors.h"
#include "PositionArg.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::cli;

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) words.emplace_back();
        else words.back() += static_cast<char>(data[i]);
    }
    try {
        const TBoard board = ParsePosition(words);
        Require(CountPieces(board) == PieceCount);
        Require(ParsePosition({BoardSquares(board, "")}) == board);
        const std::int32_t index = PosToIndex(board);
        Require(index >= 0 && index < PositionCount);
        TBoard back;
        IndexToPos(index, back);
        Require(back == board);
    } catch (const TUsageError& e) {
        Require(std::strlen(e.what()) > 0);
    }

    // The first eight bytes as an index.
    std::int64_t index = 0;
    std::memcpy(&index, data, std::min(size, sizeof index));
    try {
        const TBoard board = PositionFromIndex(index);
        Require(index >= 0 && index < PositionCount && PosToIndex(board) == index);
    } catch (const TUsageError&) {
        Require(index < 0 || index >= PositionCount);
    }
    return 0;
}

// The successor list's capacity, counted again from the geometry of jumps (MoveGen.h gives the
// argument): steps, then the most jump paths a piece can have with m pieces on its midpoints.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <random>
#include <vector>

#include "Unit2.h"

using namespace kvorlan;

namespace {

// The 3x3 grid of one parity class, vertex v = 3 * row + column; an edge joins king neighbours and
// is enabled by a piece on its midpoint square (doubled coordinates 2r+1 or 2r, 2c+1 or 2c).
struct TEdge {
    int A, B, Mid;
};

std::vector<TEdge> GridEdges(std::vector<int>& mids) {
    std::vector<TEdge> edges;
    for (int a = 0; a < 9; ++a)
        for (int b = a + 1; b < 9; ++b) {
            const int dr = b / 3 - a / 3, dc = b % 3 - a % 3;
            if (std::max(std::abs(dr), std::abs(dc)) != 1) continue;
            const int mid = (a / 3 + b / 3) * 5 + (a % 3 + b % 3);  // doubled row and column, 0..4 each
            if (std::find(mids.begin(), mids.end(), mid) == mids.end()) mids.push_back(mid);
            edges.push_back({a, b, static_cast<int>(std::find(mids.begin(), mids.end(), mid) - mids.begin())});
        }
    return edges;
}

// Simple paths of at least one edge from `v`, never revisiting a vertex.
int Paths(int v, unsigned visited, const std::array<std::vector<int>, 9>& adj) {
    int n = 0;
    for (int w : adj[static_cast<std::size_t>(v)])
        if ((visited >> w & 1u) == 0) n += 1 + Paths(w, visited | 1u << w, adj);
    return n;
}

}  // namespace

// The jump counts J(m), the best split into classes, and the capacity they give; and the lists of
// a sample of positions stay within it.
TEST(SuccessorBound, CapacityIsStepsPlusTheMostJumpPaths) {
    std::vector<int> mids;
    const std::vector<TEdge> edges = GridEdges(mids);
    ASSERT_EQ(edges.size(), 20u);
    ASSERT_EQ(mids.size(), 16u);
    std::array<int, 9> most{};  // J(m): the most paths from one square with at most m midpoints held
    for (unsigned held = 0; held < 1u << 16; ++held) {
        const int m = std::popcount(held);
        if (m > 8) continue;
        std::array<std::vector<int>, 9> adj;
        for (const TEdge& e : edges)
            if (held >> e.Mid & 1u) {
                adj[static_cast<std::size_t>(e.A)].push_back(e.B);
                adj[static_cast<std::size_t>(e.B)].push_back(e.A);
            }
        for (int start = 0; start < 9; ++start) {
            const int n = Paths(start, 1u << start, adj);
            for (int k = m; k <= 8; ++k) most[static_cast<std::size_t>(k)] = std::max(most[static_cast<std::size_t>(k)], n);
        }
    }
    EXPECT_EQ(most, (std::array<int, 9>{0, 1, 3, 6, 10, 18, 30, 50, 82}));
    int jumps = 0;
    for (int a = 0; a <= 9; ++a)
        for (int b = 0; a + b <= 9; ++b)
            for (int c = 0; a + b + c <= 9; ++c) {
                const int d = 9 - a - b - c;
                int sum = 0;
                for (int n : {a, b, c, d})
                    if (n > 0) sum += n * most[static_cast<std::size_t>(9 - n)];
                jumps = std::max(jumps, sum);
            }
    EXPECT_EQ(jumps, 390);
    EXPECT_EQ(SuccessorCapacity, 9 * 8 + jumps);

    std::mt19937_64 random(26);
    auto list = std::make_unique<TSuccessorList>();
    int seen = 0;
    for (int k = 0; k < 20000; ++k) {
        TBoard b;
        IndexToPos(std::uniform_int_distribution<std::int32_t>(0, PositionCount - 1)(random), b);
        GenMoves(b, *list);
        seen = std::max(seen, static_cast<int>(list->Count));
    }
    EXPECT_LE(seen, MaxSuccessorsSeen);
}

#include "engine/physics/broad_phase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A small deterministic generator, so a failing round can be replayed.
struct Dice {
    uint32_t state = 12345;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float In(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

Aabb Box(const Vector3& centre, const Vector3& half) {
    return {centre - half, centre + half};
}

// How the rounds search: a grid scans its members while its hash is behind and
// few searches come, catches the hash up when many do, and keeps it up to date
// while they keep coming. Every way must find the same overlaps.
struct Pattern {
    int64_t expected;  // what the grid is told to expect
    int queries;       // how many searches follow
};

TEST(LayeredSpatialHash, EverySearchFindsEveryOverlapWhetherItScansOrUsesTheHash) {
    constexpr int COUNT = 300;
    LayeredSpatialHash grids;
    grids.SetCellSize(2);
    Dice dice;
    std::vector<Aabb> bounds(COUNT);
    std::vector<int> gridOf(COUNT, -1);
    auto file = [&](int id, int layer, bool searcher, const Aabb& b) {
        grids.Update(id, layer, searcher, b);
        bounds[id] = b;
        gridOf[id] = LayeredSpatialHash::GridOf(layer, searcher);
    };
    for (int id = 0; id < COUNT; ++id) {
        const Vector3 at(dice.In(-20, 20), dice.In(-2, 2), dice.In(-20, 20));
        file(id, 3, id % 5 == 0, Box(at, Vector3(dice.In(0.1f, 1.5f), 0.6f, dice.In(0.1f, 1.5f))));
    }
    const int crowdGrid = LayeredSpatialHash::GridOf(3, false);

    const Pattern patterns[] = {{0, 1}, {0, 400}, {100000, 3}, {100000, 3}, {0, 2}, {0, 1}, {50, 60}};
    for (int round = 0; round < 40; ++round) {
        const Pattern& pattern = patterns[round % 7];
        // Everyone moves: most a little, some across several cells; a few change
        // grid or leave and come back.
        for (int id = 0; id < COUNT; ++id) {
            if (gridOf[id] < 0) {
                if (dice.Next() < 0.5f) file(id, 3, false, bounds[id]);
                continue;
            }
            const float r = dice.Next();
            if (r < 0.03f) {
                grids.Remove(id);
                gridOf[id] = -1;
                continue;
            }
            const float step = r < 0.3f ? 3.0f : 0.05f;
            Aabb b = bounds[id];
            const Vector3 d(dice.In(-step, step), 0, dice.In(-step, step));
            b.min += d;
            b.max += d;
            const bool searcher = r > 0.97f ? !LayeredSpatialHash::SearcherGrid(gridOf[id])
                                            : LayeredSpatialHash::SearcherGrid(gridOf[id]);
            file(id, 3, searcher, b);
        }
        if (round == 20) grids.SetCellSize(3);
        grids.ExpectSearches(crowdGrid, pattern.expected);

        for (int q = 0; q < pattern.queries; ++q) {
            const Aabb query = Box(Vector3(dice.In(-22, 22), 0, dice.In(-22, 22)),
                                   Vector3(dice.In(0.2f, 6), 1, dice.In(0.2f, 6)));
            std::multiset<int> visited;
            grids.QueryGrid(crowdGrid, query, [&](int id) { visited.insert(id); });
            for (int id : visited) {
                ASSERT_EQ(visited.count(id), 1u) << "round " << round << ": visited twice";
                ASSERT_EQ(gridOf[id], crowdGrid) << "round " << round << ": " << id << " is not in the grid";
            }
            for (int id = 0; id < COUNT; ++id) {
                if (gridOf[id] != crowdGrid || !bounds[id].Intersects(query)) continue;
                ASSERT_EQ(visited.count(id), 1u) << "round " << round << " query " << q << ": missed " << id;
            }
        }
        int members = 0;
        for (int id = 0; id < COUNT; ++id)
            members += gridOf[id] == crowdGrid ? 1 : 0;
        ASSERT_EQ(grids.FiledCount(crowdGrid), members);
        ASSERT_EQ(static_cast<int>(grids.Members(crowdGrid).size()), members);
    }
}

}  // namespace

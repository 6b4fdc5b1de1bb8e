#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine {

// A uniform grid kept in a hash of cells. Entries are re-filed only when their
// cell range changes, so a crowd that shuffles within its cells costs a compare
// per entry. Memory is reused: steady-state updates and queries allocate nothing.
class SpatialHash {
public:
    SpatialHash();

    void SetCellSize(float size);
    float CellSize() const { return cellSize; }

    // Files or re-files entry `id` under these bounds.
    void Update(int id, const Aabb& bounds);
    void Remove(int id);
    void Clear();
    int FiledCount() const { return filedCount; }

    // Calls fn(id) once for every entry filed in a cell the bounds touch (a
    // superset of the entries whose bounds overlap; the caller tests them).
    template <typename F>
    void Query(const Aabb& bounds, F&& fn) {
        int lo[3], hi[3];
        CellRange(bounds, lo, hi);
        uint32_t stamp = NextStamp();
        auto visit = [&](int id) {
            if (stamps[id] == stamp) return;
            stamps[id] = stamp;
            fn(id);
        };
        for (int id : large)
            visit(id);
        if (CellCount(lo, hi) > MAX_QUERY_CELLS) {
            for (int id = 0; id < static_cast<int>(entries.size()); ++id) {
                if (entries[id].filed) visit(id);
            }
            return;
        }
        for (int x = lo[0]; x <= hi[0]; ++x) {
            for (int y = lo[1]; y <= hi[1]; ++y) {
                for (int z = lo[2]; z <= hi[2]; ++z) {
                    for (int n = buckets[Bucket(x, y, z)]; n >= 0; n = nodes[n].next)
                        visit(nodes[n].id);
                }
            }
        }
    }

private:
    static constexpr int MAX_ENTRY_CELLS = 64;    // larger entries live in a list every query sees
    static constexpr int MAX_QUERY_CELLS = 4096;  // larger queries walk every entry

    // A node links into its cell's list both ways and into its entry's own list,
    // so an entry leaves its cells without walking them (a packed crowd shares
    // a few cells among thousands of entries).
    struct Node {
        int id;
        int next;
        int prev = -1;
        uint32_t bucket = 0;
        int entryNext = -1;
    };
    struct Entry {
        int lo[3] = {0, 0, 0};
        int hi[3] = {-1, -1, -1};
        // lo and hi as floats, for the check that bounds are still in the same cells.
        float loCell[3] = {0, 0, 0};
        float hiCell[3] = {-1, -1, -1};
        bool filed = false;
        bool isLarge = false;
        int firstNode = -1;  // the entry's own node list
    };

    void CellRange(const Aabb& b, int lo[3], int hi[3]) const;
    static int64_t CellCount(const int lo[3], const int hi[3]);
    uint32_t Bucket(int x, int y, int z) const;
    void Insert(int id, Entry& e);
    void Unfile(int id, Entry& e);
    void Grow();
    uint32_t NextStamp();

    float cellSize = 2.0f;
    float invCellSize = 0.5f;
    std::vector<int> buckets;  // head node per bucket, -1 for none
    uint32_t bucketMask = 0;
    std::vector<Node> nodes;
    int freeNode = -1;
    int liveNodes = 0;
    std::vector<Entry> entries;  // by id
    std::vector<int> large;
    std::vector<uint32_t> stamps;  // by id
    uint32_t stamp = 0;
    int filedCount = 0;
};

// Two hash grids per layer, one for the colliders that search for their
// contacts (triggers, dynamic bodies) and one for the rest, so a search visits
// only the grids that can hold its partners, and the pair search can let the
// smaller side of two grids look for the larger one (a handful of gates and
// detectors among thousands of people on a layer that ignores itself).
class LayeredSpatialHash {
public:
    static constexpr int LAYERS = 32;
    static constexpr int GRIDS = 2 * LAYERS;
    static int GridOf(int layer, bool searcher) { return 2 * Clamp(layer) + (searcher ? 1 : 0); }
    static int LayerOfGrid(int grid) { return grid / 2; }
    static bool SearcherGrid(int grid) { return (grid & 1) != 0; }

    void SetCellSize(float size);
    // Files entry `id` in its grid (moving it when its layer or kind changed).
    void Update(int id, int layer, bool searcher, const Aabb& bounds);
    void Remove(int id);
    // The grid the entry is filed in, or -1.
    int FiledGrid(int id) const { return id >= 0 && id < static_cast<int>(gridOf.size()) ? gridOf[id] : -1; }
    // Bit per grid that holds entries.
    uint64_t UsedGrids() const { return usedGrids; }
    int FiledCount(int grid) const { return grids[grid] ? grids[grid]->FiledCount() : 0; }

    // Calls fn(id) for the candidates on every layer in layerMask.
    template <typename F>
    void Query(const Aabb& bounds, uint32_t layerMask, F&& fn) {
        uint64_t used = usedGrids;
        while (used) {
            const int grid = __builtin_ctzll(used);
            used &= used - 1;
            if (layerMask & (1u << LayerOfGrid(grid))) grids[grid]->Query(bounds, fn);
        }
    }
    // The same in one grid.
    template <typename F>
    void QueryGrid(int grid, const Aabb& bounds, F&& fn) {
        if (grids[grid]) grids[grid]->Query(bounds, fn);
    }

private:
    static int Clamp(int layer) { return layer < 0 || layer >= LAYERS ? 0 : layer; }

    std::array<std::unique_ptr<SpatialHash>, GRIDS> grids{};
    std::vector<int8_t> gridOf;  // -1 when not filed
    uint64_t usedGrids = 0;
    float cellSize = 0;
};

}  // namespace engine

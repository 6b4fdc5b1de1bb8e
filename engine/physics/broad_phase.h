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
};

// One hash grid per layer, so a search visits only the layers that can meet
// the searcher: a crowd on a layer that ignores itself (thousands of people
// packed on one rope) never walks its own members.
class LayeredSpatialHash {
public:
    static constexpr int LAYERS = 32;

    void SetCellSize(float size);
    // Files entry `id` on its layer (moving it when its layer changed).
    void Update(int id, int layer, const Aabb& bounds);
    void Remove(int id);

    // Calls fn(id) for the candidates on every layer in layerMask.
    template <typename F>
    void Query(const Aabb& bounds, uint32_t layerMask, F&& fn) {
        uint32_t layers = layerMask & usedLayers;
        while (layers) {
            const int layer = __builtin_ctz(layers);
            layers &= layers - 1;
            grids[layer]->Query(bounds, fn);
        }
    }

private:
    static int Clamp(int layer) { return layer < 0 || layer >= LAYERS ? 0 : layer; }

    std::array<std::unique_ptr<SpatialHash>, LAYERS> grids{};
    std::vector<int8_t> layerOf;  // -1 when not filed
    uint32_t usedLayers = 0;
    float cellSize = 0;
};

}  // namespace engine

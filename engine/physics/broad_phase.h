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

    // Files or re-files entry `id` under these bounds; true when its cells changed.
    bool Update(int id, const Aabb& bounds);
    void Remove(int id);
    void Clear();
    int FiledCount() const { return filedCount; }
    // Room for entries with ids below `ids`, each in a cell or two.
    void Reserve(size_t ids);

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

// Two grids per layer, one for the colliders that search for their contacts
// (triggers, dynamic bodies) and one for the rest, so a search visits only the
// grids that can hold its partners, and the pair search can let the smaller
// side of two grids look for the larger one (a handful of gates and detectors
// among thousands of people on a layer that ignores itself).
//
// Each grid keeps its members' bounds packed in a list, and a spatial hash that
// is brought up to date only when a search needs it: a crowd that runs through
// its cells every step, searched by a few gates, is cheaper to scan than to
// re-file. A search of a grid whose hash is behind scans the list until the
// scans have cost about what catching the hash up would, then catches it up.
// Either way a search visits every member whose bounds overlap its own (the
// hash may visit more; callers test the bounds themselves).
class LayeredSpatialHash {
public:
    static constexpr int LAYERS = 32;
    static constexpr int GRIDS = 2 * LAYERS;
    static int GridOf(int layer, bool searcher) { return 2 * Clamp(layer) + (searcher ? 1 : 0); }
    static int LayerOfGrid(int grid) { return grid / 2; }
    static bool SearcherGrid(int grid) { return (grid & 1) != 0; }

    void SetCellSize(float size);
    // Room for entries with ids below `ids`, in the grids there are now.
    void Reserve(size_t ids);
    // Files entry `id` in its grid (moving it when its layer or kind changed).
    void Update(int id, int layer, bool searcher, const Aabb& bounds);
    void Remove(int id);
    // The grid the entry is filed in, or -1.
    int FiledGrid(int id) const { return id >= 0 && id < static_cast<int>(gridOf.size()) ? gridOf[id] : -1; }
    // Bit per grid that holds entries.
    uint64_t UsedGrids() const { return usedGrids; }
    int FiledCount(int grid) const { return grids[grid] ? static_cast<int>(grids[grid]->ids.size()) : 0; }
    // The entries of a grid, in no particular order.
    const std::vector<int>& Members(int grid) const { return grids[grid] ? grids[grid]->ids : noMembers; }
    // Says that about `count` searches of the grid follow (and as many in the next
    // steps), so that it can choose between scanning and catching its hash up
    // for all of them at once, and whether to keep the hash up to date as
    // members move until the next call.
    void ExpectSearches(int grid, int64_t count);

    // Calls fn(id) for the candidates on every layer in layerMask.
    template <typename F>
    void Query(const Aabb& bounds, uint32_t layerMask, F&& fn) {
        uint64_t used = usedGrids;
        while (used) {
            const int grid = __builtin_ctzll(used);
            used &= used - 1;
            if (layerMask & (1u << LayerOfGrid(grid))) QueryGrid(grid, bounds, fn);
        }
    }
    // The same in one grid.
    template <typename F>
    void QueryGrid(int grid, const Aabb& bounds, F&& fn) {
        Grid* g = grids[grid].get();
        if (!g) return;
        if (!g->pending.empty()) {
            const int64_t members = static_cast<int64_t>(g->ids.size());
            if (g->scanned + members < static_cast<int64_t>(g->pending.size()) * g->catchUpCost) {
                g->scanned += members;
                Scan(*g, bounds, fn);
                return;
            }
            CatchUp(grid);
        }
        g->hash.Query(bounds, fn);
    }

private:
    // Members' bounds, four to a block, one axis to a lane group, so a scan tests
    // four members with a few vector compares. Unused lanes hold bounds that
    // meet nothing.
    typedef float Lanes __attribute__((vector_size(16)));
    typedef int LaneMask __attribute__((vector_size(16)));
    struct BoundsBlock {
        Lanes min[3];
        Lanes max[3];
    };
    struct Grid {
        SpatialHash hash;
        std::vector<int> ids;             // members
        std::vector<BoundsBlock> blocks;  // bounds by member place
        std::vector<int> pending;         // members whose bounds the hash has not seen yet
        int64_t scanned = 0;              // members scanned since the hash was last caught up
        // What bringing one moved member up to date in the hash costs, in scanned
        // members: little when it stays in its cells, much more when it changes
        // them. From the share that changed cells since the last estimate.
        int64_t catchUpCost = 48;
        int64_t hashUpdates = 0, refiles = 0;
        int64_t moves = 0;   // bounds updates since the last ExpectSearches
        bool eager = false;  // the hash follows every move (no pending members)
    };

    static void SetBounds(Grid& g, int place, const Aabb& bounds) {
        BoundsBlock& b = g.blocks[static_cast<size_t>(place) / 4];
        const int lane = place % 4;
        b.min[0][lane] = bounds.min.x;
        b.min[1][lane] = bounds.min.y;
        b.min[2][lane] = bounds.min.z;
        b.max[0][lane] = bounds.max.x;
        b.max[1][lane] = bounds.max.y;
        b.max[2][lane] = bounds.max.z;
    }
    static Aabb BoundsAt(const Grid& g, int place) {
        const BoundsBlock& b = g.blocks[static_cast<size_t>(place) / 4];
        const int lane = place % 4;
        Aabb out;
        out.min = Vector3(b.min[0][lane], b.min[1][lane], b.min[2][lane]);
        out.max = Vector3(b.max[0][lane], b.max[1][lane], b.max[2][lane]);
        return out;
    }
    static void ClearBounds(Grid& g, int place);
    static int LaneBits(LaneMask m) {
        return (m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8);
    }
    // Calls fn for every member whose bounds overlap `bounds`.
    template <typename F>
    static void Scan(const Grid& g, const Aabb& bounds, F& fn) {
        const Lanes loX = {bounds.min.x, bounds.min.x, bounds.min.x, bounds.min.x};
        const Lanes loY = {bounds.min.y, bounds.min.y, bounds.min.y, bounds.min.y};
        const Lanes loZ = {bounds.min.z, bounds.min.z, bounds.min.z, bounds.min.z};
        const Lanes hiX = {bounds.max.x, bounds.max.x, bounds.max.x, bounds.max.x};
        const Lanes hiY = {bounds.max.y, bounds.max.y, bounds.max.y, bounds.max.y};
        const Lanes hiZ = {bounds.max.z, bounds.max.z, bounds.max.z, bounds.max.z};
        const BoundsBlock* b = g.blocks.data();
        const int* ids = g.ids.data();
        const size_t count = g.blocks.size();
        for (size_t k = 0; k < count; ++k) {
            const LaneMask m = (b[k].min[0] <= hiX) & (b[k].max[0] >= loX) & (b[k].min[1] <= hiY) &
                               (b[k].max[1] >= loY) & (b[k].min[2] <= hiZ) & (b[k].max[2] >= loZ);
            for (int bits = LaneBits(m); bits; bits &= bits - 1)
                fn(ids[4 * k + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(bits)))]);
        }
    }

    static int Clamp(int layer) { return layer < 0 || layer >= LAYERS ? 0 : layer; }
    void CatchUp(int grid);
    void Leave(int id);

    std::array<std::unique_ptr<Grid>, GRIDS> grids{};
    std::vector<int8_t> gridOf;      // -1 when not filed
    std::vector<int> placeOf;        // place in its grid's member list
    std::vector<uint8_t> isPending;  // listed in its grid's pending list
    uint64_t usedGrids = 0;
    size_t reservedIds = 0;  // the room Reserve asked for, given to grids begun later too
    static void ReserveGrid(Grid& g, size_t ids);
    float cellSize = 0;
    const std::vector<int> noMembers;
};

}  // namespace engine

#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

SpatialHash::SpatialHash() {
    buckets.assign(4096, -1);
    bucketMask = 4095;
}

void SpatialHash::SetCellSize(float size) {
    if (!(size > 0)) return;
    cellSize = size;
    invCellSize = 1.0f / size;
    Clear();  // the owner re-files every entry under the new cells
}

void SpatialHash::Clear() {
    std::fill(buckets.begin(), buckets.end(), -1);
    nodes.clear();
    freeNode = -1;
    liveNodes = 0;
    for (Entry& e : entries)
        e = Entry{};
    large.clear();
    filedCount = 0;
}

namespace {

// One axis of CellRange, written out without branches: it runs for every moved
// entry and every query of every step.
inline void AxisRange(float min, float max, float invCellSize, int& lo, int& hi) {
    float a = min * invCellSize;
    float c = max * invCellSize;
    if (!(a <= c)) a = c = 0;  // NaN (clamping keeps the order, so it can come first)
    // Clamp so that far-away or broken bounds cannot overflow the cell indices.
    a = a > -1e8f ? a : -1e8f;
    a = a < 1e8f ? a : 1e8f;
    c = c > -1e8f ? c : -1e8f;
    c = c < 1e8f ? c : 1e8f;
    const int ia = static_cast<int>(a), ic = static_cast<int>(c);
    lo = ia - (a < static_cast<float>(ia) ? 1 : 0);  // floor without the libm call
    hi = ic - (c < static_cast<float>(ic) ? 1 : 0);
}

}  // namespace

void SpatialHash::CellRange(const Aabb& b, int lo[3], int hi[3]) const {
    AxisRange(b.min.x, b.max.x, invCellSize, lo[0], hi[0]);
    AxisRange(b.min.y, b.max.y, invCellSize, lo[1], hi[1]);
    AxisRange(b.min.z, b.max.z, invCellSize, lo[2], hi[2]);
}

int64_t SpatialHash::CellCount(const int lo[3], const int hi[3]) {
    return static_cast<int64_t>(hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1);
}

uint32_t SpatialHash::Bucket(int x, int y, int z) const {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                 static_cast<uint32_t>(z) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h & bucketMask;
}

uint32_t SpatialHash::NextStamp() {
    if (++stamp == 0) {
        std::fill(stamps.begin(), stamps.end(), 0u);
        stamp = 1;
    }
    return stamp;
}

void SpatialHash::Insert(int id, Entry& e) {
    e.filed = true;
    e.firstNode = -1;
    if (CellCount(e.lo, e.hi) > MAX_ENTRY_CELLS) {
        e.isLarge = true;
        large.push_back(id);
        return;
    }
    e.isLarge = false;
    for (int x = e.lo[0]; x <= e.hi[0]; ++x) {
        for (int y = e.lo[1]; y <= e.hi[1]; ++y) {
            for (int z = e.lo[2]; z <= e.hi[2]; ++z) {
                int n;
                if (freeNode >= 0) {
                    n = freeNode;
                    freeNode = nodes[n].next;
                } else {
                    n = static_cast<int>(nodes.size());
                    nodes.push_back({});
                }
                uint32_t b = Bucket(x, y, z);
                const int head = buckets[b];
                nodes[n] = {id, head, -1, b, e.firstNode};
                if (head >= 0) nodes[head].prev = n;
                buckets[b] = n;
                e.firstNode = n;
                ++liveNodes;
            }
        }
    }
    if (liveNodes > static_cast<int>(buckets.size())) Grow();
}

void SpatialHash::Unfile(int id, Entry& e) {
    if (!e.filed) return;
    e.filed = false;
    if (e.isLarge) {
        auto it = std::find(large.begin(), large.end(), id);
        if (it != large.end()) large.erase(it);
        return;
    }
    for (int n = e.firstNode; n >= 0;) {
        Node& node = nodes[n];
        const int entryNext = node.entryNext;
        if (node.prev >= 0) {
            nodes[node.prev].next = node.next;
        } else {
            buckets[node.bucket] = node.next;
        }
        if (node.next >= 0) nodes[node.next].prev = node.prev;
        node.next = freeNode;
        node.prev = -1;
        node.entryNext = -1;
        freeNode = n;
        --liveNodes;
        n = entryNext;
    }
    e.firstNode = -1;
}

void SpatialHash::Grow() {
    size_t size = buckets.size() * 2;
    buckets.assign(size, -1);
    bucketMask = static_cast<uint32_t>(size - 1);
    nodes.clear();
    freeNode = -1;
    liveNodes = 0;
    large.clear();
    for (int id = 0; id < static_cast<int>(entries.size()); ++id) {
        Entry& e = entries[id];
        if (e.filed) Insert(id, e);
    }
}

void SpatialHash::Reserve(size_t ids) {
    entries.reserve(ids);
    stamps.reserve(ids);
    nodes.reserve(2 * ids);
}

bool SpatialHash::Update(int id, const Aabb& bounds) {
    if (id < 0) return false;
    if (id >= static_cast<int>(entries.size())) {
        entries.resize(id + 1);
        stamps.resize(id + 1, 0u);
    }
    Entry& e = entries[id];
    if (!e.filed) ++filedCount;
    if (e.filed) {
        // Most updates are small moves inside the same cells: floor(v) == n exactly
        // when n <= v < n + 1, which takes no float-to-int conversion. NaN fails the
        // compares and goes the long way, as do bounds whose min passed their max.
        const float ax = bounds.min.x * invCellSize, ay = bounds.min.y * invCellSize,
                    az = bounds.min.z * invCellSize;
        const float cx = bounds.max.x * invCellSize, cy = bounds.max.y * invCellSize,
                    cz = bounds.max.z * invCellSize;
        // One branch for the lot (bitwise &): which way it goes is hard to guess.
        const bool same = (ax >= e.loCell[0]) & (ax < e.loCell[0] + 1) & (ay >= e.loCell[1]) &
                          (ay < e.loCell[1] + 1) & (az >= e.loCell[2]) & (az < e.loCell[2] + 1) &
                          (cx >= e.hiCell[0]) & (cx < e.hiCell[0] + 1) & (cy >= e.hiCell[1]) &
                          (cy < e.hiCell[1] + 1) & (cz >= e.hiCell[2]) & (cz < e.hiCell[2] + 1) & (ax <= cx) &
                          (ay <= cy) & (az <= cz);
        if (same) return false;
    }
    int lo[3], hi[3];
    CellRange(bounds, lo, hi);
    if (e.filed && lo[0] == e.lo[0] && lo[1] == e.lo[1] && lo[2] == e.lo[2] && hi[0] == e.hi[0] &&
        hi[1] == e.hi[1] && hi[2] == e.hi[2])
        return false;
    Unfile(id, e);
    for (int i = 0; i < 3; ++i) {
        e.lo[i] = lo[i];
        e.hi[i] = hi[i];
        // Far from the origin (beyond the clamp, or where floats skip integers) the
        // quick check is switched off by a window nothing falls in.
        const bool exact = lo[i] > -(1 << 22) && hi[i] < (1 << 22);
        e.loCell[i] = exact ? static_cast<float>(lo[i]) : std::numeric_limits<float>::infinity();
        e.hiCell[i] = exact ? static_cast<float>(hi[i]) : std::numeric_limits<float>::infinity();
    }
    Insert(id, e);
    return true;
}

void SpatialHash::Remove(int id) {
    if (id < 0 || id >= static_cast<int>(entries.size())) return;
    if (entries[id].filed) --filedCount;
    Unfile(id, entries[id]);
}

void LayeredSpatialHash::SetCellSize(float size) {
    if (!(size > 0)) return;
    cellSize = size;
    for (int grid = 0; grid < GRIDS; ++grid) {
        Grid* g = grids[grid].get();
        if (!g) continue;
        g->hash.SetCellSize(size);  // empties it: every member waits to be filed again
        g->eager = false;
        g->pending.clear();
        for (int id : g->ids) {
            g->pending.push_back(id);
            isPending[id] = 1;
        }
        g->scanned = 0;
    }
}

void LayeredSpatialHash::ReserveGrid(Grid& g, size_t ids) {
    g.hash.Reserve(ids);
    g.ids.reserve(ids);
    g.blocks.reserve(ids / 4 + 1);
    g.pending.reserve(ids);
}

void LayeredSpatialHash::Reserve(size_t ids) {
    reservedIds = std::max(reservedIds, ids);
    gridOf.reserve(ids);
    placeOf.reserve(ids);
    isPending.reserve(ids);
    for (auto& g : grids) {
        if (g) ReserveGrid(*g, ids);
    }
}

void LayeredSpatialHash::Update(int id, int layer, bool searcher, const Aabb& bounds) {
    if (id < 0) return;
    const int grid = GridOf(layer, searcher);
    if (id >= static_cast<int>(gridOf.size())) {
        gridOf.resize(id + 1, -1);
        placeOf.resize(id + 1, -1);
        isPending.resize(id + 1, 0);
    }
    if (gridOf[id] != grid) {
        if (gridOf[id] >= 0) Leave(id);
        if (!grids[grid]) {
            grids[grid] = std::make_unique<Grid>();
            if (cellSize > 0) grids[grid]->hash.SetCellSize(cellSize);
            // A grid begun after room was reserved gets it too: its members join one by one.
            if (reservedIds > 0) ReserveGrid(*grids[grid], reservedIds);
            usedGrids |= uint64_t{1} << grid;
        }
        Grid& g = *grids[grid];
        gridOf[id] = static_cast<int8_t>(grid);
        placeOf[id] = static_cast<int>(g.ids.size());
        g.ids.push_back(id);
        if (g.blocks.size() * 4 < g.ids.size()) {
            g.blocks.emplace_back();
            for (int lane = 0; lane < 4; ++lane)
                ClearBounds(g, static_cast<int>(g.blocks.size() - 1) * 4 + lane);
        }
    }
    Grid& g = *grids[grid];
    SetBounds(g, placeOf[id], bounds);
    ++g.moves;
    if (g.eager) {
        ++g.hashUpdates;
        if (g.hash.Update(id, bounds)) ++g.refiles;
    } else if (!isPending[id]) {
        isPending[id] = 1;
        g.pending.push_back(id);
    }
}

void LayeredSpatialHash::Leave(int id) {
    Grid& g = *grids[gridOf[id]];
    g.hash.Remove(id);
    const int place = placeOf[id];
    const int lastPlace = static_cast<int>(g.ids.size()) - 1;
    const int last = g.ids[lastPlace];
    g.ids[place] = last;
    SetBounds(g, place, BoundsAt(g, lastPlace));
    ClearBounds(g, lastPlace);
    placeOf[last] = place;
    g.ids.pop_back();
    if (g.blocks.size() * 4 >= g.ids.size() + 4) g.blocks.pop_back();
    // A stale pending entry is passed over when the grid catches up; the list is
    // kept from growing when entries come and go many times in between.
    isPending[id] = 0;
    if (g.pending.size() > 2 * g.ids.size() + 16) {
        std::erase_if(g.pending, [&](int p) { return !isPending[p] || gridOf[p] != gridOf[id]; });
    }
    gridOf[id] = -1;
    placeOf[id] = -1;
}

void LayeredSpatialHash::Remove(int id) {
    if (id < 0 || id >= static_cast<int>(gridOf.size()) || gridOf[id] < 0) return;
    Leave(id);
}

void LayeredSpatialHash::ClearBounds(Grid& g, int place) {
    BoundsBlock& b = g.blocks[static_cast<size_t>(place) / 4];
    const int lane = place % 4;
    for (int axis = 0; axis < 3; ++axis) {
        b.min[axis][lane] = std::numeric_limits<float>::infinity();
        b.max[axis][lane] = -std::numeric_limits<float>::infinity();
    }
}

void LayeredSpatialHash::ExpectSearches(int grid, int64_t count) {
    Grid* g = grids[grid].get();
    if (!g) return;
    if (g->hashUpdates > 0) {
        // A member that stays in its cells costs about as much as eight scanned
        // ones, one that changes them about a hundred.
        g->catchUpCost = 8 + 92 * g->refiles / g->hashUpdates;
        g->hashUpdates = g->refiles = 0;
    }
    const int64_t scans = count * static_cast<int64_t>(g->ids.size());
    if (!g->pending.empty() && scans >= static_cast<int64_t>(g->pending.size()) * g->catchUpCost)
        CatchUp(grid);
    // As many searches next time: following the moves is worth it when they cost
    // less than scanning for those searches.
    g->eager = g->pending.empty() && scans >= g->moves * g->catchUpCost;
    g->moves = 0;
}

void LayeredSpatialHash::CatchUp(int grid) {
    Grid& g = *grids[grid];
    for (int id : g.pending) {
        if (!isPending[id] || gridOf[id] != grid) continue;
        isPending[id] = 0;
        ++g.hashUpdates;
        if (g.hash.Update(id, BoundsAt(g, placeOf[id]))) ++g.refiles;
    }
    g.pending.clear();
    g.scanned = 0;
}

}  // namespace engine

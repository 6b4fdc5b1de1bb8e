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

void SpatialHash::Update(int id, const Aabb& bounds) {
    if (id < 0) return;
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
        if (same) return;
    }
    int lo[3], hi[3];
    CellRange(bounds, lo, hi);
    if (e.filed && lo[0] == e.lo[0] && lo[1] == e.lo[1] && lo[2] == e.lo[2] && hi[0] == e.hi[0] &&
        hi[1] == e.hi[1] && hi[2] == e.hi[2])
        return;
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
}

void SpatialHash::Remove(int id) {
    if (id < 0 || id >= static_cast<int>(entries.size())) return;
    if (entries[id].filed) --filedCount;
    Unfile(id, entries[id]);
}

void LayeredSpatialHash::SetCellSize(float size) {
    if (!(size > 0)) return;
    cellSize = size;
    for (auto& g : grids) {
        if (g) g->SetCellSize(size);
    }
}

void LayeredSpatialHash::Update(int id, int layer, bool searcher, const Aabb& bounds) {
    if (id < 0) return;
    const int grid = GridOf(layer, searcher);
    if (id >= static_cast<int>(gridOf.size())) gridOf.resize(id + 1, -1);
    const int old = gridOf[id];
    if (old >= 0 && old != grid) grids[old]->Remove(id);
    if (!grids[grid]) {
        grids[grid] = std::make_unique<SpatialHash>();
        if (cellSize > 0) grids[grid]->SetCellSize(cellSize);
        usedGrids |= uint64_t{1} << grid;
    }
    gridOf[id] = static_cast<int8_t>(grid);
    grids[grid]->Update(id, bounds);
}

void LayeredSpatialHash::Remove(int id) {
    if (id < 0 || id >= static_cast<int>(gridOf.size()) || gridOf[id] < 0) return;
    grids[gridOf[id]]->Remove(id);
    gridOf[id] = -1;
}

}  // namespace engine

// The pair search of PhysicsWorld: which colliders touch this step, and the
// enter, stay and exit events that follow from last step's pairs.
#include "engine/physics/physics_world.h"

#include <algorithm>

namespace engine {

void PhysicsWorld::FindPairs() {
    newPairs.clear();
    // Which side searches does not change what is found (the tests below are
    // symmetric, and the pairs are sorted afterwards), so the cheap side may.
    // With kinematic contacts, kinematic bodies search too and share a grid with
    // colliders that do not; a layer outside 0..31 meets every layer. Both take the
    // plain way: every searching collider searches every grid its layer meets.
    bool plain = kinematicContacts;
    for (size_t i = 0; !plain && i < denseFlags.size(); ++i)
        plain = (denseFlags[i] & (LIVE | ODD_LAYER)) == (LIVE | ODD_LAYER);
    if (plain) {
        FindPairsBySearchers();
    } else {
        FindPairsByGrids();
    }
    SortNewPairs();
}

// Tests candidate j against i and files the pair; the same whichever of the two searched.
inline void PhysicsWorld::TestPair(int i, int j, const Aabb& query) {
    const bool trigger = ((denseFlags[i] | denseFlags[j]) & TRIGGER) != 0;
    if (trigger ? !denseBounds[i].Intersects(denseBounds[j]) : !query.Intersects(denseBounds[j])) return;
    const Proxy& p = proxies[i];
    const Proxy& o = proxies[j];
    if (p.body && p.body == o.body) return;
    if (!LayersCollide(p.layer, o.layer)) return;
    const int a = std::min(i, j), b = std::max(i, j);
    ShapeContact contact;
    if (!ComputeContact(proxies[a].shape, proxies[b].shape, trigger ? 0.0f : contactOffset, contact)) return;
    newPairs.push_back({a, b, trigger, contact});
}

void PhysicsWorld::FindPairsBySearchers() {
    const int n = static_cast<int>(denseFlags.size());
    // Colliders that search for their contacts; every reported pair has one.
    const uint8_t searching = TRIGGER | DYNAMIC | (kinematicContacts ? KINEMATIC : 0);
    for (int i = 0; i < n; ++i) {
        const uint8_t fi = denseFlags[i];
        if (!(fi & LIVE) || !(fi & searching)) continue;
        const Proxy& p = proxies[i];
        Aabb query = denseBounds[i];
        query.Expand(contactOffset);
        const uint32_t meets = p.layer >= 0 && p.layer < 32 ? layerMatrix[p.layer] : ~0u;
        grid.Query(query, meets, [&](int j) {
            const uint8_t fj = denseFlags[j];
            if (j == i || !(fj & LIVE)) return;
            if ((fj & searching) && j < i) return;  // that one's own query reports the pair
            TestPair(i, j, query);
        });
    }
}

void PhysicsWorld::FindPairsByGrids() {
    // For every two grids whose layers meet and one of which searches, the one
    // with fewer entries searches the other; a searching grid whose layer meets
    // itself searches itself, each pair once.
    const uint64_t used = grid.UsedGrids();
    for (int g = 0; g < LayeredSpatialHash::GRIDS; ++g)
        gridTargets[g] = 0;
    for (uint64_t a = used; a; a &= a - 1) {
        const int ga = __builtin_ctzll(a);
        const int countA = grid.FiledCount(ga);
        if (countA == 0) continue;
        const int layerA = LayeredSpatialHash::LayerOfGrid(ga);
        for (uint64_t b = a; b; b &= b - 1) {
            const int gb = __builtin_ctzll(b);
            const int countB = grid.FiledCount(gb);
            if (countB == 0) continue;
            if (!LayeredSpatialHash::SearcherGrid(ga) && !LayeredSpatialHash::SearcherGrid(gb)) continue;
            if (!LayersCollide(layerA, LayeredSpatialHash::LayerOfGrid(gb))) continue;
            if (ga == gb || countA <= countB) {
                gridTargets[ga] |= uint64_t{1} << gb;
            } else {
                gridTargets[gb] |= uint64_t{1} << ga;
            }
        }
    }
    // How many searches each grid is about to take.
    int64_t searches[LayeredSpatialHash::GRIDS] = {};
    for (uint64_t a = used; a; a &= a - 1) {
        const int own = __builtin_ctzll(a);
        for (uint64_t t = gridTargets[own]; t; t &= t - 1)
            searches[__builtin_ctzll(t)] += grid.FiledCount(own);
    }
    for (uint64_t a = used; a; a &= a - 1)
        grid.ExpectSearches(__builtin_ctzll(a), searches[__builtin_ctzll(a)]);
    // Only the grids that search walk their members; the pairs are sorted
    // afterwards, so the order they are found in does not matter.
    for (uint64_t a = used; a; a &= a - 1) {
        const int own = __builtin_ctzll(a);
        const uint64_t targets = gridTargets[own];
        if (!targets) continue;
        for (int i : grid.Members(own)) {
            if (!(denseFlags[i] & LIVE)) continue;
            Aabb query = denseBounds[i];
            query.Expand(contactOffset);
            for (uint64_t t = targets; t; t &= t - 1) {
                const int target = __builtin_ctzll(t);
                const bool self = target == own;
                grid.QueryGrid(target, query, [&](int j) {
                    if (self ? j <= i : j == i) return;  // within one grid the lower index searches
                    if (!(denseFlags[j] & LIVE)) return;
                    TestPair(i, j, query);
                });
            }
        }
    }
}

void PhysicsWorld::SortNewPairs() {
    // The pairs are sorted by their packed indices and their place in one 64-bit
    // word each, then gathered: a crowd's thousands of pairs move as words, not
    // as whole pairs with their contacts.
    constexpr int PLACE_BITS = 22, SIDE_BITS = 21;
    const size_t n = newPairs.size();
    if (n >= (size_t{1} << PLACE_BITS) || proxies.size() >= (size_t{1} << SIDE_BITS)) {
        std::sort(newPairs.begin(), newPairs.end(),
                  [](const Pair& x, const Pair& y) { return x.Key() < y.Key(); });
        return;
    }
    pairOrder.clear();
    for (size_t k = 0; k < n; ++k) {
        const Pair& p = newPairs[k];
        pairOrder.push_back((static_cast<uint64_t>(p.a) << (SIDE_BITS + PLACE_BITS)) |
                            (static_cast<uint64_t>(p.b) << PLACE_BITS) | k);
    }
    if (std::is_sorted(pairOrder.begin(), pairOrder.end())) return;
    std::sort(pairOrder.begin(), pairOrder.end());
    sortedPairs.clear();
    constexpr uint64_t PLACE = (uint64_t{1} << PLACE_BITS) - 1;
    for (uint64_t word : pairOrder)
        sortedPairs.push_back(newPairs[word & PLACE]);
    newPairs.swap(sortedPairs);
}

PhysicsWorld::PendingEvent PhysicsWorld::MakeEvent(const Pair& pair, EventKind kind, int removedSide) const {
    const Proxy& pa = proxies[pair.a];
    const Proxy& pb = proxies[pair.b];
    PendingEvent e{};
    e.kind = kind;
    e.fromRemoval = removedSide >= 0;
    e.a = pair.a;
    e.b = pair.b;
    e.serialA = pa.serial;
    e.serialB = pb.serial;
    e.refA = Ref<Collider>(pa.collider);
    e.refB = Ref<Collider>(pb.collider);
    e.removedSide = removedSide;
    e.bodyA = Ref<Rigidbody>(pa.body);
    e.bodyB = Ref<Rigidbody>(pb.body);
    e.foreignBodies = static_cast<uint8_t>((pa.body && &pa.body->gameObject() != pa.go ? 1 : 0) |
                                           (pb.body && &pb.body->gameObject() != pb.go ? 2 : 0));
    e.point = pair.contact.point;
    e.normal = pair.contact.normal;
    e.relativeVelocity = ContactVelocity(pb.body) - ContactVelocity(pa.body);
    return e;
}

void PhysicsWorld::QueueEvents() {
    auto make = [this](const Pair& pair, EventKind kind) { events.push_back(MakeEvent(pair, kind, -1)); };
    auto enter = [](const Pair& p) {
        return p.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter;
    };
    auto stay = [](const Pair& p) { return p.trigger ? EventKind::TriggerStay : EventKind::CollisionStay; };
    auto exit = [](const Pair& p) { return p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit; };
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < newPairs.size()) {
        if (j == newPairs.size() || (i < pairs.size() && pairs[i].Key() < newPairs[j].Key())) {
            make(pairs[i], exit(pairs[i]));
            ++i;
        } else if (i == pairs.size() || newPairs[j].Key() < pairs[i].Key()) {
            make(newPairs[j], enter(newPairs[j]));
            ++j;
        } else {
            if (pairs[i].trigger != newPairs[j].trigger) {
                make(pairs[i], exit(pairs[i]));
                make(newPairs[j], enter(newPairs[j]));
            } else {
                make(newPairs[j], stay(newPairs[j]));
            }
            ++i;
            ++j;
        }
    }
    pairs.swap(newPairs);
}

}  // namespace engine

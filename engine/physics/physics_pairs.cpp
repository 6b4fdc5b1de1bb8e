// The pair search of PhysicsWorld: which colliders touch this step, and the
// enter, stay and exit events that follow from last step's pairs.
#include "engine/physics/physics_world.h"

#include <algorithm>

namespace engine {

void PhysicsWorld::FindPairs() {
    newPairs.clear();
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
            const bool trigger = ((fi | fj) & TRIGGER) != 0;
            if (trigger ? !denseBounds[i].Intersects(denseBounds[j]) : !query.Intersects(denseBounds[j]))
                return;
            const Proxy& o = proxies[j];
            if (p.body && p.body == o.body) return;
            if (!LayersCollide(p.layer, o.layer)) return;
            int a = std::min(i, j), b = std::max(i, j);
            ShapeContact contact;
            if (!ComputeContact(proxies[a].shape, proxies[b].shape, trigger ? 0.0f : contactOffset, contact))
                return;
            newPairs.push_back({a, b, trigger, contact});
        });
    }
    SortNewPairs();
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

void PhysicsWorld::QueueEvents() {
    auto make = [this](const Pair& pair, EventKind kind) {
        const Proxy& pa = proxies[pair.a];
        const Proxy& pb = proxies[pair.b];
        PendingEvent e{};
        e.kind = kind;
        e.fromRemoval = false;
        e.a = pair.a;
        e.b = pair.b;
        e.serialA = pa.serial;
        e.serialB = pb.serial;
        e.refA = Ref<Collider>(pa.collider);
        e.refB = Ref<Collider>(pb.collider);
        e.removedSide = -1;
        e.bodyA = Ref<Rigidbody>(pa.body);
        e.bodyB = Ref<Rigidbody>(pb.body);
        e.point = pair.contact.point;
        e.normal = pair.contact.normal;
        e.relativeVelocity = ContactVelocity(pb.body) - ContactVelocity(pa.body);
        events.push_back(e);
    };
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

// Ray casts and overlap queries of PhysicsWorld, and the script-facing Physics.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ---- queries ----------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask, bool includeTriggers) {
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN fails as well as zero or negative values. On this
    // path and on a miss, hit keeps what the caller had in it.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    const Vector3 dir = direction / len;
    // Has to come before the loop, which reads the shapes stored in the proxies and never looks at
    // a transform.
    SyncColliders();
    // A zero component gives an infinite inverse, which stands for a ray parallel to that axis in
    // the bounds test.
    const Vector3 inv(1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z);
    // The search limit shrinks with each hit. With maxDistance 100 and a first hit at 30, later
    // proxies are tested only up to 30, so many fall out at the cheap bounds test.
    float best = maxDistance;
    bool found = false;
    for (int i = 0; i < static_cast<int>(proxies.size()); ++i) {
        const Proxy& p = proxies[i];
        if (!p.collider || !LayerMask::Contains(layerMask, p.layer) || (p.trigger && !includeTriggers))
            continue;
        float tBounds;
        if (!RayBounds(p.shape.bounds, origin, inv, best, tBounds)) continue;
        float t;
        Vector3 n;
        // On equal distances the earlier proxy index keeps the hit. Before the first hit, t is not
        // compared with best, so a hit at exactly maxDistance is left to ShapeRaycast to accept or
        // refuse.
        if (!ShapeRaycast(p.shape, origin, dir, best, t, n) || (found && t >= best)) continue;
        best = t;
        found = true;
        hit.collider = p.collider;
        hit.rigidbody = p.body;
        hit.distance = t;
        hit.point = origin + dir * t;
        hit.normal = n;
    }
    return found;
}

// Keeps the full maxDistance for every proxy, since a nearer hit must not hide a farther one.
// Returns the number of hits, nearest first; out is emptied even when the input is refused.
int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& out,
                             float maxDistance, int layerMask, bool includeTriggers) {
    out.clear();
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0)) return 0;
    const Vector3 dir = direction / len;
    SyncColliders();
    const Vector3 inv(1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z);
    for (int i = 0; i < static_cast<int>(proxies.size()); ++i) {
        const Proxy& p = proxies[i];
        if (!p.collider || !LayerMask::Contains(layerMask, p.layer) || (p.trigger && !includeTriggers))
            continue;
        float tBounds, t;
        Vector3 n;
        if (!RayBounds(p.shape.bounds, origin, inv, maxDistance, tBounds)) continue;
        if (!ShapeRaycast(p.shape, origin, dir, maxDistance, t, n)) continue;
        out.push_back({p.collider, p.body, origin + dir * t, n, t});
    }
    // Stable, so hits at the same distance stay in proxy order and repeated casts give the same
    // list.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                std::vector<Collider*>& out, bool includeTriggers) {
    out.clear();
    SyncColliders();
    WorldShape sphere;
    sphere.kind = ShapeKind::Sphere;
    sphere.center = center;
    // A negative radius becomes zero, which makes this a point test.
    sphere.radius = std::max(radius, 0.0f);
    // Derives the bounds that the grid query below reads.
    sphere.Finish();
    candidates.clear();
    // Asks for all layers; the caller's mask is applied per proxy below. The candidates list is
    // scratch space shared with MoveDynamic.
    grid.Query(sphere.bounds, ~0u, [&](int j) { candidates.push_back(j); });
    // Puts the results in proxy order, whatever order the grid visits them in.
    std::sort(candidates.begin(), candidates.end());
    for (int j : candidates) {
        const Proxy& p = proxies[j];
        if (!p.collider || !LayerMask::Contains(layerMask, p.layer) || (p.trigger && !includeTriggers))
            continue;
        if (!p.shape.bounds.Intersects(sphere.bounds)) continue;
        ShapeContact c;
        // The small margin lets shapes that just touch count. Two unit spheres 2 apart have
        // separation 0, which is below 1e-5 but would not be below a margin of 0.
        if (ComputeContact(sphere, p.shape, 1e-5f, c)) out.push_back(p.collider);
    }
    return static_cast<int>(out.size());
}

// Yields sorted proxy indices, not colliders, and compares bounds only, so an index may belong to
// a shape that does not itself reach the box. It does no sync: the answer reflects the grid and
// proxies as they stand.
void PhysicsWorld::QueryBounds(const Aabb& bounds, std::vector<int>& out, int layerMask,
                               bool includeTriggers) {
    out.clear();
    grid.Query(bounds, static_cast<uint32_t>(layerMask), [&](int j) {
        const Proxy& p = proxies[j];
        if (!p.collider || !LayerMask::Contains(layerMask, p.layer) || (p.trigger && !includeTriggers))
            return;
        if (p.shape.bounds.Intersects(bounds)) out.push_back(j);
    });
    std::sort(out.begin(), out.end());
}

// ---- facade -----------------------------------------------------------------

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, bool includeTriggers) {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, includeTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      bool includeTriggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, includeTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask, bool includeTriggers) {
    std::vector<RaycastHit> out;
    if (PhysicsWorld* w = PhysicsWorld::Get())
        w->RaycastAll(origin, direction, out, maxDistance, layerMask, includeTriggers);
    return out;
}

// Clears out here too, because without a world the call that would clear it is not made.
int Physics::OverlapSphere(const Vector3& center, float radius, int layerMask, std::vector<Collider*>& out,
                           bool includeTriggers) {
    out.clear();
    PhysicsWorld* w = PhysicsWorld::Get();
    return w ? w->OverlapSphere(center, radius, layerMask, out, includeTriggers) : 0;
}

bool Physics::ComputePenetration(const Collider& a, const Collider& b, Vector3& direction, float& distance) {
    return a.ComputePenetration(b, direction, distance);
}

// Without a world, reports a default of 9.81 downward.
Vector3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w ? w->gravity : Vector3(0, -9.81f, 0);
}

// Takes effect at the next IntegrateBodies, which reads the world's value; without a world the
// setting is dropped, not kept for later.
void Physics::SetGravity(const Vector3& g) {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->gravity = g;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->IgnoreLayerCollision(a, b, ignore);
}

// Answers false without a world, meaning no layers are ignored.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w && w->GetIgnoreLayerCollision(a, b);
}

}  // namespace engine

/*
 * Moves a capsule through the physics world by script and keeps it out of solid colliders. Move
 * gathers nearby candidates once, then advances a private copy of the capsule in sub-steps,
 * pushing it out of whatever it overlaps and trimming the remaining motion so that it slides. The
 * transform is written once at the end, and the proxy is refreshed straight after it. SimpleMove
 * adds gravity and feeds Move, reading the grounded state that the previous Move left behind.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"

namespace engine {

void CharacterController::BuildShape(const Vector3& position, const Quaternion& rotation,
                                     const Vector3& scale, WorldShape& out) const {
    BuildCapsuleShape(center, radius, height, 1, position, rotation, scale, out);
}

void CharacterController::WriteParams(float out[8]) const {
    out[0] = center.x;
    out[1] = center.y;
    out[2] = center.z;
    out[3] = radius;
    out[4] = height;
    out[5] = out[6] = out[7] = 0;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    Transform& t = transform();
    const float length = glm::length(motion);
    // The negated test also sends a NaN length out here. flags and grounded keep the values of the
    // last full move.
    if (!(length >= minMoveDistance)) {
        lastVelocity = Vector3(0);
        return flags;
    }
    PhysicsWorld* w = RegistryIndex() >= 0 ? PhysicsWorld::Get() : nullptr;
    const Vector3 start = t.GetPosition();
    if (!w) {
        t.SetPosition(start + motion);
        flags = COLLISION_NONE;
        grounded = false;
        return flags;
    }
    w->SyncIfStale();
    const int self = RegistryIndex();
    // A copy, so the loop can shift it without touching the stored proxy.
    WorldShape shape = w->proxies[self].shape;

    Aabb sweep = shape.bounds;
    Aabb end = sweep;
    end.min += motion;
    end.max += motion;
    sweep.Encapsulate(end);
    sweep.Expand(skinWidth + 0.01f);
    std::vector<int>& near = w->candidates;
    near.clear();
    const int myLayer = gameObject().layer;
    // A layer outside 0..31 has no row in the matrix, so the query then takes every layer.
    w->grid.Query(sweep, myLayer >= 0 && myLayer < 32 ? w->layerMatrix[myLayer] : ~0u, [&](int j) {
        const PhysicsWorld::Proxy& p = w->proxies[j];
        if (j == self || !p.collider || p.trigger || !p.shape.bounds.Intersects(sweep)) return;
        if (!w->LayersCollide(myLayer, p.layer)) return;
        Transform& other = p.collider->transform();
        if (&other == &t || other.IsChildOf(t)) return;
        near.push_back(j);
    });
    // Contacts are resolved one after another, so their order affects the result; sorting makes it
    // independent of the grid's visiting order.
    std::sort(near.begin(), near.end());

    // Sub-steps no longer than half the radius, so walls thinner than the capsule still stop it.
    const int steps =
        std::clamp(static_cast<int>(std::ceil(length / std::max(shape.radius * 0.5f, 1e-3f))), 1, 32);
    // With radius 0.5, a move of 1 unit gives ceil(1 / 0.25) = 4 steps of 0.25.
    Vector3 step = motion / static_cast<float>(steps);
    Vector3 offset(0);
    uint32_t touched = COLLISION_NONE;
    for (int s = 0; s < steps; ++s) {
        shape.center += step;
        shape.p0 += step;
        shape.p1 += step;
        shape.bounds.min += step;
        shape.bounds.max += step;
        offset += step;
        // A push out of one collider can lead into another, so up to four passes run, ending early
        // once nothing overlaps.
        for (int iter = 0; iter < 4; ++iter) {
            bool any = false;
            for (int j : near) {
                const WorldShape& other = w->proxies[j].shape;
                if (!shape.bounds.Intersects(other.bounds)) continue;
                ShapeContact c;
                if (!ComputeContact(shape, other, 0, c) || c.separation >= 0) continue;
                // The normal points from the other collider towards the capsule. The extra 1e-4
                // leaves a sliver of clearance.
                Vector3 push = c.normal * (-c.separation + 1e-4f);
                shape.center += push;
                shape.p0 += push;
                shape.p1 += push;
                shape.bounds.min += push;
                shape.bounds.max += push;
                offset += push;
                any = true;
                // 0.7 is the cosine of about 45.6 degrees, so slopes up to that angle count as
                // ground.
                if (c.normal.y > 0.7f) {
                    touched |= COLLISION_BELOW;
                } else if (c.normal.y < -0.7f) {
                    touched |= COLLISION_ABOVE;
                } else {
                    touched |= COLLISION_SIDES;
                }
                // What is left of the move no longer presses into this surface: it slides.
                float into = glm::dot(step, c.normal);
                // The trimmed step carries over to later sub-steps: (0.2, -0.1, 0) on a floor
                // becomes (0.2, 0, 0).
                if (into < 0) step -= c.normal * into;
            }
            if (!any) break;
        }
    }
    t.SetPosition(start + offset);
    w->RefreshProxy(self);
    flags = static_cast<CollisionFlags>(touched);
    grounded = (touched & COLLISION_BELOW) != 0;
    float dt = Time::DeltaTime();
    // Taken from the distance really covered, pushes included, so it drops when a wall blocks the
    // way.
    lastVelocity = dt > 0 ? offset / dt : Vector3(0);
    return flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    float dt = Time::DeltaTime();
    fallSpeed = grounded ? 0.0f : fallSpeed + Physics::gravity().y * dt;
    // While grounded, the nudge of two skin widths presses the capsule into the floor, so Move
    // reports COLLISION_BELOW again; without it, grounded would be lost on flat ground.
    Move(Vector3(speed.x, fallSpeed, speed.z) * dt + Vector3(0, grounded ? -skinWidth * 2 : 0, 0));
    return grounded;
}

}  // namespace engine

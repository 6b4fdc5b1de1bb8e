// The fixed step of PhysicsWorld: bodies move, shapes follow, then the pair
// search and the callbacks (physics_pairs.cpp, physics_dispatch.cpp).
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

namespace {

// Asks for the cache lines holding bytes [from, to) of an object the step is about
// to read (objects are not line-aligned, so the last byte is asked for too).
inline void PrefetchRange(const void* object, size_t from, size_t to) {
    const char* p = reinterpret_cast<const char*>(object);
    for (size_t offset = from; offset < to; offset += 64)
        __builtin_prefetch(p + offset);
    __builtin_prefetch(p + to - 1);
}

// The same between two members' addresses, both included.
inline void PrefetchSpan(const void* first, const void* last) {
    const char* a = reinterpret_cast<const char*>(first);
    const char* b = reinterpret_cast<const char*>(last);
    PrefetchRange(a, 0, static_cast<size_t>(b - a) + 1);
}

template <typename T>
inline void PrefetchAll(const T* object) {
    PrefetchRange(object, 0, sizeof(T));
}

// A root's world position is its local one: no world matrix needs building.
Vector3 WorldPosition(const Transform& t) {
    return t.GetParent() ? t.GetPosition() : t.GetLocalPosition();
}

}  // namespace

// ---- bodies -----------------------------------------------------------------

Vector3 PhysicsWorld::ConstraintMask(RigidbodyConstraints c) {
    return {HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

Vector3 PhysicsWorld::ContactVelocity(const Rigidbody* body) {
    return body ? body->contactVelocity : Vector3(0);
}

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody* body) const {
    if (!body) return Vector3(0);
    return body->isKinematic ? body->stepVelocity : body->velocity;
}

void PhysicsWorld::IntegrateBodies(float dt) {
    const size_t count = bodies.size();
    dynamicBodies.clear();
    for (size_t i = 0; i < count; ++i) {
        // Two stages: a body well ahead, then what a nearer one (whose lines
        // have arrived by now) points at. The crowd's objects are far apart on the
        // heap and the step is mostly waiting for memory.
        // Only the lines the step reads: the body's kind and its move fields (kept
        // together, see rigidbody.h), and the transform past its object header.
        if (i + 12 < count) PrefetchSpan(&bodies[i + 12]->isKinematic, &bodies[i + 12]->firstCollider);
        if (i + 6 < count) {
            const Rigidbody& ahead = *bodies[i + 6];
            PrefetchRange(ahead.ownTransform, 64, sizeof(Transform));
            if (ahead.firstCollider >= 0) {
                __builtin_prefetch(ahead.colliders.data());
                PrefetchAll(&proxies[static_cast<size_t>(ahead.firstCollider)]);
            }
        }
        if (i + 3 < count) {
            const Rigidbody& ahead = *bodies[i + 3];
            if (ahead.firstCollider >= 0) {
                const Proxy& next = proxies[static_cast<size_t>(ahead.firstCollider)];
                if (next.collider) {
                    // From the shared fields to the concrete class's size fields.
                    PrefetchSpan(&next.collider->isTrigger,
                                 reinterpret_cast<const char*>(next.collider) + sizeof(Collider) + 24);
                    __builtin_prefetch(&next.go->layer);
                }
            }
        }
        Rigidbody& b = *bodies[i];
        Transform& t = *b.ownTransform;
        if (b.hasMoveRotation) t.SetRotation(b.moveRotation);
        if (b.hasMovePosition) t.SetPosition(b.movePosition);
        Vector3 pos = b.hasMovePosition ? b.movePosition : WorldPosition(t);
        b.hasMovePosition = b.hasMoveRotation = false;
        if (!b.hasLastPosition) {
            b.lastPosition = pos;
            b.hasLastPosition = true;
        }
        if (b.isKinematic) {
            b.stepVelocity = b.contactVelocity = (pos - b.lastPosition) / dt;
            b.lastPosition = pos;
        } else {
            float m = std::max(b.mass, 1e-6f);
            Vector3 v = b.velocity;
            if (b.useGravity) v += gravity * dt;
            v += (b.accumulatedForce / m + b.accumulatedAcceleration) * dt;
            v += b.accumulatedImpulse / m + b.accumulatedVelocityChange;
            if (b.drag > 0) v *= 1.0f / (1.0f + b.drag * dt);
            b.velocity = v * ConstraintMask(b.constraints);

            Vector3 w = b.angularVelocity + b.accumulatedTorque * dt + b.accumulatedAngularChange;
            if (b.angularDrag > 0) w *= 1.0f / (1.0f + b.angularDrag * dt);
            w *= Vector3(HasFlag(b.constraints, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                         HasFlag(b.constraints, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                         HasFlag(b.constraints, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f);
            b.angularVelocity = w;
            if (glm::dot(w, w) > 1e-12f) {
                Quaternion q = t.GetRotation();
                Quaternion spin(0, w.x, w.y, w.z);
                q = glm::normalize(q + spin * q * (0.5f * dt));
                t.SetRotation(q);
            }
        }
        // Kinematic bodies ignore forces; their (zero) accumulators are left unread.
        if (b.hasAccumulated || !b.isKinematic) {
            b.accumulatedForce = b.accumulatedAcceleration = b.accumulatedImpulse =
                b.accumulatedVelocityChange = Vector3(0);
            b.accumulatedTorque = b.accumulatedAngularChange = Vector3(0);
            b.hasAccumulated = false;
        }
        if (!b.isKinematic) dynamicBodies.push_back(&b);
        // A root's pose is final for this step's sync (no other body can move it),
        // so its own colliders are synced now, while the body and its transform
        // are still in cache; the sync pass then passes over them.
        if (!t.GetParent()) {
            for (int index : b.colliders) {
                if (proxies[index].transform != &t) continue;
                SyncProxy(index);
                syncedStep[index] = stepCount;
            }
        }
    }
}

void PhysicsWorld::MoveDynamic(Rigidbody& body, float dt) {
    Transform& t = body.transform();
    const Vector3 mask = ConstraintMask(body.constraints);
    const Vector3 start = WorldPosition(t);
    const Vector3 displacement = body.velocity * dt * mask;
    body.contactVelocity = body.velocity;
    if (body.colliders.empty()) {
        if (glm::dot(displacement, displacement) > 0) t.SetPosition(start + displacement);
        body.stepVelocity = body.velocity;
        body.lastPosition = start + displacement;
        return;
    }

    Aabb sweep = proxies[body.colliders[0]].shape.bounds;
    float thickness = std::numeric_limits<float>::max();
    for (int index : body.colliders) {
        sweep.Encapsulate(proxies[index].shape.bounds);
        if (!proxies[index].trigger) thickness = std::min(thickness, proxies[index].shape.Thickness());
    }
    Aabb end = sweep;
    end.min += displacement;
    end.max += displacement;
    sweep.Encapsulate(end);
    sweep.Expand(contactOffset + penetrationSlop);

    candidates.clear();
    grid.Query(sweep, ~0u, [&](int j) {
        const Proxy& q = proxies[j];
        if (!q.collider || q.trigger || q.body == &body || !q.shape.bounds.Intersects(sweep)) return;
        candidates.push_back(j);
    });
    std::sort(candidates.begin(), candidates.end());
    for (int j : candidates)
        thickness = std::min(thickness, proxies[j].shape.Thickness());

    // Short enough sub-steps that neither this body nor what it meets can be jumped over.
    const float maxStep = std::max(0.5f * thickness, 0.005f);
    const int substeps = std::clamp(static_cast<int>(std::ceil(glm::length(displacement) / maxStep)), 1, 32);
    const float invMass = 1.0f / std::max(body.mass, 1e-6f);
    Vector3 offset(0);
    for (int s = 0; s < substeps; ++s) {
        Vector3 d = body.velocity * mask * (dt / static_cast<float>(substeps));
        for (int index : body.colliders)
            TranslateProxy(index, d);
        offset += d;
        if (candidates.empty()) continue;
        for (int iter = 0; iter < solverIterations; ++iter) {
            bool touched = false;
            for (int index : body.colliders) {
                Proxy& a = proxies[index];
                if (a.trigger) continue;
                for (int j : candidates) {
                    const Proxy& other = proxies[j];
                    if (!other.collider || !LayersCollide(a.layer, other.layer)) continue;
                    if (!a.shape.bounds.Intersects(other.shape.bounds)) continue;
                    ShapeContact contact;
                    if (!ComputeContact(a.shape, other.shape, 0, contact)) continue;
                    if (contact.separation >= -penetrationSlop) continue;
                    const Rigidbody* ob = other.body;
                    bool otherDynamic = ob && !ob->isKinematic;
                    float otherInvMass = otherDynamic ? 1.0f / std::max(ob->mass, 1e-6f) : 0.0f;
                    float share = invMass / (invMass + otherInvMass);
                    const Vector3 n = contact.normal;
                    Vector3 correction = n * ((-contact.separation - penetrationSlop) * share) * mask;
                    for (int k : body.colliders)
                        TranslateProxy(k, correction);
                    offset += correction;

                    Vector3 relative = body.velocity - BodyVelocity(ob);
                    float vn = glm::dot(relative, n);
                    if (vn < 0) {
                        float bounce = std::max(a.collider->bounciness, other.collider->bounciness);
                        float mu = 0.5f * (a.collider->friction + other.collider->friction);
                        Vector3 dv = -n * (vn * (1 + bounce) * share);
                        Vector3 tangent = relative - n * vn;
                        float tangentSpeed = glm::length(tangent);
                        if (tangentSpeed > 1e-6f)
                            dv -= tangent / tangentSpeed * std::min(tangentSpeed * share, mu * -vn * share);
                        body.velocity += dv * mask;
                    }
                    touched = true;
                }
            }
            if (!touched) break;
        }
    }
    Vector3 finalPosition = start + offset;
    if (glm::dot(offset, offset) > 0) t.SetPosition(finalPosition);
    body.stepVelocity = body.velocity;
    body.lastPosition = finalPosition;
}

// ---- step -------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    if (!(dt > 0)) return;
    ++stepCount;
    IntegrateBodies(dt);
    SyncAll(true);
    for (Rigidbody* body : dynamicBodies)
        MoveDynamic(*body, dt);
    if (!afterBodiesStep.Empty()) {
        afterBodiesStep.Invoke(dt);
        // The hook may have moved things; only transforms are looked at again.
        const int n = static_cast<int>(proxies.size());
        for (int i = 0; i < n; ++i) {
            Proxy& p = proxies[i];
            if (p.collider && p.transform->ChangeCount() != p.changeCount) SyncProxy(i);
        }
    }
    FindPairs();
    QueueEvents();
    Dispatch();
}

}  // namespace engine

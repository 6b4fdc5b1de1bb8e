#include "engine/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"

namespace engine {

namespace {

PhysicsWorld* cachedPhysics = nullptr;
World* cachedPhysicsWorld = nullptr;

void TranslateShape(WorldShape& s, const Vector3& d) {
    s.center += d;
    s.p0 += d;
    s.p1 += d;
    s.bounds.min += d;
    s.bounds.max += d;
}

// The collider classes whose size fields the sync reads directly; any other
// class (character controllers, classes added later) is asked through WriteParams.
enum : uint8_t { PARAMS_OTHER = 0, PARAMS_SPHERE, PARAMS_BOX, PARAMS_CAPSULE };

uint8_t ParamsKindOf(const Collider& c) {
    const std::type_info& type = typeid(c);
    if (type == typeid(SphereCollider)) return PARAMS_SPHERE;
    if (type == typeid(BoxCollider)) return PARAMS_BOX;
    if (type == typeid(CapsuleCollider)) return PARAMS_CAPSULE;
    return PARAMS_OTHER;
}

// Same values as the classes' WriteParams, without the virtual call per collider per step.
inline void ReadParams(uint8_t kind, const Collider& c, float out[8]) {
    switch (kind) {
        case PARAMS_SPHERE: {
            const auto& s = static_cast<const SphereCollider&>(c);
            out[0] = s.center.x;
            out[1] = s.center.y;
            out[2] = s.center.z;
            out[3] = s.radius;
            out[4] = out[5] = out[6] = out[7] = 0;
            return;
        }
        case PARAMS_BOX: {
            const auto& b = static_cast<const BoxCollider&>(c);
            out[0] = b.center.x;
            out[1] = b.center.y;
            out[2] = b.center.z;
            out[3] = b.size.x;
            out[4] = b.size.y;
            out[5] = b.size.z;
            out[6] = out[7] = 0;
            return;
        }
        case PARAMS_CAPSULE: {
            const auto& k = static_cast<const CapsuleCollider&>(c);
            out[0] = k.center.x;
            out[1] = k.center.y;
            out[2] = k.center.z;
            out[3] = k.radius;
            out[4] = k.height;
            out[5] = static_cast<float>(k.direction);
            out[6] = out[7] = 0;
            return;
        }
        default:
            c.WriteParams(out);
    }
}

bool IsTriggerKind(int kind) {
    return kind <= 2;
}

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

// ---- small shared types ---------------------------------------------------

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}
Transform* Collision::transform() const {
    return gameObject ? &gameObject->transform() : nullptr;
}

namespace LayerMask {
namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

void SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= 32) {
        Log::Warning("LayerMask: layer " + std::to_string(layer) + " is out of range 0..31");
        return;
    }
    Names()[layer] = std::string(name);
}

std::string LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[layer] : std::string();
}

int NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i) {
        if (Names()[i] == name) return i;
    }
    return -1;
}

int GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}
}  // namespace LayerMask

// ---- world ------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : world(World::Current()) {
    for (uint32_t& m : layerMatrix)
        m = ~0u;
    cachedPhysics = nullptr;
    cachedPhysicsWorld = nullptr;
    proxies.reserve(256);
    pairs.reserve(256);
    newPairs.reserve(256);
    events.reserve(256);
    candidates.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    if (cachedPhysics == this) {
        cachedPhysics = nullptr;
        cachedPhysicsWorld = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Get() {
    World* w = World::Current();
    if (!w) return nullptr;
    if (cachedPhysics && cachedPhysicsWorld == w) return cachedPhysics;
    PhysicsWorld* p = w->GetSystem<PhysicsWorld>();
    if (p) {
        cachedPhysics = p;
        cachedPhysicsWorld = w;
    }
    return p;
}

Collider* PhysicsWorld::ColliderAt(int index) const {
    if (index < 0 || index >= static_cast<int>(proxies.size())) return nullptr;
    return proxies[index].collider;
}

const WorldShape* PhysicsWorld::ShapeAt(int index) const {
    if (index < 0 || index >= static_cast<int>(proxies.size()) || !proxies[index].collider) return nullptr;
    return &proxies[index].shape;
}

bool PhysicsWorld::IsTriggerAt(int index) const {
    if (index < 0 || index >= static_cast<int>(proxies.size()) || !proxies[index].collider) return false;
    return proxies[index].trigger;
}

float PhysicsWorld::SignedDistance(int index, const Vector3& p, Vector3& normal) const {
    const WorldShape* s = ShapeAt(index);
    if (!s) {
        normal = Vector3(0, 1, 0);
        return std::numeric_limits<float>::max();
    }
    return ShapeSignedDistance(*s, p, normal);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Warning("Physics: IgnoreLayerCollision layers must be in 0..31");
        return;
    }
    if (ignore) {
        layerMatrix[a] &= ~(1u << b);
        layerMatrix[b] &= ~(1u << a);
    } else {
        layerMatrix[a] |= 1u << b;
        layerMatrix[b] |= 1u << a;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return !LayersCollide(a, b);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (layerMatrix[a] & (1u << b)) != 0;
}

void PhysicsWorld::SetCellSize(float size) {
    if (!(size > 0)) {
        Log::Warning("Physics: cell size must be positive");
        return;
    }
    grid.SetCellSize(size);
    for (int i = 0; i < static_cast<int>(proxies.size()); ++i) {
        if (proxies[i].collider) File(i);
    }
}

// ---- registration -----------------------------------------------------------

void PhysicsWorld::NoteFirstCollider(Rigidbody& b) {
    b.firstCollider = b.colliders.empty() ? -1 : b.colliders.front();
}

Rigidbody* PhysicsWorld::FindBody(const GameObject& go) const {
    for (const Transform* t = &go.transform(); t; t = t->GetParent()) {
        for (const auto& c : t->gameObject().Components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) {
                if (rb->registered && rb->world == this && !rb->IsPendingDestroy()) return rb;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld::LinkCollider(int index, Rigidbody* body) {
    Proxy& p = proxies[index];
    if (p.body != body) {
        if (p.body) {
            std::erase(p.body->colliders, index);
            NoteFirstCollider(*p.body);
        }
        p.body = body;
        if (body) {
            body->colliders.push_back(index);
            NoteFirstCollider(*body);
        }
    }
    p.collider->attachedBody = body;
    p.dynamic = body && !body->isKinematic;
}

void PhysicsWorld::RelinkSubtree(GameObject& go) {
    for (const auto& c : go.Components()) {
        if (auto* col = dynamic_cast<Collider*>(c.get())) {
            if (col->registryIndex >= 0 && col->world == this) LinkCollider(col->registryIndex, FindBody(go));
        }
    }
    for (Transform* child : go.transform().Children())
        RelinkSubtree(child->gameObject());
}

void PhysicsWorld::RegisterCollider(Collider& c) {
    int index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<int>(proxies.size());
        proxies.emplace_back();
        listeners.emplace_back();
        syncedStep.push_back(-1);
    }
    syncedStep[index] = -1;
    Proxy& p = proxies[index];
    p = Proxy{};
    // The lists' memory is reused; room for them now, so the first callbacks of a
    // step do not allocate.
    Listeners& l = listeners[index];
    l.behaviours.clear();
    l.componentIds.clear();
    l.known = false;
    if (l.behaviours.capacity() == 0) l.behaviours.reserve(8);
    if (l.componentIds.capacity() == 0) l.componentIds.reserve(8);
    p.collider = &c;
    p.transform = &c.transform();
    p.go = &c.gameObject();
    p.controller = dynamic_cast<CharacterController*>(&c);
    p.paramsKind = ParamsKindOf(c);
    p.serial = nextSerial++;
    p.dirty = true;
    c.registryIndex = index;
    c.world = this;
    LinkCollider(index, FindBody(c.gameObject()));
    SyncProxy(index);
    ++registryVersion;
}

void PhysicsWorld::UnregisterCollider(Collider& c) {
    int index = c.registryIndex;
    if (index < 0 || index >= static_cast<int>(proxies.size()) || proxies[index].collider != &c) return;
    // The touching pairs end now: their Exit goes out with the collider still alive.
    for (const Pair& pair : pairs) {
        if (pair.a != index && pair.b != index) continue;
        const Proxy& pa = proxies[pair.a];
        const Proxy& pb = proxies[pair.b];
        PendingEvent e{};
        e.kind = pair.trigger ? EventKind::TriggerExit : EventKind::CollisionExit;
        e.fromRemoval = true;
        e.a = pair.a;
        e.b = pair.b;
        e.serialA = pa.serial;
        e.serialB = pb.serial;
        e.refA = Ref<Collider>(pa.collider);
        e.refB = Ref<Collider>(pb.collider);
        e.removedSide = pair.a == index ? 0 : 1;
        e.bodyA = Ref<Rigidbody>(pa.body);
        e.bodyB = Ref<Rigidbody>(pb.body);
        e.point = pair.contact.point;
        e.normal = pair.contact.normal;
        e.relativeVelocity = ContactVelocity(pb.body) - ContactVelocity(pa.body);
        events.push_back(e);
    }
    std::erase_if(pairs, [index](const Pair& p) { return p.a == index || p.b == index; });
    grid.Remove(index);
    denseFlags[index] = 0;
    Proxy& p = proxies[index];
    if (p.body) {
        std::erase(p.body->colliders, index);
        NoteFirstCollider(*p.body);
    }
    p.collider = nullptr;
    p.transform = nullptr;
    p.go = nullptr;
    p.body = nullptr;
    p.controller = nullptr;
    listeners[index].known = false;
    c.registryIndex = -1;
    c.attachedBody = nullptr;
    freeSlots.push_back(index);
    ++registryVersion;
    colliderRemoved.Invoke(index);
    // Between frames (or while the world tears down) nothing is delivered now: the
    // next fixed step delivers what is still deliverable.
    if (world && world->InFrame() && !dispatching) Dispatch();
}

void PhysicsWorld::RegisterBody(Rigidbody& b) {
    b.ownTransform = &b.transform();
    b.registered = true;
    b.world = this;
    b.hasLastPosition = false;
    bodies.push_back(&b);
    RelinkSubtree(b.gameObject());
}

void PhysicsWorld::UnregisterBody(Rigidbody& b) {
    b.registered = false;
    std::erase(bodies, &b);
    std::vector<int> linked;
    linked.swap(b.colliders);
    NoteFirstCollider(b);
    for (int index : linked) {
        Proxy& p = proxies[index];
        if (!p.collider) continue;
        p.body = nullptr;  // already out of b's list
        LinkCollider(index, FindBody(p.collider->gameObject()));
    }
}

// ---- sync -------------------------------------------------------------------

bool PhysicsWorld::SyncProxy(int index) {
    Proxy& p = proxies[index];
    if (!p.collider) return false;
    Collider& c = *p.collider;
    p.trigger = c.isTrigger;
    p.layer = p.go->layer;
    p.dynamic = p.body && !p.body->isKinematic;
    if (static_cast<size_t>(index) < denseFlags.size())
        denseFlags[index] = LIVE | (p.trigger ? TRIGGER : 0) | (p.dynamic ? DYNAMIC : 0) |
                            (p.body && !p.dynamic ? KINEMATIC : 0);
    float params[8];
    ReadParams(p.paramsKind, c, params);
    uint32_t count = p.transform->ChangeCount();
    const bool sameParams = std::memcmp(params, p.params, sizeof(params)) == 0;
    if (!p.dirty && count == p.changeCount && sameParams) return false;
    const Transform& t = *p.transform;
    Vector3 position, scale;
    Quaternion rotation;
    if (!t.GetParent()) {
        // A root's world pose is its local one; no matrix needed.
        position = t.GetLocalPosition();
        rotation = t.GetLocalRotation();
        scale = t.GetLocalScale();
    } else {
        position = t.GetPosition();
        rotation = t.GetRotation();
        scale = t.GetLossyScale();
    }
    Aabb bounds;
    if (!p.dirty && sameParams && rotation == p.poseRotation && scale == p.poseScale) {
        // The moved bounds are kept in registers and handed on from there: read back
        // from the shape they would wait for the stores just made.
        const Vector3 d = position - p.posePosition;
        bounds.min = p.shape.bounds.min + d;
        bounds.max = p.shape.bounds.max + d;
        p.shape.center += d;
        p.shape.p0 += d;
        p.shape.p1 += d;
        p.shape.bounds = bounds;
    } else {
        std::memcpy(p.params, params, sizeof(params));
        c.BuildShape(position, rotation, scale, p.shape);
        p.shape.Finish();
        p.poseRotation = rotation;
        p.poseScale = scale;
        bounds = p.shape.bounds;
    }
    p.posePosition = position;
    p.changeCount = count;
    p.dirty = false;
    FileBounds(index, bounds);
    return true;
}

void PhysicsWorld::SyncColliders() {
    SyncAll(false);
}

void PhysicsWorld::SyncAll(bool skipSyncedThisStep) {
    const int n = static_cast<int>(proxies.size());
    // Colliders, transforms and objects live apart on the heap: ask for the ones a
    // few entries ahead while this one is worked on.
    constexpr int AHEAD = 6;
    for (int i = 0; i < n; ++i) {
        if (skipSyncedThisStep && syncedStep[i] == stepCount) continue;
        if (i + AHEAD < n && !(skipSyncedThisStep && syncedStep[i + AHEAD] == stepCount)) {
            const Proxy& next = proxies[i + AHEAD];
            if (next.collider) {
                __builtin_prefetch(next.collider);
                __builtin_prefetch(next.transform);
                __builtin_prefetch(&next.go->layer);
                if (next.body) __builtin_prefetch(next.body);
            }
        }
        SyncProxy(i);
    }
    syncedFrame = Time::FrameCount();
    syncedFixedTime = Time::FixedTime();
    syncedInFixed = Time::InFixedStep();
    syncedVersion = registryVersion;
}

void PhysicsWorld::SyncIfStale() {
    if (syncedFrame != Time::FrameCount() || syncedFixedTime != Time::FixedTime() ||
        syncedInFixed != Time::InFixedStep() || syncedVersion != registryVersion)
        SyncColliders();
}

void PhysicsWorld::RefreshProxy(int index) {
    if (index >= 0 && index < static_cast<int>(proxies.size())) SyncProxy(index);
}

void PhysicsWorld::File(int index) {
    FileBounds(index, proxies[index].shape.bounds);
}

void PhysicsWorld::FileBounds(int index, const Aabb& bounds) {
    const Proxy& p = proxies[index];
    if (static_cast<size_t>(index) >= denseBounds.size()) {
        denseBounds.resize(proxies.size());
        denseFlags.resize(proxies.size(), 0);
    }
    denseBounds[index] = bounds;
    denseFlags[index] =
        LIVE | (p.trigger ? TRIGGER : 0) | (p.dynamic ? DYNAMIC : 0) | (p.body && !p.dynamic ? KINEMATIC : 0);
    grid.Update(index, p.layer, bounds);
}

void PhysicsWorld::TranslateProxy(int index, const Vector3& delta) {
    Proxy& p = proxies[index];
    TranslateShape(p.shape, delta);
    p.posePosition += delta;
    File(index);
}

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
    std::sort(newPairs.begin(), newPairs.end(),
              [](const Pair& x, const Pair& y) { return x.Key() < y.Key(); });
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

void PhysicsWorld::Dispatch() {
    if (dispatching) return;
    dispatching = true;
    // Index loop: a callback that switches a collider off queues its exits here.
    for (size_t k = 0; k < events.size(); ++k) {
        PendingEvent e = events[k];
        Deliver(e);
    }
    events.clear();
    dispatching = false;
}

void PhysicsWorld::Deliver(const PendingEvent& e) {
    Collider* a = e.refA.Get();
    Collider* b = e.refB.Get();
    if (!a || !b) return;
    if (!e.fromRemoval) {
        // Either side switched off since the step found the pair: its Exit went out already.
        if (a->registryIndex != e.a || proxies[e.a].serial != e.serialA) return;
        if (b->registryIndex != e.b || proxies[e.b].serial != e.serialB) return;
    }
    const bool trigger = IsTriggerKind(static_cast<int>(e.kind));
    auto side = [&](Collider& self, Collider& other, const Ref<Rigidbody>& selfBody,
                    const Ref<Rigidbody>& otherBody, const Vector3& normal, const Vector3& relative,
                    bool selfRemoved) {
        GameObject& go = self.gameObject();
        if (!go.ActiveInHierarchy()) return;
        if (selfRemoved && (go.IsPendingDestroy() || self.IsPendingDestroy())) return;
        Collision collision;
        if (!trigger) {
            collision.collider = &other;
            collision.gameObject = &other.gameObject();
            collision.rigidbody = otherBody.Get();
            collision.point = e.point;
            collision.normal = normal;
            collision.relativeVelocity = relative;
        }
        Ref<GameObject> bodyObject;
        if (Rigidbody* rb = selfBody.Get()) {
            if (&rb->gameObject() != &go) bodyObject = Ref<GameObject>(&rb->gameObject());
        }
        int index = self.registryIndex;
        if (index >= 0 && proxies[index].collider == &self) {
            SendToCached(index, go, e.kind, other, trigger ? nullptr : &collision);
        } else {
            SendTo(go, e.kind, other, trigger ? nullptr : &collision);
        }
        if (GameObject* bo = bodyObject.Get()) {
            if (bo->ActiveInHierarchy() && e.refA.Get() && e.refB.Get())
                SendTo(*bo, e.kind, other, trigger ? nullptr : &collision);
        }
    };
    side(*a, *b, e.bodyA, e.bodyB, e.normal, e.relativeVelocity, e.fromRemoval && e.removedSide == 0);
    a = e.refA.Get();
    b = e.refB.Get();
    if (!a || !b) return;
    side(*b, *a, e.bodyB, e.bodyA, -e.normal, -e.relativeVelocity, e.fromRemoval && e.removedSide == 1);
}

void PhysicsWorld::Call(Behaviour& b, EventKind kind, Collider& other, const Collision* collision) {
    switch (kind) {
        case EventKind::TriggerEnter:
            b.OnTriggerEnter(other);
            break;
        case EventKind::TriggerStay:
            b.OnTriggerStay(other);
            break;
        case EventKind::TriggerExit:
            b.OnTriggerExit(other);
            break;
        case EventKind::CollisionEnter:
            b.OnCollisionEnter(*collision);
            break;
        case EventKind::CollisionStay:
            b.OnCollisionStay(*collision);
            break;
        case EventKind::CollisionExit:
            b.OnCollisionExit(*collision);
            break;
    }
}

void PhysicsWorld::SendToCached(int index, GameObject& go, EventKind kind, Collider& other,
                                const Collision* collision) {
    // Finding the behaviours takes a cast per component; the list is kept for as
    // long as the object's components are the same ones.
    Listeners& l = listeners[index];
    const auto& components = go.Components();
    bool same = l.known && l.componentIds.size() == components.size();
    for (size_t i = 0; same && i < components.size(); ++i) {
        const Component& c = *components[i];
        same =
            l.componentIds[i] == ((static_cast<uint64_t>(c.RegistrySlot()) << 32) | c.RegistryGeneration());
    }
    if (!same) {
        l.behaviours.clear();
        l.componentIds.clear();
        for (const auto& c : components) {
            l.componentIds.push_back((static_cast<uint64_t>(c->RegistrySlot()) << 32) |
                                     c->RegistryGeneration());
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) l.behaviours.emplace_back(b);
        }
        l.known = true;
    }
    const uint32_t serial = proxies[index].serial;
    Ref<Collider> otherGuard(&other);
    // A callback may register colliders (the proxy list may move): look the proxy
    // up again for every behaviour. Its list stays until the slot is given to
    // another collider, so switching this one off still lets the rest hear it.
    for (size_t i = 0; otherGuard.Get(); ++i) {
        if (proxies[index].serial != serial || i >= listeners[index].behaviours.size()) break;
        Behaviour* b = listeners[index].behaviours[i].Get();
        if (!b || b->IsPendingDestroy()) continue;
        Call(*b, kind, other, collision);
    }
}

void PhysicsWorld::SendTo(GameObject& go, EventKind kind, Collider& other, const Collision* collision) {
    Ref<GameObject> guard(&go);
    Ref<Collider> otherGuard(&other);
    for (size_t i = 0; guard.Get() && otherGuard.Get() && i < go.Components().size(); ++i) {
        Component* c = go.Components()[i].get();
        if (c->IsPendingDestroy()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c)) Call(*b, kind, other, collision);
    }
}

// ---- queries ----------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask, bool includeTriggers) {
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    const Vector3 dir = direction / len;
    SyncColliders();
    const Vector3 inv(1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z);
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
    sphere.radius = std::max(radius, 0.0f);
    sphere.Finish();
    candidates.clear();
    grid.Query(sphere.bounds, ~0u, [&](int j) { candidates.push_back(j); });
    std::sort(candidates.begin(), candidates.end());
    for (int j : candidates) {
        const Proxy& p = proxies[j];
        if (!p.collider || !LayerMask::Contains(layerMask, p.layer) || (p.trigger && !includeTriggers))
            continue;
        if (!p.shape.bounds.Intersects(sphere.bounds)) continue;
        ShapeContact c;
        if (ComputeContact(sphere, p.shape, 1e-5f, c)) out.push_back(p.collider);
    }
    return static_cast<int>(out.size());
}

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

int Physics::OverlapSphere(const Vector3& center, float radius, int layerMask, std::vector<Collider*>& out,
                           bool includeTriggers) {
    out.clear();
    PhysicsWorld* w = PhysicsWorld::Get();
    return w ? w->OverlapSphere(center, radius, layerMask, out, includeTriggers) : 0;
}

bool Physics::ComputePenetration(const Collider& a, const Collider& b, Vector3& direction, float& distance) {
    return a.ComputePenetration(b, direction, distance);
}

Vector3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w ? w->gravity : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& g) {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->gravity = g;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w && w->GetIgnoreLayerCollision(a, b);
}

}  // namespace engine

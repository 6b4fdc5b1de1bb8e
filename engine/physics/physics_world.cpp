/*
 * Keeps a registry of colliders and the bodies they belong to, and keeps each collider's world
 * shape and broad-phase entry in step with its transform. A collider takes a slot in `proxies`
 * whose index stays the same while it is registered; `listeners`, `syncedStep` and the dense
 * arrays use the same index, and a freed slot is marked by a null collider. Registering links the
 * nearest body first and then syncs, because the link decides which grid the shape is filed in.
 * The sync functions compare stored values with current ones and shift, rebuild or skip the shape.
 * Layer names and the matrix of colliding layers are kept here too.
 */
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

// Last result of PhysicsWorld::Get and the world it was found in. The two are set and cleared
// together, and the physics pointer counts only while the world matches the current one.
PhysicsWorld* cachedPhysics = nullptr;
World* cachedPhysicsWorld = nullptr;

// Shifts every world-space position in the shape. SyncProxy does the same shift inline, so a
// position added to one has to be added to the other.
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

// Compares exact types, not base classes: a class derived from SphereCollider yields PARAMS_OTHER,
// so its own WriteParams is asked.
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
            // Unused slots are zeroed because SyncProxy compares all eight floats bytewise;
            // leftovers would look like a changed size. A sphere of radius 0.5 centred at (0, 1,
            // 0) gives 0, 1, 0, 0.5, 0, 0, 0, 0.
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
            // WriteParams has to fill all eight floats: SyncProxy passes an uninitialised array
            // and compares every byte of it.
            c.WriteParams(out);
    }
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
// One table for the whole process, built on first use and shared by every world. Layers without a
// name hold an empty string.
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
    // Unnamed layers are stored as empty strings, so without this test an empty name would match
    // the first unnamed layer. If two layers share a name, the lower one wins.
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
        // Unknown names add nothing. "Water" and "UI" give (1 << 4) | (1 << 5) = 48; if no name is
        // known the mask is 0, which includes no layer.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}
}  // namespace LayerMask

// ---- world ------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : world(World::Current()) {
    // All bits set: every layer meets every other until IgnoreLayerCollision clears a bit.
    for (uint32_t& m : layerMatrix)
        m = ~0u;
    cachedPhysics = nullptr;
    cachedPhysicsWorld = nullptr;
    proxies.reserve(256);
    pairs.reserve(256);
    newPairs.reserve(256);
    sortedPairs.reserve(256);
    pairOrder.reserve(256);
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
    // The lookup is skipped while the current world is the cached one. A failed lookup is not
    // cached, so a system added later is still found.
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
    // Both rows change together, which keeps the matrix symmetric and lets LayersCollide read only
    // one. Ignoring 4 and 5 clears bit 5 of row 4 and bit 4 of row 5.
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
    // A layer outside 0..31 has no row or bit, so it meets everything, and GetIgnoreLayerCollision
    // answers false for it.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (layerMatrix[a] & (1u << b)) != 0;
}

void PhysicsWorld::SetCellSize(float size) {
    // Written as a negation so that NaN is rejected along with zero and negative sizes.
    if (!(size > 0)) {
        Log::Warning("Physics: cell size must be positive");
        return;
    }
    grid.SetCellSize(size);
    // Cell coordinates depend on the edge length, so each live collider is filed again, from its
    // last synced bounds.
    for (int i = 0; i < static_cast<int>(proxies.size()); ++i) {
        if (proxies[i].collider) File(i);
    }
}

// ---- registration -----------------------------------------------------------

void PhysicsWorld::NoteFirstCollider(Rigidbody& b) {
    // Mirrors the front of the list, -1 when empty. Has to be called after every change to
    // `colliders`.
    b.firstCollider = b.colliders.empty() ? -1 : b.colliders.front();
}

Rigidbody* PhysicsWorld::FindBody(const GameObject& go) const {
    // Starts at the object itself and climbs, so the nearest body wins. Bodies that are
    // unregistered, in another world or about to be destroyed are passed over and the climb goes
    // on.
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
    // The lists change only when the body differs, so relinking to the same body adds no duplicate
    // index. The proxy's body, the body's list and the collider's attachedBody have to agree on
    // return.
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
    // Each collider asks FindBody instead of taking a given body, because a body further down the
    // subtree may be nearer to it.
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
    // The most recently freed slot is reused first. A new slot grows `proxies`, `listeners` and
    // `syncedStep` together, since all three are read with the same index.
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<int>(proxies.size());
        proxies.emplace_back();
        listeners.emplace_back();
        if (!spareListenerLists.empty()) {
            listeners.back().behaviours = std::move(spareListenerLists.back());
            spareListenerLists.pop_back();
        }
        syncedStep.push_back(-1);
        // Every slot may be freed at once (a volley's bullets switch their reach off
        // in one step): room for all of them, so that freeing one never allocates.
        if (freeSlots.capacity() < proxies.capacity()) freeSlots.reserve(proxies.capacity());
    }
    // -1 equals no step count, so SyncAll cannot skip the new collider because of what the slot's
    // former owner did this step.
    syncedStep[index] = -1;
    Proxy& p = proxies[index];
    p = Proxy{};
    // The lists' memory is reused; room for them now, so the first callbacks of a
    // step do not allocate.
    Listeners& l = listeners[index];
    l.behaviours.clear();
    l.known = false;
    l.deaf = 0;
    if (l.behaviours.capacity() == 0) l.behaviours.reserve(8);
    p.collider = &c;
    p.transform = &c.transform();
    p.go = &c.gameObject();
    p.controller = dynamic_cast<CharacterController*>(&c);
    p.paramsKind = ParamsKindOf(c);
    // Indices are reused, so an index alone cannot tell this collider from an earlier one in the
    // same slot; the serial can.
    p.serial = nextSerial++;
    p.dirty = true;
    c.registryIndex = index;
    c.world = this;
    // Linking comes before the sync, which reads the body to choose the grid. The dirty flag set
    // above forces a full build of the shape.
    LinkCollider(index, FindBody(c.gameObject()));
    SyncProxy(index);
    ++registryVersion;
}

void PhysicsWorld::ReserveColliders(int count) {
    if (count <= 0) return;
    // Counted on top of all slots, free ones included: 100 slots and a count of 50 reserve 150
    // proxies and 300 events.
    const size_t want = proxies.size() + static_cast<size_t>(count);
    proxies.reserve(want);
    listeners.reserve(want);
    syncedStep.reserve(want);
    denseFlags.reserve(want);
    denseBounds.reserve(want);
    freeSlots.reserve(want);
    // Each pair has a member that takes part: as many pairs and a few events each.
    pairs.reserve(want);
    newPairs.reserve(want);
    sortedPairs.reserve(want);
    pairOrder.reserve(want);
    events.reserve(2 * want);
    spareListenerLists.reserve(static_cast<size_t>(count));
    // Tops the spare lists up to `count` rather than adding `count` more, so repeated calls do not
    // pile them up.
    while (spareListenerLists.size() < static_cast<size_t>(count)) {
        spareListenerLists.emplace_back();
        spareListenerLists.back().reserve(8);  // what RegisterCollider gives a new slot
    }
    grid.Reserve(want);
}

void PhysicsWorld::UnregisterCollider(Collider& c) {
    int index = c.registryIndex;
    // The last test makes sure the slot is held by this very collider. A second call finds
    // registryIndex at -1 and does nothing.
    if (index < 0 || index >= static_cast<int>(proxies.size()) || proxies[index].collider != &c) return;
    // The touching pairs end now: their Exit goes out with the collider still alive.
    for (const Pair& pair : pairs) {
        if (pair.a != index && pair.b != index) continue;
        events.push_back(MakeEvent(pair, pair.trigger ? EventKind::TriggerExit : EventKind::CollisionExit,
                                   pair.a == index ? 0 : 1));
    }
    // Erasing keeps the order of the remaining pairs, so the list stays sorted by key.
    std::erase_if(pairs, [index](const Pair& p) { return p.a == index || p.b == index; });
    grid.Remove(index);
    // Without the LIVE bit the dense arrays no longer show a collider here.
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
    listeners[index].deaf = 0;
    c.registryIndex = -1;
    c.attachedBody = nullptr;
    freeSlots.push_back(index);
    ++registryVersion;
    // The slot is already free at this point: a handler gets null from ColliderAt(index), and a
    // collider it registers would take this same index.
    colliderRemoved.Invoke(index);
    // Between frames (or while the world tears down) nothing is delivered now: the
    // next fixed step delivers what is still deliverable.
    if (world && world->InFrame() && !dispatching) Dispatch();
}

void PhysicsWorld::RegisterBody(Rigidbody& b) {
    b.ownTransform = &b.transform();
    b.registered = true;
    // `registered` and `world` have to be set before RelinkSubtree, because FindBody skips bodies
    // that lack them.
    b.world = this;
    b.hasLastPosition = false;
    bodies.push_back(&b);
    RelinkSubtree(b.gameObject());
}

void PhysicsWorld::UnregisterBody(Rigidbody& b) {
    // Cleared first so that FindBody passes over this body. Its colliders then go to the next body
    // up the hierarchy, or to none.
    b.registered = false;
    std::erase(bodies, &b);
    std::vector<int> linked;
    // The list is taken out before the loop because LinkCollider edits the lists of bodies while
    // it runs.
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
    // Trigger, layer and body state are copied ahead of the early return below, so a change in
    // them counts even when the transform and the size did not change.
    p.trigger = c.isTrigger;
    p.layer = p.go->layer;
    p.dynamic = p.body && !p.body->isKinematic;
    // The dense arrays grow only in FileBounds, so a slot that was never filed can lie beyond
    // their end.
    if (static_cast<size_t>(index) < denseFlags.size()) denseFlags[index] = FlagsOf(p);
    // A collider that became a trigger or a dynamic body (or stopped) moves to the
    // other grid of its layer at once, even if it did not move.
    if (grid.FiledGrid(index) >= 0 &&
        grid.FiledGrid(index) != LayeredSpatialHash::GridOf(p.layer, p.trigger || p.dynamic))
        File(index);
    float params[8];
    ReadParams(p.paramsKind, c, params);
    uint32_t count = p.transform->ChangeCount();
    // Compared as bytes: a NaN equals itself here and does not force a rebuild at each sync, while
    // 0 against -0 merely costs one.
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
    // With size, rotation and scale unchanged the shape is shifted instead of rebuilt. Moving from
    // z = 0 to z = 2 gives d.z = 2, and a lower bound of -0.5 becomes 1.5.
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
    // The next shift is measured from this position, so it has to match the shape on both paths.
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
        // Passes over colliders whose syncedStep shows that they were already synced in this step.
        if (skipSyncedThisStep && syncedStep[i] == stepCount) continue;
        if (i + AHEAD < n && !(skipSyncedThisStep && syncedStep[i + AHEAD] == stepCount)) {
            const Proxy& next = proxies[i + AHEAD];
            // A free slot has a null `go`, so the layer's address may be formed only for a live
            // one.
            if (next.collider) {
                __builtin_prefetch(next.collider);
                __builtin_prefetch(next.transform);
                __builtin_prefetch(&next.go->layer);
                if (next.body) __builtin_prefetch(next.body);
            }
        }
        SyncProxy(i);
    }
    // Records the moment of this pass. SyncIfStale compares all four values to decide whether
    // another full pass is due.
    syncedFrame = Time::FrameCount();
    syncedFixedTime = Time::FixedTime();
    syncedInFixed = Time::InFixedStep();
    syncedVersion = registryVersion;
}

void PhysicsWorld::SyncIfStale() {
    // Notices a new frame, a new fixed time, entering or leaving a fixed step, and registry
    // changes. A transform moved since the last pass within the same moment is not noticed;
    // RefreshProxy updates a single collider.
    if (syncedFrame != Time::FrameCount() || syncedFixedTime != Time::FixedTime() ||
        syncedInFixed != Time::InFixedStep() || syncedVersion != registryVersion)
        SyncColliders();
}

void PhysicsWorld::RefreshProxy(int index) {
    if (index >= 0 && index < static_cast<int>(proxies.size())) SyncProxy(index);
}

uint8_t PhysicsWorld::FlagsOf(const Proxy& p) {
    // DYNAMIC and KINEMATIC exclude each other, and a collider without a body has neither. A
    // trigger on a kinematic body in layer 8 gives 1 | 2 | 8 = 11.
    return LIVE | (p.trigger ? TRIGGER : 0) | (p.dynamic ? DYNAMIC : 0) |
           (p.body && !p.dynamic ? KINEMATIC : 0) | (p.layer < 0 || p.layer >= 32 ? ODD_LAYER : 0);
}

void PhysicsWorld::File(int index) {
    FileBounds(index, proxies[index].shape.bounds);
}

void PhysicsWorld::FileBounds(int index, const Aabb& bounds) {
    const Proxy& p = proxies[index];
    // Both arrays grow to the full slot count at once. Slots not yet filed get flags 0, hence no
    // LIVE bit.
    if (static_cast<size_t>(index) >= denseBounds.size()) {
        denseBounds.resize(proxies.size());
        denseFlags.resize(proxies.size(), 0);
    }
    denseBounds[index] = bounds;
    denseFlags[index] = FlagsOf(p);
    // SyncProxy tests for the same grid choice, `trigger || dynamic`. If the two differed, it
    // would file the collider again at every sync.
    grid.Update(index, p.layer, p.trigger || p.dynamic, bounds);
}

void PhysicsWorld::TranslateProxy(int index, const Vector3& delta) {
    Proxy& p = proxies[index];
    TranslateShape(p.shape, delta);
    // Moving the stored pose along with the shape keeps the shift from being applied twice: once
    // the transform has moved by the same delta, the next SyncProxy finds a difference of about
    // zero. The transform itself is not touched here.
    p.posePosition += delta;
    File(index);
}

}  // namespace engine

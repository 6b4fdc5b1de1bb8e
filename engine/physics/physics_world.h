#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/collider.h"
#include "engine/physics/geometry.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"

namespace engine {

class CharacterController;

// The physics of one World. Each fixed step, after the behaviours' FixedUpdate:
//   1. bodies: kinematic bodies go to their MovePosition/MoveRotation targets;
//      dynamic bodies take gravity, forces and drag into their velocity;
//   2. every collider's world shape is brought up to date with its transform
//      (teleports included) and re-filed in the broad phase;
//   3. dynamic bodies move by their velocity, in sub-steps short enough not to
//      pass through thin colliders, and are pushed out of solid colliders;
//   4. afterBodiesStep(dt) is raised: bodies are in place and shapes are current
//      (the rope solver steps here); shapes are re-synced afterwards;
//   5. overlaps are found and trigger/collision callbacks are delivered.
//
// Which pairs report:
//   - a trigger reports every collider it overlaps, whether or not either has a
//     Rigidbody (gates and group detectors are body-less triggers moved by their
//     transforms);
//   - two solid colliders report collisions when at least one of them belongs to
//     a dynamic (non-kinematic) body, or, with kinematicContacts on, to any body
//     (kinematic against kinematic or against body-less colliders too);
//   - pairs on layers set to ignore each other, and colliders of the same body,
//     never report.
// Callbacks go to every Behaviour (enabled or not, as long as its object is
// active) on the collider's object and, when the collider belongs to a body on
// another object, on the body's object too. Enter and Exit come once per pair;
// Stay each step in between. A collider that is disabled, deactivated or
// destroyed while touching raises Exit at once (at the next fixed step when that
// happens between frames), for the other party and, when its own object is still
// active and not being destroyed, for itself.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current world's physics, or null.
    static PhysicsWorld* Get();

    void FixedStep(float dt) override;

    Vector3 gravity{0, -9.81f, 0};
    // Solid pairs closer than this count as touching (resting contacts keep reporting).
    float contactOffset = 0.01f;
    // Overlap left alone when pushing bodies apart, so resting contacts stay stable.
    float penetrationSlop = 0.002f;
    int solverIterations = 4;
    // Also report collisions of kinematic bodies' solid colliders with every solid
    // collider they touch. Each such collider then searches for contacts every step,
    // so keep crowds on layers that ignore each other when this is on.
    bool kinematicContacts = false;

    // Raised in every fixed step after bodies moved and before callbacks.
    Event<float> afterBodiesStep;
    // Raised when a registry index is given up (its collider stopped taking part).
    Event<int> colliderRemoved;

    // ---- collider registry (stable index per collider while it takes part) ----
    int ColliderCount() const { return static_cast<int>(proxies.size()); }  // including free slots
    // Room for `count` more colliders than there are slots now (a pool of people that
    // take part later), so that their first registration and steps do not allocate.
    void ReserveColliders(int count);
    // Colliders the registry has room for without growing.
    int ColliderRoom() const { return static_cast<int>(proxies.capacity()); }
    Collider* ColliderAt(int index) const;
    // The world shape as of the last sync (SyncColliders, a step or a query); null for a free slot.
    const WorldShape* ShapeAt(int index) const;
    bool IsTriggerAt(int index) const;
    // Brings every shape up to date with its transform.
    void SyncColliders();
    // Registry indices of colliders whose synced bounds overlap `bounds`, in index order.
    void QueryBounds(const Aabb& bounds, std::vector<int>& out, int layerMask = LayerMask::ALL_LAYERS,
                     bool includeTriggers = true);
    // Signed distance and outward normal of p to the collider at index (max float for a free slot).
    float SignedDistance(int index, const Vector3& p, Vector3& normal) const;

    // ---- queries ----
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 int layerMask, bool includeTriggers);
    // All hits, nearest first.
    int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& out,
                   float maxDistance, int layerMask, bool includeTriggers);
    int OverlapSphere(const Vector3& center, float radius, int layerMask, std::vector<Collider*>& out,
                      bool includeTriggers);

    // ---- layers ----
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;

    // Broad-phase cell edge in world units (about the size of a person).
    void SetCellSize(float size);

    int64_t StepCount() const { return stepCount; }
    int ActivePairCount() const { return static_cast<int>(pairs.size()); }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    // What the per-step sync reads first, packed at the front so that one or two
    // cache lines per collider answer "did anything change?".
    struct Proxy {
        Collider* collider = nullptr;
        Transform* transform = nullptr;
        GameObject* go = nullptr;
        Rigidbody* body = nullptr;
        uint32_t changeCount = 0;
        int layer = 0;
        bool dirty = true;
        bool trigger = false;
        bool dynamic = false;
        // Which concrete collider class this is, so its size fields can be read
        // without a virtual call (PARAMS_OTHER: ask the collider).
        uint8_t paramsKind = 0;
        float params[8] = {};
        // The pose the shape was built from: a pure move only shifts the shape.
        Vector3 posePosition{0, 0, 0};
        Quaternion poseRotation{1, 0, 0, 0};
        Vector3 poseScale{1, 1, 1};
        WorldShape shape;
        CharacterController* controller = nullptr;
        uint32_t serial = 0;
    };
    // The behaviours on a collider's object, kept while its component list is
    // unchanged; by registry index, apart from the proxies, which every step walks.
    struct Listeners {
        std::vector<Ref<Behaviour>> behaviours;
        // The object's component list when the behaviours were found (see
        // GameObject::ComponentsAdded).
        uint32_t componentsAdded = 0;
        uint32_t componentCount = 0;
        bool known = false;
        // Bit per EventKind that no behaviour of the list overrides the callback of.
        uint8_t deaf = 0;
    };
    struct Pair {
        int a, b;  // a < b
        bool trigger;
        ShapeContact contact;  // normal from b toward a
        uint64_t Key() const { return (static_cast<uint64_t>(a) << 32) | static_cast<uint32_t>(b); }
    };
    // In the order of Behaviour::ContactCallback.
    enum class EventKind : uint8_t {
        TriggerEnter,
        TriggerStay,
        TriggerExit,
        CollisionEnter,
        CollisionStay,
        CollisionExit
    };
    static_assert(static_cast<int>(EventKind::CollisionExit) == Behaviour::COLLISION_EXIT);
    struct PendingEvent {
        EventKind kind;
        bool fromRemoval;  // an Exit raised because a collider stopped taking part
        int a, b;
        uint32_t serialA, serialB;
        Ref<Collider> refA, refB;
        // Which side is the one that stopped taking part (fromRemoval only): 0 a, 1 b.
        int removedSide;
        Ref<Rigidbody> bodyA, bodyB;
        // 1: a's body is on another object than a (which hears the event too), 2: b's.
        uint8_t foreignBodies;
        Vector3 point, normal;     // normal from b toward a
        Vector3 relativeVelocity;  // b's velocity minus a's
    };

    void RegisterCollider(Collider& c);
    void UnregisterCollider(Collider& c);
    void RegisterBody(Rigidbody& b);
    void UnregisterBody(Rigidbody& b);
    Rigidbody* FindBody(const GameObject& go) const;
    void LinkCollider(int index, Rigidbody* body);
    static void NoteFirstCollider(Rigidbody& b);
    void RelinkSubtree(GameObject& go);

    bool SyncProxy(int index);  // true when the shape changed
    void SyncAll(bool skipSyncedThisStep);
    void SyncIfStale();  // cheap path for controllers moving many times a frame
    void RefreshProxy(int index);
    void TranslateProxy(int index, const Vector3& delta);

    void IntegrateBodies(float dt);
    void MoveDynamic(Rigidbody& body, float dt);
    void FindPairs();
    void FindPairsByGrids();      // the smaller of two grids searches the larger
    void FindPairsBySearchers();  // every searching collider searches every grid it meets
    void TestPair(int i, int j, const Aabb& query);
    uint64_t gridTargets[LayeredSpatialHash::GRIDS] = {};  // per grid, the grids its entries search
    void SortNewPairs();  // by key
    void QueueEvents();
    // removedSide: -1 for a found pair, 0 or 1 for the side that stopped taking part.
    PendingEvent MakeEvent(const Pair& pair, EventKind kind, int removedSide) const;
    void Dispatch();
    void Deliver(const PendingEvent& e);
    bool Unheard(const PendingEvent& e) const;
    bool Deaf(int index, uint32_t serial, EventKind kind) const;
    void SendTo(GameObject& go, EventKind kind, Collider& other, const Collision* collision);
    void SendToCached(int index, GameObject& go, EventKind kind, Collider& other, const Collision* collision);
    static void Call(Behaviour& b, EventKind kind, Collider& other, const Collision* collision);
    Vector3 BodyVelocity(const Rigidbody* body) const;
    static Vector3 ContactVelocity(const Rigidbody* body);
    static Vector3 ConstraintMask(RigidbodyConstraints c);

    World* world = nullptr;
    std::vector<Proxy> proxies;
    std::vector<Listeners> listeners;  // by registry index, as long as proxies
    std::vector<std::vector<Ref<Behaviour>>> spareListenerLists;  // with room, for slots to come
    // By registry index: the step whose body pass already synced the collider (see
    // IntegrateBodies); apart from the proxies, so the sync pass skips without reading them.
    std::vector<int64_t> syncedStep;
    std::vector<int> freeSlots;
    uint32_t nextSerial = 1;
    std::vector<Rigidbody*> bodies;
    std::vector<Rigidbody*> dynamicBodies;  // this step's non-kinematic bodies, in body order
    LayeredSpatialHash grid;
    // Compact copies of what the pair search reads for every candidate, by index.
    // ODD_LAYER: a layer outside 0..31, which meets every layer.
    static constexpr uint8_t LIVE = 1, TRIGGER = 2, DYNAMIC = 4, KINEMATIC = 8, ODD_LAYER = 16;
    static uint8_t FlagsOf(const Proxy& p);
    std::vector<Aabb> denseBounds;
    std::vector<uint8_t> denseFlags;
    void File(int index);
    void FileBounds(int index, const Aabb& bounds);
    uint32_t layerMatrix[32];

    std::vector<Pair> pairs;  // sorted by key
    std::vector<Pair> newPairs;
    std::vector<uint64_t> pairOrder;  // SortNewPairs' scratch
    std::vector<Pair> sortedPairs;
    std::vector<PendingEvent> events;
    bool dispatching = false;
    std::vector<int> candidates;
    std::vector<RaycastHit> hitScratch;

    int64_t stepCount = 0;
    uint64_t registryVersion = 1;
    // When the last full sync ran: frame, fixed time, in a fixed step, registry version.
    int64_t syncedFrame = -1;
    double syncedFixedTime = -1;
    bool syncedInFixed = false;
    uint64_t syncedVersion = 0;
};

// Script-facing physics on the current world.
class Physics {
public:
    static constexpr float INFINITY_DISTANCE = std::numeric_limits<float>::infinity();

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = INFINITY_DISTANCE,
                        int layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS, bool includeTriggers = true);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = INFINITY_DISTANCE,
                        int layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS, bool includeTriggers = true);
    // Any ray type with origin and direction members (the camera's Ray).
    template <typename R>
    static auto Raycast(const R& ray, RaycastHit& hit, float maxDistance = INFINITY_DISTANCE,
                        int layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS, bool includeTriggers = true)
        -> decltype(ray.origin, ray.direction, bool()) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, includeTriggers);
    }
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = INFINITY_DISTANCE,
                                              int layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS,
                                              bool includeTriggers = true);
    // Fills `out` (cleared first) and returns the count.
    static int OverlapSphere(const Vector3& center, float radius, int layerMask, std::vector<Collider*>& out,
                             bool includeTriggers = true);
    static bool ComputePenetration(const Collider& a, const Collider& b, Vector3& direction, float& distance);

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/rope/rope_collider.h"

namespace engine {

class GameObject;
class Rope;
class RopeSystem;

// One particle touching (or within the contact offset of) one collider after a solver step.
struct RopeContact {
    float distance = 0;  // particle surface to collider surface; negative when overlapping
    int particle = 0;    // solver index
    int collider = 0;    // index in the solver's collider source
    Vector3 point{0};    // closest point on the collider's surface
    Vector3 normal{0};   // collider surface normal there, pointing out of the collider
};

// Simulates its ropes with XPBD in substeps (one constraint pass per substep) in every fixed step
// while it is active and enabled and its updater is on. Particles live in world space; the solver
// object's own transform plays no part.
class RopeSolver : public Behaviour {
public:
    RopeSolver();
    ~RopeSolver() override;

    Vector3 gravity{0, -9.81f, 0};
    // Share of velocity lost per second.
    float damping = 1.0f;
    // Layers of colliders the ropes collide with and report (bit n = layer n).
    uint32_t collisionLayerMask = 0xFFFFFFFFu;
    // Contacts are reported up to this gap between particle and collider surfaces.
    float contactOffset = 0.05f;
    // Coulomb-like friction on solid colliders, 0..1.
    float friction = 0.1f;
    // Constraint passes per substep, 1..16. One pass over many substeps is the usual choice; more
    // passes stiffen long ropes when substeps are few.
    int constraintIterations = 1;

    // Raised after every step, also with no contacts. The list is reused: copy what you keep.
    Event<const std::vector<RopeContact>&> onContacts;

    int Substeps() const { return substeps; }
    // 1..64; read at the start of each step, so a change made now applies to the next one.
    void SetSubsteps(int count);

    // The fixed-step updater: while off, the solver is not stepped (and reports nothing).
    bool IsUpdaterEnabled() const { return updaterEnabled; }
    void SetUpdaterEnabled(bool value) { updaterEnabled = value; }
    // Active, enabled and its updater on: the rope system steps it.
    bool IsSimulating() const { return IsActiveAndEnabled() && updaterEnabled; }

    // One step of dt seconds split into Substeps() substeps, then the contact report. The rope
    // system calls it in every fixed step; tests and tools may call it directly.
    void Step(float dt);

    // Colliders come from this source (not owned; null = the built-in list). The source's indices
    // are the contacts' collider indices.
    void SetColliderSource(RopeColliderSource* source) { colliderSource = source; }
    RopeColliderSource& ColliderSource() {
        return colliderSource ? *colliderSource : static_cast<RopeColliderSource&>(builtInColliders);
    }
    RopeColliderList& BuiltInColliders() { return builtInColliders; }
    // The collider component behind a contact's collider index, and its object; null when the
    // index is bad, the collider has no owner, or it went away.
    Component* ColliderOwner(int colliderIndex) const;
    GameObject* ColliderObject(int colliderIndex) const;

    // The active ropes in solver-index order.
    const std::vector<Rope*>& Ropes() const;
    int ParticleCount() const;
    // By solver index; (0,0,0) for a bad index.
    Vector3 GetParticlePosition(int solverIndex) const;
    Vector3 GetParticleVelocity(int solverIndex) const;
    // The contacts of the last step.
    const std::vector<RopeContact>& Contacts() const { return contacts; }

protected:
    void InternalAwake() override;
    void InternalDestroy() override;

private:
    friend class Rope;

    struct Candidate {
        RopeColliderShape shape;
        RopeAabb bounds;
        int index;
    };

    void AddRope(Rope& rope);
    void RemoveRope(Rope& rope);
    void MarkRopesChanged() { ropesChanged = true; }
    void RefreshRopes() const;
    // Colliders that may meet the ropes this step (after PrepareStep placed the pinned ends).
    void GatherColliders(float dt);
    // Candidates whose bounds meet `box`, into `out`.
    void Select(const RopeAabb& box, std::vector<const Candidate*>& out) const;
    const Rope* RopeOf(int solverIndex, int& ropeIndex) const;

    int substeps = 4;
    bool updaterEnabled = true;
    RopeColliderSource* colliderSource = nullptr;
    RopeColliderList builtInColliders;
    RopeSystem* system = nullptr;

    std::vector<Rope*> allRopes;  // registered, in registration order
    mutable std::vector<Rope*> activeRopes;
    mutable int particleCount = 0;
    mutable bool ropesChanged = true;

    std::vector<int> queried;
    std::vector<Candidate> candidates;
    std::vector<const Candidate*> selected;
    std::vector<RopeContact> contacts;
};

}  // namespace engine

/*
 * Advances the registered ropes and reports what they touch. Ropes join and leave through
 * AddRope() and RemoveRope(), which mark the particle numbering stale; RefreshRopes() rebuilds it
 * when it is next needed. Step() prepares the active ropes, gathers nearby colliders into one
 * shared candidate list, then runs each rope through its substeps and contact collection. The
 * solver joins the rope system's list on awake and leaves it on destroy, since both sides hold
 * plain pointers.
 */
#include "engine/rope/rope_solver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_system.h"

namespace engine {

namespace {
constexpr int MAX_SUBSTEPS = 64;
}

RopeSolver::RopeSolver() {
    queried.reserve(64);
    candidates.reserve(64);
    selected.reserve(64);
    contacts.reserve(256);
}

RopeSolver::~RopeSolver() = default;

void RopeSolver::InternalAwake() {
    Behaviour::InternalAwake();
    system = RopeSystem::Find();
    if (system) system->Add(*this);
}

void RopeSolver::InternalDestroy() {
    Behaviour::InternalDestroy();
    if (system) system->Remove(*this);
    system = nullptr;
    // Ropes point back at the solver, so the link is cut before it goes away.
    for (Rope* r : allRopes)
        r->solver = nullptr;
    allRopes.clear();
    activeRopes.clear();
}

// Step() divides by this count, so it must be at least 1: a request for 0 becomes 1, and 100
// becomes 64.
void RopeSolver::SetSubsteps(int count) {
    int clamped = std::clamp(count, 1, MAX_SUBSTEPS);
    if (clamped != count) {
        Log::Warning("RopeSolver: substep count " + std::to_string(count) + " is out of range; using " +
                     std::to_string(clamped));
    }
    substeps = clamped;
}

void RopeSolver::AddRope(Rope& rope) {
    if (std::find(allRopes.begin(), allRopes.end(), &rope) == allRopes.end()) allRopes.push_back(&rope);
    ropesChanged = true;
}

void RopeSolver::RemoveRope(Rope& rope) {
    std::erase(allRopes, &rope);
    // Dropped here as well as from allRopes, so no stale pointer remains while the rebuild is
    // pending.
    std::erase(activeRopes, &rope);
    ropesChanged = true;
}

// Gives the active ropes consecutive index ranges in registration order. Ropes of 10, 5 and 8
// particles with the second inactive get bases 0, 0 and 10, and particleCount becomes 18.
void RopeSolver::RefreshRopes() const {
    if (!ropesChanged) return;
    ropesChanged = false;
    activeRopes.clear();
    int base = 0;
    for (Rope* r : allRopes) {
        const int n = r->ParticleCount();
        const bool active = r->Simulated();
        r->solverBase = active ? base : 0;
        r->solverIndices.resize(n);
        for (int i = 0; i < n; ++i)
            r->solverIndices[i] = r->solverBase + i;
        if (active) {
            activeRopes.push_back(r);
            base += n;
        }
    }
    particleCount = base;
}

const std::vector<Rope*>& RopeSolver::Ropes() const {
    RefreshRopes();
    return activeRopes;
}

int RopeSolver::ParticleCount() const {
    RefreshRopes();
    return particleCount;
}

const Rope* RopeSolver::RopeOf(int solverIndex, int& ropeIndex) const {
    RefreshRopes();
    for (const Rope* r : activeRopes) {
        // With active ropes of 10 and 8 particles, index 12 misses the first range and is particle
        // 2 of the second.
        int i = solverIndex - r->solverBase;
        if (i >= 0 && i < r->ParticleCount()) {
            ropeIndex = i;
            return r;
        }
    }
    ropeIndex = -1;
    return nullptr;
}

Vector3 RopeSolver::GetParticlePosition(int solverIndex) const {
    int i;
    const Rope* r = RopeOf(solverIndex, i);
    return r ? r->PositionAt(i) : Vector3(0);
}

Vector3 RopeSolver::GetParticleVelocity(int solverIndex) const {
    int i;
    const Rope* r = RopeOf(solverIndex, i);
    return r ? r->VelocityAt(i) : Vector3(0);
}

Component* RopeSolver::ColliderOwner(int colliderIndex) const {
    if (colliderIndex < 0) return nullptr;
    const RopeColliderSource& source =
        colliderSource ? *colliderSource : static_cast<const RopeColliderSource&>(builtInColliders);
    RopeColliderShape shape;
    if (!source.Shape(static_cast<size_t>(colliderIndex), shape)) return nullptr;
    return shape.owner;
}

GameObject* RopeSolver::ColliderObject(int colliderIndex) const {
    Component* c = ColliderOwner(colliderIndex);
    return c ? &c->gameObject() : nullptr;
}

void RopeSolver::GatherColliders(float dt) {
    candidates.clear();
    if (activeRopes.empty()) return;
    // Everything a particle can reach this step: where it is, where its pins will take it, and
    // how far its speed and gravity carry it, plus its radius and the contact offset.
    RopeAabb reach;
    float margin = 0;
    for (size_t i = 0; i < activeRopes.size(); ++i) {
        const Rope* r = activeRopes[i];
        RopeAabb box = r->StepBounds(dt, gravity);
        // The first box seeds reach; growing from the default zero box would always take in the
        // world origin.
        if (i == 0) reach = box;
        reach.min = glm::min(reach.min, box.min);
        reach.max = glm::max(reach.max, box.max);
        margin = std::max(margin, r->Blueprint().particleRadius);
    }
    margin += std::max(0.0f, contactOffset) + 0.05f;
    reach.min -= Vector3(margin);
    reach.max += Vector3(margin);

    RopeColliderSource& source = ColliderSource();
    source.Query(reach, queried);
    RopeColliderShape shape;
    for (int i : queried) {
        if (i < 0 || !source.Shape(static_cast<size_t>(i), shape) || !shape.enabled) continue;
        // The range check comes first because shifting a 32-bit mask by a negative count, or by 32
        // or more, is undefined.
        if (shape.layer < 0 || shape.layer > 31 || ((collisionLayerMask >> shape.layer) & 1u) == 0) continue;
        RopeAabb bounds = ShapeBounds(shape);
        if (!bounds.Overlaps(reach)) continue;
        candidates.push_back({shape, bounds, i});
    }
}

// The pointers lead into candidates and go stale at the next GatherColliders().
void RopeSolver::Select(const RopeAabb& box, std::vector<const Candidate*>& out) const {
    out.clear();
    for (const Candidate& c : candidates) {
        if (c.bounds.Overlaps(box)) out.push_back(&c);
    }
}

void RopeSolver::Step(float dt) {
    // Cleared before dt is checked, so a zero, negative or non-finite dt still raises onContacts,
    // with an empty list and not the last step's contacts.
    contacts.clear();
    if (std::isfinite(dt) && dt > 0) {
        RefreshRopes();
        for (Rope* r : activeRopes)
            r->PrepareStep();
        GatherColliders(dt);
        const int n = substeps;
        const float h = dt / static_cast<float>(n);
        for (Rope* r : activeRopes) {
            // k starts at 1, so the last substep has k equal to n. With dt 0.02 and 4 substeps, h
            // is 0.005.
            for (int k = 1; k <= n; ++k)
                r->Substep(*this, h, k, n);
            r->Contacts(*this);
            r->FinishStep();
        }
    }
    onContacts.Invoke(contacts);
}

}  // namespace engine

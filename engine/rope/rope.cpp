/*
 * Simulates a rope as a chain of particles with position-based constraints and holds groups of
 * them to moving transforms. LayOut sizes the particle arrays and binds the attachments again. For
 * each step, PrepareStep settles which particles are held; each Substep then predicts positions,
 * carries held groups along, corrects distances, bending, tethers and collisions, and reads
 * velocities back from the displacement. Contacts reports touches, and FinishStep makes the
 * targets' current poses the start of the next step. The weights array carries the pinning: a 0
 * there keeps the constraints from moving that particle.
 */
#include "engine/rope/rope.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/rope/rope_solver.h"

namespace engine {

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string RopeName(const Rope& rope) {
    return rope.name.empty() ? std::string("rope") : rope.name;
}

}  // namespace

// ---- attachment ------------------------------------------------------------

void RopeAttachment::SetGroup(int groupIndex) {
    group = groupIndex;
    Bind();
}

void RopeAttachment::SetGroup(std::string_view groupName) {
    int index = rope->blueprint.FindGroup(groupName);
    if (index < 0) {
        Log::Warning("Rope '" + RopeName(*rope) + "': no particle group named '" + std::string(groupName) +
                     "'");
    }
    // Runs for a miss too: storing -1 makes Bind drop the earlier binding, so the old group is no
    // longer held.
    SetGroup(index);
}

void RopeAttachment::SetTarget(Transform* newTarget) {
    target.Reset(newTarget);
    Bind();
}

void RopeAttachment::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    Bind();
}

// Takes a snapshot of where the group's particles lie relative to the target. The old binding is
// cleared first, so returning early for a disabled attachment, a null target, a rope not yet laid
// out or a group out of range leaves it unbound with empty lists.
void RopeAttachment::Bind() {
    bound = false;
    particles.clear();
    offsets.clear();
    Transform* t = target.Get();
    const auto& groups = rope->blueprint.groups;
    if (!enabled || !t || !rope->laidOut || group < 0 || group >= static_cast<int>(groups.size())) return;
    currentPosition = previousPosition = t->GetPosition();
    currentRotation = previousRotation = t->GetRotation();
    Quaternion inverse = glm::inverse(currentRotation);
    for (int i : groups[group].indices) {
        // Skipping before both pushes keeps particles and offsets parallel, which Substep relies
        // on when it indexes them together.
        if (i < 0 || i >= rope->ParticleCount()) continue;
        particles.push_back(i);
        // Stored in the target's frame: an unrotated target at x = 1 and a particle at x = 1.5
        // give 0.5, and when the target turns later the particle swings with it.
        offsets.push_back(inverse * (rope->positions[i] - currentPosition));
    }
    bound = true;
}

// Reads the target's pose once per step; the substeps work from the stored copy. PrepareStep calls
// this before it reads the particle list, so when a target has gone its particles keep their own
// inverse mass in that same step.
void RopeAttachment::BeginStep() {
    if (!bound) return;
    Transform* t = target.Get();
    if (!t) {
        // The target went away: its particles are let go.
        bound = false;
        particles.clear();
        offsets.clear();
        return;
    }
    currentPosition = t->GetPosition();
    currentRotation = t->GetRotation();
}

void RopeAttachment::PoseAt(float fraction, Vector3& position, Quaternion& rotation) const {
    if (fraction >= 1.0f) {
        position = currentPosition;
        rotation = currentRotation;
        return;
    }
    position = previousPosition + (currentPosition - previousPosition) * fraction;
    rotation = glm::slerp(previousRotation, currentRotation, fraction);
}

void RopeAttachment::EndStep() {
    previousPosition = currentPosition;
    previousRotation = currentRotation;
}

// ---- rope ------------------------------------------------------------------

Rope::Rope() {
    blueprint = RopeBlueprint::Make(2, 0.25f, 0.1f, 0.1f);
}

Rope::~Rope() = default;

void Rope::InternalAwake() {
    Behaviour::InternalAwake();
    if (!solver) solver = GetComponentInParent<RopeSolver>(true);
    // A layout made before waking is kept. This comes before AddRope so that the rope already has
    // its particles when the solver receives it.
    if (!laidOut) ResetLayout();
    if (solver)
        solver->AddRope(*this);
    else
        Log::Warning("Rope '" + RopeName(*this) +
                     "': no RopeSolver on the object or its parents; it will not move");
}

void Rope::InternalEnable() {
    Behaviour::InternalEnable();
    if (solver) solver->MarkRopesChanged();
}

void Rope::InternalDisable() {
    Behaviour::InternalDisable();
    if (solver) solver->MarkRopesChanged();
}

void Rope::InternalDestroy() {
    Behaviour::InternalDestroy();
    if (solver) solver->RemoveRope(*this);
    solver = nullptr;
}

void Rope::SetSolver(RopeSolver* newSolver) {
    if (solver) solver->RemoveRope(*this);
    solver = newSolver;
    if (!solver && awoken) solver = GetComponentInParent<RopeSolver>(true);
    if (solver && awoken) solver->AddRope(*this);
}

bool Rope::Simulated() const {
    return laidOut && IsActiveAndEnabled();
}

void Rope::SetBlueprint(const RopeBlueprint& newBlueprint) {
    // Sanitized makes the mass positive and the count at least 2, which the division by mass in
    // LayOut depends on.
    blueprint = newBlueprint.Sanitized(RopeName(*this));
    laidOut = false;
    ResetLayout();
}

float Rope::CalculateLength() const {
    float length = 0;
    for (size_t i = 1; i < positions.size(); ++i)
        length += glm::length(positions[i] - positions[i - 1]);
    return length;
}

float Rope::Tension() const {
    float rest = RestLength();
    return rest > 0 ? CalculateLength() / rest : 0.0f;
}

const std::vector<int>& Rope::SolverIndices() const {
    // Enabling or laying out a rope only marks the solver's list as changed, so the refresh has to
    // come before the numbering is read.
    if (solver) solver->RefreshRopes();
    return solverIndices;
}

int Rope::RopeIndexOf(int solverIndex) const {
    if (solver) solver->RefreshRopes();
    int i = solverIndex - solverBase;
    return i >= 0 && i < ParticleCount() ? i : -1;
}

Vector3 Rope::GetParticlePosition(int solverIndex) const {
    return PositionAt(RopeIndexOf(solverIndex));
}

Vector3 Rope::GetParticleVelocity(int solverIndex) const {
    return VelocityAt(RopeIndexOf(solverIndex));
}

Vector3 Rope::PositionAt(int i) const {
    return i >= 0 && i < ParticleCount() ? positions[i] : Vector3(0);
}

Vector3 Rope::VelocityAt(int i) const {
    return i >= 0 && i < ParticleCount() ? velocities[i] : Vector3(0);
}

void Rope::SetPositionAt(int i, const Vector3& position) {
    if (i < 0 || i >= ParticleCount() || !Finite(position)) return;
    // previous moves too, so the fallback position in Contacts is the new place. A particle held
    // by a bound attachment returns to its stored offset in the next substep, since offsets are
    // not taken again here.
    positions[i] = previous[i] = position;
    velocities[i] = Vector3(0);
}

float Rope::InvMassAt(int i) const {
    return i >= 0 && i < ParticleCount() ? invMasses[i] : 0.0f;
}

void Rope::SetInvMassAt(int i, float invMass) {
    if (i < 0 || i >= ParticleCount()) return;
    // Negative and non-finite values pin the particle as 0 does. The change reaches the
    // constraints when PrepareStep next copies it into weights.
    invMasses[i] = std::isfinite(invMass) && invMass > 0 ? invMass : 0.0f;
}

void Rope::ResetLayout(const Vector3& from, const Vector3& to) {
    if (!Finite(from) || !Finite(to)) {
        Log::Warning("Rope '" + RopeName(*this) +
                     "': layout points are not finite; the rope is left as it was");
        return;
    }
    LayOut(from, to);
}

void Rope::ResetLayout() {
    Vector3 from = transform().GetPosition();
    LayOut(from, from + transform().Right() * RestLength());
}

void Rope::LayOut(const Vector3& from, const Vector3& to) {
    const int n = blueprint.particleCount;
    const bool resized = static_cast<int>(positions.size()) != n;
    positions.resize(n);
    previous.resize(n);
    velocities.assign(n, Vector3(0));
    if (resized) invMasses.assign(n, 1.0f / blueprint.particleMass);
    for (int i = 0; i < n; ++i) {
        float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        positions[i] = from + (to - from) * t;
    }
    previous = positions;
    // Scratch grows here, not in the step.
    weights.resize(n);
    leftPin.resize(n);
    rightPin.resize(n);
    // Set before RebindAll, because Bind refuses a rope that is not laid out, and after the
    // positions are written, because Bind measures its offsets from them.
    laidOut = true;
    RebindAll();
    if (solver) solver->MarkRopesChanged();
    if (!solver && resized) {
        solverIndices.resize(n);
        for (int i = 0; i < n; ++i)
            solverIndices[i] = i;
    }
}

void Rope::RebindAll() {
    for (auto& a : attachments)
        a->Bind();
}

RopeAttachment& Rope::AddAttachment(int group, Transform* target) {
    // Held by pointer so that the returned reference stays valid when the list grows. It ends with
    // RemoveAttachment, which also shifts the later indices down by one.
    attachments.push_back(std::unique_ptr<RopeAttachment>(new RopeAttachment(*this)));
    RopeAttachment& a = *attachments.back();
    a.group = group;
    a.target.Reset(target);
    a.Bind();
    return a;
}

RopeAttachment& Rope::AddAttachment(std::string_view groupName, Transform* target) {
    RopeAttachment& a = AddAttachment(-1, target);
    a.SetGroup(groupName);
    return a;
}

RopeAttachment* Rope::GetAttachment(int index) const {
    return index >= 0 && index < AttachmentCount() ? attachments[index].get() : nullptr;
}

void Rope::RemoveAttachment(int index) {
    if (index >= 0 && index < AttachmentCount()) attachments.erase(attachments.begin() + index);
}

// ---- stepping ----------------------------------------------------------------

void Rope::PrepareStep() {
    // Has to run before StepBounds and Substep: it refreshes the target poses, weights and pin
    // tables that they read.
    const int n = ParticleCount();
    std::copy(invMasses.begin(), invMasses.end(), weights.begin());
    for (auto& a : attachments) {
        if (!a->enabled) continue;
        a->BeginStep();
        for (int p : a->particles)
            weights[p] = 0;
    }
    if (tethersEnabled) {
        // Finds the nearest held particle on each side in two passes. With particles 0 and 9 held
        // out of 10, particle 3 gets leftPin 0 and rightPin 9; -1 means there is none on that
        // side.
        int last = -1;
        for (int i = 0; i < n; ++i) {
            if (weights[i] == 0) last = i;
            leftPin[i] = last;
        }
        last = -1;
        for (int i = n - 1; i >= 0; --i) {
            if (weights[i] == 0) last = i;
            rightPin[i] = last;
        }
    }
}

RopeAabb Rope::StepBounds(float dt, const Vector3& gravity) const {
    RopeAabb box;
    box.min = box.max = positions.empty() ? Vector3(0) : positions[0];
    float fastest = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        box.min = glm::min(box.min, positions[i]);
        box.max = glm::max(box.max, positions[i]);
        fastest = std::max(fastest, glm::dot(velocities[i], velocities[i]));
    }
    for (const auto& a : attachments) {
        if (!a->enabled || !a->bound) continue;
        for (size_t j = 0; j < a->particles.size(); ++j) {
            // A target may move farther than the particles' own speeds suggest, so the places its
            // group will be carried to are included.
            Vector3 p = a->currentPosition + a->currentRotation * a->offsets[j];
            box.min = glm::min(box.min, p);
            box.max = glm::max(box.max, p);
        }
    }
    const float travel = (std::sqrt(fastest) + glm::length(gravity) * dt) * dt;
    box.min -= Vector3(travel);
    box.max += Vector3(travel);
    return box;
}

void Rope::Substep(RopeSolver& s, float h, int k, int n) {
    const int count = ParticleCount();
    const Vector3 dv = s.gravity * h;
    // Damping 2 with h 0.01 keeps 0.98 of the speed. The outer clamp matters once damping * h
    // exceeds 1: the particle then stops instead of reversing.
    const float keep = std::max(0.0f, 1.0f - std::max(0.0f, s.damping) * h);
    for (int i = 0; i < count; ++i) {
        // Recorded for held particles as well, so the velocity derived at the end is the speed at
        // which their target carried them.
        previous[i] = positions[i];
        if (weights[i] > 0) {
            velocities[i] = (velocities[i] + dv) * keep;
            positions[i] += velocities[i] * h;
        }
    }
    // Pinned groups follow their target's motion through the step, a share per substep.
    const float fraction = static_cast<float>(k) / static_cast<float>(n);
    for (auto& a : attachments) {
        if (!a->enabled || !a->bound) continue;
        Vector3 p;
        Quaternion q;
        a->PoseAt(fraction, p, q);
        for (size_t j = 0; j < a->particles.size(); ++j)
            positions[a->particles[j]] = p + q * a->offsets[j];
    }
    // Sweeping the chain in alternating directions keeps one end from always being solved last.
    const int passes = std::clamp(s.constraintIterations, 1, 16);
    for (int pass = 0; pass < passes; ++pass) {
        SolveDistances(h, ((k + pass) & 1) != 0);
        if (bendingEnabled) SolveBending(h);
    }
    // Tethers follow the passes to cut the stretch they leave over. Collisions come last, so no
    // other constraint in this substep pushes a particle back into a collider.
    if (tethersEnabled) SolveTethers();
    SolveCollisions(s);
    const float invH = 1.0f / h;
    // Taking velocity from the corrected positions lets constraints, contacts and friction change
    // the speed without a separate impulse step.
    for (int i = 0; i < count; ++i)
        velocities[i] = (positions[i] - previous[i]) * invH;
}

void Rope::SolveDistances(float h, bool forward) {
    const int segments = ParticleCount() - 1;
    if (segments < 1) return;
    const float rest = blueprint.spacing;
    const float compression =
        Mathf::Clamp(std::isfinite(maxCompression) ? maxCompression : 0.0f, 0.0f, 0.99f);
    // Rest 0.25 with maxCompression 0.4 gives 0.15, and between 0.15 and 0.25 the segment is
    // slack. The 0.99 cap keeps this length above zero.
    const float shortest = rest * (1.0f - compression);
    // Compliance is scaled by 1 / h^2 as in XPBD; a compliance of 0 gives alpha 0, so each solve
    // corrects the whole error.
    const float alpha =
        (std::isfinite(stretchCompliance) ? std::max(0.0f, stretchCompliance) : 0.0f) / (h * h);
    const bool gather = gatherSlack && shortest < rest;
    const float gatherAlpha =
        (std::isfinite(gatherCompliance) ? std::max(1e-9f, gatherCompliance) : 3e-4f) / (h * h);
    // One segment: moves its ends a and b (weights wa, wb) towards its length.
    auto solve = [&](Vector3& a, Vector3& b, float wa, float wb) __attribute__((always_inline)) {
        const float wsum = wa + wb + alpha;
        if (wsum <= 0) return;
        Vector3 d = b - a;
        float len = glm::length(d);
        if (len < 1e-9f) return;
        float c;
        if (len > rest) {
            c = len - rest;
        } else if (len < shortest) {
            c = len - shortest;
        } else if (gather) {
            // A zero-length spring gives a near-constant pull over the slack range; it may take
            // the segment down to its shortest length but never past it.
            const float w = wa + wb;
            if (w <= 0) return;
            // At length 0.2 with a shortest length of 0.15, shrink is capped at 0.05 however
            // strong the pull.
            const float shrink = std::min(len * w / (w + gatherAlpha), len - shortest);
            Vector3 corr = d * (shrink / (w * len));
            a += corr * wa;
            b -= corr * wb;
            return;
        } else {
            return;  // slack: free to bunch
        }
        // Splits the error by weight: length 0.3 against rest 0.25, with equal weights and alpha
        // 0, moves each end 0.025 towards the other. A weight of 0 leaves that end in place.
        Vector3 corr = d * (-c / (wsum * len));
        a -= corr * wa;
        b += corr * wb;
    };
    // Each segment's result feeds the next one through the particle they share, so that particle
    // stays in registers from one segment to the next instead of going through memory.
    Vector3* p = positions.data();
    const float* w = weights.data();
    if (forward) {
        Vector3 a = p[0];
        float wa = w[0];
        for (int i = 0; i < segments; ++i) {
            Vector3 b = p[i + 1];
            const float wb = w[i + 1];
            solve(a, b, wa, wb);
            p[i] = a;
            a = b;
            wa = wb;
        }
        p[segments] = a;
    } else {
        Vector3 b = p[segments];
        float wb = w[segments];
        for (int i = segments - 1; i >= 0; --i) {
            Vector3 a = p[i];
            const float wa = w[i];
            solve(a, b, wa, wb);
            p[i + 1] = b;
            b = a;
            wb = wa;
        }
        p[0] = b;
    }
}

void Rope::SolveBending(float h) {
    const int n = ParticleCount();
    const float alpha = (std::isfinite(bendCompliance) ? std::max(0.0f, bendCompliance) : 0.0f) / (h * h);
    constexpr float THIRD = 1.0f / 3.0f;
    for (int i = 1; i + 1 < n; ++i) {
        Vector3& b0 = positions[i - 1];
        Vector3& v = positions[i];
        Vector3& b1 = positions[i + 1];
        const float w0 = weights[i - 1], wv = weights[i], w1 = weights[i + 1];
        // Distance of the middle particle from the triangle's centroid: zero when straight.
        Vector3 u = (2.0f * v - b0 - b1) * THIRD;
        float len = glm::length(u);
        if (len < 1e-9f) continue;
        float denom = (4.0f * wv + w0 + w1) * (1.0f / 9.0f) + alpha;
        if (denom <= 0) continue;
        float lambda = -len / denom;
        Vector3 nrm = u / len;
        // With weights of 1 and no compliance, a middle particle 0.3 off its neighbours' midpoint
        // has len 0.2 and lambda -0.3. It moves 0.2 one way and each neighbour 0.1 the other way,
        // which straightens the three.
        v += nrm * (wv * 2.0f * THIRD * lambda);
        b0 -= nrm * (w0 * THIRD * lambda);
        b1 -= nrm * (w1 * THIRD * lambda);
    }
}

void Rope::SolveTethers() {
    const int n = ParticleCount();
    const float rest = blueprint.spacing;
    for (int i = 0; i < n; ++i) {
        if (weights[i] == 0) continue;
        for (int pin : {leftPin[i], rightPin[i]}) {
            if (pin < 0) continue;
            // Four segments of 0.25 from the pin allow a distance of 1. Anything closer is left
            // alone, so tethers limit stretch but never push outwards.
            const float reach = static_cast<float>(std::abs(i - pin)) * rest;
            Vector3 d = positions[i] - positions[pin];
            float len2 = glm::dot(d, d);
            if (len2 <= reach * reach) continue;
            // Just the free particle moves, straight towards the pin. When both sides apply, the
            // right pin comes last and is the one met exactly.
            positions[i] = positions[pin] + d * (reach / std::sqrt(len2));
        }
    }
}

namespace {

RopeAabb Bounds(const std::vector<Vector3>& points, float margin) {
    RopeAabb box;
    box.min = box.max = points.empty() ? Vector3(0) : points[0];
    for (const Vector3& p : points) {
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    box.min -= Vector3(margin);
    box.max += Vector3(margin);
    return box;
}

}  // namespace

void Rope::SolveCollisions(RopeSolver& s) {
    if (s.candidates.empty()) return;
    const float r = blueprint.particleRadius;
    s.Select(Bounds(positions, r), s.selected);
    if (s.selected.empty()) return;
    const float mu = Mathf::Clamp(s.friction, 0.0f, 1.0f);
    const int n = ParticleCount();
    for (int i = 0; i < n; ++i) {
        if (weights[i] == 0) continue;
        Vector3 p = positions[i];
        for (const RopeSolver::Candidate* c : s.selected) {
            if (c->shape.isTrigger || !c->bounds.Overlaps(p, r)) continue;
            Vector3 normal;
            float d = ShapeSignedDistance(c->shape, p, normal);
            if (d >= r) continue;
            float depth = r - d;
            p += normal * depth;
            if (mu > 0) {
                Vector3 moved = p - previous[i];
                Vector3 tangential = moved - normal * glm::dot(moved, normal);
                float slide = glm::length(tangential);
                float grip = mu * depth;
                // Friction takes back sliding since the substep began, up to mu * depth: depth
                // 0.03 and mu 0.5 allow 0.015, so a slide of 0.01 is cancelled and one of 0.05 is
                // cut to 0.035.
                if (slide > 0) p -= slide <= grip ? tangential : tangential * (grip / slide);
            }
        }
        positions[i] = p;
    }
}

void Rope::Contacts(RopeSolver& s) {
    const int n = ParticleCount();
    for (int i = 0; i < n; ++i) {
        if (Finite(positions[i]) && Finite(velocities[i])) continue;
        // A blow-up is contained to the particle: put it back where it was last sound.
        if (!warnedNonFinite) {
            Log::Error("Rope '" + RopeName(*this) + "': a particle left the finite range and was put back");
            warnedNonFinite = true;
        }
        // Particles are visited in rope order, so particle i - 1 has already been checked or
        // repaired and is finite. The origin is left for particle 0 when it has no finite previous
        // position.
        Vector3 back = Finite(previous[i]) ? previous[i] : (i > 0 ? positions[i - 1] : Vector3(0));
        positions[i] = previous[i] = back;
        velocities[i] = Vector3(0);
    }
    if (s.candidates.empty()) return;
    const float r = blueprint.particleRadius;
    // Near misses count too: radius 0.1 with offset 0.02 reaches 0.12, so a surface at 0.11 is
    // reported with distance 0.01. A negative distance means overlap.
    const float reach = r + std::max(0.0f, s.contactOffset);
    s.Select(Bounds(positions, reach), s.selected);
    for (int i = 0; i < n && !s.selected.empty(); ++i) {
        const Vector3& p = positions[i];
        for (const RopeSolver::Candidate* c : s.selected) {
            // Triggers are not skipped here, unlike in SolveCollisions: they are reported but do
            // not push. Held particles report contacts as well.
            if (!c->bounds.Overlaps(p, reach)) continue;
            Vector3 normal;
            float d = ShapeSignedDistance(c->shape, p, normal);
            if (d >= reach) continue;
            RopeContact contact;
            contact.distance = d - r;
            contact.particle = solverBase + i;
            contact.collider = c->index;
            contact.point = p - normal * d;
            contact.normal = normal;
            s.contacts.push_back(contact);
        }
    }
}

void Rope::FinishStep() {
    for (auto& a : attachments) {
        if (a->bound) a->EndStep();
    }
}

}  // namespace engine

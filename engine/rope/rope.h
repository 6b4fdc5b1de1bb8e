#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/rope/rope_blueprint.h"
#include "engine/rope/rope_collider.h"

namespace engine {

class Rope;
class RopeSolver;
class Transform;

// Pins one particle group of a rope to a transform, one way: the particles follow the target and
// never pull it. Each particle keeps the offset from the target that it had when bound; binding
// happens when the group, the target or the enabled flag changes, and when the rope is laid out.
class RopeAttachment {
public:
    Rope& GetRope() const { return *rope; }

    int Group() const { return group; }
    void SetGroup(int groupIndex);
    // By the blueprint's group name; an unknown name logs and leaves the group unset.
    void SetGroup(std::string_view groupName);

    Transform* Target() const { return target.Get(); }
    void SetTarget(Transform* newTarget);

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);

    // The pinned particles (rope order) of the bound group; empty while unbound.
    const std::vector<int>& Particles() const { return particles; }
    bool IsBound() const { return bound; }

private:
    friend class Rope;
    friend class RopeSolver;
    explicit RopeAttachment(Rope& owner) : rope(&owner) {}

    void Bind();
    void BeginStep();
    void PoseAt(float fraction, Vector3& position, Quaternion& rotation) const;
    void EndStep();

    Rope* rope;
    int group = -1;
    Ref<Transform> target;
    bool enabled = true;
    bool bound = false;
    std::vector<int> particles;
    std::vector<Vector3> offsets;  // in the target's frame, unscaled
    Vector3 previousPosition{0}, currentPosition{0};
    Quaternion previousRotation{1, 0, 0, 0}, currentRotation{1, 0, 0, 0};
};

// A particle rope. It belongs to the RopeSolver on the same object or a parent (or the one given
// by SetSolver) and is simulated while it is active and enabled. Particles are numbered 0..n-1
// along the rope; the solver numbers them too (solver indices), in the order of its active ropes.
class Rope : public Behaviour {
public:
    Rope();
    ~Rope() override;

    // Stretch is resisted with this compliance (0 = as stiff as the solver can make it).
    float stretchCompliance = 0.0f;
    // Share of the rest length by which a segment may shorten without resistance, 0..0.99:
    // slack rope bunches up instead of pushing back.
    float maxCompression = 0.0f;
    // With gatherSlack, a segment in that slack range is pulled shorter (never past its shortest
    // length) by a soft spring of this compliance. Slack is then taken up along the whole rope, as a rope
    // tensioned from its end: a gathered rope stays taut between its supports instead of sagging
    // until its segments are back at rest length. Needs both ends held (pinned or attached).
    bool gatherSlack = false;
    float gatherCompliance = 3e-4f;
    // Bending pulls each particle toward the line through its neighbours, whatever the segment
    // lengths: it smooths out kinks, but is too local to hold a long span up against gravity.
    bool bendingEnabled = false;
    float bendCompliance = 0.0f;
    // Keeps each particle within its rest distance along the rope from the nearest pinned
    // particles on either side, which stops long ropes from stretching under load.
    bool tethersEnabled = true;

    const RopeBlueprint& Blueprint() const { return blueprint; }
    // Replaces the make-up and lays the rope out again along the object's right axis.
    void SetBlueprint(const RopeBlueprint& blueprint);

    float RestLength() const { return blueprint.RestLength(); }
    // Sum of the current distances between neighbours.
    float CalculateLength() const;
    // Current length / rest length: below 1 the rope is gathered, above 1 it is stretched.
    float Tension() const;

    int ParticleCount() const { return static_cast<int>(positions.size()); }
    // Solver index of each particle, in rope order (0..n-1 when this is the solver's only rope).
    const std::vector<int>& SolverIndices() const;
    // Rope-order index of a solver index, or -1 when it is not one of this rope's particles.
    int RopeIndexOf(int solverIndex) const;

    // By solver index, as contact reports and SolverIndices() give them.
    Vector3 GetParticlePosition(int solverIndex) const;
    Vector3 GetParticleVelocity(int solverIndex) const;

    // By rope-order index.
    Vector3 PositionAt(int i) const;
    Vector3 VelocityAt(int i) const;
    const std::vector<Vector3>& Positions() const { return positions; }
    // Moves one particle without giving it speed (a teleport).
    void SetPositionAt(int i, const Vector3& position);
    float InvMassAt(int i) const;
    // 0 pins the particle where it is.
    void SetInvMassAt(int i, float invMass);

    // Places the particles evenly on the line from `from` to `to`, at rest. A line shorter than
    // the rest length leaves the rope gathered; attachments bind again to the new places.
    void ResetLayout(const Vector3& from, const Vector3& to);
    // The blueprint's layout: from the object's position along its right axis at rest spacing.
    void ResetLayout();

    // Attachments, in the order added.
    RopeAttachment& AddAttachment(int group, Transform* target);
    RopeAttachment& AddAttachment(std::string_view groupName, Transform* target);
    int AttachmentCount() const { return static_cast<int>(attachments.size()); }
    RopeAttachment* GetAttachment(int index) const;
    void RemoveAttachment(int index);

    RopeSolver* Solver() const { return solver; }
    // Moves the rope to another solver (null: the one found on this object or its parents).
    void SetSolver(RopeSolver* newSolver);

protected:
    void InternalAwake() override;
    void InternalEnable() override;
    void InternalDisable() override;
    void InternalDestroy() override;

private:
    friend class RopeSolver;
    friend class RopeAttachment;

    void LayOut(const Vector3& from, const Vector3& to);
    void RebindAll();
    bool Simulated() const;

    // Solver side, per step.
    void PrepareStep();
    // Box around where the particles can get to in a step of dt.
    RopeAabb StepBounds(float dt, const Vector3& gravity) const;
    void Substep(RopeSolver& s, float h, int k, int n);
    void SolveDistances(float h, bool forward);
    void SolveBending(float h);
    void SolveTethers();
    void SolveCollisions(RopeSolver& s);
    void Contacts(RopeSolver& s);
    void FinishStep();

    RopeBlueprint blueprint;
    bool laidOut = false;
    RopeSolver* solver = nullptr;
    int solverBase = 0;

    std::vector<Vector3> positions;
    std::vector<Vector3> previous;  // at the start of the current substep
    std::vector<Vector3> velocities;
    std::vector<float> invMasses;
    std::vector<int> solverIndices;
    std::vector<std::unique_ptr<RopeAttachment>> attachments;

    // Per-step scratch, reused.
    std::vector<float> weights;  // inverse masses with pinned particles at 0
    std::vector<int> leftPin, rightPin;
    bool warnedNonFinite = false;
};

}  // namespace engine

/*
 * Lets rope solvers collide with the physics world's colliders and steps the ropes from the
 * physics step. PhysicsRopeColliders translates the world's shapes and bounds queries into the
 * rope's own types, under the same indices. ConnectRopeToPhysics adds the bridge and hooks it to
 * afterBodiesStep, whereupon each call of StepRopes attaches solvers that need a source and then
 * steps them all.
 */
#include "engine/rope/physics_rope_colliders.h"

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/rope/rope_solver.h"
#include "engine/rope/rope_system.h"

namespace engine {

size_t PhysicsRopeColliders::Count() const {
    return static_cast<size_t>(physics->ColliderCount());
}

bool PhysicsRopeColliders::Shape(size_t index, RopeColliderShape& out) const {
    const int i = static_cast<int>(index);
    if (index >= Count()) return false;
    Collider* collider = physics->ColliderAt(i);
    const WorldShape* shape = physics->ShapeAt(i);
    // An index below Count can still have no collider or shape, so false means skip this one, not
    // the end of the list.
    if (!collider || !shape) return false;
    // A reused out would otherwise keep old values: a box, for one, sets no radius.
    out = RopeColliderShape{};
    out.owner = collider;
    out.center = shape->center;
    out.rotation = shape->rotation;
    switch (shape->kind) {
        case ShapeKind::Box:
            out.kind = RopeColliderKind::Box;
            out.halfExtents = shape->halfExtents;
            break;
        case ShapeKind::Capsule:
            out.kind = RopeColliderKind::Capsule;
            out.radius = shape->radius;
            out.height = shape->height;
            break;
        case ShapeKind::Sphere:
        default:
            out.kind = RopeColliderKind::Sphere;
            out.radius = shape->radius;
            break;
    }
    out.isTrigger = physics->IsTriggerAt(i);
    out.layer = collider->layer();
    out.enabled = true;
    return true;
}

void PhysicsRopeColliders::Query(const RopeAabb& bounds, std::vector<int>& out) const {
    Aabb box;
    box.min = bounds.min;
    box.max = bounds.max;
    // The rope's reach takes in the crowd on it: room for every collider there can be.
    if (out.capacity() < static_cast<size_t>(physics->ColliderRoom()))
        out.reserve(static_cast<size_t>(physics->ColliderRoom()));
    physics->QueryBounds(box, out);
}

PhysicsRopeBridge::PhysicsRopeBridge(PhysicsWorld& physics, RopeSystem& ropeSystem)
    : colliders(physics), ropes(&ropeSystem) {}

void PhysicsRopeBridge::StepRopes(float dt) {
    // Looked at on every step, so a solver added later is attached too; one that already has
    // another source is left alone.
    for (RopeSolver* solver : ropes->Solvers()) {
        // A solver someone filled by hand keeps its own list.
        if (&solver->ColliderSource() == &solver->BuiltInColliders() &&
            solver->BuiltInColliders().Count() == 0)
            solver->SetColliderSource(&colliders);
    }
    ropes->StepSolvers(dt);
}

void ConnectRopeToPhysics(World& world) {
    // A second connection would add a second callback and step the ropes twice.
    if (world.GetSystem<PhysicsRopeBridge>()) return;
    auto* physics = world.GetSystem<PhysicsWorld>();
    auto* ropes = world.GetSystem<RopeSystem>();
    if (!physics || !ropes) {
        Log::Error("ConnectRopeToPhysics: add PhysicsWorld and RopeSystem to the world first");
        return;
    }
    auto& bridge = world.AddSystem<PhysicsRopeBridge>(*physics, *ropes);
    ropes->SetDrivenExternally(true);
    // The callback holds a reference, so the bridge must live for as long as physics can fire it.
    physics->afterBodiesStep.Add([&bridge](float dt) { bridge.StepRopes(dt); });
}

}  // namespace engine

#include "engine/rope/rope_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/rope/rope_solver.h"

namespace engine {

void RopeSystem::FixedStep(float dt) {
    if (!drivenExternally) StepSolvers(dt);
}

void RopeSystem::StepSolvers(float dt) {
    stepping.assign(solvers.begin(), solvers.end());
    for (RopeSolver* s : stepping) {
        // A contact callback of an earlier solver may have removed this one.
        if (std::find(solvers.begin(), solvers.end(), s) == solvers.end()) continue;
        if (s->IsSimulating() && !s->IsPendingDestroy()) s->Step(dt);
    }
}

void RopeSystem::Add(RopeSolver& solver) {
    if (std::find(solvers.begin(), solvers.end(), &solver) == solvers.end()) solvers.push_back(&solver);
}

void RopeSystem::Remove(RopeSolver& solver) {
    std::erase(solvers, &solver);
}

RopeSystem* RopeSystem::Find() {
    World* world = World::Current();
    if (!world) return nullptr;
    if (auto* s = world->GetSystem<RopeSystem>()) return s;
    // Adding a system while the loop walks the system list would invalidate that walk.
    if (world->InFrame()) {
        Log::Error(
            "RopeSystem: the world has no rope system; add one with AddSystem<engine::RopeSystem>() at "
            "start-up");
        return nullptr;
    }
    return &world->AddSystem<RopeSystem>();
}

}  // namespace engine

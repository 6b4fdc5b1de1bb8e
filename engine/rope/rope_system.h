#pragma once

#include <vector>

#include "engine/core/world.h"

namespace engine {

class RopeSolver;

// Steps every simulating rope solver once per fixed step, in the order the solvers were created.
// With the physics world in place, the rope should step after bodies have moved and before the
// physics callbacks: switch the fixed-step driving off with SetDrivenExternally(true) and call
// StepSolvers(dt) from that point instead.
class RopeSystem : public EngineSystem {
public:
    void FixedStep(float dt) override;
    void StepSolvers(float dt);

    bool IsDrivenExternally() const { return drivenExternally; }
    void SetDrivenExternally(bool value) { drivenExternally = value; }

    const std::vector<RopeSolver*>& Solvers() const { return solvers; }

    // The current world's rope system. When it has none, one is added if that is safe (outside a
    // frame); otherwise null, with a log line.
    static RopeSystem* Find();

private:
    friend class RopeSolver;
    void Add(RopeSolver& solver);
    void Remove(RopeSolver& solver);

    std::vector<RopeSolver*> solvers;
    std::vector<RopeSolver*> stepping;  // copy walked while stepping; callbacks may add or remove solvers
    bool drivenExternally = false;
};

}  // namespace engine

// The rope solver's cost per fixed step: one rope of 100 particles at 4 substeps among 50
// colliders (spheres and boxes, a few of them triggers), with one and with four constraint
// passes per substep, against a solver with nothing to simulate.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_solver.h"
#include "engine/rope/rope_system.h"

namespace {

using namespace engine;

struct Fixture {
    explicit Fixture(bool withRope, int passes) {
        Log::SetConsoleEnabled(false);
        world.AddSystem<RopeSystem>();
        GameObject& so = world.CreateGameObject("Solver");
        solver = &so.AddComponent<RopeSolver>();
        solver->SetSubsteps(4);
        solver->constraintIterations = passes;
        if (!withRope) return;
        start = &world.CreateGameObject("Start").transform();
        end = &world.CreateGameObject("End").transform();
        end->SetPosition({20, 0, 0});
        Rope& rope = world.CreateGameObject("Rope", &so.transform()).AddComponent<Rope>();
        rope.SetBlueprint(RopeBlueprint::Make(100, 0.5f, 0.1f, 0.1f));
        rope.ResetLayout({0, 0, 0}, {20, 0, 0});
        rope.maxCompression = 0.7f;
        rope.gatherSlack = true;
        rope.gatherCompliance = 3e-4f;
        rope.AddAttachment("start", &start->transform());
        rope.AddAttachment("end", &end->transform());
        // Pegs along and beside the rope's course, most well away from it, as in a level.
        for (int i = 0; i < 50; ++i) {
            RopeColliderShape s;
            s.kind = i % 2 ? RopeColliderKind::Box : RopeColliderKind::Sphere;
            s.center = Vector3(0.8f * i - 10.0f, (i % 5) * 1.5f - 3.5f, (i % 3) - 1.0f);
            s.radius = 0.4f;
            s.halfExtents = Vector3(0.4f, 0.3f, 0.5f);
            s.isTrigger = i % 7 == 0;
            solver->BuiltInColliders().Add(s);
        }
        solver->onContacts.Add([this](const std::vector<RopeContact>& c) { contacts += c.size(); });
        for (int i = 0; i < 200; ++i)
            Tick(i);
    }

    void Tick(int i) {
        if (end) end->SetPosition({20.0f - 0.05f * (i % 80), 0.02f * (i % 40), 0});
        solver->Step(0.02f);
    }

    World world;
    RopeSolver* solver = nullptr;
    Transform* start = nullptr;
    Transform* end = nullptr;
    size_t contacts = 0;
};

void BM_RopeStep100Particles50Colliders(benchmark::State& state) {
    Fixture f(true, static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state)
        f.Tick(i++);
    state.counters["contacts/step"] =
        benchmark::Counter(static_cast<double>(f.contacts) / static_cast<double>(i + 200));
}
BENCHMARK(BM_RopeStep100Particles50Colliders)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_EmptySolverStep(benchmark::State& state) {
    Fixture f(false, 1);
    for (auto _ : state)
        f.solver->Step(0.02f);
}
BENCHMARK(BM_EmptySolverStep)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

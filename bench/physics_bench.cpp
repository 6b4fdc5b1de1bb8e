// The physics fixed step with a crowd: N moving person colliders (kinematic
// capsules moved by MovePosition every step), 100 static colliders and 200
// bullet triggers flying through the crowd; and an empty step for the ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/harness_allocations.h"

namespace {

using namespace engine;

// Stands in for the bullet's script: callbacks have somewhere to go.
class BulletScript : public Behaviour {
public:
    int hits = 0;
    void OnTriggerEnter(Collider&) override { ++hits; }
};

struct CrowdScene {
    World world;
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
    std::vector<Rigidbody*> people;
    std::vector<Vector3> home;
    std::vector<Transform*> bullets;
    int step = 0;
    static constexpr size_t WANDER = 64;
    Vector3 wander[WANDER];

    CrowdScene(int count, int bulletCount) {
        Log::SetConsoleEnabled(false);
        for (size_t k = 0; k < WANDER; ++k) {
            float a = static_cast<float>(k) * 2 * Mathf::PI / WANDER;
            wander[k] = Vector3(0.2f * std::sin(a), 0, 0.2f * std::cos(a));
        }
        // The landing grid: rows of 9, one unit apart.
        for (int i = 0; i < count; ++i) {
            GameObject& go = world.CreateGameObject("Person");
            Vector3 p(-static_cast<float>(i % 9), 0, 15.0f + static_cast<float>(i / 9));
            go.transform().SetPosition(p);
            auto& c = go.AddComponent<CapsuleCollider>();
            c.radius = 0.3f;
            c.height = 2;
            c.center = Vector3(0, 1, 0);
            auto& rb = go.AddComponent<Rigidbody>();
            rb.isKinematic = true;
            people.push_back(&rb);
            home.push_back(p);
        }
        // Ground, walls, props.
        GameObject& ground = world.CreateGameObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 100});
        ground.AddComponent<BoxCollider>().size = Vector3(60, 1, 300);
        for (int i = 0; i < 99; ++i) {
            GameObject& go = world.CreateGameObject("Prop");
            go.transform().SetPosition({(i % 2 == 0 ? -12.0f : 4.0f) + static_cast<float>(i % 3), 0.5f,
                                        10.0f + 2.5f * static_cast<float>(i)});
            if (i % 3 == 0) {
                go.AddComponent<SphereCollider>().radius = 0.6f;
            } else {
                go.AddComponent<BoxCollider>().size = Vector3(1, 1 + static_cast<float>(i % 4), 1);
            }
        }
        for (int i = 0; i < bulletCount; ++i) {
            GameObject& go = world.CreateGameObject("Bullet");
            go.tag = "Bullet";
            auto& c = go.AddComponent<SphereCollider>();
            c.radius = 0.1f;
            c.isTrigger = true;
            go.AddComponent<BulletScript>();
            go.transform().SetPosition(
                {-static_cast<float>(i % 9) - 0.5f, 1.0f, static_cast<float>(i) * 1.3f});
            bullets.push_back(&go.transform());
        }
        Step();
    }

    void Step() {
        ++step;
        // People wander around their slots along a precomputed loop (so the
        // figures are the physics', not the sine's); bullets cross the crowd along z.
        for (size_t i = 0; i < people.size(); ++i)
            people[i]->MovePosition(home[i] + wander[(step + i * 7) % WANDER]);
        for (size_t i = 0; i < bullets.size(); ++i) {
            Vector3 p = bullets[i]->GetLocalPosition();
            p.z = p.z > 260 ? 0 : p.z + 0.4f;
            bullets[i]->SetPosition(p);
        }
        physics.FixedStep(0.02f);
    }
};

void BM_PhysicsStepCrowd(benchmark::State& state) {
    CrowdScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 50; ++i)
        scene.Step();  // warm up: pairs and buckets reach their steady sizes
    // Counted around the step alone: the benchmark loop's own bookkeeping may allocate.
    long stepAllocations = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        testing_support::AllocationCounter counter;
        scene.Step();
        stepAllocations += counter.Count();
        ++steps;
    }
    state.counters["pairs"] = scene.physics.ActivePairCount();
    state.counters["allocs_per_step"] =
        static_cast<double>(stepAllocations) / static_cast<double>(std::max<int64_t>(steps, 1));
}
BENCHMARK(BM_PhysicsStepCrowd)
    ->Args({200, 200})
    ->Args({2000, 200})
    ->Args({2000, 0})
    ->Args({0, 200})
    ->Unit(benchmark::kMicrosecond)
    ->ReportAggregatesOnly(true);

void BM_PhysicsStepEmpty(benchmark::State& state) {
    World world;
    PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
    for (auto _ : state)
        physics.FixedStep(0.02f);
}
BENCHMARK(BM_PhysicsStepEmpty)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly(true);

}  // namespace

// Counts heap allocations in this test program to hold the rope step to "no allocation once warm".
#include <gtest/gtest.h>

#include "tests/support/harness_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/game_object.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_solver.h"
#include "engine/rope/rope_system.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;

TEST(RopeAllocation, SteadyStateStepsAllocateNothing) {
    testing_support::Harness h;
    h.world.AddSystem<RopeSystem>();
    GameObject& so = h.world.CreateGameObject("Solver");
    RopeSolver& solver = so.AddComponent<RopeSolver>();
    GameObject& start = h.world.CreateGameObject("Start");
    GameObject& end = h.world.CreateGameObject("End");
    end.transform().SetPosition({15, 0, 0});
    Rope& rope = h.world.CreateGameObject("Rope", &so.transform()).AddComponent<Rope>();
    // The 99 gaps of 0.25 make 24.75 units of rope for a span of 15, about 0.61 of its length, so
    // there is slack to gather; the 0.6 limit below allows shortening to 0.4.
    rope.SetBlueprint(RopeBlueprint::Make(100, 0.25f, 0.1f, 0.1f));
    rope.ResetLayout({0, 0, 0}, {15, 0, 0});
    rope.maxCompression = 0.6f;
    rope.gatherSlack = true;
    rope.bendingEnabled = true;
    rope.AddAttachment("start", &start.transform());
    rope.AddAttachment("end", &end.transform());
    // Boxes and spheres alternate from x 0 to 14.7 at three depths, and every fifth is a trigger,
    // so the counted frames cover both shapes and both contact modes.
    for (int i = 0; i < 50; ++i) {
        RopeColliderShape s;
        s.kind = i % 2 ? RopeColliderKind::Box : RopeColliderKind::Sphere;
        s.center = Vector3(0.3f * i, -0.5f - (i % 3), 0);
        s.isTrigger = i % 5 == 0;
        solver.BuiltInColliders().Add(s);
    }
    size_t seen = 0;
    solver.onContacts.Add([&seen](const std::vector<RopeContact>& c) { seen += c.size(); });
    auto frame = [&](int i) {
        end.transform().SetPosition({15.0f - 0.02f * (i % 100), 0.01f * (i % 50), 0});
        h.Frames(1);
    };
    // 120 frames take the end through its whole 100-frame path once, so buffers can reach their
    // working size before counting starts.
    for (int i = 0; i < 120; ++i)
        frame(i);

    testing_support::AllocationCounter counter;
    for (int i = 0; i < 300; ++i)
        frame(i);
    EXPECT_EQ(counter.Count(), 0);
    // Shows that the rope did meet colliders, warm-up included; a zero count from a rope that
    // touched nothing would prove little.
    EXPECT_GT(seen, 0u);
}

}  // namespace

// Counts heap allocations in this test program to hold the tween step to "no allocation once warm".
#include <gtest/gtest.h>

#include "tests/support/harness_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/tween/tweens.h"

// A program of its own (not part of test_engine_tween) because this replaces the global allocator
// for the whole executable.

namespace {

using namespace engine;

TEST(TweenAllocation, SteadyStateFramesAllocateNothing) {
    TweenManager::Get().Reset();
    float floats[64] = {};
    Vector3 vectors[64] = {};
    long updates = 0, cycles = 0;
    for (int i = 0; i < 64; ++i) {
        float* f = &floats[i];
        Vector3* v = &vectors[i];
        // Captures too big for std::function's inline buffer: a copy of one per step would allocate.
        Tweens::To([f] { return *f; }, [f](float x) { *f = x; }, 1.0f, 0.5f + i * 0.01f)
            ->SetLoops(-1, LoopType::Yoyo)
            ->OnUpdate([&updates, f, v] { updates += *f >= 0 && v->x >= 0; });
        Tweens::To([v] { return *v; }, [v](Vector3 x) { *v = x; }, Vector3(1, 2, 3), 0.7f)
            ->SetLoops(-1, LoopType::Incremental)
            ->SetUpdate(true)
            ->OnStepComplete([&cycles, f, v] { cycles += *f >= 0 && v->x >= 0; });
    }
    int ticks = 0;
    float churn = 0;
    // Each frame one sequence and one tween finish or are killed and new ones take their slots.
    auto frame = [&](int i) {
        Sequence* sequence = Tweens::CreateSequence();
        sequence
            ->Append(Tweens::To([&churn] { return churn; }, [&churn](float x) { churn = x; }, 1.0f, 0.01f))
            ->AppendCallback([&ticks] { ++ticks; });
        TweenHandle doomed = Tweens::DelayedCall(1.0f, [&ticks] { ticks += 100; });
        TweenManager::Get().Step(1.0f / 60, 1.0f / 60);
        if (i % 2)
            doomed.Kill();
        else
            TweenManager::Get().Kill(doomed, true);
    };
    for (int i = 0; i < 30; ++i)
        frame(i);

    testing_support::AllocationCounter counter;
    for (int i = 0; i < 300; ++i)
        frame(i);
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(ticks, 330 + 165 * 100);
    EXPECT_EQ(updates, 64 * 330);
    EXPECT_GT(cycles, 0);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 128);
    TweenManager::Get().Reset();
}

}  // namespace

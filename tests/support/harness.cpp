/*
 * Steps a world by a fixed dt per frame until a frame count, a stretch of virtual time, a
 * condition or a wall-clock limit is reached.
 */
#include "tests/support/harness.h"

#include <chrono>
#include <thread>

#include "engine/tween/tween_system.h"

namespace testing_support {

Harness::Harness(uint64_t seed) {
    engine::Log::SetConsoleEnabled(false);
    engine::Random::InitState(seed);
    world.AddSystem<engine::TweenSystem>();
}

Harness::~Harness() = default;

void Harness::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i)
        world.StepFrame(dt);
}

void Harness::Seconds(double seconds, double dt) {
    double start = engine::Time::UnscaledTime();
    // The 1e-9 absorbs rounding: 0.1 s at 1/60 is 6 frames, and a sum a hair short of 0.1 would
    // otherwise cost a seventh.
    while (engine::Time::UnscaledTime() - start < seconds - 1e-9)
        world.StepFrame(dt);
}

bool Harness::Until(const std::function<bool()>& predicate, int maxFrames, double dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        world.StepFrame(dt);
    }
    // The last step may have met the condition, so it gets one more look.
    return predicate();
}

bool Harness::UntilRealTime(const std::function<bool()>& predicate, double seconds, double dt) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > end) return false;
        world.StepFrame(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace testing_support

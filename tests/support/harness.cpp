#include "tests/support/harness.h"

#include "engine/tween/tween_system.h"

namespace testing_support {

Harness::Harness(uint64_t seed) {
    engine::Log::SetConsoleEnabled(false);
    engine::Random::InitState(seed);
    world.AddSystem<engine::TweenSystem>();
}

Harness::~Harness() = default;

void Harness::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) world.StepFrame(dt);
}

void Harness::Seconds(double seconds, double dt) {
    double start = engine::Time::UnscaledTime();
    while (engine::Time::UnscaledTime() - start < seconds - 1e-9) world.StepFrame(dt);
}

bool Harness::Until(const std::function<bool()>& predicate, int maxFrames, double dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        world.StepFrame(dt);
    }
    return predicate();
}

}  // namespace testing_support

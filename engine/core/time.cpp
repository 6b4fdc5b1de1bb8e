/*
 * Supplies real time from a steady clock and picks the step length game code sees, which is the
 * fixed one during a fixed step.
 */
#include "engine/core/time.h"

#include <chrono>

namespace engine {

Time::State Time::state;

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

float Time::DeltaTime() { return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime; }
float Time::UnscaledDeltaTime() { return state.inFixedStep ? state.fixedDeltaTime : state.unscaledDeltaTime; }

double Time::RealtimeSinceStartup() {
    if (!state.clock) return state.unscaledTime;
    // The clock's zero point is arbitrary, so only the difference from startReal has meaning.
    return state.clock->Now() - state.startReal;
}

}  // namespace engine

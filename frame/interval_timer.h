#pragma once

#include <functional>

#include "engine/core/component.h"

// Calls one callback once, a number of real-time seconds after it was started
// (advertisements freeze game time; the waits this serves must not).
class IntervalTimer : public engine::Behaviour {
public:
    void StartTimer(float time, std::function<void()> callback);
    void ResetTimer();
    bool IsTimerDone() const { return timerDone; }

protected:
    // A wait cut off by deactivation never ends, so the timer would stay
    // "running" and refuse every later start; clear the state instead.
    void OnDisable() override;

private:
    engine::Coroutine Timer();

    float time = 1;
    bool timerStarted = false;
    bool timerDone = true;
    std::function<void()> callback;
};

#pragma once

#include <cstdint>

namespace engine {

// Where real time comes from. Headless runs use a virtual clock that only moves
// when the harness or the runner advances it, so runs are reproducible.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;  // seconds since some fixed point
};

class SystemClock : public Clock {
public:
    double Now() const override;
};

class VirtualClock : public Clock {
public:
    double Now() const override { return now; }
    void Advance(double seconds) { now += seconds; }

private:
    double now = 0;
};

// The frame's times, as game code reads them. During FixedUpdate and the
// physics step DeltaTime() is the fixed step.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime() { return state.fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { state.fixedDeltaTime = dt > 0 ? dt : state.fixedDeltaTime; }
    static float TimeScale() { return state.timeScale; }
    static void SetTimeScale(float scale) { state.timeScale = scale < 0 ? 0 : scale; }
    static float MaximumDeltaTime() { return state.maximumDeltaTime; }
    // Scaled game time since start, in seconds.
    static double Now() { return state.inFixedStep ? state.fixedTime : state.time; }
    static double UnscaledTime() { return state.unscaledTime; }
    static double RealtimeSinceStartup();
    static double FixedTime() { return state.fixedTime; }
    static int64_t FrameCount() { return state.frameCount; }
    static bool InFixedStep() { return state.inFixedStep; }

private:
    friend class World;
    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1;
        float maximumDeltaTime = 1.0f / 3.0f;
        double time = 0;
        double unscaledTime = 0;
        double fixedTime = 0;
        double startReal = 0;
        int64_t frameCount = 0;
        bool inFixedStep = false;
        const Clock* clock = nullptr;
    };
    static State state;
};

}  // namespace engine

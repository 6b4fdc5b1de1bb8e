#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace testing_support {

// A headless engine for one test: a world on a virtual clock, captured log
// lines, a fixed random seed. Frames advance only when the test steps them.
class Harness {
public:
    explicit Harness(uint64_t seed = 1);
    ~Harness();

    engine::World world;
    engine::LogCapture log;

    static constexpr double FRAME = 1.0 / 60.0;

    void Frames(int n, double dt = FRAME);
    // Steps frames of dt until at least `seconds` of real time went by.
    void Seconds(double seconds, double dt = FRAME);
    // Steps until the predicate holds; false if it did not within maxFrames.
    bool Until(const std::function<bool()>& predicate, int maxFrames = 6000, double dt = FRAME);
    // Steps frames of dt, sleeping a little between them, until the predicate
    // holds or `seconds` of wall-clock time went by: for what another thread
    // or process does (web requests, a local server). The default bound is
    // generous: a busy machine may take many seconds for what is usually quick.
    bool UntilRealTime(const std::function<bool()>& predicate, double seconds = 60, double dt = FRAME);
};

}  // namespace testing_support

#pragma once

#include <cstdint>

namespace engine {

// A small, fast, seedable generator (xoshiro128**). Every random draw of the
// game goes through one, so a run is reproducible from its seed and its input.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);

    uint32_t NextUInt();
    // [0, 1)
    float NextFloat();
    // [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // [min, max]
    float Range(float min, float max);

private:
    uint32_t s[4];
};

// The shared game-wide generator, with static helpers in the style game code expects.
class Random {
public:
    static void InitState(uint64_t seed);
    // A seed for a fresh generator, drawn from the shared one: a "new generator"
    // differs between draws but follows from the run's seed.
    static uint64_t NextSeed();
    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static float Value();  // [0, 1]
    static RandomGenerator& Shared();
};

}  // namespace engine

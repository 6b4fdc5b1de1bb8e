/*
 * Expands a 64-bit seed into four state words and steps them for 32-bit draws, which the range
 * functions scale to ints or floats. The static helpers share one generator, so one extra draw
 * shifts the values later callers get. Until InitState is called, that generator runs from the
 * default seed.
 */
#include "engine/core/random.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    s[0] = static_cast<uint32_t>(a);
    s[1] = static_cast<uint32_t>(a >> 32);
    s[2] = static_cast<uint32_t>(b);
    s[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would step to zero forever.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

uint32_t RandomGenerator::NextUInt() {
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215/16777216
// and never rounds to 1.
float RandomGenerator::NextFloat() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }

int RandomGenerator::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened before subtracting, since INT_MIN to INT_MAX overflows an int. With a span of 10, a
    // draw of 2^31 gives 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Multiply-shift keeps the draw uniform enough for game ranges without a loop.
    uint64_t r = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(r));
}

float RandomGenerator::Range(float min, float max) {
    // The largest draws round up to 2^32 as floats, as does the divisor, so t can be exactly 1.
    float t = static_cast<float>(NextUInt()) * (1.0f / 4294967295.0f);
    return min + (max - min) * t;
}

RandomGenerator& Random::Shared() {
    static RandomGenerator generator;
    return generator;
}

void Random::InitState(uint64_t seed) { Shared().Seed(seed); }
uint64_t Random::NextSeed() {
    // Drawn in its own statement because the operands of | have no set order, which would leave
    // the halves free to swap.
    uint64_t hi = Shared().NextUInt();
    return (hi << 32) | Shared().NextUInt();
}
int Random::Range(int min, int maxExclusive) { return Shared().Range(min, maxExclusive); }
float Random::Range(float min, float max) { return Shared().Range(min, max); }
float Random::Value() { return Shared().Range(0.0f, 1.0f); }

}  // namespace engine

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RopeParticleGroup {
    std::string name;
    std::vector<int> indices;  // particle numbers along the rope
};

// The authored make-up of a rope: how many particles, how far apart at rest, how thick and heavy,
// and named groups of particles that attachments pin.
struct RopeBlueprint {
    int particleCount = 2;
    float spacing = 0.25f;        // rest distance between neighbours
    float particleRadius = 0.1f;  // for collisions
    float particleMass = 0.1f;
    std::vector<RopeParticleGroup> groups;

    float RestLength() const { return particleCount > 1 ? (particleCount - 1) * spacing : 0.0f; }
    // Index of the first group with this name, or -1.
    int FindGroup(std::string_view name) const;

    // A rope of `count` particles with group 0 "start" (the first `endGroupSize` particles) and
    // group 1 "end" (the last ones).
    static RopeBlueprint Make(int count, float spacing, float particleRadius, float particleMass,
                              int endGroupSize = 1);
    // The same for a rest length: the particle count is chosen so the spacing stays at or just
    // under `spacing`.
    static RopeBlueprint ForLength(float restLength, float spacing, float particleRadius, float particleMass,
                                   int endGroupSize = 1);

    // A copy that is safe to simulate: bad counts and sizes are replaced by usable values and
    // group indices outside the rope are dropped, each with a log line naming `owner`.
    RopeBlueprint Sanitized(std::string_view owner) const;
};

}  // namespace engine

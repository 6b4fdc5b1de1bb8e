/*
 * Builds and checks the description a rope is laid out from: particle count, spacing, radius, mass
 * and named particle groups. ForLength turns a length into a count and spacing and hands them to
 * Make, which stores its values unchecked. Sanitized is the step that brings them into range, and
 * Rope::SetBlueprint applies it before using a blueprint.
 */
#include "engine/rope/rope_blueprint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int MAX_PARTICLES = 100000;
constexpr float DEFAULT_SPACING = 0.25f;
constexpr float DEFAULT_RADIUS = 0.1f;
constexpr float DEFAULT_MASS = 0.1f;

bool Positive(float v) {
    return std::isfinite(v) && v > 0;
}
}  // namespace

int RopeBlueprint::FindGroup(std::string_view name) const {
    // With duplicate names the first group in the list wins.
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

RopeBlueprint RopeBlueprint::Make(int count, float spacing, float particleRadius, float particleMass,
                                  int endGroupSize) {
    RopeBlueprint b;
    b.particleCount = count;
    b.spacing = spacing;
    b.particleRadius = particleRadius;
    b.particleMass = particleMass;
    int n = std::max(count, 2);
    // Capping at half the rope keeps the two end groups from sharing particles: 4 particles with a
    // group size of 3 give 0, 1 and 2, 3.
    int k = std::clamp(endGroupSize, 1, n / 2);
    RopeParticleGroup start{"start", {}};
    RopeParticleGroup end{"end", {}};
    for (int i = 0; i < k; ++i) {
        start.indices.push_back(i);
        end.indices.push_back(n - k + i);
    }
    b.groups.push_back(std::move(start));
    b.groups.push_back(std::move(end));
    return b;
}

RopeBlueprint RopeBlueprint::ForLength(float restLength, float spacing, float particleRadius,
                                       float particleMass, int endGroupSize) {
    if (!Positive(spacing)) spacing = DEFAULT_SPACING;
    if (!Positive(restLength)) restLength = spacing;
    // Rounds up, then the spacing shrinks to fit: length 1 at spacing 0.3 gives 4 segments, 5
    // particles and spacing 0.25. The small subtraction stops float error in an exact ratio from
    // adding a segment.
    int segments = std::max(1, static_cast<int>(std::ceil(restLength / spacing - 1e-4f)));
    // Leaves room for the extra end particle. At this cap the spacing grows instead, so the rest
    // length is still met.
    segments = std::min(segments, MAX_PARTICLES - 1);
    return Make(segments + 1, restLength / segments, particleRadius, particleMass, endGroupSize);
}

RopeBlueprint RopeBlueprint::Sanitized(std::string_view owner) const {
    RopeBlueprint b = *this;
    std::string who(owner);
    if (b.particleCount < 2 || b.particleCount > MAX_PARTICLES) {
        Log::Warning("Rope '" + who + "': particle count " + std::to_string(b.particleCount) +
                     " is out of range; using " +
                     std::to_string(std::clamp(b.particleCount, 2, MAX_PARTICLES)));
        b.particleCount = std::clamp(b.particleCount, 2, MAX_PARTICLES);
    }
    if (!Positive(b.spacing)) {
        Log::Warning("Rope '" + who + "': spacing must be positive; using " +
                     std::to_string(DEFAULT_SPACING));
        b.spacing = DEFAULT_SPACING;
    }
    if (!std::isfinite(b.particleRadius) || b.particleRadius < 0) {
        Log::Warning("Rope '" + who + "': particle radius must not be negative; using " +
                     std::to_string(DEFAULT_RADIUS));
        b.particleRadius = DEFAULT_RADIUS;
    }
    if (!Positive(b.particleMass)) {
        Log::Warning("Rope '" + who + "': particle mass must be positive; using " +
                     std::to_string(DEFAULT_MASS));
        b.particleMass = DEFAULT_MASS;
    }
    for (auto& g : b.groups) {
        size_t before = g.indices.size();
        // Comes after the count has been corrected, since the range test uses it. A group may end
        // up empty but stays in the list, so group indices do not shift.
        std::erase_if(g.indices, [&](int i) { return i < 0 || i >= b.particleCount; });
        if (g.indices.size() != before) {
            Log::Warning("Rope '" + who + "': group '" + g.name +
                         "' lists particles outside the rope; they are ignored");
        }
    }
    return b;
}

}  // namespace engine

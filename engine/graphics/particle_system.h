#pragma once

#include <vector>

#include "engine/core/random.h"
#include "engine/graphics/gradient.h"
#include "engine/graphics/renderer.h"

namespace engine {

// A small particle system: particles leave the object's position in a cone
// around its up axis (or in every direction), fall with gravity, and are drawn
// as camera-facing quads coloured by their start colour. It simulates while it
// is rendered, by the frame's scaled delta time.
class ParticleSystem : public Renderer {
public:
    float duration = 1;  // one cycle, seconds
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 3;
    float startSpeedMax = -1;  // > startSpeed for a random speed in between
    float startSize = 0.2f;
    float startSizeMax = -1;
    MinMaxGradient startColor;
    float gravityModifier = 0;  // times 9.81 downwards
    float rateOverTime = 10;    // particles per second while playing
    float coneAngle = 25;       // degrees from the up axis; 180 = every direction
    int maxParticles = 500;
    bool fadeOut = true;  // alpha to 0 over each particle's life

    void Play();
    void Stop(bool clear = false);
    void Clear() { particles.clear(); }
    void Emit(int count);
    bool IsPlaying() const { return playing; }
    bool IsAlive() const { return playing || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    // Advances by dt; Graphics calls it once a frame before drawing.
    void Simulate(float dt);

    struct Particle {
        Vector3 position, velocity;
        Color color;
        float size, life, lifetime;
    };
    const std::vector<Particle>& Particles() const { return particles; }

    void Collect(RenderQueue& queue) override;

protected:
    void InternalAwake() override;

private:
    void Spawn();
    std::vector<Particle> particles;
    bool playing = false;
    float cycleTime = 0;
    float emitDebt = 0;
    double lastSimulated = -1;
    RandomGenerator rng{Random::NextSeed()};
    Mesh mesh{"Particles"};
};

}  // namespace engine

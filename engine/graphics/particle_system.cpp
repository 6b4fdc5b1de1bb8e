/*
 * Simulates particles on the CPU and turns the live ones into one mesh of quads per frame. Collect
 * drives it: it works out the time passed, calls Simulate, rebuilds the mesh and queues it.
 * Simulate ages and removes old particles before it spawns new ones, so a newborn is first drawn
 * at its starting point.
 */
#include "engine/graphics/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

void ParticleSystem::InternalAwake() {
    Renderer::InternalAwake();
    // A negative maxParticles would become a huge size once converted, hence the max.
    particles.reserve(std::max(0, maxParticles));
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (!playing) cycleTime = 0;
    playing = true;
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    // Drops the fraction of a particle still owed; living particles go on moving unless clear is
    // set.
    emitDebt = 0;
    if (clear) particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn();
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(particles.size()) >= maxParticles) return;
    const Transform& t = transform();
    // A direction in a cone around the object's up axis.
    float cosMax = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // An even spread in z gives an even spread over the cone's cap, where an even spread in angle
    // would crowd the axis. At 60 degrees cosMax is 0.5, so z runs from 0.5 to 1.
    float z = cosMax + (1 - cosMax) * rng.NextFloat();
    float phi = rng.NextFloat() * 2 * Mathf::PI;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    Vector3 local(r * std::cos(phi), z, r * std::sin(phi));
    Vector3 dir = t.TransformDirection(local);
    float speed = startSpeedMax > startSpeed ? rng.Range(startSpeed, startSpeedMax) : startSpeed;
    float size = startSizeMax > startSize ? rng.Range(startSize, startSizeMax) : startSize;
    float cycle = duration > 0 ? std::fmod(cycleTime, duration) / duration : 0;
    Particle p;
    p.position = t.GetPosition();
    p.velocity = dir * speed;
    p.color = startColor.Evaluate(cycle, rng.NextFloat());
    p.size = size;
    p.life = 0;
    // The floor keeps the fade in Collect from dividing by zero.
    p.lifetime = std::max(0.01f, startLifetime);
    particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const Vector3 g(0, -9.81f * gravityModifier, 0);
    for (auto& p : particles) {
        p.life += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.life >= p.lifetime; });
    if (!playing) return;
    cycleTime += dt;
    if (!looping && cycleTime >= duration) {
        playing = false;
        return;
    }
    // Whole particles are spawned and the fraction carries over: rate 10 and dt 0.25 give 2.5, so
    // two now and 0.5 kept. Debt is paid even when Spawn refuses at the cap, so no burst follows.
    emitDebt += rateOverTime * dt;
    while (emitDebt >= 1) {
        Spawn();
        emitDebt -= 1;
    }
}

void ParticleSystem::Collect(RenderQueue& queue) {
    // Once per frame even if the system is collected twice.
    double now = Time::Now();
    // The first call only notes the time, as lastSimulated starts at -1.
    if (lastSimulated >= 0) Simulate(static_cast<float>(now - lastSimulated));
    lastSimulated = now;
    if (particles.empty()) return;

    const Vector3 right = queue.cameraRotation * Vector3(1, 0, 0);
    const Vector3 up = queue.cameraRotation * Vector3(0, 1, 0);
    const Vector3 facing = queue.cameraRotation * Vector3(0, 0, -1);
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.uvs.clear();
    mesh.colors.clear();
    const size_t quads = particles.size();
    for (const auto& p : particles) {
        float h = p.size * 0.5f;
        Color c = p.color;
        if (fadeOut) c.a *= 1 - p.life / p.lifetime;
        const Vector3 corners[4] = {p.position - right * h - up * h, p.position + right * h - up * h,
                                    p.position + right * h + up * h, p.position - right * h + up * h};
        const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            mesh.positions.push_back(corners[k]);
            mesh.normals.push_back(facing);
            mesh.uvs.push_back(uv[k]);
            mesh.colors.push_back(c);
        }
    }
    // Indices depend only on the quad's number, so a list that is long enough is just trimmed.
    if (mesh.indices.size() < quads * 6) {
        mesh.indices.clear();
        for (uint32_t q = 0; q < quads; ++q) {
            uint32_t a = q * 4;
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
        }
    } else {
        mesh.indices.resize(quads * 6);
    }
    mesh.RecalculateBounds();
    mesh.MarkChanged();
    // Corners are already in world space, hence the identity matrix.
    queue.Add(mesh, DrawMaterialOr(DefaultTransparent()), Matrix4x4(1.0f));
}

}  // namespace engine

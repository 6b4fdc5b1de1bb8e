#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
class GameObject;
class TrailRenderer;
class Transform;
}  // namespace engine

// A gun's one reusable bullet. A shot puts it at the gun, aims it at the target
// and sends it straight ahead; a hit, the gun's next shot or the end of its range
// brings it back. It is never created or destroyed during a level.
class Bullet : public engine::Behaviour {
public:
    static constexpr const char* TAG = "Bullet";

    float speed = 20;
    // A miss ends after this many units instead of flying on for ever.
    float range = 60;
    engine::Ref<engine::GameObject> mesh;       // authored: the visible body, shown while flying
    engine::Ref<engine::TrailRenderer> trail;   // authored
    engine::Ref<engine::Collider> hitCollider;  // authored: what touches the enemies, live only in flight
    bool shooting = false;
    engine::Ref<engine::Transform> origin;
    std::function<void()> hitCallback;

    // Leaves the gun's hierarchy (the bullet must not move with its carrier) and
    // remembers where shots start and whom to tell of a hit.
    void Init(engine::Transform& gun, std::function<void()> onHit);
    // Without a target (or before Init) nothing is fired.
    void Shoot(engine::Transform* target);
    void HitEnemy();
    void Reset();

    engine::Vector3 Direction() const { return direction; }
    float Flown() const { return flown; }

protected:
    // The flight is stepped with the physics, so that no step carries the bullet
    // past an enemy's reach whatever the frame rate.
    void FixedUpdate() override;

private:
    engine::Vector3 direction{0, 0, 1};
    float flown = 0;
};

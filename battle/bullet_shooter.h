#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}
class Bullet;
class IntervalTimer;

// A gun with its one bullet. The shooting stages aim it (target) and fire it,
// at once or after a delay; a hit only hides the bullet until the next shot,
// unless the gun fires continuously.
class BulletShooter : public engine::Behaviour {
public:
    engine::Ref<Bullet> bullet;  // authored
    engine::Ref<engine::Transform> target;
    bool canShoot = false;
    engine::Ref<IntervalTimer> timer;  // the gun object's own, taken at Init

    void Init();
    // Replaces a shot still waiting.
    void ShootWithDelay(float delay);
    void Shoot();
    void Hit();
    void StartShooting();
    // Also calls off a delayed shot that has not left yet.
    void StopShooting();
    void SetTarget(engine::Transform* t) { target = t; }
    void DeactivateBullet();
};

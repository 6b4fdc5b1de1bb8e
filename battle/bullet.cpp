#include "battle/bullet.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/line_renderer.h"
#include "engine/physics/collider.h"

void Bullet::Init(engine::Transform& gun, std::function<void()> onHit) {
    transform().SetParent(nullptr, true);
    gameObject().SetActive(true);
    origin = &gun;
    hitCallback = std::move(onHit);
}

void Bullet::Shoot(engine::Transform* target) {
    if (!target || !origin) return;
    engine::Transform& t = transform();
    const engine::Vector3 from = origin->GetPosition();
    // Aimed at the middle of what it is to hit: an enemy stands on its feet.
    engine::Vector3 aim = target->GetPosition();
    if (auto* body = target->gameObject().GetComponent<engine::Collider>(); body && body->enabledInWorld())
        aim = body->bounds().center();
    engine::Quaternion facing;
    if (!engine::Transform::LookRotation(from, aim, {0, 1, 0}, facing)) return;
    t.SetPositionAndRotation(from, facing);
    direction = facing * engine::Vector3(0, 0, 1);
    flown = 0;
    shooting = true;
    SetEnabled(true);
    if (mesh) mesh->SetActive(true);
    if (trail) {
        // A bullet called back from its last flight leaves no streak to the gun.
        trail->Clear();
        trail->emitting = true;
    }
    if (hitCollider) hitCollider->SetEnabled(true);
}

void Bullet::HitEnemy() {
    if (hitCallback) hitCallback();
}

void Bullet::Reset() {
    if (mesh) mesh->SetActive(false);
    if (trail) trail->emitting = false;
    // A spent bullet must not go on touching enemies where it stopped.
    if (hitCollider) hitCollider->SetEnabled(false);
    shooting = false;
    SetEnabled(false);
}

void Bullet::FixedUpdate() {
    if (!shooting) return;
    const float step = speed * engine::Time::FixedDeltaTime();
    engine::Transform& t = transform();
    t.SetPosition(t.GetPosition() + direction * step);
    flown += step;
    if (flown >= range) Reset();
}

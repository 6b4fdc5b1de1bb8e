/*
 * Fires one reusable bullet, at once or through a timer, and hears of hits through the callback
 * given to it in Init. canShoot decides whether a hit ends the shot or sends the bullet off again.
 */
#include "battle/bullet_shooter.h"

#include "battle/bullet.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "frame/interval_timer.h"

void BulletShooter::Init() {
    timer = GetComponent<IntervalTimer>();
    if (bullet) bullet->Init(transform(), [this] { Hit(); });
}

void BulletShooter::ShootWithDelay(float delay) {
    if (!timer) return;
    timer->ResetTimer();
    // The target is read when the timer fires, so a SetTarget during the wait still counts.
    timer->StartTimer(delay, [this] { Shoot(); });
}

void BulletShooter::Shoot() {
    if (bullet) bullet->Shoot(target.Get());
}

void BulletShooter::Hit() {
    if (!bullet) return;
    bullet->Reset();
    if (canShoot) bullet->Shoot(target.Get());
}

void BulletShooter::StartShooting() {
    canShoot = true;
    Shoot();
}

void BulletShooter::StopShooting() {
    canShoot = false;
    if (timer) timer->ResetTimer();
    if (bullet) bullet->Reset();
}

void BulletShooter::DeactivateBullet() {
    if (bullet) bullet->gameObject().SetActive(false);
}

/*
 * Counts damage down to a death callback; Init comes first, because hp starts at 0 and even a
 * small blow would kill.
 */
#include "frame/base_health_manager.h"

#include <utility>

void BaseHealthManager::Init(WhenDead callback) {
    hp = maxHp;
    whenDead = std::move(callback);
}

void BaseHealthManager::ApplyDamage(float amount) {
    if (!isAlive) return;
    hp -= amount;
    if (hp <= 0) Die();
}

void BaseHealthManager::CheckHp() {
    if (isAlive && hp <= 0) Die();
}

void BaseHealthManager::Die() {
    // Cleared before the callback, so damage dealt from inside it is ignored.
    isAlive = false;
    if (whenDead) whenDead();
}

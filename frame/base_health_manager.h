#pragma once

#include <functional>

#include "engine/core/component.h"

using WhenDead = std::function<void()>;

// Hit points with a death callback that runs once, at the blow that ends them.
class BaseHealthManager : public engine::Behaviour {
public:
    float maxHp = 100;
    bool isAlive = true;
    float hp = 0;

    void Init(WhenDead whenDead);
    void SetHp(int value) { hp = static_cast<float>(value); }
    // Ignored once dead.
    void ApplyDamage(float amount);
    // Ends a keeper whose hit points were set to 0 or less; a dead one stays as it is.
    void CheckHp();

private:
    void Die();
    WhenDead whenDead;
};

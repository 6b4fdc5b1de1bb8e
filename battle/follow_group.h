#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}
class EnemyManagement;
class LandedPeople;
class ObjectManager;

// Keeps a count bubble over the army (or over the enemies) along x.
class FollowPlayerGroup : public engine::Behaviour {
public:
    float OffsetY = -9;  // not read
    // Where over the army the bubble hovers: its height and depth are the level's
    // (authored; these defaults suit a field at about -15).
    float followHeight = -11;
    float followDepth = 12;
    engine::Vector3 moveVelocity{0, 0, 0};
    engine::Vector3 desiredPosition{0, 0, 0};
    float dampTime = 0.2f;
    bool playerBubble = true;
    engine::Ref<ObjectManager> om;

    // Mean x of the followed objects that exist and are active; 0 when none.
    float MeanX() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    const std::vector<engine::Ref<engine::GameObject>>* objs = nullptr;
    engine::Ref<engine::Behaviour> objsOwner;  // the list lives in this component
};

// Keeps a bubble or camera target over the middle of the enemies.
class FollowGroup : public engine::Behaviour {
public:
    float OffsetY = -9;
    engine::Vector3 moveVelocity{0, 0, 0};
    engine::Vector3 desiredPosition{0, 0, 0};
    engine::Ref<EnemyManagement> em;  // authored
    float dampTime = 0.2f;

protected:
    void LateUpdate() override;
};

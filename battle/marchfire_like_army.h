#pragma once

#include <vector>

#include "crowd/person.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class ArmyJoystickMover;
class BulletShooter;
class EnemyManagement;
class IntervalTimer;

// The steered army's guns: a volley every shootInterval seconds, each gun of
// the living army after its own delay, all at the enemy nearest to the mover.
class MarchfireLikeArmy : public engine::Behaviour {
public:
    engine::Ref<ArmyJoystickMover> armyJoystickMover;
    engine::Ref<EnemyManagement> enemyManagement;
    std::vector<engine::Ref<BulletShooter>>
        allBulletShooters;                         // the living army's guns, renewed for each volley
    const std::vector<Person*>* people = nullptr;  // the landing area's live list
    float shootInterval = 3;
    float shootDelayRangeMin = 0.1f;
    float shootDelayRangeMax = 1;
    engine::Ref<IntervalTimer> shootTimer;  // authored

    void Init(const std::vector<Person*>& landed);
    void InitArmyControl();
    void BeginShooting();
    void Shoot();
    void StopShooting();
    void TargetClosest();
    engine::Transform* FindClosestEnemy() const;
    // Mean x and z of the landed people; false (and c untouched) when nobody is left.
    bool GetMiddleOfCrowd(engine::Vector2& c) const;
    engine::GameObject* GetJoyStickMoverTransform() const;

protected:
    // The pooled people's guns outlive the level: whatever they still have
    // waiting or in flight is called off with it.
    void OnDestroy() override;

private:
    void GatherGuns();
    engine::Ref<engine::Transform> target;
};

#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class BattleManager;

// Keeps the fight in frame: from the moment the battle begins, the main camera
// slides sideways with the army (its people's mean x, a little ahead of them),
// within authored limits, until the battle has an outcome. The battle director
// turns the camera to the fight pose; this only follows along x.
class FightCamera : public engine::Behaviour {
public:
    engine::Vector2 xLimits{-6, 4};  // authored: the camera's x stays within these
    float lead = -2;                 // how far ahead of the army's middle the camera looks
    float smoothTime = 0.8f;
    engine::Ref<BattleManager> battle;  // authored

protected:
    void LateUpdate() override;

private:
    bool ArmyCentre(float& x) const;
    engine::Vector3 velocity{0, 0, 0};
};

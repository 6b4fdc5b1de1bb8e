#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

// Base of a runner's forward motion: speeds up or slows toward the wanted
// speed by at most maxAcceleration per second and moves along its own forward.
class BaseForwardMover : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> movingObjectTransform;  // own transform when not set

    void Init();
    // One frame of motion; a subclass calls it from its update.
    virtual void MoveForward();
    void SetSpeed(float speed) { desiredVelocityZ = speed; }
    float GetSpeed() const { return zSpeed; }

protected:
    float desiredVelocityZ = 2;
    float maxAcceleration = 3;
    float maxSpeedChange = 0;
    float zSpeed = 0;
    engine::Vector3 displacement{0, 0, 0};
    engine::Vector3 velocity{0, 0, 0};
};

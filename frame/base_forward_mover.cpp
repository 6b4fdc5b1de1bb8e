/*
 * Eases a forward speed toward its target and moves a transform by it once per call.
 */
#include "frame/base_forward_mover.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void BaseForwardMover::Init() {
    if (!movingObjectTransform) movingObjectTransform = &transform();
}

void BaseForwardMover::MoveForward() {
    const float dt = engine::Time::DeltaTime();
    maxSpeedChange = maxAcceleration * dt;
    // With the default 3 and a 0.02 s frame, the speed changes by at most 0.06 per call.
    zSpeed = engine::Mathf::MoveTowards(zSpeed, desiredVelocityZ, maxSpeedChange);
    // The direction comes from this object, even when another transform is the one moved.
    velocity = transform().Forward() * zSpeed;
    displacement = velocity * dt;
    if (engine::Transform* moving = movingObjectTransform.Get())
        moving->SetPosition(moving->GetPosition() + displacement);
}

/*
 * Start takes the object's placed position as the centre and moves it radius upward; each Update
 * then turns both the offset from that centre and the object's rotation by the same step.
 */
#include "rope/rotate_around_point.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

void RotateAroundPoint::Start() {
    point = transform().GetPosition();
    transform().SetPosition(point + engine::Vector3(0, radius, 0));
    dir = engine::Vector3(0, 0, 1);
}

void RotateAroundPoint::Update() {
    engine::Transform& t = transform();
    const engine::Quaternion turn =
        glm::angleAxis(glm::radians(rotSpeed * engine::Time::DeltaTime()), glm::normalize(dir));
    t.SetPositionAndRotation(point + turn * (t.GetPosition() - point), turn * t.GetRotation());
}

#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

// Runs its object round a circle in the x-y plane about where it stood at the start, turning it
// with the circle.
class RotateAroundPoint : public engine::Behaviour {
public:
    engine::Vector3 point{0, 0, 0};
    engine::Vector3 dir{0, 0, 1};
    float radius = 2.6f;
    float rotSpeed = 40;  // degrees per second

    void Start() override;
    void Update() override;
};

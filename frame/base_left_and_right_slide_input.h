#pragma once

#include "engine/core/component.h"

// Reads a sideways drag: how far the pointer moved along x since the last call.
class BaseLeftAndRightSlideInput : public engine::Behaviour {
public:
    // Screen pixels since the previous call while the pointer is held; 0 on the
    // first call of a touch and while it is up.
    float GetInput();

protected:
    float prevPos = 0;
    bool touched = false;
    float amountMoved = 0;
    float currentPos = 0;
};

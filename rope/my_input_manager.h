#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace engine {
class Collider;
}

// The single pointer as a small state machine, advanced once per physics step by the rope-phase
// controller, plus a ray cast from the main camera through the pointer.
class MyInputManager : public engine::Behaviour {
public:
    enum class State { NOSTATE = 0, DOWN = 1, TAP = 2, TAPHOLD = 3 };

    State input = State::NOSTATE;

    void UpdateInput();
    // True with `col` set when the ray (at most 100 units, layers of layerMask) hits an object
    // tagged colliderTag; otherwise false and `col` null.
    bool RayCastCheckCollider(int layerMask, std::string_view colliderTag, engine::Collider*& col) const;

    float HoldTimer() const { return timer; }
    State PreviousState() const { return prevState; }

private:
    float tapAndHoldTime = 0.08f;
    float timer = 0;
    State prevState = State::NOSTATE;
};

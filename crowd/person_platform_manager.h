/*
 * Holds the state of a figure that runs to a target, may be dropped to a new spot and jumps once.
 */
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class Animator;
}

// One waiting figure on the start ledge; jumps to the rope's first point.
class PersonPlatformManager : public engine::Behaviour {
public:
    float speed = 10;
    float moveTime = 0.2f;
    float fallTime = 0.1f;
    float step = 0;
    bool reachedPoint = false;
    // Set by the first Jump and not cleared here, so later calls do nothing.
    bool jumped = false;
    engine::Vector3 target{0, 0, 0};
    // Runs when the jump arrives, just before the object is deactivated; it may be empty.
    std::function<void()> callback;
    engine::TweenHandle faller;
    engine::Animator* anim = nullptr;

    void Init(std::function<void()> cb);
    void FallTo(const engine::Vector3& pos);
    void Jump(float jumpTime);
    void Move();
};

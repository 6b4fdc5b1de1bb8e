/*
 * Turns a press and its release into a direction that GetSwipe reports until the next Update. The
 * press point is kept while the pointer is held; on release the way between the two points is
 * scaled to length 1 and sorted by its components.
 */
#include "frame/base_swipe_input_manager.h"

#include "engine/input/input_system.h"

engine::Ref<BaseSwipeInputManager> BaseSwipeInputManager::Instance;

void BaseSwipeInputManager::Awake() {
    if (!Instance) Instance = this;
}

void BaseSwipeInputManager::Update() {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) firstPressPos = {pointer.x, pointer.y};
    if (!engine::Input::GetMouseButtonUp(0)) {
        swipe = Swipe::None;
        return;
    }
    secondPressPos = {pointer.x, pointer.y};
    const engine::Vector2 delta = secondPressPos - firstPressPos;
    const float length = glm::length(delta);
    // A tap has no direction, and dividing by its zero length would give NaN.
    currentSwipe = length < 0.00001f ? engine::Vector2(0, 0) : delta / length;
    const float x = currentSwipe.x, y = currentSwipe.y;
    // At length 1, an x within 0.5 of zero means within 30 degrees of vertical: a drag of (30,
    // 100) becomes about (0.29, 0.96) and is Up, while (100, 100) becomes (0.71, 0.71) and matches
    // no branch.
    if (y > 0 && x > -0.5f && x < 0.5f) {
        swipe = Swipe::Up;
    } else if (y < 0 && x > -0.5f && x < 0.5f) {
        swipe = Swipe::Down;
    } else if (y > -0.5f && y < 0.5f && x < 0) {
        swipe = Swipe::Left;
    } else if (y > -0.5f && y < 0.5f && x > 0) {
        swipe = Swipe::Right;
    } else {
        swipe = Swipe::None;
    }
}

#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

enum class Swipe { Left = 0, Right = 1, Up = 2, Down = 3, None = 4 };

// Tells a swipe's direction on the frame the pointer is released: within 30
// degrees either side of an axis; diagonals and taps give None.
class BaseSwipeInputManager : public engine::Behaviour {
public:
    static engine::Ref<BaseSwipeInputManager> Instance;

    Swipe GetSwipe() const { return swipe; }

protected:
    void Awake() override;
    void Update() override;

    engine::Vector2 firstPressPos{0, 0};
    engine::Vector2 secondPressPos{0, 0};
    engine::Vector2 currentSwipe{0, 0};
    Swipe swipe = Swipe::None;
};

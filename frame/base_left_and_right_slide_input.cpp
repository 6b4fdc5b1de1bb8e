/*
 * Turns the position of a held pointer into a sideways step per call.
 */
#include "frame/base_left_and_right_slide_input.h"

#include "engine/input/input_system.h"

float BaseLeftAndRightSlideInput::GetInput() {
    amountMoved = 0;
    if (engine::Input::GetMouseButton(0)) {
        const float x = engine::Input::mousePosition().x;
        currentPos = x;
        if (touched) {
            amountMoved = x - prevPos;
        } else {
            touched = true;
        }
        // Stored on the first call of a touch too, so a new touch doesn't jump from where the last
        // one ended: reads of 100, then 130, give 0, then 30.
        prevPos = x;
    } else {
        touched = false;
    }
    return amountMoved;
}

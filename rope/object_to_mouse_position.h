#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

// Moves the rope end toward the point under the finger. A too-tense rope slows it, and with the
// limited rope it stops it unless the finger goes back against the last free direction.
class ObjectToMousePosition : public engine::Behaviour {
public:
    // Depth from the camera at which the pointer becomes a world point: the rope plane's depth.
    float distance_to_screen = 20;
    float moveAmount = 8;
    float speed = 1;
    float prevRopeTension = 0;
    engine::Vector3 prevMoveDir{0, 0, 0};

    void GetMouseInitialPosition();
    void GetMouseMovePosition(bool ropeTooTense, float ropeTension) {
        FasterMoveToMousePosition(ropeTooTense, ropeTension);
    }
    void FasterMoveToMousePosition(bool ropeTooTense, float ropeTension);

    bool IsMovable() const { return movable; }
    // The finger's point in the world (the main camera's; the end's own position without one).
    engine::Vector3 FingerWorldPoint() const;

protected:
    void Start() override { movable = false; }

private:
    void MoveToward(const engine::Vector3& target, float maxStep);

    engine::Vector3 pos_init{0, 0, 0};
    engine::Vector3 pos_move{0, 0, 0};
    engine::Vector3 pos_offset{0, 0, 0};
    float sensitivity = 24;
    bool movable = false;
};

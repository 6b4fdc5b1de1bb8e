#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

// Lets the finger or mouse drag its object about the horizontal plane: a press
// on the object's collider (not on the screen UI) takes hold of it, and while
// held the object follows the pointer at the depth where it was taken and
// keeps its height. Only the object under the pointer moves.
class DragMouseToMove : public engine::Behaviour {
public:
    bool IsDragging() const { return dragging; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override { dragging = false; }

private:
    // The pointer's world point at the screen depth mZCoord.
    engine::Vector3 PointerWorldPoint(const engine::Camera& camera) const;
    bool PressedOnThis(const engine::Camera& camera) const;

    engine::Ref<engine::Rigidbody> rb;
    engine::Vector3 mOffset{0, 0, 0};
    float mZCoord = 0;
    bool dragging = false;
};

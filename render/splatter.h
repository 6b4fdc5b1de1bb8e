#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

// The paint splat a death leaves: a hidden flat mark under the person or enemy
// that, when created, stays in the world where it is and grows in.
class Splatter : public engine::Behaviour {
public:
    engine::Ref<engine::Renderer> mesh;  // set by Create
    float growTime = 0.2f;
    // The splat lies on the ground: one made above it (a fall from the rope) is put down there.
    float groundHeight = 1e9f;

    void Create();
    // Back under its owner and hidden, for an owner that is used again (pooled people).
    void Retract();

protected:
    void Awake() override;

private:
    engine::Ref<engine::Transform> owner;
    engine::Vector3 localPosition{0, 0, 0};
    engine::Quaternion localRotation{1, 0, 0, 0};
};

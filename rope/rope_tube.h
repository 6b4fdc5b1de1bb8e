#pragma once

#include "engine/core/component.h"

namespace engine {
class Rope;
class TubeRenderer;
}  // namespace engine

// Draws the rope: hands its particle positions to the tube renderer on the same object each frame.
// The part still wound toward the reel, behind the start pole, is not drawn: the rope
// shows from the start pole on, and no loose tail hangs off the side of the screen.
class RopeTube : public engine::Behaviour {
public:
    float hideBehindX = -1e9f;  // authored: the start pole's x; the reel lies at lower x

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Rope* rope = nullptr;
    engine::TubeRenderer* tube = nullptr;
};

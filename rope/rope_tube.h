#pragma once

#include "engine/core/component.h"

namespace engine {
class Rope;
class TubeRenderer;
}  // namespace engine

// Draws the rope: hands its particle positions to the tube renderer on the same object each frame.
class RopeTube : public engine::Behaviour {
protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Rope* rope = nullptr;
    engine::TubeRenderer* tube = nullptr;
};

#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class LineRenderer;
}

// Moves a gate back and forth between two points for the whole level.
class EffectorMover : public engine::Behaviour {
public:
    engine::Transform* startPoint = nullptr;
    engine::Transform* endPoint = nullptr;
    engine::Vector3 startPos{0, 0, 0};
    engine::Vector3 endPos{0, 0, 0};
    float zOffSet = 5;
    float moveTime = 5;
    bool isMoving = false;
    bool showLineRender = false;
    engine::LineRenderer* line = nullptr;

    void Start() override;
};

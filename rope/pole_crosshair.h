#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

// The target marker on the far pole: spins all the time and grows while the rope end hovers.
class PoleCrosshair : public engine::Behaviour {
public:
    engine::Transform* meshTransform = nullptr;

    void ScaleUp();
    void ScaleDown();

    engine::Vector3 StartScale() const { return startScale; }
    engine::Vector3 MaxScale() const { return maxScale; }

protected:
    void Start() override;

private:
    engine::Vector3 startScale{0.5f, 0.5f, 1};
    engine::Vector3 maxScale{2, 2, 1};
    float scaleTime = 0.3f;
    bool scalingUp = false;
};

#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

// Once the rope is done and people start down it, glides the main camera from
// the drawing view (square on to the rope, as the finger needs) to a view of the
// whole slide: the rope from the ledge to the far pole and the landing rows.
class SlideCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> slidePose;  // authored
    float moveTime = 1.5f;

protected:
    void LateUpdate() override;

private:
    bool moved = false;
};

#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

// Drifts the level's clouds one way across the sky; a cloud that leaves one
// side comes back on the other.
class CloudManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> clouds;  // authored
    engine::Vector2 minMaxCloudSpeeds{0.1f, 0.5f};
    std::vector<float> speeds;  // one per cloud, from Start
    float xthreshold = 50;
    bool goingRight = false;

protected:
    void Start() override;
    void Update() override;
};

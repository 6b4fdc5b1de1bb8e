#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

// Copies chosen coordinates of another object's position, each with an offset.
class FollowScript : public engine::Behaviour {
public:
    bool XAxis = false, YAxis = false, ZAxis = false;
    engine::Ref<engine::GameObject> FollowingObject;
    float XOffset = 0, YOffset = 0, ZOffset = 0;

protected:
    void Update() override;
};

#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

// Switches a list of scene objects on or off together.
class ToggleGameObjects : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> gameObjects;  // authored

    void TurnOn();
    void TurnOff();
};

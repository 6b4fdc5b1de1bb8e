#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

// The two tents beside the landing area, shown only in the endless-crowd variant.
class TentManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> playerTent;  // authored
    engine::Ref<engine::GameObject> enemyTent;   // authored

    void Init();

protected:
    void Start() override { Init(); }
};

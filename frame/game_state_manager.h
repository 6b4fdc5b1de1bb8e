#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

enum class GameState { DrawRope = 0, DrawnRope = 1, GoingOnRope = 2, Battle = 3, Tower = 4 };

// The phase of the rope game; set only by the rope-phase controller.
class GameStateManager : public engine::Behaviour {
public:
    static engine::Ref<GameStateManager> Instance;
    GameState gameState = GameState::DrawRope;

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};

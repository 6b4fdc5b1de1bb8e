#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

class BaseGameManager;

// Base of the components that follow the level's game events and report its outcome.
class GameManagerControlledObject : public engine::Behaviour {
public:
    void Win(float score);
    void Loose(float score);

    bool gameStarted = false;
    bool gameEnded = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void Init() {}
    virtual void GameStart() { gameStarted = true; }
    virtual void GameEnd() { gameEnded = true; }
    virtual void GameWon() {}
    virtual void GameLost() {}

    engine::Ref<BaseGameManager> BaseGM;
};

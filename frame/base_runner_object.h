#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "frame/game_manager_controlled_object.h"

// A runner that ends the level on reaching the level's end (the object tagged
// "LevelEnd"): the player's runner wins it, any other runner loses it for the player.
class BaseRunnerObject : public GameManagerControlledObject {
public:
    bool isPlayer = true;
    engine::Ref<engine::GameObject> endObj;

    // Finds the level's end (and the player); a runner without an end never reaches it.
    void Setup();
    virtual void CheckEnd();
    void ReachEnd();

protected:
    engine::Ref<engine::GameObject> player;
    float endPos = 0;

private:
    bool hasEnd = false;
    bool reachedEnd = false;
};

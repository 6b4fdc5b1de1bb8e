#pragma once

#include "frame/game_manager_controlled_object.h"

// The target of a level's restart button; the button hides once the level has an outcome.
class restartCaller : public GameManagerControlledObject {
public:
    void restartCall();

protected:
    void GameEnd() override;
};

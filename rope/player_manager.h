#pragma once

#include "frame/game_manager_controlled_object.h"

// The rope-phase controller.
class PlayerManager : public GameManagerControlledObject {
public:
    virtual void Setup() {}
};

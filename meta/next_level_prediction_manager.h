#pragma once

#include "engine/core/component.h"

// The next-unlock preview shown on a win.
class NextLevelPredictionManager : public engine::Behaviour {
public:
    virtual bool CheckIfThereArePredictions(int /*level*/) { return false; }
    virtual void Init(int /*level*/) {}
    virtual void GameComplete() {}
};

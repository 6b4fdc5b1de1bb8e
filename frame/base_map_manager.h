#pragma once

#include "engine/core/component.h"

// Loads a level's map in levels built from map templates.
class BaseMapManager : public engine::Behaviour {
public:
    virtual void LoadLevel(int /*level*/) {}
};

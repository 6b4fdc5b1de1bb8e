#pragma once

#include "engine/core/component.h"

// The level's rope.
class RopeManager : public engine::Behaviour {
public:
    virtual void Init() {}
};

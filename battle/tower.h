#pragma once

#include "engine/core/component.h"

// The tower the winners climb.
class Tower : public engine::Behaviour {
public:
    virtual void Init() {}
};

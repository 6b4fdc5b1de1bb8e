#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

// The landing area where people arrive from the rope.
class LandingManager : public engine::Behaviour {
public:
    static engine::Ref<LandingManager> Instance;
    virtual void Init() {}

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};

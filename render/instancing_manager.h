#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

// Draws the crowds by instancing.
class InstancingManager : public engine::Behaviour {
public:
    static engine::Ref<InstancingManager> Instance;
    virtual void Init() {}

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};

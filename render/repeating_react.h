#pragma once

#include "render/base_react.h"

namespace engine {
class ParticleSystem;
}

// A gate's blip, played a number of times in a row: one blip for a group going in, more when the
// gate is asked to make a show of it.
class RepeatingReact : public BaseReact {
public:
    int count = 0;
    int targetCount = 0;
    engine::ParticleSystem* multiplierGameFeelPS = nullptr;

    // count + 1 blips, one after the other.
    void RepeatReact(int n);

protected:
    void AfterBlip() override;

private:
    void Step();
};

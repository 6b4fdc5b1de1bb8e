#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleSystem;
}

// Plays a particle effect from a scene event.
class playeffect : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> ps;  // authored

    void playEffect();
};

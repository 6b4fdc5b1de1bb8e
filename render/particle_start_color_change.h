#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleSystem;
}

// Gives its particle system the theme's particle colours, following the
// gradient over the system's cycle.
class ParticleStartColorChange : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> ps;

protected:
    void Start() override;
};

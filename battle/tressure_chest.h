#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

// The chest on the tower's top floor.
class TressureChest : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> lid;                    // authored
    engine::Ref<engine::ParticleSystem> diamondParticles;  // authored

    void OpenChest();
    bool IsOpen() const { return open; }

private:
    bool open = false;
};

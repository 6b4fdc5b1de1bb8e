#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
class IntervalTimer;

// The banner of a boost in force: its name swells in and out with a burst of
// confetti, and both go after a few seconds.
class BoostCelebration : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> textGameObject;  // authored: a world text
    // The burst is made from its template the first time a boost is celebrated:
    // a particle system takes a seed from the run's random stream when it is
    // made, so a level without a boost plays as if the banner were not there.
    engine::Template confettiPrefab;                // authored
    engine::Ref<engine::Transform> confettiParent;  // authored
    engine::Ref<engine::ParticleSystem> confetti;   // made from confettiPrefab
    engine::Ref<IntervalTimer> intervalTimer;       // authored or found on the object

    static constexpr float SCALE_TIME = 0.8f;
    static constexpr float SHOW_TIME = 3.5f;

    void Celebrate(const std::string& boostName);
};

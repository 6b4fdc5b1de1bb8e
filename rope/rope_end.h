#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace engine
class PlayerManager;
class PoleCrosshair;
class RopeMaterialSetter;

// The finger-dragged end of the rope: notices the far pole's trigger, shows the pole's crosshair
// while over it, and attaches the rope when the finger is lifted there.
class RopeEnd : public engine::Behaviour {
public:
    engine::GameObject* specialParticles = nullptr;

    void Init(std::function<void()> attachedToPoleCallback, PlayerManager* playerManager,
              RopeMaterialSetter* ropeMaterialSetter);
    void ActivateSpecialParticles();
    void Disconnect() { attached = false; }

    bool IsAttached() const { return attached; }
    bool IsAtEndPoint() const { return isAtEndPoint; }
    engine::Vector3 TargetPosition() const { return targetPosition; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void ConnectToPole();
    void SetAtEndPoint(bool value);

    bool attached = false;
    bool isAtEndPoint = false;
    PoleCrosshair* crosshair = nullptr;
    std::function<void()> callback;
    engine::Rigidbody* rb = nullptr;
    RopeMaterialSetter* ropeMaterialSetter = nullptr;
    engine::ParticleSystem* playEffect = nullptr;
    engine::Vector3 targetPosition{0, 0, 0};
    engine::GameObject* pole = nullptr;
    PlayerManager* playerManager = nullptr;
};

#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Rigidbody;
}
class RopeManager;

// The spring-loaded reel behind the start pole that holds the rope's first end: it takes in slack
// rope and gives way toward the pole when the rope is pulled, until it meets its stop.
class RopeTenser : public engine::Behaviour {
public:
    float force = 10;
    float speed = 20;
    engine::Rigidbody* rb = nullptr;
    bool colliding = false;
    bool hasComeToRestPosition = false;

    void Init(std::function<void()> tenserAtRestPositionCallback, RopeManager* ropeManager);
    void MoveToRestPosition();
    void MoveTenser();
    void SetMaxMass(bool isMaxMass);
    void SetMass(float mass);
    void FreezeAll();

    float MinMass() const { return minMass; }
    float MaxMass() const { return maxMass; }
    float MinTension() const { return minTension; }
    float RestPositionX() const { return restPositionX; }
    // How far Init raises the body above where the scene put it.
    float LiftAtSetUp() const { return yOffSetInBeginning; }
    void SetRestPositionX(float x) { restPositionX = x; }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    float yOffSetInBeginning = 10;
    float minMass = 0.1f;
    float maxMass = 5;
    engine::Vector3 offsetStartPosition{0, 0, 0};
    RopeManager* ropeManager = nullptr;
    float minTension = 0.35f;
    float restPositionX = -50;
    std::function<void()> tenserAtRestPositionCallback;
    bool tensionIncreasing = false;
    float prevTension = 0;
};

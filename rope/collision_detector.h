#pragma once

#include "engine/core/component.h"

class IReactToCollision;

// Passes the tag of whatever enters the object's trigger or runs into it to the object's own
// IReactToCollision.
class CollisionDetector : public engine::Behaviour {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    IReactToCollision* reactToCollision = nullptr;
};

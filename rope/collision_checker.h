#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
}

// A probe that remembers the last collider that entered its trigger.
class CollisionChecker : public engine::Behaviour {
public:
    // Null until something entered, or once that collider is gone.
    engine::Collider* LastCollider() const { return collider.Get(); }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::Collider> collider;
};

#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody;
}

// A falling body feels fallMultiplier times the gravity; a rising one the plain gravity.
class FallFaster : public engine::Behaviour {
public:
    float fallMultiplier = 2;
    float growRate = -3;  // kept for the authored data; not read
    engine::Ref<engine::Rigidbody> rb;

protected:
    void Awake() override;
    void FixedUpdate() override;
};

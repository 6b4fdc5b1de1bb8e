/*
 * Adds extra downward speed to a falling body on each physics step.
 */
#include "render/fall_faster.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

void FallFaster::Awake() {
    rb = GetComponent<engine::Rigidbody>();
}

void FallFaster::FixedUpdate() {
    engine::Rigidbody* body = rb.Get();
    if (!body || body->velocity.y >= 0) return;
    // Ordinary gravity is the first share, so a multiplier of 2 adds one more and 1 adds nothing.
    body->velocity.y += engine::Physics::gravity().y * (fallMultiplier - 1) * engine::Time::FixedDeltaTime();
}

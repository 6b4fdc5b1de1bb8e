/*
 * Each entering collider replaces the last; leaving the trigger clears nothing.
 */
#include "rope/collision_checker.h"

#include "engine/physics/collider.h"

void CollisionChecker::OnTriggerEnter(engine::Collider& other) {
    collider = &other;
}

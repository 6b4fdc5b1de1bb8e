/*
 * Funnels trigger and collision callbacks into one call on the object's reacting component, which
 * Start looks up once. Before that, or when there is none, contacts are dropped.
 */
#include "rope/collision_detector.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "rope/i_react_to_collision.h"

void CollisionDetector::Start() {
    reactToCollision = GetComponent<IReactToCollision>();
}

void CollisionDetector::OnTriggerEnter(engine::Collider& other) {
    if (reactToCollision) reactToCollision->ReactToCollision(other.gameObject().tag);
}

void CollisionDetector::OnCollisionEnter(const engine::Collision& collision) {
    if (reactToCollision && collision.gameObject)
        reactToCollision->ReactToCollision(collision.gameObject->tag);
}

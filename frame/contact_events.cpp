/*
 * Passes physics callbacks on to events, filtered by tag where it matters who made the contact.
 */
#include "frame/contact_events.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"

void TriggerScript::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(tag)) onStep.Invoke();
}

void ColliderEnterScript::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Player")) onStep.Invoke();
}

void onTriggerExitScript::OnTriggerExit(engine::Collider& /*other*/) {
    onExit.Invoke();
}

void DestroyScript::Destroy(float timer) {
    // Removes the whole object, not just this component. The engine:: prefix is needed, as the
    // plain name would find this method.
    engine::Destroy(&gameObject(), timer);
}

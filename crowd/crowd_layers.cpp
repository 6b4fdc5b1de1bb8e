/*
 * Names the crowd's three physics layers and turns off person-against-person collisions, so
 * tightly packed people do not test each other.
 */
#include "crowd/crowd_layers.h"

#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"

namespace crowd_layers {

void Register() {
    engine::LayerMask::SetLayerName(PERSON, "Person");
    engine::LayerMask::SetLayerName(GROUND, "Ground");
    engine::LayerMask::SetLayerName(BOT, "Bot");
    engine::Physics::IgnoreLayerCollision(PERSON, PERSON);
}

}  // namespace crowd_layers

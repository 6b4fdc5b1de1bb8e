/*
 * Swings the lid to 190 degrees in 0.3 seconds and starts the diamond particles, skipping
 * whichever is absent.
 */
#include "battle/tressure_chest.h"

#include "engine/core/transform.h"
#include "engine/graphics/particle_system.h"
#include "engine/tween/transform_tweens.h"

void TressureChest::OpenChest() {
    open = true;
    if (lid) engine::Tweens::LocalRotateEuler(*lid, {190, 0, 0}, 0.3f);
    if (diamondParticles) diamondParticles->Play();
}

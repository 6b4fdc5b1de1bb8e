/*
 * Starts the assigned particle system on request; with none, nothing happens.
 */
#include "render/playeffect.h"

#include "engine/graphics/particle_system.h"

void playeffect::playEffect() {
    if (ps) ps->Play();
}

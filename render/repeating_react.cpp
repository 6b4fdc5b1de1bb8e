/*
 * Chains blips: Step starts one through React, and AfterBlip counts it and steps again.
 */
#include "render/repeating_react.h"

#include "engine/graphics/particle_system.h"
#include "frame/game_config.h"

void RepeatingReact::RepeatReact(int n) {
    count = 0;
    targetCount = n;
    Step();
}

void RepeatingReact::Step() {
    // With n = 2 it blips at counts 0, 1 and 2; a negative n gives none.
    if (count > targetCount) return;
    React();
    if (GameConfig::MULTIPLIERGAMEFEEL && multiplierGameFeelPS) multiplierGameFeelPS->Play();
}

void RepeatingReact::AfterBlip() {
    ++count;
    Step();
}

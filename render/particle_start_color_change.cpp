#include "render/particle_start_color_change.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/graphics/particle_system.h"
#include "render/color_manager.h"

void ParticleStartColorChange::Start() {
    ps = GetComponent<engine::ParticleSystem>();
    // Without a manager, a theme or a system there is nothing to colour: the authored colours stay.
    ColorManager* manager = ColorManager::Instance.Get();
    if (!ps || !manager || !manager->colorConfig) return;
    const engine::Gradient& gradient = manager->colorConfig->particleGradient;
    engine::Log::Info("THHIS ONEEE " + gradient.ToString());
    ps->startColor = engine::MinMaxGradient::OverCycle(gradient);
}

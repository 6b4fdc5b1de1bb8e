#pragma once

namespace engine {
class Scene;
}

// The level's instanced pose groups: people swinging, idle, running and
// dancing (with the swing outline), and the minions idle, running and dancing.
void BuildCrowdDrawing(engine::Scene& scene);

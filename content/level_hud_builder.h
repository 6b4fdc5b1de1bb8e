#pragma once

namespace engine {
class Scene;
}

// The level's own screen, over the main screen's panels: the diamond counter,
// the shop button, the boost prompt and the boost banner.
void BuildLevelHud(engine::Scene& scene);

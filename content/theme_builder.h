#pragma once

namespace engine {
class Scene;
}
struct LevelData;

// The level's colour manager with the authored themes. It comes first in the
// scene so that it is awake before anything that asks it for a material.
void BuildColorTheme(engine::Scene& scene, const LevelData& level);

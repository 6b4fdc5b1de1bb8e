#pragma once

namespace engine {
class Scene;
class World;
}  // namespace engine

// The scene `ropeslide --level-editor` opens: a ground with a grid, the level
// creator with its panel (level name, save, load, destroy all) and the kinds a
// designer places with keys 1 to 3 or the place buttons.
inline constexpr const char* LEVEL_EDITOR_SCENE = "LevelEditor";

void RegisterLevelEditorScene(engine::World& world);
void BuildLevelEditorScene(engine::Scene& scene);

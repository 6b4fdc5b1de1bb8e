#pragma once

#include <string>

namespace engine {
class Scene;
class World;
}  // namespace engine
struct LevelData;

// Registers one scene per file of assets/levels/, named after the file.
void RegisterLevelScenes(engine::World& world);

// Builds a level's objects from its file; a rejected file builds nothing (and logs why).
void BuildLevelScene(engine::Scene& scene, const std::string& sceneName);
void BuildLevelObjects(engine::Scene& scene, const LevelData& level);

#pragma once

namespace engine {
class Scene;
class World;
}  // namespace engine

// The main scene (build index 0): the persistent game controller with its level
// order, timers, screen panels and person pool, and the SDK hub.
void BuildMainScene(engine::Scene& scene);

// Registers the main scene, the shop scene and every level scene of assets/levels/.
void RegisterGameScenes(engine::World& world);

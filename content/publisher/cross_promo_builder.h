#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class Ads;

// The cross-promotion box on its own canvas at the bottom right of the
// screen: the advertised game's video over its name, clickable as a whole.
Ads& BuildCrossPromoBox(engine::Scene& scene, engine::GameObject& object);

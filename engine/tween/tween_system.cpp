#include "engine/tween/tween_system.h"

#include "engine/tween/tween_manager.h"

namespace engine {

// The manager is global; a new world starts without the last one's tweens,
// whose getters and setters point into objects that are gone.
TweenSystem::TweenSystem() { TweenManager::Get().Reset(); }
TweenSystem::~TweenSystem() { TweenManager::Get().Reset(); }

void TweenSystem::AfterUpdate(float scaledDt, float unscaledDt) { TweenManager::Get().Step(scaledDt, unscaledDt); }

void TweenSystem::OnComponentDestroyed(Component& component) { TweenManager::Get().KillTarget(&component); }

}  // namespace engine

#pragma once

#include "engine/core/world.h"

namespace engine {

// Steps the tweens once per frame after Update, and kills the tweens aimed at
// a component when it is destroyed, so no tween writes into a dead object.
// Tween builders for components set the component as the tween's target.
class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    void AfterUpdate(float scaledDt, float unscaledDt) override;
    void OnComponentDestroyed(Component& component) override;
};

}  // namespace engine

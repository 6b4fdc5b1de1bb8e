/*
 * Swaps the rope's material by state and tweens the colour of its own active material as tension
 * rises and falls. Init must run first, because it makes that copy and fills the thresholds and
 * the tint table; standby blocks tinting until the active or inactive look is set.
 */
#pragma once

#include <map>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/graphics/material.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class Renderer;
}

// Tint steps split by the three thresholds: with 0.42, 0.52 and 0.62, a tension of 0.55 is mid and
// 0.7 is high. Without a colliding tenser the step is none.
enum class RopeStretchState { none = 0, low = 1, mid = 2, high = 3 };

// The live rope's look: the state materials, and while drawing a tint that warns of tension.
class RopeMaterialSetter : public engine::Behaviour {
public:
    engine::MaterialPtr inActiveMaterial;
    engine::MaterialPtr standByColor;
    RopeStretchState ropeStretchState = RopeStretchState::none;

    void Init();
    void SetActiveColor();
    void SetStandByColor();
    void SetInactiveColor();
    void ChangeColorWithTension(bool ropeTooTense, float ropeTension, bool ropeTenserColliding);

    bool IsStandby() const { return standby; }
    const engine::MaterialPtr& ActiveMaterial() const { return activeMaterial; }
    engine::Color StartColor() const { return startColor; }
    engine::Color TintColor(RopeStretchState state) const;
    float LowThreshold() const { return lowThreshold; }
    float MidThreshold() const { return midThreshold; }
    float HighThreshold() const { return highThreshold; }
    float ColorChangeTime() const { return colorChangeTime; }

protected:
    void OnDestroy() override;

private:
    void TweenColor(const engine::Color& to);

    engine::MaterialPtr activeMaterial;
    engine::MaterialPtr tintedMaterial;  // the material the colour tween is tinting
    engine::Color startColor{1, 1, 1, 1};
    engine::Renderer* ropeMesh = nullptr;
    bool standby = false;
    // Remembers the last tint when the rope is not limited, so a new tween starts only on a
    // change.
    bool stretched = false;
    float colorChangeTime = 0.3f;
    float lowThreshold = 0.42f;
    float midThreshold = 0.52f;
    float highThreshold = 0.62f;
    std::map<RopeStretchState, engine::Color> ropeColorDic;
    engine::TweenHandle colorTween;
};

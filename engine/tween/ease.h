#pragma once

namespace engine {

// The standard easing set. Each maps elapsed fraction t (0..1) to an eased fraction that is exactly
// 0 at t = 0 and exactly 1 at t = 1; Back and Elastic leave 0..1 in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween uses when no ease is set. OutQuad rather than Linear: it is what tween packages
// commonly default to, and authored motion that never set an ease was tuned against it.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// How far the Back eases overshoot.
inline constexpr float BACK_OVERSHOOT = 1.70158f;

// Eased fraction for t; t is clamped to 0..1.
float EaseValue(Ease ease, float t);

}  // namespace engine

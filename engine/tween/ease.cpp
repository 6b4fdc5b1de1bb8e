/*
 * Maps an elapsed fraction to an eased one with closed-form formulas and no state. EaseValue
 * settles values at or beyond the ends first, so the switch and the elastic and bounce helpers
 * work on fractions strictly inside 0..1. The InOut cases join two half-size curves at t = 0.5,
 * where both halves give 0.5; a change to one half must keep that joint.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {
namespace {

constexpr float HALF_PI = Mathf::PI * 0.5f;
constexpr float TWO_PI = Mathf::PI * 2.0f;
// Elastic period; the in-out variant stretches it by half so each half has room to swing.
constexpr float ELASTIC_PERIOD = 0.3f;
constexpr float ELASTIC_IN_OUT_PERIOD = ELASTIC_PERIOD * 1.5f;

// Four parabolas of equal steepness, 7.5625 being 2.75 squared. Neighbours meet at 1: at t =
// 1/2.75 the first gives 1, and the second gives 0.25 + 0.75. The added constants are the low
// points of the later arcs.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InBounce(float t) {
    // The In curve is the Out curve turned by half a turn about the middle.
    return 1.0f - OutBounce(1.0f - t);
}

// Amplitude 1, so the phase shift is a quarter period.
float InElastic(float t, float period) {
    float s = period / 4.0f;
    // With t now ending at 0, the sine ends at -pi/2, and the negated product ends at 1.
    t -= 1.0f;
    return -(std::exp2(10.0f * t) * std::sin((t - s) * TWO_PI / period));
}

float OutElastic(float t, float period) {
    float s = period / 4.0f;
    // At t = 0 the sine is -1, so the curve starts at 0. At t = 1 a swing of about 0.0005 would
    // remain for a period of 0.3, which the pinned endpoint hides.
    return std::exp2(-10.0f * t) * std::sin((t - s) * TWO_PI / period) + 1.0f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The endpoints are pinned here so that every curve lands exactly on them, whatever rounding the
    // formulas below would give (InExpo(0) would be 2^-10, InBack(1) 1 +- an ulp).
    if (!(t > 0.0f)) return 0.0f;
    // Being a negation, the test above also turns a NaN into 0 before it can reach the formulas.
    if (t >= 1.0f) return 1.0f;

    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * HALF_PI);
        case Ease::OutSine:
            return std::sin(t * HALF_PI);
        case Ease::InOutSine:
            return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            // Equals 1 - (1 - t)^2, so t = 0.5 gives 0.75.
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            // The second half becomes -1..0, measured back from the end. For t = 0.75 this is -0.5
            // and the result 0.875, the mirror of 0.125 at t = 0.25.
            t = 2.0f * t - 2.0f;
            return 1.0f - 0.5f * t * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1.0f;
            return t * t * t + 1.0f;
        case Ease::InOutCubic:
            // The factor is 2^(power - 1), here and in the quartic and quintic cases, so that the
            // first half ends at 0.5: 4 * 0.125.
            if (t < 0.5f) return 4.0f * t * t * t;
            t = 2.0f * t - 2.0f;
            return 0.5f * t * t * t + 1.0f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1.0f;
            // An even power loses the sign of the shifted t, so it is subtracted from 1, where the
            // odd powers are added.
            return 1.0f - t * t * t * t;
        case Ease::InOutQuart:
            if (t < 0.5f) return 8.0f * t * t * t * t;
            t = 2.0f * t - 2.0f;
            return 1.0f - 0.5f * t * t * t * t;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1.0f;
            return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            t = 2.0f * t - 2.0f;
            return 0.5f * t * t * t * t * t + 1.0f;
        case Ease::InExpo:
            return std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * std::exp2(10.0f * (t - 1.0f));
            return 0.5f * (2.0f - std::exp2(-10.0f * (t - 1.0f)));
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            t -= 1.0f;
            return std::sqrt(1.0f - t * t);
        case Ease::InOutCirc:
            t *= 2.0f;
            if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
            // The shifted t stays within -1..0, which keeps the root's argument from going
            // negative.
            t -= 2.0f;
            return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
        case Ease::InBack: {
            constexpr float s = BACK_OVERSHOOT;
            // Negative until t = s / (s + 1), about 0.63, with a dip of about 0.1 below 0.
            return t * t * ((s + 1.0f) * t - s);
        }
        case Ease::OutBack: {
            constexpr float s = BACK_OVERSHOOT;
            t -= 1.0f;
            return t * t * ((s + 1.0f) * t + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would halve the overshoot; the larger s
            // brings it back to about 0.1.
            constexpr float s = BACK_OVERSHOOT * 1.525f;
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
            t -= 2.0f;
            return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
        }
        case Ease::InElastic:
            return InElastic(t, ELASTIC_PERIOD);
        case Ease::OutElastic:
            return OutElastic(t, ELASTIC_PERIOD);
        case Ease::InOutElastic:
            if (t < 0.5f) return 0.5f * InElastic(2.0f * t, ELASTIC_IN_OUT_PERIOD);
            // OutElastic(0) is 0, so this half starts at 0.5, where the first one ends.
            return 0.5f * OutElastic(2.0f * t - 1.0f, ELASTIC_IN_OUT_PERIOD) + 0.5f;
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * InBounce(2.0f * t);
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace engine

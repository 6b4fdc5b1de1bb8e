/*
 * Builds curves from keys sorted by time and samples them. The constructor and both factories add
 * their keys through AddKey, which keeps the order that the binary search in Evaluate relies on.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> list) {
    keys.reserve(list.size());
    for (const Keyframe& key : list)
        AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times give slope 0 instead of a division by zero. The outer tangents stay 0 because
    // the curve is constant beyond its ends.
    float slope = timeEnd == timeStart ? 0.0f : (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve{{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}};
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // After keys of equal time, so adding in order keeps the authored order.
    auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                               [](float time, const Keyframe& k) { return time < k.time; });
    return static_cast<int>(keys.insert(at, key) - keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // For a time strictly between the first and last key, next is neither begin nor end, so both
    // neighbours exist.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;

    // Tangents are slopes per unit of time while u runs 0..1, hence the factor span below. For
    // Linear(0, 0, 2, 10) at time 1: slope 5, span 2, u 0.5, and the terms 0 + 1.25 + 5 - 1.25
    // give 5.
    float u = (time - a.time) / span;
    float u2 = u * u;
    float u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1;
    float h10 = u3 - 2 * u2 + u;
    float h01 = -2 * u3 + 3 * u2;
    float h11 = u3 - u2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine

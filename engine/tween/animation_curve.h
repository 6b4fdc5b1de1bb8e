#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// One key of an AnimationCurve: a value at a time, with the slopes on its two sides.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// An authored curve of keys joined by cubic Hermite segments. Used as a tween ease (its time axis is
// the tween's elapsed fraction 0..1) and anywhere game code samples an authored speed or size curve.
// Before the first key and after the last one the curve holds their values.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends: starts and stops smoothly.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Keeps keys ordered by time; returns the new key's index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    const std::vector<Keyframe>& Keys() const { return keys; }
    int Length() const { return static_cast<int>(keys.size()); }

    // 0 when there are no keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys;
};

}  // namespace engine

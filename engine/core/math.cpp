/*
 * Eases a vector toward a target by a damped spring, whose velocity the caller keeps between
 * steps, and reads Euler degrees back from a quaternion.
 */
#include "engine/core/math.h"

#include <cmath>

namespace engine {

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime) {
    smoothTime = smoothTime > 0.0001f ? smoothTime : 0.0001f;
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - target;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    Vector3 out = target + (change + temp) * e;
    // Positive once the step has passed the target: going from 0 to 10, an out of 11 gives 10 * 1,
    // so it snaps to 10 and stops.
    if (glm::dot(target - current, out - target) > 0) {
        out = target;
        velocity = Vector3(0, 0, 0);
    }
    return out;
}

Vector3 ToEulerDegrees(const Quaternion& q) {
    // Matches EulerDegrees: R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];
    // Rounding can leave the sine just past 1, where asin gives NaN.
    sx = Mathf::Clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90, y and z turn about one axis, so y takes both: (90, 30, 10) reads
        // back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        return deg < 0 ? deg + 360.0f : deg;
    };
    return {wrap(x * Mathf::Rad2Deg), wrap(y * Mathf::Rad2Deg), wrap(z * Mathf::Rad2Deg)};
}

}  // namespace engine

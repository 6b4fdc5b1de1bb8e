/*
 * Builds tweens whose getter and setter capture the transform by reference and whose target is
 * that transform. The reference must stay valid as long as the tween runs, so a new helper here
 * needs the SetTarget call too.
 */
#pragma once

#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

// Tweens of transforms; each targets its transform, so KillTarget(&transform)
// stops them and they die with it.
namespace engine::Tweens {

inline Tween* Move(Transform& t, Vector3 to, float duration) {
    return To<Vector3>([&t] { return t.GetPosition(); }, [&t](Vector3 v) { t.SetPosition(v); }, to, duration)
        ->SetTarget(&t);
}

inline Tween* MoveLocal(Transform& t, Vector3 to, float duration) {
    return To<Vector3>([&t] { return t.GetLocalPosition(); }, [&t](Vector3 v) { t.SetLocalPosition(v); }, to,
                       duration)
        ->SetTarget(&t);
}

inline Tween* MoveY(Transform& t, float y, float duration) {
    return To<float>([&t] { return t.GetPosition().y; },
                     [&t](float v) {
                         // The position is read again on each write, so x and z changes made by
                         // other code or another tween survive.
                         Vector3 p = t.GetPosition();
                         p.y = v;
                         t.SetPosition(p);
                     },
                     y, duration)
        ->SetTarget(&t);
}

inline Tween* Scale(Transform& t, Vector3 to, float duration) {
    return To<Vector3>([&t] { return t.GetLocalScale(); }, [&t](Vector3 v) { t.SetLocalScale(v); }, to, duration)
        ->SetTarget(&t);
}

// Uniform scale: 2 becomes (2, 2, 2).
inline Tween* Scale(Transform& t, float to, float duration) { return Scale(t, Vector3(to, to, to), duration); }

inline Tween* Rotate(Transform& t, Quaternion to, float duration) {
    // Rotations are blended with slerp, which takes the shorter way: a target 270 degrees ahead is
    // reached by turning 90 degrees back, and one 360 degrees ahead shows no turn.
    return To<Quaternion>([&t] { return t.GetRotation(); }, [&t](Quaternion q) { t.SetRotation(q); }, to, duration)
        ->SetTarget(&t);
}

inline Tween* LocalRotate(Transform& t, Quaternion to, float duration) {
    return To<Quaternion>([&t] { return t.GetLocalRotation(); }, [&t](Quaternion q) { t.SetLocalRotation(q); }, to,
                          duration)
        ->SetTarget(&t);
}

// Euler angles in degrees, tweened component-wise (so a full turn of 360 is possible).
inline Tween* LocalRotateEuler(Transform& t, Vector3 toDegrees, float duration) {
    // Each angle is interpolated as a plain number. From (0, 0, 0) to (0, 360, 0) the halfway
    // value is 180, where a quaternion tween would stand still.
    return To<Vector3>([&t] { return t.GetLocalEulerAngles(); },
                       [&t](Vector3 e) { t.SetLocalEulerAngles(e); }, toDegrees, duration)
        ->SetTarget(&t);
}

}  // namespace engine::Tweens

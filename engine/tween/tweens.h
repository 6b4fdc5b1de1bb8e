#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/tween/tween_manager.h"

// Builders for the global TweenManager. Targets (transforms, UI, materials) add their own builders
// to this namespace on top of To, e.g. MoveX(transform, x, seconds) = To(getter, setter, x, seconds)
// ->SetTarget(&transform).
namespace engine::Tweens {

// Tweens whatever getter/setter reach to endValue over `duration` seconds. The start value is read
// when the tween starts (after its delay). T is taken from endValue: float, Vector2, Vector3,
// Vector4, Color or Quaternion.
template <TweenValue T>
Tween* To(std::type_identity_t<std::function<T()>> getter,
          std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
    Tween* tween = TweenManager::Get().CreateTween();
    tween->Setup<T>(std::move(getter), std::move(setter), endValue, duration);
    return tween;
}

// Runs `onValue` with a value going from `from` to `to`, driving nothing else.
template <TweenValue T>
Tween* Value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onValue) {
    return To<T>([from] { return from; }, std::move(onValue), to, duration);
}

// Calls `callback` once after `seconds` (scaled time unless SetUpdate(true)).
inline Tween* DelayedCall(float seconds, std::function<void()> callback) {
    Tween* tween = TweenManager::Get().CreateTween();
    tween->SetEase(Ease::Linear)->OnComplete(std::move(callback));
    tween->SetupTimer(seconds);
    return tween;
}

inline Sequence* CreateSequence() {
    return TweenManager::Get().CreateSequence();
}

}  // namespace engine::Tweens

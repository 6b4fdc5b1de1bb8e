#pragma once

#include <concepts>
#include <functional>
#include <new>
#include <utility>

#include "engine/core/math.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_base.h"

namespace engine {

enum class TweenValueType : uint8_t { None, Float, Vector2, Vector3, Vector4, Color, Quaternion };

// The value types a tween can drive, each packed into four floats so one tween class serves all.
template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static constexpr TweenValueType TYPE = TweenValueType::Float;
    static Vector4 Pack(float v) { return {v, 0, 0, 0}; }
    static float Unpack(const Vector4& v) { return v.x; }
};
template <>
struct TweenValueTraits<Vector2> {
    static constexpr TweenValueType TYPE = TweenValueType::Vector2;
    static Vector4 Pack(const Vector2& v) { return {v.x, v.y, 0, 0}; }
    static Vector2 Unpack(const Vector4& v) { return {v.x, v.y}; }
};
template <>
struct TweenValueTraits<Vector3> {
    static constexpr TweenValueType TYPE = TweenValueType::Vector3;
    static Vector4 Pack(const Vector3& v) { return {v.x, v.y, v.z, 0}; }
    static Vector3 Unpack(const Vector4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValueTraits<Vector4> {
    static constexpr TweenValueType TYPE = TweenValueType::Vector4;
    static Vector4 Pack(const Vector4& v) { return v; }
    static Vector4 Unpack(const Vector4& v) { return v; }
};
template <>
struct TweenValueTraits<Color> {
    static constexpr TweenValueType TYPE = TweenValueType::Color;
    static Vector4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color Unpack(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
};
template <>
struct TweenValueTraits<Quaternion> {
    static constexpr TweenValueType TYPE = TweenValueType::Quaternion;
    static Vector4 Pack(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
    static Quaternion Unpack(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
};

template <class T>
concept TweenValue = requires(const T& value, const Vector4& packed) {
    { TweenValueTraits<T>::Pack(value) } -> std::same_as<Vector4>;
    { TweenValueTraits<T>::Unpack(packed) } -> std::same_as<T>;
};

template <class T>
struct TweenAccessor {
    std::function<void(T)> set;  // first: it is what every step touches
    std::function<T()> get;
};

// A tween of one value reached through a getter/setter pair. Built by Tweens::To (tweens.h), which
// is all that targets such as transforms, UI alpha or material colours need to add on top.
// Quaternions move by spherical interpolation along the shorter arc.
class Tween final : public TweenSettings<Tween> {
public:
    // DEFAULT_EASE unless set.
    Tween* SetEase(Ease value);
    // Any function of the elapsed fraction 0..1; its value at 1 is where the tween ends (a curve that
    // comes back to 0 makes a punch or shake).
    Tween* SetEase(std::function<float(float)> curve);
    Tween* SetEase(const AnimationCurve& curve);
    // The end value given is an offset from the start value: end = start + value (for a quaternion,
    // end = start * value, a turn in the start's own frame).
    Tween* SetRelative(bool isRelative = true);
    // Plays from the given value to the current one instead. The current value is read and the given
    // one applied right away, so a delayed From shows its start during the delay. relative: the
    // given value is an offset from the current one.
    Tween* From(bool relative = false);

    TweenValueType ValueType() const { return valueType; }
    Ease GetEase() const { return ease; }

    // Used by Tweens::To; sets what the tween drives and where it goes.
    template <TweenValue T>
    void Setup(std::function<T()> getter, std::function<void(T)> setter, const T& endValue, float seconds);
    // A tween that drives nothing: a timer for its callbacks.
    void SetupTimer(float seconds) { duration = seconds > 0 ? seconds : 0; }

protected:
    void Startup() override;
    void Render(int loop, float cyclePosition) override;
    void Clear() override;

private:
    friend class TweenManager;
    Tween() : TweenSettings<Tween>(TweenKind::Tweener) {}
    ~Tween() override { DestroyAccessor(); }

    // A tween without a getter or setter still runs (as a timer) but drives nothing.
    static void ReportMissingAccessor();
    Vector4 ReadValue() const;
    void WriteValue(const Vector4& value);
    Vector4 Offset(const Vector4& base, const Vector4& offset) const;

    template <class T>
    TweenAccessor<T>& AccessorAs() {
        return *std::launder(reinterpret_cast<TweenAccessor<T>*>(accessor));
    }
    template <class T>
    const TweenAccessor<T>& AccessorAs() const {
        return *std::launder(reinterpret_cast<const TweenAccessor<T>*>(accessor));
    }
    void DestroyAccessor();

    // What a step reads, together: kind of value, ease, ends, setter.
    TweenValueType valueType = TweenValueType::None;  // also says which accessor lives in `accessor`
    bool relative = false;
    bool fromApplied = false;
    Ease ease = DEFAULT_EASE;
    Vector4 startValue{0};
    Vector4 endValue{0};
    std::function<float(float)> customEase;
    // One TweenAccessor<T>, T per valueType; a tagged slot rather than a std::variant so the step
    // dispatches on the field it already read instead of on a tag placed after the storage.
    alignas(TweenAccessor<float>) unsigned char accessor[sizeof(TweenAccessor<float>)];
    Vector4 givenValue{0};
};

template <TweenValue T>
void Tween::Setup(std::function<T()> getter, std::function<void(T)> setter, const T& end, float seconds) {
    givenValue = TweenValueTraits<T>::Pack(end);
    duration = seconds > 0 ? seconds : 0;
    static_assert(sizeof(TweenAccessor<T>) == sizeof(accessor) &&
                  alignof(TweenAccessor<T>) <= alignof(Tween));
    DestroyAccessor();
    if (getter && setter) {
        new (accessor) TweenAccessor<T>{std::move(setter), std::move(getter)};
        valueType = TweenValueTraits<T>::TYPE;
    } else {
        ReportMissingAccessor();
    }
}

}  // namespace engine

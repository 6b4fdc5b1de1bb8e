/*
 * Drives one value, of a type chosen at run time, between a start and an end. Values travel as
 * Vector4 between the accessors and the arithmetic, and quaternions get their own path wherever
 * addition would be wrong. Startup or From fixes both ends; Render then computes the value from
 * these, the loop and the position, without reading the target again. valueType names the accessor
 * type that is alive, and None means there is nothing to drive.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

template <class T>
Vector4 Read(const std::function<T()>& get) {
    return TweenValueTraits<T>::Pack(get());
}

template <class T>
void Write(const std::function<void(T)>& set, const Vector4& value) {
    set(TweenValueTraits<T>::Unpack(value));
}

Quaternion AsQuaternion(const Vector4& v) {
    return TweenValueTraits<Quaternion>::Unpack(v);
}

// The rotation `delta` applied `times` times.
Quaternion Repeat(const Quaternion& delta, int times) {
    float angle = glm::angle(delta);
    // A zero rotation has no meaningful axis, so identity is returned directly. Otherwise the
    // angle is multiplied: 90 degrees taken 3 times is 270 about the same axis.
    if (angle == 0.0f) return Quaternion(1, 0, 0, 0);
    return glm::angleAxis(angle * static_cast<float>(times), glm::axis(delta));
}

}  // namespace

void Tween::ReportMissingAccessor() {
    Log::Error("Tween created without a getter or setter; it drives nothing");
}

Tween* Tween::SetEase(Ease value) {
    ease = value;
    // Render prefers customEase whenever it is set, so an earlier curve would otherwise hide the
    // ease chosen here.
    customEase = nullptr;
    return this;
}

Tween* Tween::SetEase(std::function<float(float)> curve) {
    // An empty function brings back the enum ease.
    customEase = std::move(curve);
    return this;
}

Tween* Tween::SetEase(const AnimationCurve& curve) {
    // The curve is captured by value, so the caller's object need not outlive the tween.
    return SetEase([curve](float t) { return curve.Evaluate(t); });
}

Tween* Tween::SetRelative(bool isRelative) {
    relative = isRelative;
    return this;
}

Tween* Tween::From(bool isRelative) {
    // Once started, the two ends are fixed and may already have been rendered.
    if (started) {
        Log::Warning("Tween::From called on a tween that has already started; ignored");
        return this;
    }
    if (valueType == TweenValueType::None) return this;
    Vector4 current = ReadValue();
    // The current value becomes the end and the given one the start. With current 5 and given 2
    // the tween runs 2 to 5, or 7 to 5 when relative.
    endValue = current;
    startValue = isRelative ? Offset(current, givenValue) : givenValue;
    fromApplied = true;
    // Written at once, so the target shows the start value before the first Render, also during a
    // delay.
    WriteValue(startValue);
    return this;
}

Vector4 Tween::ReadValue() const {
    switch (valueType) {
        case TweenValueType::Float:
            return Read(AccessorAs<float>().get);
        case TweenValueType::Vector2:
            return Read(AccessorAs<Vector2>().get);
        case TweenValueType::Vector3:
            return Read(AccessorAs<Vector3>().get);
        case TweenValueType::Vector4:
            return Read(AccessorAs<Vector4>().get);
        case TweenValueType::Color:
            return Read(AccessorAs<Color>().get);
        case TweenValueType::Quaternion:
            return Read(AccessorAs<Quaternion>().get);
        case TweenValueType::None:
            break;
    }
    return Vector4(0);
}

void Tween::WriteValue(const Vector4& value) {
    switch (valueType) {
        case TweenValueType::Float:
            return Write(AccessorAs<float>().set, value);
        case TweenValueType::Vector2:
            return Write(AccessorAs<Vector2>().set, value);
        case TweenValueType::Vector3:
            return Write(AccessorAs<Vector3>().set, value);
        case TweenValueType::Vector4:
            return Write(AccessorAs<Vector4>().set, value);
        case TweenValueType::Color:
            return Write(AccessorAs<Color>().set, value);
        case TweenValueType::Quaternion:
            return Write(AccessorAs<Quaternion>().set, value);
        case TweenValueType::None:
            break;
    }
}

// The accessor's destructor is called by hand, which releases whatever the getter and setter
// captured. The switch must name the same type that was built.
void Tween::DestroyAccessor() {
    switch (valueType) {
        case TweenValueType::Float:
            AccessorAs<float>().~TweenAccessor();
            break;
        case TweenValueType::Vector2:
            AccessorAs<Vector2>().~TweenAccessor();
            break;
        case TweenValueType::Vector3:
            AccessorAs<Vector3>().~TweenAccessor();
            break;
        case TweenValueType::Vector4:
            AccessorAs<Vector4>().~TweenAccessor();
            break;
        case TweenValueType::Color:
            AccessorAs<Color>().~TweenAccessor();
            break;
        case TweenValueType::Quaternion:
            AccessorAs<Quaternion>().~TweenAccessor();
            break;
        case TweenValueType::None:
            break;
    }
    // Marks the storage as empty, so a second call destroys nothing and reads and writes do
    // nothing.
    valueType = TweenValueType::None;
}

Vector4 Tween::Offset(const Vector4& base, const Vector4& offset) const {
    if (valueType != TweenValueType::Quaternion) return base + offset;
    // Rotations combine by multiplication. With the offset on the right, it turns about the base's
    // own axes.
    return TweenValueTraits<Quaternion>::Pack(AsQuaternion(base) * AsQuaternion(offset));
}

void Tween::Startup() {
    // From has already fixed both ends; reading here would take the start value it wrote for a new
    // one.
    if (fromApplied || valueType == TweenValueType::None) return;
    startValue = ReadValue();
    endValue = relative ? Offset(startValue, givenValue) : givenValue;
}

void Tween::Render(int loop, float position) {
    if (valueType == TweenValueType::None) return;
    // A tween without length goes straight to its end instead of dividing by zero.
    float t = duration > 0 ? position / duration : 1.0f;
    // Mirrored before easing, so the way back retraces the same curve: with InQuad, t = 0.25
    // becomes 0.75 and eases to 0.5625.
    if (loopType == LoopType::Yoyo && (loop & 1)) t = 1.0f - t;
    float eased = customEase ? customEase(t) : EaseValue(ease, t);
    bool shifted = loopType == LoopType::Incremental && loop > 0;

    if (valueType == TweenValueType::Quaternion) {
        Quaternion from = AsQuaternion(startValue);
        Quaternion to = AsQuaternion(endValue);
        if (shifted) {
            // Chosen so that delta * from equals to. For 0 to 90 degrees about one axis, loop 2
            // runs from 180 to 270.
            Quaternion delta = to * glm::inverse(from);
            from = Repeat(delta, loop) * from;
            to = delta * from;
        }
        // The ends skip slerp and are written as they are.
        Quaternion q = eased == 1.0f ? to : (eased == 0.0f ? from : glm::slerp(from, to, eased));
        WriteValue(TweenValueTraits<Quaternion>::Pack(q));
        return;
    }

    Vector4 from = startValue;
    Vector4 to = endValue;
    if (shifted) {
        Vector4 change = endValue - startValue;
        // Each loop starts where the previous one ended. With 2 to 5 the change is 3, so loop 2
        // runs from 8 to 11.
        from = startValue + change * static_cast<float>(loop);
        to = from + change;
    }
    // The ends are written as given rather than as from + (to - from) * 1, which can miss by an ulp.
    WriteValue(eased == 1.0f ? to : (eased == 0.0f ? from : from + (to - from) * eased));
}

void Tween::Clear() {
    TweenBase::Clear();
    // Needs valueType as it still stands to pick the right destructor, then leaves it None. The
    // resets below drop the old curve and both ends, so nothing carries over if the object is used
    // again.
    DestroyAccessor();
    ease = DEFAULT_EASE;
    customEase = nullptr;
    givenValue = Vector4(0);
    startValue = Vector4(0);
    endValue = Vector4(0);
    relative = false;
    fromApplied = false;
}

}  // namespace engine

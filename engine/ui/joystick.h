#pragma once

#include "engine/core/ref.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// An on-screen stick. The element it sits on is the touch area (give it a
// raycast-target image, transparent if need be); `background` is the ring and
// `handle` the knob inside it. Fixed keeps the ring where it was authored;
// Floating moves it to where the finger lands; Dynamic also drags it along
// when the finger goes past moveThreshold. The axes are the finger's offset
// from the ring's centre over the ring's radius, each in -1..1 and together
// at most 1 long, zero inside the dead zone and after release.
class Joystick : public Behaviour, public UIPointerHandler {
public:
    enum class Mode { Fixed, Floating, Dynamic };

    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    Mode mode = Mode::Floating;
    float handleRange = 1;    // knob travel as a fraction of the ring's radius
    float deadZone = 0;       // input length below which the axes read zero
    float moveThreshold = 1;  // Dynamic: input length at which the ring follows
    bool hideWhenReleased = false;

    float Horizontal() const { return input.x; }
    float Vertical() const { return input.y; }
    Vector2 Direction() const { return input; }
    bool IsHeld() const { return held; }

    bool AcceptsPress() const override { return true; }
    bool AcceptsDrag() const override { return true; }
    bool DragsImmediately() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override { Track(e.position); }
    void OnPointerUp(const PointerEventData&) override { Release(); }
    void OnEndDrag(const PointerEventData&) override { Release(); }

    void Start() override;
    // Only the reading resets here: this also runs while the world tears down.
    void OnDisable() override {
        held = false;
        input = {0, 0};
    }

private:
    void Track(Vector2 screen);
    void Release();
    Vector2 input{0, 0};
    bool held = false;
    Vector2 homePosition{0, 0};
    bool homeKnown = false;
};

}  // namespace engine

/*
 * Turns a finger's screen position into a stick vector at most 1 long. A press may first move the
 * ring under the finger, then press and drag both go through Track, which measures the offset from
 * the ring's centre and places the knob. Release zeroes the reading and, outside Fixed mode,
 * returns the ring to its remembered home position.
 */
#include "engine/ui/joystick.h"

#include "engine/core/game_object.h"

namespace engine {

void Joystick::Start() {
    if (RectTransform* bg = background.Get()) {
        homePosition = bg->GetAnchoredPosition();
        homeKnown = true;
        if (hideWhenReleased && mode != Mode::Fixed) bg->gameObject().SetActive(false);
    }
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    held = true;
    RectTransform* bg = background.Get();
    if (bg && mode != Mode::Fixed) {
        // Covers a press before Start has stored the home position. It is taken only once, so a
        // moved ring is never mistaken for home.
        if (!homeKnown) {
            homePosition = bg->GetAnchoredPosition();
            homeKnown = true;
        }
        bg->gameObject().SetActive(true);
        // Move the ring so that its centre is under the finger.
        UIAffine m;
        UIRect r;
        Vector2 local;
        if (bg->GetScreenPlacement(m, r) && m.Inverse(e.position, local)) {
            const Vector3 s = bg->transform().GetLocalScale();
            // The local offset is in the ring's unscaled units, but its anchored position is in
            // the parent's, hence the scale: 10 units at scale 2 move it by 20.
            const Vector2 shift = (local - r.Center()) * Vector2(s.x, s.y);
            bg->SetAnchoredPosition(bg->GetAnchoredPosition() + shift);
        }
    }
    Track(e.position);
}

void Joystick::Track(Vector2 screen) {
    if (!held) return;
    RectTransform* bg = background.Get();
    UIAffine m;
    UIRect r;
    if (!bg || !bg->GetScreenPlacement(m, r)) return;
    const Vector2 centre = m.Apply(r.Center());
    // Radius in screen pixels: a ring 200 wide at 1.5 pixels per unit gives 150.
    const float radius = glm::length(m.axisX) * r.Size().x * 0.5f;
    if (radius <= 0) return;
    Vector2 v = (screen - centre) / radius;
    float length = glm::length(v);
    // With radius 150, threshold 1 and length 1.4, the ring moves 60 pixels towards the finger and
    // the length becomes 1.
    if (mode == Mode::Dynamic && length > moveThreshold) {
        // The ring trails the finger so that it stays moveThreshold radii away.
        const Vector2 pull = v / length * (length - moveThreshold) * radius;
        Vector2 localPull;
        // A zero origin makes Inverse convert the pull as a direction, without the ring's
        // position.
        const UIAffine unit{{0, 0}, m.axisX, m.axisY};
        if (unit.Inverse(pull, localPull)) {
            const Vector3 s = bg->transform().GetLocalScale();
            bg->SetAnchoredPosition(bg->GetAnchoredPosition() + localPull * Vector2(s.x, s.y));
        }
        v = v / length * moveThreshold;
        length = moveThreshold;
    }
    if (length > 1) {
        v /= length;
        length = 1;
    }
    input = length < deadZone ? Vector2(0, 0) : v;
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(input * r.Size() * 0.5f * handleRange);
}

// Pointer-up and end-drag both lead here; a second call just sets the same state again.
void Joystick::Release() {
    held = false;
    input = {0, 0};
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition({0, 0});
    if (RectTransform* bg = background.Get(); bg && mode != Mode::Fixed) {
        if (homeKnown) bg->SetAnchoredPosition(homePosition);
        if (hideWhenReleased) bg->gameObject().SetActive(false);
    }
}

}  // namespace engine

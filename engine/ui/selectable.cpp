#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressedDown = true;
    hovering = true;  // a touch has no hover before it lands
}

Color Selectable::StateColor() const {
    Color c = colors.normalColor;
    if (!IsInteractable()) {
        c = colors.disabledColor;
    } else if (pressedDown) {
        c = colors.pressedColor;
    } else if (hovering) {
        c = colors.highlightedColor;
    }
    return c * colors.colorMultiplier;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyTint(0);
}

void Selectable::OnDisable() {
    hovering = pressedDown = false;
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint)
        g->SetTint(colors.normalColor);
}

void Selectable::LateUpdate() {
    ApplyTint(Time::UnscaledDeltaTime());
}

void Selectable::ApplyTint(float dt) {
    // Content may add the image after the button; pick it up once it is there.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* g = targetGraphic.Get();
    if (!g || transition != Transition::ColorTint) return;
    const Color target = StateColor();
    if (dt <= 0 || colors.fadeDuration <= 0) {
        g->SetTint(target);
        return;
    }
    // Each channel moves by at most a full swing per fadeDuration.
    const float step = dt / colors.fadeDuration;
    Color c = g->GetTint();
    c.r = Mathf::MoveTowards(c.r, target.r, step);
    c.g = Mathf::MoveTowards(c.g, target.g, step);
    c.b = Mathf::MoveTowards(c.b, target.b, step);
    c.a = Mathf::MoveTowards(c.a, target.a, step);
    g->SetTint(c);
}

}  // namespace engine

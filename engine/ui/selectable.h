#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

// Tints for the states of a pressable element, multiplied into its target
// graphic's colour.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds of unscaled time; 0 = at once
};

// Base of buttons and toggles: the interactable flag (which canvas groups
// above can veto), hover/press tracking and the colour transition.
class Selectable : public Behaviour, public UIPointerHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // defaults to the graphic on the same object

    // Interactable here and not vetoed by a canvas group above.
    bool IsInteractable() const;
    bool IsPressed() const { return pressedDown && hovering; }
    bool IsHighlighted() const { return hovering && !pressedDown; }

    bool AcceptsPress() const override { return true; }
    void OnPointerEnter() override { hovering = true; }
    void OnPointerExit() override { hovering = false; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override { pressedDown = false; }

    // The tint the current state asks for.
    Color StateColor() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ApplyTint(float dt);
    bool hovering = false;
    bool pressedDown = false;
};

}  // namespace engine

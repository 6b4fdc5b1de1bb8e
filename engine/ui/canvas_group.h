#pragma once

#include "engine/core/component.h"

namespace engine {

// Fades and gates a whole UI subtree. Nested groups multiply their alpha and
// combine their flags (any group that says no wins) up to a group that
// ignores its parents. An invisible group still blocks the pointer unless
// blocksRaycasts is off, so a faded-out overlay keeps guarding what is behind it.
class CanvasGroup : public Behaviour {
public:
    static constexpr uint8_t COMPONENT_KIND = KIND_CANVAS_GROUP;
    using ComponentKindOwner = CanvasGroup;
    CanvasGroup() { kinds |= COMPONENT_KIND; }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }

    // Product of the alphas of the enabled groups on the object and its parents.
    static float EffectiveAlpha(const GameObject& object);
    // False when an enabled group on the object or a parent is not interactable.
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace engine

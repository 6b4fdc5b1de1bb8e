/*
 * Switches a bulb between its lit and unlit look, changing the flag, colour, material and sprite
 * together; a visual part that is null is skipped.
 */
#include "rope/wrappable.h"

#include "engine/core/game_object.h"
#include "engine/graphics/renderer.h"

void Wrappable::Awake() {
    // An assigned mesh takes precedence over the renderer on this object.
    engine::Renderer* body = mesh ? mesh : GetComponent<engine::Renderer>();
    localMaterial = body ? &body->material() : nullptr;
}

void Wrappable::SetWrapped() {
    wrapped = true;
    if (localMaterial) localMaterial->SetMainColor(wrappedColor);
    if (bulb && emmission) bulb->SetSharedMaterial(emmission);
    if (lightSprite) lightSprite->SetActive(true);
}

void Wrappable::Reset() {
    wrapped = false;
    if (localMaterial) localMaterial->SetMainColor(normalColor);
    if (bulb && nonemission) bulb->SetSharedMaterial(nonemission);
    if (lightSprite) lightSprite->SetActive(false);
}

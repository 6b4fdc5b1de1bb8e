/*
 * Copies one colour from the plane backdrop to the fog backdrop at the end of the frame in which
 * Start runs. The copy gives up quietly when an object, renderer, material or the source property
 * is missing.
 */
#include "render/background_manager.h"

#include "engine/core/game_object.h"
#include "engine/graphics/renderer.h"

namespace {
engine::Renderer* FirstRenderer(engine::GameObject* go) {
    return go ? go->GetComponentInChildren<engine::Renderer>(true) : nullptr;
}
}  // namespace

void BackgroundManager::Start() {
    StartCoroutine(AfterFrame());
}

engine::Coroutine BackgroundManager::AfterFrame() {
    // Read any earlier, the plane could still carry the material it had before its theme was
    // applied.
    co_await engine::WaitForEndOfFrame{};
    MatchFogToBackdrop();
}

void BackgroundManager::MatchFogToBackdrop() {
    engine::Renderer* plane = FirstRenderer(planeBackground.Get());
    if (!plane || !plane->sharedMaterial() || !plane->sharedMaterial()->HasProperty(COLOR_MID)) return;
    engine::Renderer* fog = FirstRenderer(fogBackground.Get());
    if (!fog || !fog->sharedMaterial()) return;
    // The fog backdrop's own copy: the themed material may be shared.
    fog->material().SetColor(FOG_COLOR, plane->sharedMaterial()->GetColor(COLOR_MID));
}

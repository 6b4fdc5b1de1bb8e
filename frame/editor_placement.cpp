/*
 * Lets a designer put objects on a flat ground plane, by number key or by arming a kind and
 * pressing. Each frame Update handles the paused sign, the keys, Escape and the press in that
 * order, and refreshes the hint and buttons last, so they show what is armed after the frame's
 * input. Both ways of placing go through PlaceAt, which turns a screen point into a ground point
 * and leaves the creation to the LevelCreator.
 */
#include "frame/editor_placement.h"

#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "frame/drag_mouse_to_move.h"
#include "frame/level_creator.h"

void EditorPlacement::Arm(PrefabType type) {
    // Arming the kind that is already armed disarms it, so a button works as a toggle.
    armed = armed == type ? std::nullopt : std::optional<PrefabType>(type);
}

engine::GameObject* EditorPlacement::PlaceAt(PrefabType type, engine::Vector2 screenPoint) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !creator) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    // Where the ray meets the ground plane, in front of the camera.
    if (std::abs(ray.direction.y) < 1e-4f) return nullptr;
    // From height 10 with a direction y of -0.5 and the ground at 0, this is (0 - 10) / -0.5 = 20
    // units along the ray. The check above keeps out rays nearly level with the ground, which
    // would divide by almost zero.
    const float distance = (groundHeight - ray.origin.y) / ray.direction.y;
    // Zero or less means that the plane isn't in front of the camera, as when it looks up from
    // above the ground.
    if (distance <= 0 || distance > camera->farClipPlane) return nullptr;
    return creator->Place(type, ray.GetPoint(distance));
}

bool EditorPlacement::PointerOnPlacedObject(engine::Vector2 screenPoint) const {
    const engine::Camera* camera = engine::Camera::main();
    engine::RaycastHit hit;
    // Only draggable objects count, so a collider on the ground itself doesn't block placing.
    return camera && engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit) && hit.collider &&
           hit.collider->GetComponentInParent<DragMouseToMove>();
}

void EditorPlacement::Update() {
    if (pausedSign && creator) {
        const bool paused = creator->IsPaused();
        if (pausedSign->ActiveSelf() != paused) pausedSign->SetActive(paused);
    }
    const engine::Vector3 mouse = engine::Input::mousePosition();
    const engine::Vector2 pointer{mouse.x, mouse.y};
    const engine::EventSystem* ui = engine::EventSystem::Current();
    const bool overUI = ui && ui->IsPointerOverGameObject();

    if (!engine::InputField::KeyboardTaken() && !overUI) {
        constexpr PrefabType KINDS[] = {PrefabType::prop, PrefabType::tower, PrefabType::runpoint};
        constexpr engine::KeyCode KEYS[] = {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2,
                                            engine::KeyCode::Alpha3};
        for (int i = 0; i < 3; ++i) {
            // Places at once and leaves the armed kind as it was.
            if (engine::Input::GetKeyDown(KEYS[i])) PlaceAt(KINDS[i], pointer);
        }
    }
    if (armed && engine::Input::GetKeyDown(engine::KeyCode::Escape)) armed.reset();
    if (armed && engine::Input::GetMouseButtonDown(0) && !overUI && !PointerOnPlacedObject(pointer)) {
        // Stays armed when nothing was placed, so the next press can try again.
        if (PlaceAt(*armed, pointer)) armed.reset();
    }
    // The label and colours are written only when the armed kind changes. hintShown forces the
    // first pass, when hintFor and armed are both empty and would compare equal.
    if (hintShown && hintFor == armed) return;
    hintShown = true;
    hintFor = armed;
    if (engine::Text* label = hint.Get())
        label->text =
            armed ? std::string("Click the ground to place a ") + PrefabTypeName(*armed) + " (Esc: cancel)"
                  : idleHint;
    for (size_t i = 0; i < kindButtons.size(); ++i) {
        // Buttons are matched by the kind's number, so kindButtons must be filled in the order
        // prop, tower, runpoint.
        if (engine::Image* button = kindButtons[i].Get())
            button->SetColor(armed && static_cast<size_t>(*armed) == i ? armedColor : idleColor);
    }
}

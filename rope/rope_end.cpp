/*
 * Tracks whether the rope end is inside the pole's trigger and fixes it to the pole when the
 * button is released there. Trigger enter and exit set the hover flag, and Update reads it and
 * calls ConnectToPole, which snaps the end to the position stored in Start and runs the callback
 * given to Init.
 */
#include "rope/rope_end.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/particle_system.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "rope/player_manager.h"
#include "rope/pole_crosshair.h"
#include "rope/rope_material_setter.h"

void RopeEnd::Init(std::function<void()> attachedToPoleCallback, PlayerManager* manager,
                   RopeMaterialSetter* materialSetter) {
    callback = std::move(attachedToPoleCallback);
    playerManager = manager;
    ropeMaterialSetter = materialSetter;
}

void RopeEnd::ActivateSpecialParticles() {
    if (specialParticles) specialParticles->SetActive(true);
}

void RopeEnd::Start() {
    rb = GetComponent<engine::Rigidbody>();
    pole = engine::GameObject::FindWithTag("Pole");
    if (!pole) return;
    // The crosshair is looked for under the pole's parent first, so it may be a sibling of the
    // pole; the pole's own children are the fallback.
    if (engine::Transform* parent = pole->transform().GetParent())
        crosshair = parent->gameObject().GetComponentInChildren<PoleCrosshair>(true);
    if (!crosshair) crosshair = pole->GetComponentInChildren<PoleCrosshair>(true);
    playEffect = pole->GetComponentInChildren<engine::ParticleSystem>(true);
    targetPosition = pole->transform().GetPosition();
}

void RopeEnd::SetAtEndPoint(bool value) {
    isAtEndPoint = value;
    if (playerManager) playerManager->isAtEndPoint = value;
}

void RopeEnd::OnTriggerEnter(engine::Collider& other) {
    // Once attached, trigger events are ignored, so the hover flag and crosshair stay as
    // ConnectToPole left them.
    if (attached || !other.gameObject().CompareTag("Pole")) return;
    if (crosshair) crosshair->ScaleUp();
    SetAtEndPoint(true);
}

void RopeEnd::OnTriggerExit(engine::Collider& other) {
    if (attached || !other.gameObject().CompareTag("Pole")) return;
    if (crosshair) crosshair->ScaleDown();
    SetAtEndPoint(false);
    if (ropeMaterialSetter) ropeMaterialSetter->SetActiveColor();
}

void RopeEnd::Update() {
    if (engine::Input::GetMouseButtonUp(0) && !attached && isAtEndPoint) ConnectToPole();
}

void RopeEnd::ConnectToPole() {
    // Set before the end is moved, so trigger events caused by the snap find it attached already.
    attached = true;
    if (playEffect) playEffect->Play();
    if (rb) {
        rb->FreezeAll();
        rb->SetPosition(targetPosition);
    }
    transform().SetPosition(targetPosition);
    if (callback) callback();
    if (crosshair) crosshair->ScaleDown();
}

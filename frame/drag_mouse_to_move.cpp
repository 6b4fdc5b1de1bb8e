/*
 * Drags an object over the horizontal plane with the pointer. On the press frame Update checks
 * that the ray hits this object, then stores its screen depth and its offset from the pointer's
 * world point. On that frame and each later held one it adds the offset to the pointer's current
 * point. A release, a missing camera or being disabled ends the drag, and it takes a new press on
 * the object to start another.
 */
#include "frame/drag_mouse_to_move.h"

#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/event_system.h"

void DragMouseToMove::Awake() {
    rb = GetComponent<engine::Rigidbody>();
}

engine::Vector3 DragMouseToMove::PointerWorldPoint(const engine::Camera& camera) const {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    return camera.ScreenToWorldPoint(engine::Vector3(mouse.x, mouse.y, mZCoord));
}

bool DragMouseToMove::PressedOnThis(const engine::Camera& camera) const {
    if (engine::EventSystem* ui = engine::EventSystem::Current(); ui && ui->IsPointerOverGameObject())
        return false;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera.ScreenPointToRay({mouse.x, mouse.y}), hit)) return false;
    // A hit on a child's collider counts too, as the search climbs through the parents.
    return hit.collider && hit.collider->GetComponentInParent<DragMouseToMove>() == this;
}

void DragMouseToMove::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !engine::Input::GetMouseButton(0)) {
        dragging = false;
        return;
    }
    engine::Transform& t = transform();
    if (engine::Input::GetMouseButtonDown(0)) {
        dragging = PressedOnThis(*camera);
        if (!dragging) return;
        // Must be set before the offset is taken, since PointerWorldPoint reads mZCoord.
        mZCoord = camera->WorldToScreenPoint(t.GetPosition()).z;
        // Keeps the object from jumping to the pointer: taken at x 4.8 with its centre at 5, it
        // has an offset of 0.2, so a pointer at 7 puts it at 7.2.
        mOffset = t.GetPosition() - PointerWorldPoint(*camera);
    }
    if (!dragging) return;
    const engine::Vector3 finger = PointerWorldPoint(*camera);
    const engine::Vector3 to(finger.x + mOffset.x, t.GetPosition().y, finger.z + mOffset.z);
    t.SetPosition(to);
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetPosition(to);
        // Speed gathered earlier, such as from a fall, would otherwise carry the body on between
        // frames.
        body->velocity = engine::Vector3(0);
    }
}

/*
 * Makes one mover object from a template, hands it the on-screen stick, and lets landed people and
 * the camera target ride along as its children. Init comes first: the other methods quietly skip
 * whatever it did not find. ParentLandedPeople notes former parents in riders, and
 * ReleaseLandedPeople works back through that list.
 */
#include "battle/army_joystick_mover.h"

#include "battle/move_with_joystick.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/joystick.h"
#include "frame/toggle_game_objects.h"

void ArmyJoystickMover::Init(const std::vector<Person*>& landed) {
    // Only the address is kept, so the list must outlive its use here; people who land later are
    // seen by the next ParentLandedPeople.
    landedPeople = &landed;
    if (!moverParent && moveWithJoystickPrefab) {
        engine::GameObject& mover = engine::Instantiate(moveWithJoystickPrefab, nullptr);
        moverParent = mover;
        moveWithJoystick = mover.GetComponent<MoveWithJoystick>();
    }
    if (engine::GameObject* stick = engine::GameObject::FindWithTag("Joystick"))
        joystickGameObjectToggle = stick->GetComponent<ToggleGameObjects>();
}

void ArmyJoystickMover::BeginJoystickControl() {
    if (joystickGameObjectToggle) joystickGameObjectToggle->TurnOn();
    StartCoroutine(TurnOnArmyWithJoystick());
}

engine::Coroutine ArmyJoystickMover::TurnOnArmyWithJoystick() {
    // The stick's objects wake this frame; it answers from the next.
    co_await engine::NextFrame{};
    engine::Joystick* stick = joystickGameObjectToggle
                                  ? joystickGameObjectToggle->GetComponentInChildren<engine::Joystick>()
                                  : nullptr;
    if (moveWithJoystick) moveWithJoystick->Init(stick);
}

void ArmyJoystickMover::Move() {
    if (moveWithJoystick) moveWithJoystick->Move();
}

void ArmyJoystickMover::SetMoverParentPosition(const engine::Vector3& position) {
    if (moverParent) moverParent->transform().SetPosition(position);
}

void ArmyJoystickMover::ParentCameraTargetToMover(engine::Transform& target) {
    if (moverParent) target.SetParent(&moverParent->transform(), true);
}

void ArmyJoystickMover::ParentLandedPeople() {
    if (!moverParent || !landedPeople) return;
    // Release the riders before calling this again: a person already on the mover would be noted
    // with the mover as the parent to return to.
    riders.clear();
    riders.reserve(landedPeople->size());
    for (Person* p : *landedPeople) {
        if (!p || !p->transform) continue;
        riders.push_back({p->transform, p->transform->GetParent()});
        p->transform->SetParent(&moverParent->transform(), true);
    }
}

void ArmyJoystickMover::ReleaseLandedPeople() {
    for (Rider& r : riders) {
        // Someone who was given another parent during the ride keeps it.
        if (r.person && moverParent && r.person->GetParent() == &moverParent->transform())
            r.person->SetParent(r.parent.Get(), true);
    }
    riders.clear();
}

void ArmyJoystickMover::OnDestroy() {
    ReleaseLandedPeople();
}

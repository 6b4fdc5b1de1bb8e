#pragma once

#include <vector>

#include "crowd/person.h"
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class MoveWithJoystick;
class ToggleGameObjects;

// The point the army of the shooting stage follows: a mover made from its
// template and steered with the stick, and the stick's objects on screen.
class ArmyJoystickMover : public engine::Behaviour {
public:
    engine::Template moveWithJoystickPrefab;  // authored: a MoveWithJoystick and a rigid body
    engine::Ref<MoveWithJoystick> moveWithJoystick;
    engine::Ref<engine::GameObject> moverParent;
    engine::Ref<ToggleGameObjects> joystickGameObjectToggle;
    const std::vector<Person*>* landedPeople = nullptr;  // the landing area's live list

    void Init(const std::vector<Person*>& landed);
    void BeginJoystickControl();
    void Move();
    void SetMoverParentPosition(const engine::Vector3& position);
    void ParentCameraTargetToMover(engine::Transform& target);
    // Every landed person rides along as the mover's child, keeping its place.
    void ParentLandedPeople();
    // Gives the riders back their own parents: the mover is a level object and
    // would take the pooled people with it when it goes.
    void ReleaseLandedPeople();

protected:
    void OnDestroy() override;

private:
    engine::Coroutine TurnOnArmyWithJoystick();
    struct Rider {
        engine::Ref<engine::Transform> person;
        engine::Ref<engine::Transform> parent;
    };
    std::vector<Rider> riders;
};

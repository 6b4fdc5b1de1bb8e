#include "crowd/subtractor.h"

#include <algorithm>
#include <string>

#include "crowd/group_manager.h"
#include "crowd/person_counter.h"
#include "crowd/person_path_follower.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

void Subtractor::Init() {
    effectorShape = effector_shapes::RoundedCube;
    Effector::Init();
    SetValueText("-" + std::to_string(effectValue));
}

void Subtractor::EffectAsOne(engine::Collider& col) {
    if (!interactive) return;
    PersonPathFollower* follower = col.GetComponentInParent<PersonPathFollower>();
    // Only someone still on a group's rope counts against the gate: a person in
    // the jump to the landing area is landed already, and taking it then would
    // leave a dead fighter in the army that the tower waits for forever.
    if (!follower || !follower->onRope || !follower->myGroup ||
        !follower->myGroup->IsMember(follower->myPerson))
        return;
    RemovePerson(follower);
    ReduceValue();
}

void Subtractor::ReduceValue() {
    --effectValue;
    if (effectValue > 0) {
        SetValueText("-" + std::to_string(effectValue));
        return;
    }
    if (currentMesh) currentMesh->gameObject().SetActive(false);
    interactive = false;
}

void Subtractor::RemovePerson(PersonPathFollower* pPFollower) {
    if (!pPFollower || !pPFollower->onRope || !pPFollower->myGroup ||
        !pPFollower->myGroup->IsMember(pPFollower->myPerson))
        return;
    if (PersonCounter::Instance) PersonCounter::Instance->RemovePeopleFromRope(1);
    pPFollower->myGroup->SubtractPerson(pPFollower);
}

void Subtractor::RemoveFromGroup(GroupManager* group, int subtractAmount) {
    if (!group || subtractAmount <= 0) return;
    group->SubractPeople(std::min(subtractAmount, group->OnRopeCount()));
}

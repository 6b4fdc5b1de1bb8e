#include "rope/saw_blade.h"

#include "crowd/group_manager.h"
#include "crowd/person_path_follower.h"
#include "crowd/subtractor.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

void SawBlade::Cut(engine::Collider& other) {
    if (!other.gameObject().CompareTag(personTag)) return;
    PersonPathFollower* follower = other.GetComponentInParent<PersonPathFollower>();
    // Only someone still riding with its group is taken; the removal switches the person's
    // collider off, so nobody is taken twice.
    if (!follower || !follower->onRope || !follower->myGroup ||
        !follower->myGroup->IsMember(follower->myPerson))
        return;
    Subtractor::RemovePerson(follower);
    ++count;
}

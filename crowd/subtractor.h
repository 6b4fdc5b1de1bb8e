#pragma once

#include "crowd/effector.h"

class GroupManager;
class PersonPathFollower;

// Takes away a fixed number of passing people, one per touch, then vanishes.
class Subtractor : public Effector {
public:
    bool interactive = true;

    void Init() override;
    void EffectAsOne(engine::Collider& col) override;
    void ReduceValue();

    // Lowers the head count and removes that person from its group.
    static void RemovePerson(PersonPathFollower* pPFollower);
    // Removes up to subtractAmount people from the group's front; the head count stays.
    static void RemoveFromGroup(GroupManager* group, int subtractAmount);
};

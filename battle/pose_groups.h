#pragma once

#include <vector>

#include "crowd/person.h"
#include "render/instancing_group.h"

// Moves a list of people from one instanced pose to another; either group may be absent.
inline void MovePoseGroup(std::vector<Person*>& list, InstancingGroup* from, InstancingGroup* to) {
    if (from) from->RemoveGroup(list);
    if (to) to->AddGroup(list);
}

// Takes a list out of every given group, for a list that is about to go away.
inline void DropPoseGroup(std::vector<Person*>& list, std::initializer_list<InstancingGroup*> groups) {
    for (InstancingGroup* g : groups) {
        if (g) g->RemoveGroup(list);
    }
}

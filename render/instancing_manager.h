#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

class InstancingGroup;

// The level's pose groups for the player's people. Other components register
// their person lists with these groups; in rigged-mesh mode nothing is set up
// and every person draws itself.
class InstancingManager : public engine::Behaviour {
public:
    static engine::Ref<InstancingManager> Instance;

    InstancingGroup* swingPeople = nullptr;         // on the rope
    InstancingGroup* idlePeople = nullptr;          // landed and waiting, and inside the tower
    InstancingGroup* runPeople = nullptr;           // running at the enemies and to and up the tower
    InstancingGroup* dancePeople = nullptr;         // the winners
    InstancingGroup* swingPeopleOutline = nullptr;  // outlined swing pose; nothing registers with it

    // Sets up every group, unless people are drawn rigged. Called once the level's
    // elements are set up, before anyone registers a list.
    void Init();

protected:
    void Awake() override;
};

#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

class InstancingGroup;

// The level's pose groups for the minions; the enemy roster registers its
// list with them. Bosses keep their own animated models.
class EnemyInstancingManager : public engine::Behaviour {
public:
    static engine::Ref<EnemyInstancingManager> Instance;

    InstancingGroup* idleMinions = nullptr;
    InstancingGroup* runMinions = nullptr;
    InstancingGroup* danceMinions = nullptr;

    // Sets up the three groups, unless enemies are drawn rigged. Called by the
    // enemy roster before it registers its list.
    void Init();

protected:
    void Awake() override;
};

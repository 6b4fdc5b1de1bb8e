/*
 * Publishes the first manager to wake as Instance and, on Init, sets up the pose groups it holds,
 * logging a missing one and carrying on with the rest.
 */
#include "render/enemy_instancing_manager.h"

#include <string>

#include "engine/core/log.h"
#include "frame/game_config.h"
#include "render/instancing_group.h"

engine::Ref<EnemyInstancingManager> EnemyInstancingManager::Instance;

void EnemyInstancingManager::Awake() {
    if (!Instance) Instance = this;
}

void EnemyInstancingManager::Init() {
    // Leaving here also skips the warnings below, so absent groups go unreported when enemies are
    // rigged.
    if (GameConfig::USERIGGEDMESH) return;
    struct Slot {
        InstancingGroup* group;
        const char* name;
    };
    const Slot slots[] = {
        {idleMinions, "idleMinions"}, {runMinions, "runMinions"}, {danceMinions, "danceMinions"}};
    for (const Slot& s : slots) {
        if (s.group) {
            s.group->Init();
        } else {
            engine::Log::Warning(std::string("EnemyInstancingManager has no ") + s.name + " group");
        }
    }
}

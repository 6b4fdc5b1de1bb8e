/*
 * Publishes the first manager to awake as the shared Instance and, unless people are drawn rigged,
 * has Init set up its pose groups one by one. Awake leaves the groups alone.
 */
#include "render/instancing_manager.h"

#include <string>

#include "engine/core/log.h"
#include "frame/game_config.h"
#include "render/instancing_group.h"

engine::Ref<InstancingManager> InstancingManager::Instance;

void InstancingManager::Awake() {
    // A manager that awakes while the slot is taken leaves it as it is.
    if (!Instance) Instance = this;
}

void InstancingManager::Init() {
    if (GameConfig::USERIGGEDMESH) return;
    struct Slot {
        InstancingGroup* group;
        const char* name;
    };
    const Slot slots[] = {{swingPeople, "swingPeople"},
                          {idlePeople, "idlePeople"},
                          {runPeople, "runPeople"},
                          {dancePeople, "dancePeople"},
                          {swingPeopleOutline, "swingPeopleOutline"}};
    for (const Slot& s : slots) {
        // A missing group costs only a warning, so the ones after it are still set up.
        if (s.group) {
            s.group->Init();
        } else {
            engine::Log::Warning(std::string("InstancingManager has no ") + s.name + " group");
        }
    }
}

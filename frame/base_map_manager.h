#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// Loads a level's map in levels built from map templates. The game's own
// levels are scenes, so the base loads nothing.
class BaseMapManager : public engine::Behaviour {
public:
    // Placed objects that join the static batch.
    std::vector<engine::Ref<engine::GameObject>> staticList;
    // Parent of the static placed objects and root of their batch (authored).
    engine::Ref<engine::GameObject> statics;

    virtual void Init();
    // True when a map was loaded for the level; the base loads none.
    virtual bool LoadLevel(int level);

protected:
    // A frame from now, combines every object of staticList into one batch under
    // statics (once: the objects placed in one load all wait for the same pass).
    void StartStaticBatching();
    void OnDisable() override { batchingPending = false; }  // the waiting pass stopped with it

private:
    engine::Coroutine StaticBatching();
    bool batchingPending = false;
};

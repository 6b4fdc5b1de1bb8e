/*
 * Holds the list of placed objects and merges them into one static batch a frame after the
 * request, so objects listed later in the same frame still join.
 */
#include "frame/base_map_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/graphics/static_batching.h"

void BaseMapManager::Init() {
    staticList.clear();
}

bool BaseMapManager::LoadLevel(int /*level*/) {
    return false;
}

void BaseMapManager::StartStaticBatching() {
    if (batchingPending) return;
    batchingPending = true;
    StartCoroutine(StaticBatching());
}

engine::Coroutine BaseMapManager::StaticBatching() {
    co_await engine::NextFrame{};
    // Cleared before the check of statics, so a later request can start a new pass even after this
    // one gives up.
    batchingPending = false;
    // Objects destroyed while the pass waited leave empty refs, which would become null pointers
    // in the array below.
    std::erase_if(staticList, [](const engine::Ref<engine::GameObject>& o) { return !o; });
    if (!statics) {
        engine::Log::Warning("Static objects are not batched: the map manager has no statics object");
        co_return;
    }
    std::vector<engine::GameObject*> objects;
    objects.reserve(staticList.size());
    for (const auto& o : staticList)
        objects.push_back(o.Get());
    engine::StaticBatchingUtility::Combine(objects, *statics);
}

/*
 * Gathers repeated release requests into one call to the resource cache, made by Update on a later
 * frame, and writes the loaders' log lines.
 */
#include "publisher/a_resources_manager.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "publisher/qv_config.h"
#include "publisher/qv_manager.h"

void AResourcesManager::DebugLog(std::string_view message) {
    QVManager* hub = QVManager::instance.Get();
    if (!hub || !hub->qvConfig) return;
    if (!HasLogCategory(hub->qvConfig->activeLogs, QVLogCategories::BVResourceLoad)) return;
    engine::Log::Info("[Brevlin - Ressource Loader] " + std::string(message));
}

void AResourcesManager::UnloadUnusedAssets() {
    // Only the first request sets the frame, so requests repeated every frame cannot keep pushing
    // the release back.
    if (!_needUnload) requestFrame = engine::Time::FrameCount();
    _needUnload = true;
}

void AResourcesManager::Update() {
    if (!_needUnload || engine::Time::FrameCount() <= requestFrame) return;
    _needUnload = false;
    engine::ResourceCache::UnloadUnusedAssets();
}

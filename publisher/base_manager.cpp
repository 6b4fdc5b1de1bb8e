#include "publisher/base_manager.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "publisher/qv_manager.h"

engine::Ref<QVManager> BaseManager::QVMANAGER;

void BaseManager::Awake() {
    if (QVMANAGER) return;
    if (QVManager::instance) {
        QVMANAGER = QVManager::instance;
        return;
    }
    // The hub may sit in the persistent scene or in the active one.
    engine::World* world = engine::World::Current();
    if (!world) return;
    for (engine::Scene* scene : {world->ActiveScene(), &world->PersistentScene()}) {
        if (!scene) continue;
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (QVManager* hub = root->GetComponentInChildren<QVManager>(true)) {
                if (hub->IsPendingDestroy()) continue;
                QVMANAGER = hub;
                return;
            }
        }
    }
}

void BaseManager::OnApplicationQuit() {
    isQuitting = true;
}

void BaseManager::OnDestroy() {
    if (!isQuitting) OnDestroyNotQuitting();
}

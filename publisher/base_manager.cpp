/*
 * Finds the hub and the cross-promotion box and keeps them in two static references shared by all
 * managers, so later Awake calls only look for what is still empty. A derived class that overrides
 * one of these callbacks must call the base version, or the references or the quit flag are not
 * kept up.
 */
#include "publisher/base_manager.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "publisher/ads.h"
#include "publisher/qv_manager.h"

engine::Ref<QVManager> BaseManager::QVMANAGER;
engine::Ref<Ads> BaseManager::CROSSPROMO;

void BaseManager::Awake() {
    if (!QVMANAGER && QVManager::instance) QVMANAGER = QVManager::instance;
    if (QVMANAGER && CROSSPROMO) return;
    // The hub and the box may sit in the persistent scene or in the active one.
    engine::World* world = engine::World::Current();
    if (!world) return;
    // The active scene comes first, so a box there wins over one in the persistent scene.
    for (engine::Scene* scene : {world->ActiveScene(), &world->PersistentScene()}) {
        if (!scene) continue;
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (!QVMANAGER) {
                QVManager* hub = root->GetComponentInChildren<QVManager>(true);
                // An object already marked for destruction is passed over and the next root is
                // tried.
                if (hub && !hub->IsPendingDestroy()) QVMANAGER = hub;
            }
            if (!CROSSPROMO) {
                Ads* box = root->GetComponentInChildren<Ads>(true);
                if (box && !box->IsPendingDestroy()) CROSSPROMO = box;
            }
            if (QVMANAGER && CROSSPROMO) return;
        }
    }
}

void BaseManager::OnApplicationQuit() {
    isQuitting = true;
}

// Depends on OnApplicationQuit having run first: the flag it sets is what suppresses the hook.
void BaseManager::OnDestroy() {
    if (!isQuitting) OnDestroyNotQuitting();
}

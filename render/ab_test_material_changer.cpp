/*
 * On waking, gives the older material to players outside the sample, and to everyone when the hub
 * or the testing manager is missing; without a renderer or an authored material the object stays
 * as it is.
 */
#include "render/ab_test_material_changer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/graphics/renderer.h"
#include "publisher/ab_testing_manager.h"
#include "publisher/qv_manager.h"

void ABTestMaterialChanger::Awake() {
    engine::Log::Info("AB Test Material Changer at " + gameObject().name);
    QVManager* hub = QVManager::instance.Get();
    ABTestingManager* ab = hub ? hub->abTestingManager.Get() : nullptr;
    if (ab && ab->IsPlayerSample(SAMPLE)) return;
    if (auto* r = GetComponent<engine::Renderer>(); r && oldMaterial) r->SetSharedMaterial(oldMaterial);
}

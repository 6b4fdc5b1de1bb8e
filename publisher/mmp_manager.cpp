/*
 * Collects the attribution providers that the settings switch on and passes start, events and
 * consent to each of them. The list is filled on waking or, failing that, in Init; events and
 * consent that arrive while it is empty reach no provider and are not kept.
 */
#include "publisher/mmp_manager.h"

#include "engine/core/game_object.h"
#include "publisher/adjust_manager.h"
#include "publisher/qv_config.h"
#include "publisher/qv_manager.h"
#include "publisher/tenjin_manager.h"

void MmpManager::Awake() {
    BaseManager::Awake();
    ChooseProviders();
}

void MmpManager::ChooseProviders() {
    if (providersChosen) return;
    QVManager* hub = qvManager();
    // Leaves providersChosen unset, so Init can try again once the hub and its settings exist.
    if (!hub || !hub->qvConfig) return;
    providersChosen = true;
    if (hub->qvConfig->MmpAdjust && adjustManager) _mmps.emplace_back(adjustManager.Get());
    if (hub->qvConfig->MmpTenjin && tenjinManager) _mmps.emplace_back(tenjinManager.Get());
}

void MmpManager::Init() {
    // Once per run: a second call would start the providers again and repeat
    // the queued launch milestones.
    if (initDone) return;
    // Set before the providers start, so a call back into Init from one of them returns at once.
    initDone = true;
    ChooseProviders();
    for (auto& ref : _mmps) {
        MmpBaseManager* mmp = ref.Get();
        if (!mmp) continue;
        mmp->gameObject().SetActive(true);
        mmp->Init();
    }
    OnMmpsInit.Invoke();
}

void MmpManager::SendEvent(const std::string& eventName) {
    for (auto& ref : _mmps) {
        if (MmpBaseManager* mmp = ref.Get()) mmp->SendEvent(eventName);
    }
}

void MmpManager::SetConsent(bool consent) {
    for (auto& ref : _mmps) {
        if (MmpBaseManager* mmp = ref.Get()) mmp->SetConsent(consent);
    }
}

/*
 * Brings up the social SDK in stages, each guarded by a flag: Awake enables the manager when the
 * settings hold an application id, InitCallback marks the SDK ready, and ApplyConsent activates it
 * once consent is there. Readiness and consent may come in either order, because ApplyConsent
 * checks both and can be called repeatedly. OnHideUnity separately stops and restarts game time
 * around the SDK's screen.
 */
#include "publisher/fb_manager.h"

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "publisher/ads_manager.h"
#include "publisher/qv_config.h"
#include "publisher/qv_manager.h"
#include "services/sdk_services.h"
#include "services/social_sdk.h"

services::ISocialSdk* FBManager::Sdk() const {
    return services::Find<services::ISocialSdk>();
}

void FBManager::Awake() {
    BaseManager::Awake();
    QVManager* hub = qvManager();
    const bool hasId = hub && hub->qvConfig && !hub->qvConfig->FbAppId.empty();
    if (!hasId) {
        QVConfig::LogWarning("[Facebook] not init");
        return;
    }
    // Set before the SDK is looked up, so IsEnabled reports that an id is configured even where no
    // SDK is registered.
    _isEnable = true;
    services::ISocialSdk* sdk = Sdk();
    if (!sdk) return;
    // An SDK that is already up is not initialised again; its ready step runs directly.
    if (sdk->IsInitialized()) {
        InitCallback();
        return;
    }
    // The callbacks may run after this manager is gone, so they hold a reference they can test
    // instead of a bare this.
    engine::Ref<FBManager> self = this;
    sdk->Init(
        [self] {
            if (FBManager* fb = self.Get()) fb->InitCallback();
        },
        [self](bool shown) {
            if (FBManager* fb = self.Get()) fb->OnHideUnity(shown);
        });
}

void FBManager::InitCallback() {
    if (!_isEnable) return;
    services::ISocialSdk* sdk = Sdk();
    if (sdk && sdk->IsInitialized()) {
        _sdkReady = true;
        ApplyConsent();
    } else {
        engine::Log::Info("Failed to Initialize the Facebook SDK");
    }
}

void FBManager::ApplyConsent() {
    // _activated makes repeated calls harmless: after one activation, further consent changes
    // return here.
    if (!_isEnable || !_sdkReady || _activated) return;
    // The activation tells the social network about this device.
    QVManager* hub = qvManager();
    if (!hub || !hub->AnalyticsConsent()) return;
    if (services::ISocialSdk* sdk = Sdk()) {
        sdk->ActivateApp();
        _activated = true;
    }
}

void FBManager::OnHideUnity(bool isGameShown) {
    if (!_isEnable) return;
    // A full-screen advertisement holds the time scale at 0 and gives it back
    // itself when it closes; the social SDK's screen must not start the game
    // under it.
    QVManager* hub = qvManager();
    AdsManager* ads = hub ? hub->adsManager.Get() : nullptr;
    if (ads && ads->HoldsTimeScale()) return;
    // Showing the game sets the scale to 1 and does not restore an earlier value.
    engine::Time::SetTimeScale(isGameShown ? 1 : 0);
}

#include "publisher/tenjin_manager.h"

#include "services/ad_mediation.h"
#include "services/attribution_sdk.h"
#include "services/sdk_services.h"

std::string TenjinManager::API_KEY;

void TenjinManager::Init() {
    if (_tenjin) return;
    _tenjin = services::Find<services::IAttributionSdk>();
    if (!_tenjin) return;
    _tenjin->Connect(API_KEY);
    if (auto* mediation = services::Find<services::IAdMediation>())
        _tenjin->SubscribeAdImpressions(*mediation);
}

void TenjinManager::SendEvent(const std::string& eventName) {
    if (_tenjin) _tenjin->SendEvent(eventName);
}

void TenjinManager::SetConsent(bool consent) {
    if (!_tenjin) return;
    if (consent) {
        _tenjin->OptIn();
    } else {
        _tenjin->OptOut();
    }
}

void TenjinManager::OnApplicationPause(bool paused) {
    // Resuming reconnects a provider that could not start earlier.
    if (!paused) Init();
}

/*
 * Connects the attribution provider and carries its install data into the shared tenjinData
 * record. Init finds the service, sets consent, connects, then asks for the deep link and
 * subscribes to ad impressions. Events and consent changes are dropped until a provider has been
 * found.
 */
#include "publisher/tenjin_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/ref.h"
#include "publisher/qv_manager.h"
#include "services/ad_mediation.h"
#include "services/sdk_services.h"

std::string TenjinManager::API_KEY;

void TenjinManager::Init() {
    // A set _tenjin doubles as the mark of a finished start: each resume calls Init again, and
    // without this test it would connect and subscribe once more.
    if (_tenjin) return;
    _tenjin = services::Find<services::IAttributionSdk>();
    if (!_tenjin) return;
    // The player's analytics answer is given before the provider connects:
    // without consent it never sends what identifies the device.
    QVManager* hub = qvManager();
    // A missing hub counts as no consent, so the provider is opted out.
    SetConsent(hub && hub->AnalyticsConsent());
    _tenjin->Connect(API_KEY);
    // The reply may arrive after this component is gone, so the callback holds a Ref and tests it
    // instead of capturing the bare pointer.
    engine::Ref<TenjinManager> self = this;
    _tenjin->GetDeeplink([self](const services::IAttributionSdk::DeeplinkData& link) {
        if (TenjinManager* t = self.Get()) t->DeferredDeeplinkCallback(link);
    });
    if (auto* mediation = services::Find<services::IAdMediation>())
        _tenjin->SubscribeAdImpressions(*mediation);
}

void TenjinManager::DeferredDeeplinkCallback(const services::IAttributionSdk::DeeplinkData& data) {
    TenjinData& d = *tenjinData;
    d.is_init = true;
    // A key absent from the reply leaves its field as it was, so a reply with fewer keys erases
    // nothing.
    auto copy = [&data](const char* key, std::optional<std::string>& field) {
        if (auto it = data.find(key); it != data.end()) field = it->second;
    };
    copy("advertising_id", d.advertising_id);
    copy("ad_network", d.ad_network);
    copy("campaign_id", d.campaign_id);
    copy("campaign_name", d.campaign_name);
    copy("site_id", d.site_id);
    copy("referrer", d.referrer);
    copy("deferred_deeplink_url", d.deferred_deeplink_url);
    auto flag = [&data](const char* key, bool& field) {
        auto it = data.find(key);
        if (it == data.end()) return;
        std::string lower = it->second;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // Letter case does not matter: "True" becomes "true" and sets the flag, while other text,
        // such as "1", clears it.
        field = lower == "true";
    };
    flag("clicked_tenjin_link", d.clicked_tenjin_link);
    flag("is_first_session", d.is_first_session);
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

#pragma once

#include <memory>
#include <string>

#include "publisher/analytics_records.h"
#include "publisher/mmp_manager.h"
#include "services/attribution_sdk.h"

// The event attribution provider: opened with its API key, it receives every
// attribution event and the mediation SDK's impression revenue, and tells
// where the install came from (its deferred deep link, kept in tenjinData).
class TenjinManager : public MmpBaseManager {
public:
    // Deployment setting (never logged).
    static std::string API_KEY;

    // The install record the analytics session posts; shared, so a session
    // carries whatever the provider filled in by the time it is posted.
    std::shared_ptr<TenjinData> tenjinData = std::make_shared<TenjinData>();

    void Init() override;
    void SendEvent(const std::string& eventName) override;
    void SetConsent(bool consent) override;
    void OnApplicationPause(bool paused) override;

    void DeferredDeeplinkCallback(const services::IAttributionSdk::DeeplinkData& data);

private:
    services::IAttributionSdk* _tenjin = nullptr;
};

#pragma once

#include <string>

#include "publisher/mmp_manager.h"

namespace services {
class IAttributionSdk;
}

// The event attribution provider: opened with its API key, it receives every
// attribution event and the mediation SDK's impression revenue.
class TenjinManager : public MmpBaseManager {
public:
    // Deployment setting (never logged).
    static std::string API_KEY;

    void Init() override;
    void SendEvent(const std::string& eventName) override;
    void SetConsent(bool consent) override;
    void OnApplicationPause(bool paused) override;

private:
    services::IAttributionSdk* _tenjin = nullptr;
};

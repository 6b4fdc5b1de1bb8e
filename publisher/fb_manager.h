#pragma once

#include "publisher/base_manager.h"

namespace services {
class ISocialSdk;
}

// Starts the social network's SDK when the settings give it an application
// id, reports the app's activation once the player agreed to analytics, and
// freezes the game while the SDK's own screen covers it.
class FBManager : public BaseManager {
public:
    bool IsEnabled() const { return _isEnable; }

    void Awake() override;

    void InitCallback();
    void OnHideUnity(bool isGameShown);
    // Reports the activation, once, when the SDK is ready and the player's
    // analytics answer allows it; called again whenever the answer changes.
    void ApplyConsent();

private:
    services::ISocialSdk* Sdk() const;

    bool _isEnable = false;
    bool _sdkReady = false;
    bool _activated = false;
};

#pragma once

#include "publisher/base_manager.h"

namespace services {
class ISocialSdk;
}

// Starts the social network's SDK when the settings give it an application
// id, reports the app's activation, and freezes the game while the SDK's own
// screen covers it.
class FBManager : public BaseManager {
public:
    bool IsEnabled() const { return _isEnable; }

    void Awake() override;

    void InitCallback();
    void OnHideUnity(bool isGameShown);

private:
    services::ISocialSdk* Sdk() const;

    bool _isEnable = false;
};
